// The race, whirlpool, falling-star, sky-fortress, rush-into-the-colossus,
// ending and bad-ending events over any special-event file: the input's first two bytes are the event word (its
// low four bits name the event, its upper bits are the race's variant and
// the keep-sound and full-clear bits), the rest is
// "Game/special/SpecialEvent.bin". The event is loaded as its scene loads
// it (on a headless engine, without its pictures), set up on the file and
// runs a number of logic steps as its scene runs them. Every step must end
// (the cap on commands per turn) and nothing may be read or written outside
// the memory image. One event an input: the corpus holds an input for each.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventTypes.h"
#include "event/scenes/SceneSpecialEventBadEnd.h"
#include "event/scenes/SceneSpecialEventEndingBalloon.h"
#include "event/scenes/SceneSpecialEventEndingHighSpeed.h"
#include "event/scenes/SceneSpecialEventEndingTimeMachine.h"
#include "event/scenes/SceneSpecialEventEndingTimeMachine2.h"
#include "event/scenes/SceneSpecialEventRushIntoColossus.h"
#include "event/scenes/SceneSpecialEventSkyFortress.h"
#include "event/scenes/fall/SceneSpecialEventColossusFall.h"
#include "event/scenes/race/SceneSpecialRace.h"
#include "event/scenes/whirlpool/SceneSpecialUzu.h"
#include "tests/fuzz/EngineStartLineOnce.h"
#include "tests/fuzz/event/EventFuzzFiles.h"
#include "tests/fuzz/event/HeadlessEventEngine.h"
#include "tests/support/FuzzFileSet.h"

namespace {

using namespace specialevent;

const std::vector<std::string> kEventFile = eventfuzz::eventDataFiles();
constexpr int kSteps = 24;

struct EventKind {
    int type;
    std::function<std::unique_ptr<SpecialEventImpl>()> make;
};

template <typename Event>
std::unique_ptr<SpecialEventImpl> makeEvent() {
    return std::make_unique<Event>();
}

const EventKind kEvents[] = {
    {kRaceType, makeEvent<SceneSpecialRace>},
    {kSecondRaceType, makeEvent<SceneSpecialRace>},
    {kWhirlpoolType, makeEvent<SceneSpecialUzu>},
    {kSkyFortressType, makeEvent<SceneSpecialEventSkyFortress>},
    {kRushType, makeEvent<SceneSpecialEventRushIntoColossus>},
    {kColossusFallType, makeEvent<SceneSpecialEventColossusFall>},
    {kBalloonEndingType, makeEvent<SceneSpecialEventEndingBalloon>},
    {kTimeMachineEndingType, makeEvent<SceneSpecialEventEndingTimeMachine>},
    {kHighSpeedEndingType, makeEvent<SceneSpecialEventEndingHighSpeed>},
    {kSecondTimeMachineType, makeEvent<SceneSpecialEventEndingTimeMachine2>},
    {kSecondTimeMachineToFieldType, makeEvent<SceneSpecialEventEndingTimeMachine2>},
    {kBadEndType, makeEvent<SceneSpecialEventBadEnd>},
    {kSecondBadEndType, makeEvent<SceneSpecialEventBadEnd>},
};

// The event of that type; a type of another event picks one of these by
// its number.
const EventKind& eventOfType(int type) {
    for (const EventKind& kind : kEvents) {
        if (kind.type == type) return kind;
    }
    return kEvents[static_cast<size_t>(type) % std::size(kEvents)];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzlog::engineStartLineOnce();
    static fuzzfiles::SearchFolder folder("specialevents-fuzz");
    static const bool ready = (eventfuzz::startHeadlessEngine(), true);
    (void)ready;
    if (size < 2) return 0;
    std::map<size_t, fuzzfiles::Bytes> files;
    files[0] = fuzzfiles::Bytes(data + 2, data + size);
    folder.write(kEventFile, files);
    const uint32_t word = data[0] | static_cast<uint32_t>(data[1]) << 8;
    const uint32_t upper = word & ~static_cast<uint32_t>(kEventTypeMask);
    const EventKind& kind = eventOfType(static_cast<int>(word & static_cast<uint32_t>(kEventTypeMask)));
    static MemoryImage* const image = createMemoryImage();
    image->clear();
    GameWork* const saved = gameWork;
    {
        const std::unique_ptr<GameWork> work = std::make_unique<GameWork>();
        gameWork = work.get();
        const std::unique_ptr<SpecialEventImpl> event = kind.make();
        event->image = image;
        event->gameWork = work.get();
        event->load();  // as the scene loads it: its own fields, pictures and the file
        image->write16(kEventWord, upper | static_cast<uint32_t>(kind.type));
        for (int step = 0; step < kSteps; ++step) {
            if (event->step()) break;
        }
    }
    gameWork = saved;
    eventfuzz::dropInputDrawing();
    return 0;
}
