/*
 * Lays out music data as binary records, from the smallest piece up to a whole bank.
 * MusicWithSections has SectionRecord build each section, which in turn takes its meters from
 * MeterRecord, and MusicBankOf wraps the finished musics in chunks. Sections and musics share one
 * pattern: a header with counts, a table of 32-bit offsets, then the records they point to.
 * Offsets count from the start of the record that holds the table, so a finished section can be
 * copied into a music with its offsets intact. Records start on 16-byte boundaries.
 */
#include "tools/demodata/sound/MusicBankWriter.h"

#include <string>

namespace soundwriter {
namespace {

constexpr int kSectionVersion = 8;
constexpr size_t kSectionHeaderSize = 64;
// Layer, meter and automation records are one of these long and marker lists a whole number of
// them, so offsets in a section stay on 16-byte boundaries without rounding after each record.
constexpr size_t kItemRecordSize = 16;

}  // namespace

ByteVector MeterRecord(const MeterSpec& spec) {
    Bytes meter(kItemRecordSize);
    meter.U8(0, 0).U8(1, static_cast<unsigned>(spec.flags)).U8(4, static_cast<unsigned>(spec.beatOrUnitsPerBeat));
    meter.U8(5, static_cast<unsigned>(spec.unitOrUnitsPerBar)).I16(6, spec.bar).F32(8, spec.tempo);
    meter.U32(12, spec.startSample);
    return meter;
}

// Fills the header first, out of offset order, then adds the item table and its records; next is
// the offset the coming record will take and entry its place in the table.
ByteVector SectionRecord(const SectionSpec& spec) {
    Bytes section(kSectionHeaderSize);
    section.U8(0, kSectionVersion).U8(1, static_cast<unsigned>(spec.index)).U16(2, kSectionHeaderSize).U8(4, 0);
    section.U8(5, static_cast<unsigned>(spec.layers.size())).U16(6, 0).U32(8, spec.entrySample).U32(12, spec.endSample);
    section.U32(16, spec.loopStart).U32(20, spec.loopEnd).U16(24, static_cast<unsigned>(spec.meters.size()));
    // Going through int8_t keeps a negative number as its signed byte, so -1 (none) is stored as
    // 255.
    section.I16(28, -1).U8(34, static_cast<uint8_t>(static_cast<int8_t>(spec.nextSection)));
    section.U8(35, static_cast<uint8_t>(static_cast<int8_t>(spec.bridge))).F32(36, spec.fadeOutTime);
    section.F32(40, spec.fadeOutDelay).F32(56, spec.fadeInTime);
    section.U32(44, spec.endTiming).F32(48, 1.0f).U16(30, static_cast<unsigned>(spec.automation.size()));
    section.U8(32, static_cast<unsigned>(spec.syncType)).U32(52, spec.loopStartTiming);
    // The marker count replaces the zero written at 6 above.
    section.U16(26, static_cast<unsigned>(spec.loopMeter)).U16(6, static_cast<unsigned>(spec.markers.size()));
    // The item table follows the empty name's 16 bytes.
    const size_t table = kSectionHeaderSize + PaddedNameSize(0);
    // Has to count every kind written below, or the first record could start inside the table.
    const size_t items = spec.layers.size() + spec.meters.size() + spec.markers.size() + spec.automation.size();
    size_t next = table + 4 * items;
    // With one layer and one meter the table runs from 80 to 88, so the first record starts at 96
    // and the second at 112.
    next = (next + 15) / 16 * 16;
    size_t entry = 0;
    // Layers, meters, marker lists and automation points go in this order; the table holds bare
    // offsets, and the header's counts tell how many belong to each kind.
    for (const LayerSpec& layer : spec.layers) {
        Bytes record(kItemRecordSize);
        record.U8(0, 1).U8(1, 0).U16(4, static_cast<unsigned>(layer.material)).U16(6, static_cast<unsigned>(layer.kind));
        record.U32(8, layer.startSample).U32(12, layer.length);
        section.I32(table + 4 * entry++, static_cast<int32_t>(next));
        section.Raw(next, record);
        next += kItemRecordSize;
    }
    for (const MeterSpec& meter : spec.meters) {
        section.I32(table + 4 * entry++, static_cast<int32_t>(next));
        section.Raw(next, MeterRecord(meter));
        next += kItemRecordSize;
    }
    for (const std::vector<MarkerPointSpec>& points : spec.markers) {
        // A header, then one record per point.
        Bytes record(kItemRecordSize * (1 + points.size()));
        // A list of 3 points makes a 64-byte record: 16 for the header and 16 for each point.
        record.U16(2, kItemRecordSize).U16(6, static_cast<unsigned>(points.size()));
        for (size_t i = 0; i < points.size(); ++i) {
            const size_t at = kItemRecordSize * (1 + i);
            record.U8(at + 1, static_cast<unsigned>(points[i].meter)).U32(at + 4, points[i].timing);
            record.I32(at + 12, points[i].value);
        }
        section.I32(table + 4 * entry++, static_cast<int32_t>(next));
        section.Raw(next, record);
        next += record.Size();
    }
    for (const AutomationSpec& point : spec.automation) {
        Bytes record(kItemRecordSize);
        record.U8(1, 0).F32(4, point.volume).F32(8, point.fadeTime).U32(12, point.sample);
        section.I32(table + 4 * entry++, static_cast<int32_t>(next));
        section.Raw(next, record);
        next += kItemRecordSize;
    }
    return section;
}

ByteVector MusicWithSections(const MusicWithSectionsSpec& spec) {
    constexpr size_t kMusicHeaderSize = 96;
    const std::string name = "music";
    // From version 9 the name follows the header and the item table the name.
    constexpr int kNameAfterHeaderVersion = 9;
    Bytes music(kMusicHeaderSize);
    music.U8(0, static_cast<unsigned>(spec.version)).U16(2, kMusicHeaderSize);
    music.U8(4, static_cast<unsigned>(spec.sections.size()));
    music.U8(5, static_cast<unsigned>(spec.modes.size())).U16(8, static_cast<unsigned>(spec.number)).F32(40, 1.0f);
    music.U8(6, static_cast<unsigned>(spec.category)).U8(10, static_cast<unsigned>(spec.flags));
    WriteAuxSends(music, spec.auxSends, {44, 48, 64});
    music.U32(68, spec.sampleRate);
    size_t table = kMusicHeaderSize;
    if (spec.version >= kNameAfterHeaderVersion) {
        music.U8(72, static_cast<unsigned>(name.size())).Text(kMusicHeaderSize, name);
        // Moves the table past the padded name; without this its first entries would overwrite the
        // name.
        table += PaddedNameSize(name.size());
    } else {
        music.Text(16, name);
    }
    music.U8(65, static_cast<unsigned>(spec.endMethods.size()));
    music.U8(66, static_cast<unsigned>(spec.startMethods.size()));
    music.U8(67, static_cast<unsigned>(spec.zeroOnes.size()));
    const size_t items = spec.sections.size() + spec.modes.size() + spec.endMethods.size() +
                         spec.startMethods.size() + spec.zeroOnes.size();
    // Without a name after the header, 3 items end at 96 + 12 = 108 and the first record starts at
    // 112.
    size_t next = (table + 4 * items + 15) / 16 * 16;
    size_t entry = 0;
    for (const SectionSpec& section : spec.sections) {
        Bytes record(SectionRecord(section).size());
        // SectionRecord always writes version 8 and -1 for the instrument, so both are overwritten
        // here with the music's own values.
        record.Raw(0, SectionRecord(section)).U8(0, static_cast<unsigned>(spec.sectionVersion));
        record.I16(28, spec.transitionInstrument);
        music.I32(table + 4 * entry++, static_cast<int32_t>(next));
        music.Raw(next, record);
        next = (next + record.Size() + 15) / 16 * 16;
    }
    const size_t modes = spec.modes.size();
    for (size_t m = 0; m < modes; ++m) {
        // Header, one 32-byte transition record towards each other mode,
        // then the per-section block: one record of layer volumes each.
        constexpr size_t kModeHeaderSize = 32;
        constexpr size_t kSectionParamSize = 48;
        const ModeSpec& modeSpec = spec.modes[m];
        // One slot more than there are transitions: with 3 modes each has 2 transition records, at
        // 32 and 64, and an ending slot at 96, so the block starts at 128.
        const size_t block = kModeHeaderSize + 32 * (modes > 0 ? modes : 1);
        // Room for one section's volumes is kept even when the music has no sections.
        Bytes mode(block + kSectionParamSize * (spec.sections.empty() ? 1 : spec.sections.size()));
        mode.U8(0, static_cast<unsigned>(modeSpec.version)).U16(2, block).U8(4, static_cast<unsigned>(m));
        mode.U8(1, static_cast<unsigned>(modeSpec.flags));
        mode.U32(8, kModeHeaderSize).F32(16, modeSpec.volume).F32(20, modeSpec.pitch).F32(24, 1.0f).F32(28, 1.0f);
        for (size_t t = 0; t + 1 < modes; ++t) {
            const size_t at = kModeHeaderSize + 32 * t;
            mode.U8(at, 1).I16(at + 28, modeSpec.transitionInstrument).U8(at + 17, static_cast<unsigned>(modeSpec.transitionSync));
            mode.F32(at + 20, modeSpec.transitionFade).F32(at + 24, modeSpec.transitionOffset);
        }
        // The slot after the last transition starts with 0 where a transition has 1; a lone mode
        // has this slot at 32.
        mode.U8(kModeHeaderSize + 32 * (modes > 0 ? modes - 1 : 0), 0);
        mode.U16(block + 2, kSectionParamSize);
        for (size_t section = 0; section < spec.sections.size(); ++section) {
            // Eight volumes of 4 bytes from 16 on fill the 48-byte record; volumes past the eighth
            // are left out, and every section gets the same ones.
            for (size_t layer = 0; layer < 8; ++layer) {
                const float volume = layer < modeSpec.layerVolumes.size() ? modeSpec.layerVolumes[layer] : 1.0f;
                mode.F32(block + kSectionParamSize * section + 16 + 4 * layer, volume);
            }
        }
        music.I32(table + 4 * entry++, static_cast<int32_t>(next));
        music.Raw(next, mode);
        next = (next + mode.Size() + 15) / 16 * 16;
    }
    for (const EndMethodSpec& end : spec.endMethods) {
        Bytes method(32);
        method.U8(0, 0).U8(1, static_cast<unsigned>(end.type)).F32(16, end.fadeTime);
        if (end.type == 3) {
            method.F32(20, end.stopFadeTime).U8(24, static_cast<unsigned>(end.sendIndex));
        }
        music.I32(table + 4 * entry++, static_cast<int32_t>(next));
        music.Raw(next, method);
        next += method.Size();
    }
    for (const StartMethodSpec& start : spec.startMethods) {
        Bytes method(16);
        method.U8(1, static_cast<unsigned>(start.type)).U8(6, static_cast<unsigned>(start.section));
        method.U8(7, static_cast<unsigned>(start.mode)).F32(12, start.fadeInTime);
        // Offset 8 serves both cases: a whole timing word for type 3, a float start time for the
        // others.
        if (start.type == 3) {
            method.U32(8, start.timing);
        } else {
            method.F32(8, start.startTime);
        }
        music.I32(table + 4 * entry++, static_cast<int32_t>(next));
        music.Raw(next, method);
        next += method.Size();
    }
    for (const MusicZeroOneSpec& zeroOne : spec.zeroOnes) {
        constexpr size_t kZeroOneHeaderSize = 32;
        const size_t points = kZeroOneHeaderSize + PaddedNameSize(zeroOne.input.size());
        Bytes record(points + 16 * zeroOne.points.size());
        record.U8(0, 5).U8(1, static_cast<unsigned>(zeroOne.input.size())).U16(2, kZeroOneHeaderSize);
        record.U16(4, static_cast<unsigned>(zeroOne.points.size())).U8(6, static_cast<unsigned>(zeroOne.target));
        record.F32(8, zeroOne.minimum).F32(12, zeroOne.maximum).U8(18, static_cast<unsigned>(zeroOne.layer));
        record.Text(kZeroOneHeaderSize, zeroOne.input);
        for (size_t i = 0; i < zeroOne.points.size(); ++i) {
            record.F32(points + 16 * i, zeroOne.points[i].first).F32(points + 16 * i + 4, zeroOne.points[i].second);
        }
        music.I32(table + 4 * entry++, static_cast<int32_t>(next));
        music.Raw(next, record);
        next = (next + record.Size() + 15) / 16 * 16;
    }
    return music;
}

ByteVector MusicBankOf(int bankNumber, const std::vector<ByteVector>& musics, const std::vector<ByteVector>& materials,
                       const std::vector<ByteVector>& instruments) {
    soundwriter::BankHeader header;
    header.magic = "mabf";
    header.bankNumber = bankNumber;
    // Named for what it holds, as the engine's lines put " bank" after it
    // ("music bank destroy. 2 sounds force stop").
    header.name = "music";
    // All three chunks are written even when a list is empty, with instruments ahead of materials,
    // the reverse of the parameters' order.
    return soundwriter::BankFile(header, {{"musc", TableChunk(musics)}, {"inst", TableChunk(instruments)}, {"mtrl", TableChunk(materials)}});
}

}  // namespace soundwriter
