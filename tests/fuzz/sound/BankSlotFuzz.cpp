// Plays arbitrary bank files through the sound controller's bank slots on
// the real engine: starts (a start of a file still playing on its channel
// restarts it in the same task, from a copy of its own), channel stops,
// the stops of every task of a file, and game frames, each an engine pass,
// a render pass and the controller's update with its sweep of the banks
// nothing plays from. Every copy must stay readable while the engine
// reads its bank and a free slot must never keep a buffer larger than the
// kept size. After the operations and the drain frames, while the
// controller lives, every slot whose sounds have ended must be free once
// the engine has had a pass, and every slot once the channels are stopped
// and the settle frames have taken the engine past the time a bank asked
// to go grants its sounds (tests/fuzz/sound/BankSlotChecks.h): only the
// engine's destroy callback frees a slot before shutdown, so a lost
// callback, or a bank that never goes, stops the run.
//
// The input: a flags byte (bits 0-1 the file count less one, at most
// three files; bit 2 + i file i is a music bank file; bit 5 + i file i is
// padded with zeros past the kept buffer size), an operation count (at
// most 63) and that many operation bytes, a 16-bit length of each file but
// the last, then the files' bytes one after the other (the last takes the
// rest). An operation's low two bits name it: 0 starts file (bits 2-3) on
// channel 1 + bit 4; 1 stops channel 1 + bit 2; 2 runs 1 + (bits 2-4)
// frames; 3 stops every task of file (bits 2-3). The file index wraps at
// the file count.
#include "platform/audio/CaptureDevice.h"
#include "sound/engine/Audio.h"
#include "sound/engine/AudioSettings.h"
#include "sound/game/BankSlot.h"
#include "sound/game/SoundController.h"
#include "sound/game/SoundFile.h"
#include "sound/game/VonaSoundEngine.h"
#include "sound/mixer/Core.h"
#include "sound/output/AudioRenderer.h"
#include "sound/output/OutputDriver.h"
#include "tests/fuzz/EngineStartLineOnce.h"
#include "tests/fuzz/sound/BankSlotChecks.h"
#include "tests/fuzz/sound/SoundFuzzParts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kMaxFiles = 3;
constexpr int kMaxOperations = 63;  // enough starts to take every slot
constexpr int kDrainFrames = 16;  // frames after the operations, for sounds to end and banks to go
constexpr unsigned kCategorySounds = 16;

// The real engine, stepped by the harness, on a configuration of one
// category and one bus.
class SteppedEngine final : public VonaSoundEngine {
public:
    int create(const TAVO::Sd::AudioSettings& settings) override {
        TAVO::Sd::AudioSettings stepped = settings;
        stepped.manualUpdate = true;
        stepped.configData = config_.data();
        stepped.configSize = config_.size();
        return VonaSoundEngine::create(stepped);
    }

private:
    const soundfuzz::Bytes config_ = soundfuzz::oneCategoryConfig(kCategorySounds);
};

void setUpOnce() {
    static SteppedEngine engine;
    // Before the first engine starts, for every engine of the run.
    static bankslotcheck::LeadingClock clock;
    TAVO::Sd::Driver::WASAPI::DeviceFactory devices;
    devices.createDevice = [] { return std::make_unique<platform::audio::CaptureDevice>(); };
    devices.createFallback = devices.createDevice;
    TAVO::Sd::Driver::WASAPI::SetDeviceFactory(devices);
    setSoundEngine(&engine);
}

// One game frame; the harness stops on a free slot that keeps more than
// the kept size.
void frame(SoundController& controller) {
    TAVO::Sd::Audio::UpdateOnce();
    TAVO::Sd::Driver::Core::RenderCallback(0);
    controller.update();
    if (!bankslotcheck::freeSlotsKeepAtMostTheKeptSize()) std::abort();
}

// A file of the input's bytes, with bytes the harness owns as the file's
// own (freed with it).
std::unique_ptr<SoundFile> makeFile(int number, bool music, bool padded, const uint8_t* bytes, size_t size) {
    auto file = std::make_unique<SoundFile>();
    file->number = number;
    file->kind = music ? SoundFile::kMusic : SoundFile::kEffect;
    const size_t total = padded ? std::max(size, kKeptBankBufferSize + 1) : size;
    if (total == 0) return file;
    file->data = static_cast<uint8_t*>(std::calloc(total, 1));
    if (file->data == nullptr) return file;
    if (size > 0) std::memcpy(file->data, bytes, size);
    file->size = static_cast<int>(total);
    return file;
}

void operate(SoundController& controller, const std::vector<std::unique_ptr<SoundFile>>& files, uint8_t op) {
    SoundFile* file = files[static_cast<size_t>((op >> 2) & 3) % files.size()].get();
    switch (op & 3) {
    case 0: controller.play(file, 1 + ((op >> 4) & 1)); break;
    case 1: controller.stopChannelTasks(1 + ((op >> 2) & 1)); break;
    case 2:
        for (int n = 0; n <= ((op >> 2) & 7); ++n) frame(controller);
        break;
    default: controller.removeTasksOfFile(file); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (setUpOnce(), true);
    (void)ready;
    fuzzlog::engineStartLineOnce();
    if (size < 2) return 0;
    const uint8_t flags = data[0];
    const int fileCount = std::min(1 + (flags & 3), kMaxFiles);
    const size_t operations = std::min<size_t>(data[1] % (kMaxOperations + 1), size - 2);
    size_t at = 2 + operations;
    std::vector<size_t> lengths;
    for (int i = 0; i + 1 < fileCount; ++i) {
        size_t length = 0;
        if (at + 2 <= size) length = data[at] | (data[at + 1] << 8);
        at = std::min(at + 2, size);
        lengths.push_back(length);
    }
    std::vector<std::unique_ptr<SoundFile>> files;
    for (int i = 0; i < fileCount; ++i) {
        const size_t left = size - at;
        const size_t length = i + 1 < fileCount ? std::min(lengths[static_cast<size_t>(i)], left) : left;
        const bool music = (flags >> (2 + i) & 1) != 0;
        const bool padded = (flags >> (5 + i) & 1) != 0;
        files.push_back(makeFile(i + 1, music, padded, data + at, length));
        at += length;
    }
    // The files outlive the controller, whose tasks name them.
    SoundController controller;
    if (!soundEngineReady) return 0;
    for (size_t k = 0; k < operations; ++k) operate(controller, files, data[2 + k]);
    for (int n = 0; n < kDrainFrames; ++n) frame(controller);
    if (!bankslotcheck::slotsGoFreeOnceTheirSoundsEnd(controller, [&controller] { frame(controller); })) std::abort();
    return 0;
}
