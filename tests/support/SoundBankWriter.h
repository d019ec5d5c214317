// Writers of small sound banks ("sabf") and music banks ("mabf") for tests.
#pragma once

#include "tests/support/HcaWriter.h"
#include "tests/support/SoundFixtureBytes.h"

namespace soundfixture {

using soundwriter::BankFile;
using soundwriter::BankHeader;
using soundwriter::Command;
using soundwriter::Concat;
using soundwriter::MaterialRecord;
using soundwriter::MaterialSpec;
using soundwriter::SequenceRecord;
using soundwriter::SoundRecord;
using soundwriter::SoundSpec;
using soundwriter::TrackRecord;

struct InstrumentEntry {
    int weight;
    int material;
    uint32_t leadIn = 0;  // samples before the material's sync point
    uint32_t sampleRate = 48000;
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
// A sound bank of two materials: 0 a plain PCM one, 1 the HCA stream with
// its header in the material's extra data and its blocks as the data.
ByteVector HcaMaterialBank(const hcafixture::HcaStream& stream, int channels, int sampleRate);

}  // namespace soundfixture
