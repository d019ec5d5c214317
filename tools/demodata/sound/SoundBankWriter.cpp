/*
 * Lays out sound data as binary images in memory, from single fields up to whole files. Bytes is a
 * growing buffer that the other functions fill at fixed offsets and usually hand back as a plain
 * byte vector. Records go into chunks through TableChunk or PackedChunk, and BankFile or
 * ConfigFileBytes then places the chunks behind a table of tags and offsets. Space for such a
 * table must exist before anything is appended, because Append works from the current size, and
 * the file size is written last.
 */
#include "tools/demodata/sound/SoundBankWriter.h"

#include <cstring>

namespace soundwriter {

// Growth only: a write inside the buffer keeps its size, while one past the end moves the point
// from which Append continues.
void Bytes::Reserve(size_t end) {
    if (data_.size() < end) {
        data_.resize(end, 0);
    }
}

Bytes& Bytes::U8(size_t offset, unsigned value) {
    Reserve(offset + 1);
    data_[offset] = static_cast<uint8_t>(value);
    return *this;
}

// Stores the low byte first and drops the bits above 16, so 0x12345 becomes 45 23.
Bytes& Bytes::U16(size_t offset, unsigned value) {
    Reserve(offset + 2);
    data_[offset] = static_cast<uint8_t>(value);
    data_[offset + 1] = static_cast<uint8_t>(value >> 8);
    return *this;
}

Bytes& Bytes::U32(size_t offset, uint32_t value) {
    Reserve(offset + 4);
    for (int i = 0; i < 4; ++i) {
        data_[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
    }
    return *this;
}

Bytes& Bytes::F32(size_t offset, float value) {
    uint32_t bits;
    // Copying the bits avoids an aliasing violation, and passing them to U32 fixes the byte order
    // whatever the host's is.
    std::memcpy(&bits, &value, sizeof bits);
    return U32(offset, bits);
}

Bytes& Bytes::Tag(size_t offset, const char* tag) {
    Reserve(offset + 4);
    // Exactly four bytes are read, so the tag needs that many readable; no terminator is added.
    std::memcpy(data_.data() + offset, tag, 4);
    return *this;
}

Bytes& Bytes::Text(size_t offset, const std::string& text) {
    Raw(offset, ByteVector(text.begin(), text.end()));
    return U8(offset + text.size(), 0);
}

Bytes& Bytes::Raw(size_t offset, const ByteVector& bytes) {
    Reserve(offset + bytes.size());
    // An empty vector's data() may be null, which memcpy must not receive even for zero bytes.
    if (!bytes.empty()) {
        std::memcpy(data_.data() + offset, bytes.data(), bytes.size());
    }
    return *this;
}

size_t Bytes::Append(const ByteVector& bytes, size_t align) {
    size_t offset = data_.size();
    if (align > 1) {
        // Rounds up: size 17 with align 16 gives 32, while 16 stays 16. An align of 0 or 1 skips
        // this, which also avoids dividing by zero.
        offset = (offset + align - 1) / align * align;
    }
    Reserve(offset);
    Raw(offset, bytes);
    return offset;
}

// Leaves room for the terminator for lengths up to 239, the range the mask can hold: 4 and 15 give
// 16, 16 gives 32.
size_t PaddedNameSize(size_t length) {
    return (length + 16) & 0xF0;
}

ByteVector TableChunk(const std::vector<ByteVector>& records, int version) {
    // The offset table is sized up front so that the first record lands behind it: three records
    // make 28 bytes, and the first goes to 32.
    Bytes chunk(16 + 4 * records.size());
    chunk.U8(0, static_cast<unsigned>(version)).U16(2, 16).U16(4, static_cast<unsigned>(records.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        const size_t offset = chunk.Append(records[i]);
        // Offsets count from the start of the chunk, so they stay valid wherever the chunk is
        // placed in a file.
        chunk.U32(16 + 4 * i, static_cast<uint32_t>(offset));
    }
    return chunk;
}

ByteVector PackedChunk(const std::vector<ByteVector>& records) {
    Bytes chunk(16);
    chunk.U8(0, 0).U16(2, 16).U16(4, static_cast<unsigned>(records.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        ByteVector record = records[i];
        // Pads a short record and cuts a long one, keeping the stride of 32 exact.
        record.resize(32, 0);
        chunk.Raw(16 + 32 * i, record);
    }
    return chunk;
}

ByteVector BankFile(const BankHeader& header, const std::vector<Chunk>& chunks) {
    Bytes file(16);
    file.Tag(0, header.magic).U8(4, static_cast<unsigned>(header.version)).U8(5, static_cast<unsigned>(header.flags));
    file.U8(8, static_cast<unsigned>(chunks.size())).U16(10, static_cast<unsigned>(header.bankNumber));
    size_t table = 16;
    // The table follows the padded name, at 32 for "bank". From version 2 on, the word at 6 is 16
    // and byte 9 holds the name length; in version 1 that word holds the table's offset instead.
    // Version 0 stores no name.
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
    // Zeroing the whole table first also covers the name's padding and makes Append start after
    // it: with the table at 32 and three chunks, the first chunk goes to 80.
    file.Raw(table, ByteVector(16 * chunks.size(), 0));
    for (size_t i = 0; i < chunks.size(); ++i) {
        const size_t offset = file.Append(chunks[i].bytes);
        file.Tag(table + 16 * i, chunks[i].tag.c_str()).U32(table + 16 * i + 8, static_cast<uint32_t>(offset));
    }
    file.U32(12, static_cast<uint32_t>(file.Size()));
    return file;
}

void WriteAuxSends(Bytes& record, const std::vector<AuxSendSpec>& sends, const AuxSendOffsets& at) {
    constexpr size_t kMaxAuxSends = 4;
    const size_t count = sends.size() < kMaxAuxSends ? sends.size() : kMaxAuxSends;
    record.U8(at.count, static_cast<unsigned>(count));
    // All four slots are written even when unused, since a bus byte left at zero would name bus 0.
    for (size_t i = 0; i < kMaxAuxSends; ++i) {
        const AuxSendSpec send = i < count ? sends[i] : AuxSendSpec();
        record.U8(at.bus + i, static_cast<unsigned>(send.bus)).F32(at.volume + 4 * i, send.volume);
    }
}

ByteVector SoundRecord(const SoundSpec& spec) {
    Bytes sound(96);
    sound.U8(0, static_cast<unsigned>(spec.version)).U8(4, static_cast<unsigned>(spec.kind));
    sound.U8(5, static_cast<unsigned>(spec.sequences.size())).U8(6, static_cast<unsigned>(spec.category));
    sound.U8(7, static_cast<unsigned>(spec.priority)).U16(8, static_cast<unsigned>(spec.number));
    sound.U8(10, static_cast<unsigned>(spec.startMacro)).U8(11, static_cast<unsigned>(spec.stopMacro));
    sound.F32(12, spec.volume).U8(25, static_cast<unsigned>(spec.flags)).U8(79, static_cast<unsigned>(spec.finishMacro));
    // The offsets are in the order bus, volume, count: bus bytes at 48 to 51, levels at 52 to 67,
    // count at 68.
    WriteAuxSends(sound, spec.auxSends, {48, 52, 68});
    // Name after the fixed fields (version 9 on), then the sequence information.
    sound.U16(2, 96).U8(35, static_cast<unsigned>(spec.name.size())).Text(96, spec.name);
    // For the name "sound" this is 96 + 16 = 112; each sequence then takes a 16-byte entry with
    // its index at +4.
    const size_t infoTable = 96 + PaddedNameSize(spec.name.size());
    sound.U16(26, static_cast<unsigned>(infoTable));
    for (size_t i = 0; i < spec.sequences.size(); ++i) {
        sound.U8(infoTable + 16 * i, 0).U16(infoTable + 16 * i + 4, static_cast<unsigned>(spec.sequences[i]));
    }
    // Without entries the record would end at the name's terminator; this write extends it so that
    // the stored table offset still lies inside.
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

// Returns Bytes rather than a byte vector so that the caller can chain further field writes. The
// size is stored in one byte, so it must not exceed 255.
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
    // The data follows the extra bytes without padding: 10 extra bytes put it at 42, so its start
    // depends on the size stored at 20.
    material.Raw(32 + spec.extra.size(), spec.data);
    return material;
}

ByteVector ConfigFileBytes(const std::vector<Chunk>& chunks) {
    Bytes file(16 + 16 * chunks.size());
    file.Tag(0, "scnf").U16(6, 16).U8(8, static_cast<unsigned>(chunks.size()));
    for (size_t i = 0; i < chunks.size(); ++i) {
        const size_t offset = file.Append(chunks[i].bytes);
        file.Tag(16 + 16 * i, chunks[i].tag.c_str()).U32(16 + 16 * i + 8, static_cast<uint32_t>(offset));
    }
    file.U32(12, static_cast<uint32_t>(file.Size()));
    return file;
}

ByteVector CategoryRecord(int memberSetting) {
    return Bytes(32).U8(0, 1).I16(4, memberSetting);
}

ByteVector BusRecord(int version, int busIndex, int outputBus, const std::string& name, float outputVolume) {
    Bytes bus(32);
    // The mask keeps the low byte of a negative output bus, so -1 is stored as 0xFF.
    bus.U8(0, static_cast<unsigned>(version)).U8(1, static_cast<unsigned>(busIndex)).U8(4, static_cast<unsigned>(outputBus & 0xFF));
    bus.F32(12, outputVolume);
    if (version >= 2) {
        bus.U16(2, 32).U8(11, static_cast<unsigned>(name.size())).Text(32, name);
    } else if (version == 1) {
        bus.Text(32, name);
    }
    return bus;
}

ByteVector BusRecordWithEffects(int index, int output, float gain, const std::vector<std::pair<int, float>>& aux,
                                const std::vector<int>& effects) {
    // Appended rather than "b" + number: GCC 12 misreads that one-letter
    // concatenation as an overlapping copy when optimising.
    ByteVector record = BusRecord(2, index, output, std::string("b").append(std::to_string(index)), gain);
    Bytes head(record.size());
    head.Raw(0, record);
    head.U8(5, static_cast<unsigned>(effects.size())).U8(10, static_cast<unsigned>(aux.size()));
    for (size_t k = 0; k < aux.size(); ++k) {
        // Bus bytes start at 6 and levels at 16, so at most four sends fit: a fifth bus byte would
        // overwrite the count at 10.
        head.U8(6 + k, static_cast<unsigned>(aux[k].first)).F32(16 + 4 * k, aux[k].second);
    }
    ByteVector out = head;
    out.resize(48, 0);  // header 32 + padded name 16
    const size_t table = out.size();
    // The effect offsets come first, then 16 bytes per effect with its type at +1. Two effects put
    // the offsets at 48 and the records at 56 and 72, for 88 bytes in all.
    const size_t first = table + 4 * effects.size();
    out.resize(first + 16 * effects.size(), 0);
    Bytes full(out.size());
    full.Raw(0, out);
    for (size_t e = 0; e < effects.size(); ++e) {
        full.U32(table + 4 * e, static_cast<unsigned>(first + 16 * e)).U8(first + 16 * e + 1, static_cast<unsigned>(effects[e]));
    }
    return full;
}

}  // namespace soundwriter
