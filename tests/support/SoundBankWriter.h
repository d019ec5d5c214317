// Writers of small sound banks ("sabf") and music banks ("mabf") for tests.
#pragma once

#include "tests/support/SoundFixtureBytes.h"

namespace soundfixture {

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
};
ByteVector SoundRecord(const SoundSpec& spec);

ByteVector SequenceRecord(int number, const ByteVector& commands = {});
ByteVector TrackRecord(int type, int itemNumber, int itemBankNumber = 0, const ByteVector& commands = {});

// One sequence or track command of size bytes: +0 flag, +1 header length
// (the whole size), +2 type, +3 body length 0; fields are set by the caller.
Bytes Command(int type, size_t size = 4, int flag = 0);
ByteVector Concat(const std::vector<ByteVector>& parts);

struct MaterialSpec {
    int codec = 1;
    int channels = 1;
    int number = 0;
    uint32_t sampleRate = 48000;
    uint32_t loopStart = 0;
    uint32_t loopEnd = 0;
    ByteVector extra;
    ByteVector data;
};
ByteVector MaterialRecord(const MaterialSpec& spec);

struct InstrumentEntry {
    int weight;
    int material;
};
ByteVector InstrumentRecord(int number, int selectionType, const std::vector<InstrumentEntry>& entries);

struct MusicSpec {
    int version = 13;
    int number = 0;
    std::string name = "music";
    int sections = 1;
    int modes = 0;
    int endMethods = 0;
    int startMethods = 0;
    uint32_t sampleRate = 48000;
};
ByteVector MusicRecord(const MusicSpec& spec);

// A sound bank of plain sounds with these numbers, each with one sequence
// and one material track on one PCM material.
ByteVector SimpleSoundBank(int bankNumber, const std::vector<int>& soundNumbers, int flags = 0,
                           const std::string& name = "bank");
// A music bank of musics with these numbers.
ByteVector SimpleMusicBank(int bankNumber, const std::vector<int>& musicNumbers, int flags = 0, int version = 2);

}  // namespace soundfixture
