// Plays one sound whose sequence commands and track automation come from
// the input: every walk must stay inside the bank and end each pass. An
// input that is itself a sound bank ("sabf") is loaded as it stands and its
// first sounds are played instead.
#include "sound/engine/EngineConfig.h"
#include "sound/engine/managers/BankManager.h"
#include "sound/engine/managers/SequenceManager.h"
#include "sound/engine/managers/SoundManager.h"
#include "sound/engine/managers/TrackManager.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/objects/Sound.h"
#include "sound/engine/objects/VoiceLayer.h"
#include "sound/engine/support/Memory.h"
#include "sound/engine/support/Random.h"
#include "sound/mixer/Category.h"
#include "tests/fuzz/sound/SoundFuzzParts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace TAVO::Sd;

namespace {

using soundfuzz::Bytes;
using soundfuzz::chunk;
using soundfuzz::container;
using soundfuzz::put16;

// One engine step of elapsed seconds. The managers run in a fixed order, from categories and banks
// down through sounds and sequences to tracks.
void pass(float elapsed) {
    Driver::Category::UpdateAll(elapsed);
    Driver::BankManager::Update(elapsed);
    Driver::SoundManager::Update(elapsed);
    Driver::SequenceManager::Update(elapsed);
    Driver::TrackManager::Update(elapsed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Byte 0 places the split and at least one byte must follow it, which also keeps data[size -
    // 1] valid further down.
    if (size < 2) {
        return 0;
    }
    Memory::SetHooks(std::malloc, std::free);
    // Byte 0 divides the rest in proportion. With size 101 and a first byte of 128, split is 1 +
    // 128 * 100 / 256 = 51, giving 50 bytes to each side. A first byte of 0 leaves the sequence
    // commands empty, but split stays below size, so the track commands have at least one byte.
    const size_t split = 1 + data[0] * (size - 1) / 256;
    const Bytes sequenceCommands(data + 1, data + split);
    const Bytes trackCommands(data + split, data + size);

    const Bytes config = soundfuzz::oneCategoryConfig(4);

    // The records start zeroed, so whatever is not set below reads as 0.
    Bytes sound(128);
    sound[0] = 14;
    sound[4] = 1;  // plain sound
    sound[5] = 2;  // two sequence entries, both on sequence 0
    put16(sound, 26, 96);
    Bytes sequence(32);
    sequence[0] = 3;
    put16(sequence, 6, 32);
    // The commands begin at byte 32, right behind the fixed part, which is the value put at offset
    // 6 above.
    sequence.insert(sequence.end(), sequenceCommands.begin(), sequenceCommands.end());
    Bytes material(32);
    put16(material, 2, 32);
    material[4] = 1;
    material[5] = 1;
    std::vector<Bytes> tracks;
    // Two tracks with the same commands, differing only in type: one refers to a material, the
    // other back to the sound being played.
    for (int type = 1; type <= 2; ++type) {
        Bytes track(32);
        track[0] = 3;
        track[1] = static_cast<uint8_t>(type);
        put16(track, 4, type == 1 ? 0 : 0);  // material 0, or sound 0 itself
        put16(track, 6, 1);
        put16(track, 14, 32);
        track.insert(track.end(), trackCommands.begin(), trackCommands.end());
        tracks.push_back(track);
    }
    // chunk pads records with zeros to 16 bytes, so 5 command bytes, a 37-byte sequence, are
    // followed by 11 zeros.
    Bytes bank = container("sabf", {{"snd ", chunk({sound})},
                                    {"seq ", chunk({sequence})},
                                    {"trk ", chunk(tracks)},
                                    {"mtrl", chunk({material})}});

    // The size test comes first because memcmp reads four bytes.
    const bool wholeBank = size >= 4 && std::memcmp(data, "sabf", 4) == 0;
    if (wholeBank) {
        bank.assign(data, data + size);
    }

    // Declared outside the block because the drivers keep a pointer to it until stopDrivers
    // installs null.
    soundfuzz::FuzzVoices voices;
    if (soundfuzz::startDrivers(config, voices, 36)) {
        VonaHandle bankHandle;
        if (Driver::BankManager::LoadSoundBank(&bankHandle, bank.data(), bank.size(), nullptr, nullptr) == 0) {
            Driver::Bank* b = Driver::BankManager::GetBank(bankHandle);
            VonaHandle soundHandle;
            const int sounds = wholeBank ? 4 : 1;
            for (int index = 0; index < sounds; ++index) {
                b->CreateSound(&soundHandle, index, nullptr, 0, 0);
                // The result of CreateSound is not looked at; the lookup decides whether there is
                // a sound to play.
                if (Driver::Sound* s = Driver::SoundManager::GetSound(soundHandle)) {
                    // The last input byte picks 0, 0.1, 0.2 or 0.3; a byte of 7 gives 0.3.
                    s->Play(0.0f, static_cast<float>(data[size - 1] % 4) * 0.1f, -1);
                }
            }
            for (int i = 0; i < 60; ++i) {
                // Looked up again on each pass, since the sound may have ended in the one before.
                // After several sounds, only the one soundHandle was left naming is driven.
                if (Driver::Sound* s = Driver::SoundManager::GetSound(soundHandle)) {
                    // Sweeps the slot from 0 to 1 in sixths, then starts over: i = 6 gives 1 and i
                    // = 7 gives 0.
                    s->SetZeroOneSlot(0, static_cast<float>(i % 7) / 6.0f, 0.0f);
                }
                pass(0.01f);
            }
            Driver::SoundManager::StopAll();
            for (int i = 0; i < 8; ++i) {
                // Repeated before each pass, so a sound started by a track during the last one is
                // stopped too.
                Driver::SoundManager::StopAll();
                pass(0.01f);
            }
        }
    }
    // Runs even when startDrivers failed, to end the drivers that did start, and while the bank
    // bytes are still alive.
    soundfuzz::stopDrivers();
    return 0;
}
