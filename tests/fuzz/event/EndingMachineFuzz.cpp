// The two time-machine endings' own routines, sprites, requests and
// drawing on any memory: the input's first byte picks the ending (bit 0
// the second one, bit 1 its way back to the field), the second says how
// many five-byte records follow, and the ending's pictures come after them
// (tests/support/FuzzFileSet.h). Each record writes a word anywhere in the
// work memory the routines read, calls one of the endings' routines
// (25-37) with the input's register and argument, raises one of the
// requests the engine's routines hand the endings' drawing (the screen
// mode, the request bytes, the sprite ranges, the effects, the marker), or
// runs one step of the event as its scene does (sprites, requests, the
// engine's lists) and lays out and draws it on a headless engine. Nothing
// may be read or written outside the memory image or a picture; the
// machine stays on the screen's 256 x 256, every text-roll line is whole
// and every roll label shows its line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/files/FileAccess.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/2d/Node.h"
#include "engine/2d/RenderTexture.h"
#include "engine/label/Label.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventTypes.h"
#include "event/scenes/EndingShared.h"
#include "event/scenes/SceneSpecialEventEndingTimeMachine.h"
#include "event/scenes/SceneSpecialEventEndingTimeMachine2.h"
#include "tests/fuzz/EngineStartLineOnce.h"
#include "tests/fuzz/SystemLibraryLeaks.h"
#include "tests/fuzz/event/EventFuzzFiles.h"
#include "tests/fuzz/event/HeadlessEventEngine.h"
#include "tests/support/FuzzFileSet.h"

namespace {

using namespace specialevent;

const std::vector<std::string> kEndingFiles = eventfuzz::endingPictureFiles();

constexpr size_t kLeadBytes = 2;
constexpr size_t kRecordBytes = 5;
constexpr uint32_t kWorkMemory = 0x20000;  // the 64 KB the pokes reach
constexpr int kFirstRoutine = 25;
constexpr int kRoutines = 13;  // 25-37
constexpr int kScreenWidth = 256;
constexpr int kScreenHeight = 224;
constexpr int kSystemFontLanguage = 7;  // the roll's labels in a system font

std::unique_ptr<EndingMachineEvent> makeEnding(uint8_t pick, int& type) {
    if ((pick & 1) == 0) {
        type = kTimeMachineEndingType;
        return std::make_unique<SceneSpecialEventEndingTimeMachine>();
    }
    type = (pick & 2) != 0 ? kSecondTimeMachineToFieldType : kSecondTimeMachineType;
    return std::make_unique<SceneSpecialEventEndingTimeMachine2>();
}

// One of the requests the engine's routines leave for the endings.
void request(EndingMachineEvent& e, uint8_t which, uint8_t b, uint8_t c, uint8_t d) {
    EndingState& s = e.endingRecord;
    switch (which % 8) {
    case 0: s.sceneMode = b; break;
    case 1: s.requestFlags[b % EndingState::kRequests] = c; break;
    case 2:
        s.spriteRangeStart = static_cast<int8_t>(b) * 4;
        s.spriteRangeEnd = c * 4;
        break;
    case 3: s.spriteScanStart = static_cast<int8_t>(b) * 4; break;
    case 4:
        s.effectHide[b & 1] = c & 1;
        s.effectShow[b & 1] = (c >> 1) & 1;
        s.effectKind[b & 1] = d;
        break;
    case 5: s.paletteEffectRequest = b; break;
    case 6:
        s.flashRequest = b;
        s.markerX = c;
        s.markerY = d;
        break;
    default: e.eventFlags[b % 3] = c; break;
    }
}

// Every roll line is empty or whole, and a label that exists shows it.
void checkRoll(const ending::TextRoll& roll) {
    for (int i = 0; i < ending::kRollLines; ++i) {
        for (const std::string* line : {&roll.wanted[i], &roll.shown[i]}) {
            if (!line->empty() && line->size() != static_cast<size_t>(ending::kRollLineBytes)) std::abort();
        }
        for (const cocos2d::Label* label : roll.labels[i]) {
            if (label != nullptr && label->getString() != roll.shown[i]) std::abort();
        }
    }
}

void checkMachine(const EndingMachineEvent& e) {
    if (e.machineX < 0 || e.machineX > 0xFF || e.machineY < 0 || e.machineY > 0xFF) std::abort();
    if (!e.globeImage.empty() &&
        e.globeImage.size() != static_cast<size_t>(e.globeWidth) * static_cast<size_t>(e.globeHeight) * 4) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzlog::engineStartLineOnce();
    static fuzzfiles::SearchFolder folder("endingmachine-fuzz");
    static MemoryImage* const image = createMemoryImage();
    static cocos2d::RenderTexture* const screen = eventfuzz::keptScreen(kScreenWidth, kScreenHeight);
    if (size < kLeadBytes) return 0;
    const size_t records = data[1];
    const size_t recordEnd = kLeadBytes + records * kRecordBytes;
    if (size < recordEnd) return 0;
    folder.write(kEndingFiles, fuzzfiles::decode(data + recordEnd, size - recordEnd, kEndingFiles.size()));
    image->clear();
    const int savedLanguage = languageIndex;
    languageIndex = kSystemFontLanguage;
    GameWork* const saved = gameWork;
    {
        const auto work = std::make_unique<GameWork>();
        gameWork = work.get();
        int type = 0;
        const std::unique_ptr<EndingMachineEvent> event = makeEnding(data[0], type);
        auto* second = dynamic_cast<SceneSpecialEventEndingTimeMachine2*>(event.get());
        event->image = image;
        event->gameWork = work.get();
        event->load();
        image->write16(kEventWord, static_cast<uint32_t>(type));
        cocos2d::Node* container = cocos2d::Node::create();
        if (container == nullptr) std::abort();
        container->retain();
        for (size_t r = 0; r < records; ++r) {
            const uint8_t* at = data + kLeadBytes + r * kRecordBytes;
            switch (at[0] % 4) {
            case 0: {
                const uint32_t place = kWorkMemory + (at[1] | static_cast<uint32_t>(at[2]) << 8);
                image->write8(place, at[3]);
                image->write8(place + 1, at[4]);
                break;
            }
            case 1:
                event->x = at[2];
                event->eventRoutine(kFirstRoutine + at[1] % kRoutines, at[3] | at[4] << 8);
                break;
            case 2: request(*event, at[1], at[2], at[3], at[4]); break;
            default:
                event->step();
                event->layout(container);
                screen->beginWithClear(0.0f, 0.0f, 0.0f, 1.0f);
                event->draw(screen);
                screen->end();
                break;
            }
            checkMachine(*event);
            if (second != nullptr) checkRoll(second->roll);
        }
        container->release();
    }
    gameWork = saved;
    languageIndex = savedLanguage;
    eventfuzz::dropInputDrawing();
    return 0;
}
