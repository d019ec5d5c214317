// The sky fortress's and the rush's own routines, command lists and drawing
// on any memory. The input's first byte sets the run: bit 0 the rush (else
// the sky fortress), bit 1 the title's in-engine demo, bit 2 the wide
// layout, bits 3-5 the event word's keep-sound, demo-lists and full-clear
// bits, bit 6 a content area moved off the screen's centre (a window wider
// than the wide layout's design). The second byte says how many five-byte records follow; the
// events' files come after them (tests/support/FuzzFileSet.h, names in
// tests/fuzz/event/EventFuzzFiles.h). The event is loaded as its scene
// loads it, then each record, in order:
//   0  writes a word of the work memory (bank 2's lists, the engine page),
//   1  writes a word of the data file's area (the random table, the sines),
//   2  calls one of the event's routines with the record's register X and
//      argument,
//   3  puts a routine id into a routine list or takes it out,
//   4  runs a native call of a command list,
//   5  sets a word of a palette-animation channel,
//   6  sets the pad word the steps read,
//   7  runs 1 to 64 logic steps as the event's scene runs them, and lays
//      out and draws the event on a headless engine after the last step
//      (after each with the record's bit).
// The run stops on the step in which the event ends; an input runs at most
// 1,024 steps and 32 drawings. Every step must end (the cap on commands per
// turn) and nothing may be read or written outside the memory image; the
// fortress's column offsets stay inside its picture buffer, the rush's
// layout stage among its five and its beam spans on the screen's lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Node.h"
#include "engine/2d/RenderTexture.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventTypes.h"
#include "event/scenes/SceneSpecialEventRushIntoColossus.h"
#include "event/scenes/SceneSpecialEventSkyFortress.h"
#include "shell/DesignResolution.h"
#include "tests/fuzz/EngineStartLineOnce.h"
#include "tests/fuzz/SystemLibraryLeaks.h"
#include "tests/fuzz/event/EventFuzzFiles.h"
#include "tests/fuzz/event/HeadlessEventEngine.h"
#include "tests/support/FuzzFileSet.h"

