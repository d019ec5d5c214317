/*
 * Builds sound and music banks byte by byte for tests. The record functions fill one Bytes buffer
 * apiece; the bank functions gather such records into tagged table chunks and hand them to
 * BankFile with a header. Records refer to one another by position, so the order in which they are
 * pushed into a table matters. Counts and numbers are cut to their field's width without a check,
 * so callers keep them in range.
 */
#include "tests/support/SoundBankWriter.h"

namespace soundfixture {

// Entry i starts at 64 + 32 * i, behind the 64-byte header, so entry 1 has its material at 100.
// The entry count is one byte: at most 255.
ByteVector InstrumentRecord(int number, int selectionType, const std::vector<InstrumentEntry>& entries) {
    Bytes instrument(64);
    instrument.U8(0, 2).U16(2, 64).U8(4, static_cast<unsigned>(selectionType)).U8(5, static_cast<unsigned>(entries.size()));
    instrument.U16(8, static_cast<unsigned>(number)).Text(32, "instrument");
    for (size_t i = 0; i < entries.size(); ++i) {
        instrument.U8(64 + 32 * i + 1, static_cast<unsigned>(entries[i].weight)).U16(64 + 32 * i + 4, static_cast<unsigned>(entries[i].material));
        instrument.F32(64 + 32 * i + 8, 1.0f).U32(64 + 32 * i + 12, entries[i].leadIn);
        instrument.U32(64 + 32 * i + 16, entries[i].sampleRate);
    }
    return instrument;
}

ByteVector MusicRecord(const MusicSpec& spec) {
    Bytes music(96);
    music.U8(0, static_cast<unsigned>(spec.version)).U8(4, static_cast<unsigned>(spec.sections)).U8(5, static_cast<unsigned>(spec.modes));
    music.U16(8, static_cast<unsigned>(spec.number)).F32(40, 1.0f).U8(65, static_cast<unsigned>(spec.endMethods));
    music.U8(66, static_cast<unsigned>(spec.startMethods)).U32(68, spec.sampleRate);
    for (int i = 0; i < 4; ++i) {
        music.U8(44 + static_cast<size_t>(i), 254);
    }
    size_t table = 96;
    // From version 9 the name follows the header and pushes the offset table back: "music" pads to
    // 16 bytes, so the table starts at 112. Older versions hold the name in the header, cut to 15
    // characters so that its terminating zero stays below offset 32.
    if (spec.version >= 9) {
        music.U16(2, 96).U8(72, static_cast<unsigned>(spec.name.size())).Text(96, spec.name);
        table = 96 + PaddedNameSize(spec.name.size());
    } else {
        music.Text(16, spec.name.substr(0, 15)).U16(2, 96);
    }
    const int items = spec.sections + spec.modes + spec.endMethods + spec.startMethods;
    size_t next = table + 4 * static_cast<size_t>(items);
    // Items start on a 16-byte boundary: one item with its table at 112 gives 116, rounded up to
    // 128.
    next = (next + 15) / 16 * 16;
    for (int i = 0; i < items; ++i) {
        // Each item: a 64-byte record whose +1 byte holds its own index.
        music.I32(table + 4 * static_cast<size_t>(i), static_cast<int32_t>(next));
        // Writing +63 grows the buffer to the item's full 64 bytes, even for the last one.
        music.U8(next, 1).U8(next + 1, static_cast<unsigned>(i)).U8(next + 63, 0);
        next += 64;
    }
    return music;
}

ByteVector SimpleSoundBank(int bankNumber, const std::vector<int>& soundNumbers, int flags, const std::string& name) {
    std::vector<ByteVector> sounds;
    std::vector<ByteVector> sequences;
    for (size_t i = 0; i < soundNumbers.size(); ++i) {
        SoundSpec spec;
        spec.number = soundNumbers[i];
        // The sequence follows the position, not the sound number, so repeated numbers still get
        // separate sequences.
        spec.sequences = {static_cast<int>(i)};
        sounds.push_back(SoundRecord(spec));
        sequences.push_back(SequenceRecord(static_cast<int>(i)));
    }
    MaterialSpec material;
    material.data = ByteVector(64, 0);
    BankHeader header;
    header.bankNumber = bankNumber;
    header.flags = flags;
    header.name = name;
    return BankFile(header, {{"snd ", TableChunk(sounds)},
                             {"seq ", TableChunk(sequences)},
                             {"trk ", TableChunk({TrackRecord(1, 0)})},
                             {"mtrl", TableChunk({MaterialRecord(material)})}});
}

ByteVector SimpleMusicBank(int bankNumber, const std::vector<int>& musicNumbers, int flags, int version) {
    std::vector<ByteVector> musics;
    for (int number : musicNumbers) {
        MusicSpec spec;
        spec.number = number;
        musics.push_back(MusicRecord(spec));
    }
    BankHeader header;
    header.magic = "mabf";
    // This reaches the bank header alone; the music records keep MusicSpec's default of 13.
    header.version = version;
    header.bankNumber = bankNumber;
    header.flags = flags;
    header.name = "music bank";
    return BankFile(header, {{"musc", TableChunk(musics)}, {"inst", TableChunk({})}, {"mtrl", TableChunk({})}});
}

ByteVector HcaMaterialBank(const hcafixture::HcaStream& stream, int channels, int sampleRate) {
    constexpr int kHcaCodec = 7;
    constexpr size_t kExtraHeaderBytes = 16;  // the HCA extra data's own header
    MaterialSpec pcm;
    MaterialSpec hca;
    hca.codec = kHcaCodec;
    hca.channels = channels;
    hca.sampleRate = sampleRate;
    hca.extra.assign(kExtraHeaderBytes, 0);
    hca.extra[1] = static_cast<uint8_t>(kExtraHeaderBytes);  // where the header starts
    // Stored low byte first: 352 becomes 0x60, 0x01. The size must fit 16 bits and not exceed the
    // stream's length, as the copies below split the bytes there.
    hca.extra[2] = static_cast<uint8_t>(stream.headerSize);
    hca.extra[3] = static_cast<uint8_t>(stream.headerSize >> 8);
    hca.extra.insert(hca.extra.end(), stream.bytes.begin(), stream.bytes.begin() + stream.headerSize);
    hca.data.assign(stream.bytes.begin() + stream.headerSize, stream.bytes.end());
    return BankFile(BankHeader{}, {{"mtrl", TableChunk({MaterialRecord(pcm), MaterialRecord(hca)})}});
}

}  // namespace soundfixture
