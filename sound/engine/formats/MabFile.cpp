/*
 * Turns the offsets, counts and version-dependent layouts stored in a music bank into small views
 * that read the file in place. A music's table leads to its sections, modes and methods, and a
 * section's own table leads to its layers, meters, markers and volume automation. Each table holds
 * its kinds back to back, so an item's entry is its index plus the counts of the kinds before it.
 * A missing item comes back as a view of a null record, whose reads give 0.
 */
#include "sound/engine/formats/MabFile.h"
#include "sound/engine/formats/MabInstrument.h"

#include "sound/engine/support/Random.h"

#include <algorithm>
#include <cmath>

namespace TAVO::Sd {
namespace {

constexpr size_t kTableEntryBytes = 4;
constexpr size_t kMarkerPointBytes = 16;
constexpr size_t kInstrumentMaterialBytes = 32;

// Record at the offset held by entry `entry` of an int32 table at `table`.
RecordView tableRecord(const RecordView& base, size_t table, int entry) {
    const size_t at = table + kTableEntryBytes * static_cast<size_t>(entry);
    // The entry must be checked before it is read: a read outside the file gives 0, and offset 0
    // would return the base record itself in place of a null one.
    if (entry < 0 || !base.Has(at, 4)) {
        return RecordView();
    }
    return base.At(base.I32(at));
}

// Stored sync types of old records: a value v above 1 means v + 3.
int legacySync(int stored) {
    return stored > 1 ? stored + 3 : stored;
}

}  // namespace

int MabFile::Marker::GetPointCount() const {
    return record_.CountInside(record_.U16(2), record_.U16(6), kMarkerPointBytes);
}

MabFile::MarkerPoint MabFile::Marker::GetPoint(int i) const {
    if (i < 0 || i >= GetPointCount()) {
        return MarkerPoint();
    }
    return MarkerPoint(record_.At(static_cast<int64_t>(record_.U16(2) + kMarkerPointBytes * static_cast<size_t>(i))));
}

size_t MabFile::Section::Table() const {
    size_t table = record_.U16(2);
    // From version 8 a padded name lies at this offset, ahead of the table: a name length of 5
    // moves the table by 16 bytes, a length of 16 by 32.
    if (GetVersion() >= 8) {
        table += RecordView::PaddedNameSize(record_.U8(4));
    }
    return table;
}

RecordView MabFile::Section::Item(int entry) const {
    return tableRecord(record_, Table(), entry);
}

int MabFile::Section::EntriesAfter(int before, int stored) const {
    // Counts the entries up to the end of this group, cuts that to the file, then takes off the
    // groups before. With room for 4 entries, 2 layers and 3 stored meters leave 4 - 2 = 2 meters;
    // the markers after them then get 4 - 4 = 0.
    const int inside = record_.CountInside(Table(), before + stored, kTableEntryBytes) - before;
    return std::clamp(inside, 0, stored);
}

int MabFile::Section::GetMeterCount() const {
    return EntriesAfter(GetLayerCount(), GetVersion() >= 8 ? record_.U16(24) : record_.U8(4));
}

int MabFile::Section::GetVolumeAutomationCount() const {
    if (GetVersion() < 10) {
        return 0;
    }
    return EntriesAfter(GetLayerCount() + GetMeterCount() + GetMarkerCount(), record_.U16(30));
}

int MabFile::Section::GetLoopMeterIndex() const {
    const int version = GetVersion();
    if (version >= 8) {
        return record_.U16(26);
    }
    return version >= 6 ? record_.U16(72) : 0;
}

int MabFile::Section::GetSyncType() const {
    const int stored = record_.U8(32);
    return GetVersion() >= 5 ? stored : legacySync(stored);
}

float MabFile::Section::GetVolume() const {
    const int version = GetVersion();
    if (version >= 8) {
        return record_.F32(48);
    }
    return version >= 6 ? record_.F32(64) : 1.0f;
}

uint32_t MabFile::Section::GetLoopStartTiming() const {
    const int version = GetVersion();
    if (version >= 8) {
        return record_.U32(52);
    }
    return version >= 6 ? record_.U32(68) : 0;
}

MabFile::Layer MabFile::Section::GetLayer(int i) const {
    // The range check keeps an index past the layers from reading a meter's entry as a layer.
    return i >= 0 && i < GetLayerCount() ? Layer(Item(i)) : Layer();
}

MabFile::Meter MabFile::Section::GetMeter(int i) const {
    return i >= 0 && i < GetMeterCount() ? Meter(Item(i + GetLayerCount())) : Meter();
}

MabFile::Marker MabFile::Section::GetMarker(int i) const {
    return i >= 0 && i < GetMarkerCount() ? Marker(Item(i + GetLayerCount() + GetMeterCount())) : Marker();
}

MabFile::VolumeAutomation MabFile::Section::GetVolumeAutomation(int i) const {
    if (i < 0 || i >= GetVolumeAutomationCount()) {
        return VolumeAutomation();
    }
    return VolumeAutomation(Item(i + GetLayerCount() + GetMarkerCount() + GetMeterCount()));
}

int MabFile::ModeTransitionParam::GetSyncType() const {
    const int stored = record_.U8(17);
    return GetVersion() >= 1 ? stored : legacySync(stored);
}

float MabFile::Mode::GetPitchRatio() const {
    const float pitch = record_.F32(20);
    // With flag bit 1 set the value is in semitones: 12 gives 2.0 and -12 gives 0.5. Without it
    // the value is already the ratio.
    return (GetFlags() & 2) != 0 ? std::exp2(pitch / 12.0f) : pitch;
}

MabFile::ModeParam MabFile::Mode::GetSectionParam(int section) const {
    if (section < 0) {
        return ModeParam();
    }
    int64_t block = record_.U16(2);
    if (GetVersion() >= 3) {
        block += static_cast<int64_t>(RecordView::PaddedNameSize(record_.U8(6)));
    }
    const RecordView blockView = record_.At(block);
    // The first record starts at the block itself, and its +2 gives the distance between records,
    // so with a distance of 48 section 2 lies 96 bytes in. Only the file's end bounds this, so
    // callers must pass a section the music has.
    return ModeParam(blockView.At(static_cast<int64_t>(section) * blockView.U16(2)));
}

MabFile::ModeTransitionParam MabFile::Mode::GetTransitionParam(int targetMode) const {
    if (targetMode < 0) {
        return ModeTransitionParam();
    }
    // No record is stored for the mode itself, so targets above its index move down by one: in
    // mode 2, targets 0, 1 and 3 use records 0, 1 and 2.
    const int record = targetMode >= GetIndex() ? targetMode - 1 : targetMode;
    if (record < 0) {
        return ModeTransitionParam();
    }
    return ModeTransitionParam(record_.At(static_cast<int64_t>(record_.U32(8)) + 32LL * record));
}

RecordView MabFile::Music::Item(int entry) const {
    size_t table = record_.U16(2);
    if (GetVersion() >= 9) {
        table += RecordView::PaddedNameSize(record_.U8(72));
    }
    return tableRecord(record_, table, entry);
}

uint32_t MabFile::Music::GetSampleRate() const {
    if (GetVersion() >= 6) {
        return record_.U32(68);
    }
    // Older musics carry no rate of their own, so the first section's is used; without sections
    // this is 0.
    return GetSection(0).View().U32(24);
}

MabFile::Section MabFile::Music::GetSection(int i) const {
    return i >= 0 && i < GetSectionCount() ? Section(Item(i)) : Section();
}

MabFile::Mode MabFile::Music::GetMode(int i) const {
    return i >= 0 && i < GetModeCount() ? Mode(Item(GetSectionCount() + i)) : Mode();
}

MabFile::EndMethod MabFile::Music::GetEndMethod(int i) const {
    return i >= 0 && i < GetEndMethodCount() ? EndMethod(Item(GetSectionCount() + GetModeCount() + i)) : EndMethod();
}

MabFile::StartMethod MabFile::Music::GetStartMethod(int i) const {
    if (i < 0 || i >= GetStartMethodCount()) {
        return StartMethod();
    }
    return StartMethod(Item(GetSectionCount() + GetModeCount() + GetEndMethodCount() + i));
}

AudioBinaryFile::ZeroOne MabFile::Music::GetZeroOne(int i) const {
    if (i < 0 || i >= GetZeroOneCount()) {
        return ZeroOne();
    }
    return ZeroOne(Item(GetSectionCount() + GetModeCount() + GetEndMethodCount() + GetStartMethodCount() + i));
}

const char* MabFile::Music::GetName() const {
    return GetVersion() >= 9 ? record_.Text(record_.U16(2)) : record_.Text(16);
}

int MabFile::Music::GetMacro(int kind) const {
    if (GetVersion() < 12) {
        return 0;
    }
    switch (kind) {
    case 0:
        return record_.U8(80);
    case 1:
        return record_.U8(81);
    case 3:
        return record_.U8(82);
    default:
        return 0;
    }
}

int MabFile::Music::GetAuxSendBus(int i) const {
    if (i < 0 || i >= 4 || GetVersion() < 4) {
        return kAbsentAuxSendBus;
    }
    return record_.U8(44 + static_cast<size_t>(i));
}

float MabFile::Music::GetAuxSendVolume(int i) const {
    if (i < 0 || i >= 4 || GetVersion() < 4) {
        return 0.0f;
    }
    return record_.F32(48 + 4 * static_cast<size_t>(i));
}

int MabFile::Instrument::GetMaterialCount() const {
    return record_.CountInside(record_.U16(2), record_.U8(5), kInstrumentMaterialBytes);
}

MabFile::InstrumentMaterial MabFile::Instrument::GetMaterial(int i) const {
    if (i < 0 || i >= GetMaterialCount()) {
        return InstrumentMaterial();
    }
    return InstrumentMaterial(
        record_.At(static_cast<int64_t>(record_.U16(2) + kInstrumentMaterialBytes * static_cast<size_t>(i))));
}

int MabFile::Instrument::ChooseMaterial(int value, Random& random) const {
    const int type = GetSelectionType();
    const int count = GetMaterialCount();
    if (type == 1 || type == 3) {
        // Type 1 draws the threshold, type 3 takes it from the caller; the first entry whose
        // running weight sum reaches it wins. Weights 30, 50 and 20 give entry 0 for 30, entry 1
        // for 31 to 80 and entry 2 for 81 to 100.
        const int wanted = type == 1 ? random.NextBelow(100) + 1 : value;
        int sum = 0;
        for (int i = 0; i < count; ++i) {
            sum += GetMaterial(i).GetWeight();
            if (sum >= wanted) {
                return i;
            }
        }
        // The weights did not add up to the threshold, so the first entry is used. With no entries
        // the result is 0 too, and GetMaterial(0) is then null.
        return 0;
    }
    if (type == 4 || type == 5) {
        return value >= 0 && value < count ? value : 0;
    }
    return 0;
}

}  // namespace TAVO::Sd