namespace {

using namespace specialevent;
using Fortress = SceneSpecialEventSkyFortress;
using Rush = SceneSpecialEventRushIntoColossus;

const std::vector<std::string> kFiles = eventfuzz::fortressRushFiles();

constexpr size_t kLeadBytes = 2;
constexpr size_t kRecordBytes = 5;

// The settings byte.
constexpr uint8_t kRushBit = 0x01;
constexpr uint8_t kDemoBit = 0x02;
constexpr uint8_t kWideBit = 0x04;
constexpr uint8_t kShiftedBit = 0x40;
// The content area's x with the shift bit, and the centre shift it gives.
constexpr float kShiftedContentX = 112.0f;
constexpr int kShiftedCentre = 44;
constexpr int kEventWordBitsShift = 2;  // bits 3-5 become the event word's bits 5-7
constexpr uint32_t kEventWordBits = 0xE0;

enum Operation : uint8_t { kPokeWork, kPokeFile, kRoutine, kList, kNative, kChannel, kPad, kSteps, kOperations };

constexpr uint32_t kWorkMemory = 0x20000;  // the 64 KB the first pokes reach
// The fortress's routines are event routines 58-64; the rush's 0-22, then
// the two it keeps that no list calls (23 lowers the centre, 24 interleaves
// the tiles).
constexpr int kFortressFirstRoutine = 58;
constexpr int kFortressRoutines = 7;
constexpr int kRushListedRoutines = 23;
constexpr int kRushLowerCentre = 23;
constexpr int kRushRoutines = 25;
constexpr int kChannelWords = static_cast<int>(sizeof(PalAnimaChannel) / sizeof(int32_t));
constexpr int kChannels = static_cast<int>(sizeof(CommonData::palAnimaChannels) / sizeof(PalAnimaChannel));

// The steps a record runs, and what one input may run in all, so that an
// input stays well inside the time a run allows.
constexpr int kStepsPerRecord = 64;
constexpr int kStepBudget = 1024;
constexpr int kDrawBudget = 32;
constexpr int kScreenWidth = 512;
constexpr int kScreenHeight = 192;

void checkFortress(const Fortress& fortress) {
    for (const int offset : fortress.columnOffset) {
        if (offset < 0 || offset > 8 * Fortress::kColumns) std::abort();
    }
    if (!fortress.pictureBuffer.empty() &&
        fortress.pictureBuffer.size() !=
            static_cast<size_t>(Fortress::kBufferWidth) * Fortress::kBufferLines * eventdraw::kRgbaBytes) {
        std::abort();
    }
}

void checkRush(const Rush& rush) {
    if (rush.stageCounter < 0 || rush.stageCounter > Rush::kLastStage) std::abort();
    for (const auto& span : rush.beamSpans) {
        if (span[0] < -8 || span[0] > 0xFF || span[1] < 0 || span[1] > 0xFF) std::abort();
    }
    if (!rush.surfaceBuffer.empty() &&
        rush.surfaceBuffer.size() != static_cast<size_t>(Rush::kSurfaceWidth) * Rush::kSurfaceLines * eventdraw::kRgbBytes) {
        std::abort();
    }
}

void callRoutine(SpecialEventImpl& event, bool rush, uint8_t pick, int argument) {
    if (!rush) {
        event.eventRoutine(kFortressFirstRoutine + pick % kFortressRoutines, argument);
        return;
    }
    auto& r = static_cast<Rush&>(event);
    const int number = pick % kRushRoutines;
    if (number < kRushListedRoutines) r.eventRoutine(number, argument);
    else if (number == kRushLowerCentre) r.lowerCentre();
    else r.interleaveTiles();
}

void changeList(SpecialEventImpl& event, uint8_t how, uint32_t id) {
    event.wordSlot() = static_cast<int32_t>(id);
    const bool frameList = (how & 1) != 0;
    const bool remove = (how & 2) != 0;
    if (frameList && remove) event.removeFromWordList2();
    else if (frameList) event.appendToWordList2();
    else if (remove) event.removeFromWordList1();
    else event.appendToWordList1();
}

void setChannelWord(GameWork& work, uint8_t channel, uint8_t word, uint32_t value) {
    PalAnimaChannel& ch = work.commonData.palAnimaChannels[channel % kChannels];
    const int32_t v = static_cast<int32_t>(value);
    std::memcpy(reinterpret_cast<unsigned char*>(&ch) + sizeof(int32_t) * static_cast<size_t>(word % kChannelWords),
                &v, sizeof v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzlog::engineStartLineOnce();
    static fuzzfiles::SearchFolder folder("fortressrush-fuzz");
    static MemoryImage* const image = createMemoryImage();
    static cocos2d::RenderTexture* const screen = eventfuzz::keptScreen(kScreenWidth, kScreenHeight);
    static cocos2d::LayerColor* const fade = [] {
        cocos2d::LayerColor* layer = cocos2d::LayerColor::create(cocos2d::Color4B(0, 0, 0, 255));
        if (layer == nullptr) std::abort();
        layer->retain();
        return layer;
    }();
    if (size < kLeadBytes) return 0;
    const uint8_t settings = data[0];
    const size_t records = data[1];
    const size_t recordEnd = kLeadBytes + records * kRecordBytes;
    if (size < recordEnd) return 0;
    folder.write(kFiles, fuzzfiles::decode(data + recordEnd, size - recordEnd, kFiles.size()));
    image->clear();
    const bool rush = (settings & kRushBit) != 0;
    const uint8_t savedWide = isWideScreen;
    const float savedContentX = contentOffsetX;
    const int savedCentre = centerShiftX;
    isWideScreen = (settings & kWideBit) != 0 ? 1 : 0;
    if ((settings & kShiftedBit) != 0) {
        contentOffsetX = kShiftedContentX;
        centerShiftX = kShiftedCentre;
    }
    rushIntoColossusView = RushIntoColossusView{};
    GameWork* const saved = gameWork;
    {
        const auto work = std::make_unique<GameWork>();
        gameWork = work.get();
        work->commonData.demoActive = (settings & kDemoBit) != 0 ? 1 : 0;
        std::unique_ptr<SpecialEventImpl> event;
        if (rush) event = std::make_unique<Rush>();
        else event = std::make_unique<Fortress>();
        event->image = image;
        event->gameWork = work.get();
        event->fadeLayer = fade;
        event->load();  // as the scene loads it: its own fields, pictures, characters and the file
        const uint32_t type = rush ? kRushType : kSkyFortressType;
        image->write16(kEventWord, type | ((static_cast<uint32_t>(settings) << kEventWordBitsShift) & kEventWordBits));
        cocos2d::Node* container = cocos2d::Node::create();
        if (container == nullptr) std::abort();
        container->retain();
        int stepsLeft = kStepBudget;
        int drawsLeft = kDrawBudget;
        auto draw = [&] {
            if (drawsLeft == 0) return;
            --drawsLeft;
            event->layout(container);
            screen->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
            event->draw(screen);
            screen->end();
        };
        bool ended = false;
        for (size_t r = 0; r < records && !ended; ++r) {
            const uint8_t* at = data + kLeadBytes + r * kRecordBytes;
            const uint32_t place = at[1] | static_cast<uint32_t>(at[2]) << 8;
            const uint32_t word = at[3] | static_cast<uint32_t>(at[4]) << 8;
            switch (at[0] % kOperations) {
            case kPokeWork: image->write16(kWorkMemory + place, word); break;
            case kPokeFile: image->write16(kEventFileArea + place, word); break;
            case kRoutine:
                event->x = at[2];
                callRoutine(*event, rush, at[1], static_cast<int>(word));
                break;
            case kList: changeList(*event, at[1], word); break;
            case kNative:
                event->directPage() = static_cast<int32_t>((at[1] & 1) != 0 ? kSecondListObject : kFirstListObject);
                event->db = kListBank;
                image->write16(kNativeIdWord, word);
                event->callNative();
                break;
            case kChannel: setChannelWord(*work, at[1], at[2], word); break;
            case kPad: event->inputWord = static_cast<int>(place); break;
            default: {
                const int steps = at[1] % kStepsPerRecord + 1;
                const bool drawEach = (at[2] & 1) != 0;
                for (int s = 0; s < steps && stepsLeft > 0 && !ended; ++s, --stepsLeft) {
                    ended = event->step();
                    if (!ended && (drawEach || s == steps - 1)) draw();
                }
                break;
            }
            }
            if (rush) checkRush(static_cast<const Rush&>(*event));
            else checkFortress(static_cast<const Fortress&>(*event));
        }
        container->release();
    }
    gameWork = saved;
    isWideScreen = savedWide;
    contentOffsetX = savedContentX;
    centerShiftX = savedCentre;
    eventfuzz::dropInputDrawing();
    return 0;
}
