/*
 * Lays out one music section as bytes: a 64-byte header, the padded name, a table of 4-byte
 * offsets and then 16-byte item records that the offsets lead to. Layers come before meters in
 * both the table and the records, so the two loops share one table index and one running offset.
 */
#include "tests/support/MusicSectionWriter.h"

namespace soundfixture {
namespace {

constexpr int kSectionVersion = 8;
constexpr size_t kSectionHeaderSize = 64;
constexpr size_t kItemRecordSize = 16;

}  // namespace

ByteVector MeterRecord(const MeterSpec& spec) {
    Bytes meter(kItemRecordSize);
    meter.U8(0, 0).U8(1, static_cast<unsigned>(spec.flags)).U8(4, static_cast<unsigned>(spec.beatOrUnitsPerBeat));
    meter.U8(5, static_cast<unsigned>(spec.unitOrUnitsPerBar)).I16(6, spec.bar).F32(8, spec.tempo);
    meter.U32(12, spec.startSample);
    return meter;
}

ByteVector SectionRecord(const SectionSpec& spec) {
    Bytes section(kSectionHeaderSize);
    section.U8(0, kSectionVersion).U8(1, static_cast<unsigned>(spec.index)).U16(2, kSectionHeaderSize).U8(4, 0);
    section.U8(5, static_cast<unsigned>(spec.layers.size())).U16(6, 0).U32(8, 0).U32(12, spec.endSample);
    section.U32(16, spec.loopStart).U32(20, spec.loopEnd).U16(24, static_cast<unsigned>(spec.meters.size()));
    // Narrowing through int8_t stores a negative nextSection as its two's complement byte, so -1
    // becomes 255.
    section.I16(28, -1).U8(34, static_cast<uint8_t>(static_cast<int8_t>(spec.nextSection))).U8(35, 0xFF);
    section.U32(44, spec.endTiming).F32(48, 1.0f);
    // The item table follows the empty name's 16 bytes.
    const size_t table = kSectionHeaderSize + PaddedNameSize(0);
    const size_t items = spec.layers.size() + spec.meters.size();
    size_t next = table + 4 * items;
    // Rounds up to a multiple of 16 for the first record: with three items the table runs from 80
    // to 92, and the records start at 96.
    next = (next + 15) / 16 * 16;
    size_t entry = 0;
    for (const LayerSpec& layer : spec.layers) {
        Bytes record(kItemRecordSize);
        record.U8(0, 1).U8(1, 0).U16(4, static_cast<unsigned>(layer.material)).U16(6, static_cast<unsigned>(layer.kind));
        record.U32(8, layer.startSample).U32(12, layer.length);
        // The offset counts from the section's own first byte, the same place Raw counts from.
        section.I32(table + 4 * entry++, static_cast<int32_t>(next));
        section.Raw(next, record);
        next += kItemRecordSize;
    }
    for (const MeterSpec& meter : spec.meters) {
        section.I32(table + 4 * entry++, static_cast<int32_t>(next));
        section.Raw(next, MeterRecord(meter));
        next += kItemRecordSize;
    }
    return section;
}

}  // namespace soundfixture
