// Writers of the sound engine's files: sound banks ("sabf") and the engine
// configuration ("scnf"), built record by record at fixed little-endian
// offsets. The demo data writes its banks with them and the sound tests
// build their fixtures on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace soundwriter {

using ByteVector = std::vector<uint8_t>;

// A record written field by field; writing past the end grows it with zeros.
class Bytes {
public:
    explicit Bytes(size_t size = 0) : data_(size, 0) {}
    Bytes& U8(size_t offset, unsigned value);
    Bytes& U16(size_t offset, unsigned value);
    Bytes& U32(size_t offset, uint32_t value);
    Bytes& I16(size_t offset, int value) { return U16(offset, static_cast<uint16_t>(value)); }
    Bytes& I32(size_t offset, int32_t value) { return U32(offset, static_cast<uint32_t>(value)); }
    Bytes& F32(size_t offset, float value);
    Bytes& Tag(size_t offset, const char* tag);  // four characters
    Bytes& Text(size_t offset, const std::string& text);  // with its terminator
    Bytes& Raw(size_t offset, const ByteVector& bytes);
    // Appends at the next multiple of align; returns the offset used.
    size_t Append(const ByteVector& bytes, size_t align = 16);
    size_t Size() const { return data_.size(); }
    const ByteVector& Data() const { return data_; }
    operator ByteVector() const { return data_; }

private:
    void Reserve(size_t end);
    ByteVector data_;
};

// Bytes a stored name takes: (length + 16) AND 0xF0.
size_t PaddedNameSize(size_t length);

struct Chunk {
    std::string tag;
    ByteVector bytes;
};

// A chunk: +0 version, +2 table offset (16), +4 count, the int32 offset
// table, then every record at a 16-byte boundary.
ByteVector TableChunk(const std::vector<ByteVector>& records, int version = 1);
// A version-0 chunk of 32-byte records stored one after the other at +16.
ByteVector PackedChunk(const std::vector<ByteVector>& records);

struct BankHeader {
    const char* magic = "sabf";
    int version = 2;
    int flags = 0;
    int bankNumber = 0;
    std::string name = "bank";
};

// Header, name (version 1 at +16, version 2 on after the header), chunk
// table, chunks at 16-byte boundaries; the size field holds the file size.
ByteVector BankFile(const BankHeader& header, const std::vector<Chunk>& chunks);

// One aux send of a sound or music record: its bus byte (0xFE, negative as
// a signed byte, is no send) and its level.
struct AuxSendSpec {
    int bus = 0xFE;
    float volume = 0.0f;
};
// The aux sends of a sound or music record: the count byte, four bus bytes
// and four float levels (the sends past the list's end: no bus, level 0).
// Sends past the fourth are left out.
struct AuxSendOffsets {
    size_t bus;
    size_t volume;
    size_t count;
};
void WriteAuxSends(Bytes& record, const std::vector<AuxSendSpec>& sends, const AuxSendOffsets& at);

struct SoundSpec {
    int version = 14;
    int kind = 1;
    int number = 0;
    int category = 0;
    int priority = 64;
    float volume = 1.0f;
    std::string name = "sound";
    std::vector<int> sequences;  // indexes into the "seq " chunk
    int startMacro = 0;
    int stopMacro = 0;
    int finishMacro = 0;
    int flags = 0;
    std::vector<AuxSendSpec> auxSends;
};
ByteVector SoundRecord(const SoundSpec& spec);

ByteVector SequenceRecord(int number, const ByteVector& commands = {});
ByteVector TrackRecord(int type, int itemNumber, int itemBankNumber = 0, const ByteVector& commands = {});

// One sequence or track command of size bytes: +0 flag, +1 header length
// (the whole size), +2 type, +3 body length 0; fields are set by the caller.
Bytes Command(int type, size_t size = 4, int flag = 0);
ByteVector Concat(const std::vector<ByteVector>& parts);

struct MaterialSpec {
    int codec = 1;  // 1: 16-bit PCM
    int channels = 1;
    int number = 0;
    uint32_t sampleRate = 48000;
    // Sample frames, both inclusive; the material loops while start < end.
    uint32_t loopStart = 0;
    uint32_t loopEnd = 0;
    ByteVector extra;
    ByteVector data;
};
ByteVector MaterialRecord(const MaterialSpec& spec);

// The configuration file: 16-byte header, chunk table at +16, chunks at
// 16-byte boundaries.
ByteVector ConfigFileBytes(const std::vector<Chunk>& chunks);
// A category record: how many sounds of the category play at once.
ByteVector CategoryRecord(int memberSetting);
// A bus record (version 0 to 2) with its output bus and volume.
ByteVector BusRecord(int version, int busIndex, int outputBus, const std::string& name, float outputVolume = 1.0f);
// A version-2 bus record named "b<index>" with aux sends (bus, level) and
// effect records of the given types.
ByteVector BusRecordWithEffects(int index, int output, float gain, const std::vector<std::pair<int, float>>& aux,
                                const std::vector<int>& effects);

}  // namespace soundwriter
