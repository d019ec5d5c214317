/*
 * Resolves names, tables, curves and presets inside the configuration file, and works out the bus
 * and category totals that size the engine. A lookup starts at the file's chunk table, goes on to
 * a chunk's record and then to data placed relative to that record. Indices are checked against
 * counts before an element is read, and a miss gives a null record, a null name or 0. The views
 * keep no state between calls, so they can be queried in any order.
 */
#include "sound/engine/formats/ConfigFile.h"

#include "sound/engine/formats/PointCurve.h"

#include <algorithm>
#include <cmath>

namespace TAVO::Sd::ConfigFile {

const char* Bus::GetName() const {
    if (GetVersion() >= 2) {
        return record_.Text(record_.U16(2));
    }
    return GetVersion() == 1 ? record_.Text(32) : nullptr;
}

BusEffect Bus::GetEffect(int i) const {
    if (i < 0 || i >= GetEffectCount()) {
        return BusEffect();
    }
    // The table holds 4-byte offsets counted from the start of the bus record; from version 2 the
    // padded name comes first.
    size_t table = record_.U16(2);
    if (GetVersion() >= 2) {
        table += RecordView::PaddedNameSize(record_.U8(11));
    }
    const size_t entry = table + 4 * static_cast<size_t>(i);
    if (!record_.Has(entry, 4)) {
        return BusEffect();
    }
    return BusEffect(record_.At(record_.I32(entry)));
}

float Curve::Evaluate(float input) const {
    if (IsNull()) {
        return 0.0f;
    }
    const float y = EvaluatePoints(record_.At(record_.U16(2)), GetPointCount(), input, {4, 8, 2});
    if (GetOutputMapping() == 1) {
        // With mapping 1, y = 1 gives 1 and y = 0.5 gives 10^-2.4, about 0.004. Zero and below are
        // cut to silence, as the formula alone would still leave 10^-4.8 at y = 0.
        return y > 0.0f ? std::pow(10.0f, (1.0f - y) * -4.8f) : 0.0f;
    }
    return y;
}

const char* EffectPresetPack::GetName() const {
    if (GetVersion() >= 3) {
        return record_.Text(record_.U16(2));
    }
    return GetVersion() >= 1 ? record_.Text(16) : nullptr;
}

// Both the element count and the element lookup start from this offset, so they must keep agreeing
// on where the name ends.
size_t EffectPresetPack::EffectTable() const {
    size_t table = record_.U16(2);
    if (GetVersion() >= 3) {
        table += RecordView::PaddedNameSize(record_.U8(1));
    }
    return table;
}

EffectPresetPackElement EffectPresetPack::GetEffect(int i) const {
    if (i < 0 || i >= GetEffectCount()) {
        return EffectPresetPackElement();
    }
    return EffectPresetPackElement(record_.At(static_cast<int64_t>(EffectTable() + kElementBytes * static_cast<size_t>(i))));
}

EffectPresetPackBusElement EffectPresetPack::GetBus(int i) const {
    if (i < 0 || i >= GetBusCount()) {
        return EffectPresetPackBusElement();
    }
    return EffectPresetPackBusElement(record_.At(static_cast<int64_t>(record_.U16(8) + kElementBytes * static_cast<size_t>(i))));
}

RecordView Event::GetCommands() const {
    const int64_t start = static_cast<int64_t>(record_.U16(2)) + static_cast<int64_t>(RecordView::PaddedNameSize(record_.U8(4)));
    const RecordView area = record_.At(start);
    const uint32_t size = record_.U32(8);
    // Unlike a preset block, an oversized command area is shortened to the bytes present, not
    // dropped.
    return RecordView(area.Data(), size < area.Size() ? size : area.Size());
}

uint32_t Event::GetCommandSize() const {
    return static_cast<uint32_t>(GetCommands().Size());
}

float ZeroOne::Evaluate(float input) const {
    const int count = GetPointCount();
    if (IsNull() || count == 0) {
        return 0.0f;
    }
    // The input is scaled by its own range first, so 15 in 10..20 becomes 0.5; a range that is not
    // positive gives 0.
    const float range = GetInputMaximum() - GetInputMinimum();
    if (!(range > 0.0f)) {
        return 0.0f;
    }
    const float value = (input - GetInputMinimum()) / range;
    const RecordView points = record_.At(static_cast<int64_t>(record_.U16(2)) +
                                         static_cast<int64_t>(RecordView::PaddedNameSize(record_.U8(1))));
    return EvaluatePoints(points, count, value, {0, 4, 8});
}

int EffectPresetChunk::GetBlockSize(int effectType) {
    // Parameter block bytes by bus-effect type.
    static constexpr int kBlockSizes[kTypeCount] = {0, 128, 32, 16, 16, 16, 0, 16, 0, 16, 32, 0, 96, 16, 112, 48, 16, 40};
    // An unknown type gives 0, the same as a known type without a block, so 0 alone does not tell
    // them apart.
    return effectType >= 0 && effectType < kTypeCount ? kBlockSizes[effectType] : 0;
}

int EffectPresetChunk::GetPresetCount(int effectType) const {
    const RecordView entry = chunk_.GetRecord(effectType);
    if (entry.IsNull()) {
        return 0;
    }
    // Entries from version 2 hold a 16-bit count at 8, older ones a single byte at 4.
    return entry.U8(0) >= 2 ? entry.U16(8) : entry.U8(4);
}

RecordView EffectPresetChunk::GetPreset(int effectType, int preset, int* layoutVersion) const {
    const RecordView entry = chunk_.GetRecord(effectType);
    const int blockSize = GetBlockSize(effectType);
    if (entry.IsNull() || preset < 0 || preset >= GetPresetCount(effectType)) {
        return RecordView();
    }
    // A type without a block size gives every preset the start of its data;
    // the view then reaches to the end of the file.
    const RecordView block = entry.At(static_cast<int64_t>(entry.U16(2)) + static_cast<int64_t>(preset) * blockSize);
    if (!block.Has(0, static_cast<size_t>(blockSize))) {
        return RecordView();
    }
    // Written only on success; after a null result the caller's variable is unchanged.
    if (layoutVersion != nullptr) {
        *layoutVersion = entry.U8(5);
    }
    return blockSize == 0 ? block : RecordView(block.Data(), static_cast<size_t>(blockSize));
}

RecordView File::FindChunk(const char tag[4]) const {
    if (!IsValid()) {
        return RecordView();
    }
    return file_.FindChunk(file_.U16(6), file_.U8(8), tag);
}

namespace {

// A version-0 bus chunk lists no record for the master bus; the engine adds it.
int addedMasterBuses(const BusChunk& chunk) {
    return chunk.GetVersion() == 0 ? 1 : 0;
}

}  // namespace

int File::GetBusRecordCount() const {
    const BusChunk chunk = GetBusChunk();
    // The added master bus takes one of the 256 places, so a version-0 chunk yields at most 255
    // records and the engine count stays within 256.
    return std::min(chunk.GetCount(), kMaxEngineBuses - addedMasterBuses(chunk));
}

int File::GetEngineBusCount() const {
    const BusChunk chunk = GetBusChunk();
    // An absent chunk means no buses at all, so not even the master bus is added.
    if (chunk.IsNull()) {
        return 0;
    }
    return GetBusRecordCount() + addedMasterBuses(chunk);
}

int File::GetTotalCategoryCapacity() const {
    const CategoryChunk chunk = GetCategoryChunk();
    int total = 0;
    for (int i = 0; i < chunk.GetCount(); ++i) {
        const int setting = chunk.Get(i).GetMemberSetting();
        // Only positive settings reserve members; a negative one shares another category's list.
        // Settings of 32, -1 and 16 therefore total 48.
        if (setting > 0) {
            total += setting;
        }
        // Tested after each category, so the sum stops early and cannot overflow however many
        // records there are.
        if (total > kMaxTotalCategoryCapacity) {
            return kMaxTotalCategoryCapacity;
        }
    }
    return total;
}

}  // namespace TAVO::Sd::ConfigFile
