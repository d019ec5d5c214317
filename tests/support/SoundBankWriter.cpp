#include "tests/support/SoundBankWriter.h"

namespace soundfixture {

ByteVector BankFile(const BankHeader& header, const std::vector<Chunk>& chunks) {
    Bytes file(16);
    file.Tag(0, header.magic).U8(4, static_cast<unsigned>(header.version)).U8(5, static_cast<unsigned>(header.flags));
    file.U8(8, static_cast<unsigned>(chunks.size())).U16(10, static_cast<unsigned>(header.bankNumber));
    size_t table = 16;
    if (header.version >= 2) {
        file.U16(6, 16).U8(9, static_cast<unsigned>(header.name.size())).Text(16, header.name);
        table = 16 + PaddedNameSize(header.name.size());
    } else if (header.version == 1) {
        file.Text(16, header.name);
        table = 16 + PaddedNameSize(header.name.size());
        file.U16(6, static_cast<unsigned>(table));
    } else {
        file.U16(6, 16);
    }
    file.Raw(table, ByteVector(16 * chunks.size(), 0));
    for (size_t i = 0; i < chunks.size(); ++i) {
        const size_t offset = file.Append(chunks[i].bytes);
        file.Tag(table + 16 * i, chunks[i].tag.c_str()).U32(table + 16 * i + 8, static_cast<uint32_t>(offset));
    }
    file.U32(12, static_cast<uint32_t>(file.Size()));
    return file;
}

ByteVector SoundRecord(const SoundSpec& spec) {
    Bytes sound(96);
    sound.U8(0, static_cast<unsigned>(spec.version)).U8(4, static_cast<unsigned>(spec.kind));
    sound.U8(5, static_cast<unsigned>(spec.sequences.size())).U8(6, static_cast<unsigned>(spec.category));
    sound.U8(7, static_cast<unsigned>(spec.priority)).U16(8, static_cast<unsigned>(spec.number));
    sound.U8(10, static_cast<unsigned>(spec.startMacro)).U8(11, static_cast<unsigned>(spec.stopMacro));
    sound.F32(12, spec.volume).U8(25, static_cast<unsigned>(spec.flags)).U8(79, static_cast<unsigned>(spec.finishMacro));
    for (int i = 0; i < 4; ++i) {
        sound.U8(48 + static_cast<size_t>(i), 254);
    }
    // Name after the fixed fields (version 9 on), then the sequence information.
    sound.U16(2, 96).U8(35, static_cast<unsigned>(spec.name.size())).Text(96, spec.name);
    const size_t infoTable = 96 + PaddedNameSize(spec.name.size());
    sound.U16(26, static_cast<unsigned>(infoTable));
    for (size_t i = 0; i < spec.sequences.size(); ++i) {
        sound.U8(infoTable + 16 * i, 0).U16(infoTable + 16 * i + 4, static_cast<unsigned>(spec.sequences[i]));
    }
    if (spec.sequences.empty()) {
        sound.U8(infoTable, 0);
    }
    return sound;
}

ByteVector SequenceRecord(int number, const ByteVector& commands) {
    Bytes sequence(32);
    sequence.U8(0, 3).U16(4, static_cast<unsigned>(number)).U16(6, 32);
    sequence.Raw(32, commands);
    return sequence;
}

ByteVector TrackRecord(int type, int itemNumber, int itemBankNumber, const ByteVector& commands) {
    Bytes track(32);
    track.U8(0, 3).U8(1, static_cast<unsigned>(type)).U16(2, 32).U16(4, static_cast<unsigned>(itemNumber));
    track.U16(6, static_cast<unsigned>(itemBankNumber)).U8(8, 0).U8(12, 0).U16(14, 32);
    track.Raw(32, commands);
    return track;
}

Bytes Command(int type, size_t size, int flag) {
    Bytes command(size);
    command.U8(0, static_cast<unsigned>(flag)).U8(1, static_cast<unsigned>(size)).U8(2, static_cast<unsigned>(type));
    return command;
}

ByteVector Concat(const std::vector<ByteVector>& parts) {
    ByteVector all;
    for (const ByteVector& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

ByteVector MaterialRecord(const MaterialSpec& spec) {
    Bytes material(32);
    material.U8(0, 0).U16(2, 32).U8(4, static_cast<unsigned>(spec.channels)).U8(5, static_cast<unsigned>(spec.codec));
    material.U16(6, static_cast<unsigned>(spec.number)).U32(8, spec.sampleRate).U32(12, spec.loopStart).U32(16, spec.loopEnd);
    material.U32(20, static_cast<uint32_t>(spec.extra.size())).U32(24, static_cast<uint32_t>(spec.data.size()));
    material.Raw(32, spec.extra);
    material.Raw(32 + spec.extra.size(), spec.data);
    return material;
}

ByteVector InstrumentRecord(int number, int selectionType, const std::vector<InstrumentEntry>& entries) {
    Bytes instrument(64);
    instrument.U8(0, 2).U16(2, 64).U8(4, static_cast<unsigned>(selectionType)).U8(5, static_cast<unsigned>(entries.size()));
    instrument.U16(8, static_cast<unsigned>(number)).Text(32, "instrument");
    for (size_t i = 0; i < entries.size(); ++i) {
        instrument.U8(64 + 32 * i + 1, static_cast<unsigned>(entries[i].weight)).U16(64 + 32 * i + 4, static_cast<unsigned>(entries[i].material));
        instrument.F32(64 + 32 * i + 8, 1.0f);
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
    if (spec.version >= 9) {
        music.U16(2, 96).U8(72, static_cast<unsigned>(spec.name.size())).Text(96, spec.name);
        table = 96 + PaddedNameSize(spec.name.size());
    } else {
        music.Text(16, spec.name.substr(0, 15)).U16(2, 96);
    }
    const int items = spec.sections + spec.modes + spec.endMethods + spec.startMethods;
    size_t next = table + 4 * static_cast<size_t>(items);
    next = (next + 15) / 16 * 16;
    for (int i = 0; i < items; ++i) {
        // Each item: a 64-byte record whose +1 byte holds its own index.
        music.I32(table + 4 * static_cast<size_t>(i), static_cast<int32_t>(next));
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
    header.version = version;
    header.bankNumber = bankNumber;
    header.flags = flags;
    header.name = "music bank";
    return BankFile(header, {{"musc", TableChunk(musics)}, {"inst", TableChunk({})}, {"mtrl", TableChunk({})}});
}

}  // namespace soundfixture
