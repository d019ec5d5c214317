// Loads an arbitrary bank file through the bank object and reads every
// record of it as a sound bank and as a music bank. What the views return is
// taken as it is, each value converted on its own: a bank may hold any
// value, and a sum of two of them in an int could overflow here.
#include "sound/engine/formats/MabFile.h"
#include "sound/engine/formats/MabInstrument.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/support/Memory.h"
#include "sound/engine/support/Random.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace TAVO::Sd;

namespace {

// Writing the total to a volatile is a side effect the compiler must keep, so the reads that feed
// it cannot be optimised away.
volatile float gSink;

// Calls visit for each index from -1 up to and including count, so the index before the first
// record and the one after the last are asked for too. A chunk of 3 records gives -1, 0, 1, 2, 3,
// and an empty one gives -1 and 0.
template <class Chunk, class Visit>
void eachRecord(const Chunk& chunk, Visit visit) {
    // The count comes from the input, so the cap bounds the work per chunk. Above 64 records the
    // last index visited, 64, is a real record and not one past the end.
    const int count = chunk.GetCount() < 64 ? chunk.GetCount() : 64;
    for (int i = -1; i <= count; ++i) {
        visit(chunk.Get(i));
    }
}

float readSoundBank(const SabFile& file) {
    float sum = 0.0f;
    eachRecord(file.GetSoundChunk(), [&](const SabFile::Sound& sound) {
        sum += sound.GetVolume() + static_cast<float>(sound.GetAuxSendBus(0)) + static_cast<float>(sound.GetMacro(3));
        sum += static_cast<float>(sound.GetSequenceInfo(0).GetSequenceIndex()) +
               static_cast<float>(sound.GetEffect(0).GetFilterParam().GetFilterType());
        sum += static_cast<float>(sound.GetZeroOneParam(0).GetKind());
        // The name may be null. Only its first byte is read, which for an empty name is the
        // terminator.
        if (const char* name = sound.GetName()) {
            sum += static_cast<float>(name[0]);
        }
        if (const char* name = sound.GetSwitchParameterName()) {
            sum += static_cast<float>(name[0]);
        }
    });
    eachRecord(file.GetSequenceChunk(), [&](const SabFile::Sequence& sequence) {
        sum += sequence.GetSwitchHigh() + static_cast<float>(sequence.GetCommands().U8(0));
    });
    eachRecord(file.GetTrackChunk(), [&](const SabFile::Track& track) {
        for (int z = 0; z < 3; ++z) {
            sum += track.GetZeroOne(z).Evaluate(0.5f);
        }
        sum += static_cast<float>(track.GetEffect(0).GetType()) + static_cast<float>(track.GetCommands().U8(0));
    });
    const AudioBinaryFile::MaterialChunk materials = file.GetMaterialChunk();
    // Same walk as eachRecord, written out because this chunk hands out records through
    // GetMaterial. Here index 64 is left out: the walk ends at 63 however many materials the chunk
    // claims.
    for (int i = -1; i <= materials.GetCount() && i < 64; ++i) {
        const AudioBinaryFile::Material material = materials.GetMaterial(i);
        sum += static_cast<float>(material.GetData().Size()) + static_cast<float>(material.GetExtraData().Size());
        // The extra data is read as Vorbis, HCA and MS-ADPCM for every material, whatever codec it
        // names, so each view also meets bytes meant for another.
        sum += static_cast<float>(material.GetVorbisExtraData().GetSeekOffset(1.25f));
        sum += static_cast<float>(material.GetVorbisExtraData().GetHeaderPages().Size());
        sum += static_cast<float>(material.GetHCAExtraData().GetBlockSize()) +
               static_cast<float>(material.GetMSAdpcmExtraData().GetBlockSize());
    }
    return sum;
}

float readMusicBank(const MabFile& file) {
    float sum = 0.0f;
    // Made anew with the same argument on each call, so the choices drawn below do not depend on
    // earlier inputs and a failing input can be repeated.
    Random random(1);
    eachRecord(file.GetMusicChunk(), [&](const MabFile::Music& music) {
        sum += music.GetVolume() + static_cast<float>(music.GetSampleRate());
        // One index drives sections, modes and the section parameters inside a mode, while
        // transitions use s + 1 and so cover 1 to 3. None of these is checked against a count
        // first.
        for (int s = 0; s < 3; ++s) {
            const MabFile::Section section = music.GetSection(s);
            sum += section.GetVolume() + static_cast<float>(section.GetLayer(0).GetLength());
            sum += static_cast<float>(section.GetMeter(0).GetStartBar()) +
                   static_cast<float>(section.GetMarker(0).GetPoint(0).GetValue());
            sum += section.GetVolumeAutomation(0).GetVolume();
            const MabFile::Mode mode = music.GetMode(s);
            sum += mode.GetPitchRatio() + mode.GetSectionParam(s).GetLayerVolume(1);
            sum += mode.GetTransitionParam(s + 1).GetFadeTime();
        }
        sum += music.GetStartMethod(0).GetFadeInTime() + music.GetEndMethod(0).GetStopFadeTime();
        sum += music.GetZeroOne(0).Evaluate(0.25f);
        if (const char* name = music.GetName()) {
            sum += static_cast<float>(name[0]);
        }
    });
    eachRecord(file.GetInstrumentChunk(), [&](const MabFile::Instrument& instrument) {
        sum += static_cast<float>(instrument.ChooseMaterial(50, random)) +
               static_cast<float>(instrument.GetMaterial(0).GetMaterialIndex());
    });
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Memory::SetHooks(std::malloc, std::free);
    // The bank and the views work on this copy, which must outlive them all. For an empty input
    // they get a size of 0.
    std::vector<uint8_t> bytes(data, data + size);
    // First the bytes are read through bare file views, with no bank object to refuse them
    // beforehand.
    float sum = readSoundBank(SabFile(bytes.data(), bytes.size())) + readMusicBank(MabFile(bytes.data(), bytes.size()));
    // Every bank type is tried on the same bytes, whatever the file itself claims to be. Each
    // round has its own bank, destroyed before the next type is tried.
    for (int type = Driver::Bank::kSoundBank; type <= Driver::Bank::kMusicBank; ++type) {
        Driver::OnMemoryBank bank;
        Driver::BankInitialization init;
        init.dataType = type;
        init.file = bytes.data();
        init.size = bytes.size();
        // Once a bank accepts the file, both of its views are read, including the one that does
        // not match the type it was given.
        if (bank.Initialize(init) == 0) {
            sum += static_cast<float>(bank.GetBankNumber());
            sum += readSoundBank(bank.GetSabFile()) + readMusicBank(bank.GetMabFile());
        }
    }
    gSink = sum;
    return 0;
}
