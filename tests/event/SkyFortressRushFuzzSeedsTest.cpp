// The seed corpus of the sky fortress's and the rush's fuzz target, built in
// code (tests/support/FuzzCorpus.h, tests/support/FuzzFileSet.h): with
// MERIDIAN_WRITE_CORPUS=1 the seeds are written, otherwise each stored seed
// must match what is built here. An input is the settings byte, the record
// count, five-byte records (a word written, a routine called, a routine
// list changed, a native call, a palette channel word, the pad, a run of
// steps drawn), then the events' files by their positions in
// tests/fuzz/event/EventFuzzFiles.h. The seeds run both events' command
// lists through every routine (tests/event/FortressRushLists.h), call each
// routine on words that take its other branches, run the title demo's
// early end, and run every native call the lists know.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/map/Work25000.h"
#include "core/map/Work2C000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/runtime/Asm.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/scenes/RushAddresses.h"
#include "tests/event/FortressRushLists.h"
#include "tests/event/FuzzRecordInput.h"
#include "tests/fuzz/event/EventFuzzFiles.h"
#include "tests/support/FuzzFileSet.h"
#include "tests/support/FuzzSeeds.h"
#include "tests/support/PngBuilder.h"
#include "tools/demodata/DemoEventCharacter.h"
#include "ui/input/PadButton.h"

namespace fortressrushseeds {

using Bytes = std::vector<uint8_t>;
using namespace specialevent;

// The settings byte.
constexpr uint8_t kFortress = 0x00;
constexpr uint8_t kRush = 0x01;
constexpr uint8_t kDemo = 0x02;
constexpr uint8_t kWide = 0x04;
constexpr uint8_t kKeepSound = 0x08;
constexpr uint8_t kDemoLists = 0x10;
constexpr uint8_t kFullClear = 0x20;
constexpr uint8_t kShifted = 0x40;

constexpr uint32_t kWorkMemory = 0x20000;
constexpr int kFortressFirstRoutine = 58;

// The records of one input.
class Records {
public:
    Records& poke(uint32_t address, uint16_t word) { return add(0, address - kWorkMemory, word); }
    // Bytes of bank 2 from bankAddress on, a word a record.
    Records& bankBytes(uint32_t bankAddress, const Bytes& bytes) {
        for (size_t i = 0; i < bytes.size(); i += 2) {
            const uint8_t high = i + 1 < bytes.size() ? bytes[i + 1] : 0;
            poke(Asm::bankBase(kListBank) + bankAddress + static_cast<uint32_t>(i),
                 static_cast<uint16_t>(bytes[i] | high << 8));
        }
        return *this;
    }
    Records& lists(const fortressrush::ListSet& set) {
        for (const fortressrush::ListPiece& piece : set.pieces) bankBytes(piece.bankAddress, piece.bytes);
        return *this;
    }
    Records& pokeFile(uint32_t offset, uint16_t word) { return add(1, offset, word); }
    // An event routine: the fortress's by its number (58-64), the rush's
    // 0-22, 23 the centre lowered, 24 the tiles interleaved.
    Records& routine(int number, uint8_t x = 0, uint16_t argument = 0) {
        const int pick = number >= kFortressFirstRoutine ? number - kFortressFirstRoutine : number;
        return add(2, static_cast<uint32_t>(pick) | static_cast<uint32_t>(x) << 8, argument);
    }
    Records& addObject(uint16_t id) { return add(3, 0, id); }
    Records& addFrame(uint16_t id) { return add(3, 1, id); }
    Records& removeObject(uint16_t id) { return add(3, 2, id); }
    Records& removeFrame(uint16_t id) { return add(3, 3, id); }
    Records& native(uint16_t id, bool secondList = false) { return add(4, secondList ? 1 : 0, id); }
    // Word `word` (0 the kind, 7 the level) of palette channel `channel`.
    Records& channel(uint8_t channel, uint8_t word, uint16_t value) {
        return add(5, channel | static_cast<uint32_t>(word) << 8, value);
    }
    Records& pad(uint16_t buttons) { return add(6, buttons, 0); }
    // 1 to 64 steps; drawn after the last, or after each.
    Records& steps(int count, bool drawEach = false) {
        return add(7, static_cast<uint32_t>(count - 1) | (drawEach ? 0x100u : 0u), 0);
    }
    int count() const { return records_.count(); }

    Bytes input(uint8_t settings, const Bytes& files) const { return records_.input(settings, files); }

private:
    Records& add(uint8_t operation, uint32_t place, uint32_t word) {
        records_.add(operation, place, word);
        return *this;
    }
    eventseeds::RecordInput records_;
};

// A character of `cels` square cels in shades of one colour.
Bytes character(int cels, int side, uint8_t red, bool page) {
    std::vector<DemoEventCel> list;
    for (int c = 0; c < cels; ++c) {
        DemoEventCel cel{DemoCanvas(side, side), side / 2, side / 2};
        cel.picture.fill(0, 0, side, side, DemoColour{red, static_cast<uint8_t>(20 * c), 90, 255});
        list.push_back(cel);
    }
    DemoEventCharacterFiles files;
    std::string error;
    EXPECT_TRUE(buildDemoEventCharacter(list, &files, &error)) << error;
    return page ? files.page : files.sheet;
}

// Positions in eventfuzz::fortressRushFiles().
enum : size_t {
    kDataFile,
    kDistortion,
    kSurface,
    kCockpitPicture,
    kCockpitSheet,
    kCockpitPage,
    kZoomSheet,
    kZoomPage,
    kDirectionSheet,
    kDirectionPage,
};

Bytes fortressFiles() { return fuzzfiles::encode({{kDistortion, testsupport::makePatternPng(64, 64, 255)}}); }

Bytes rushFiles() {
    constexpr int kCrewCels = 9;  // the crew's poses are the cockpit's animations 1-8
    constexpr int kDirectionCels = 9;
    return fuzzfiles::encode({{kSurface, testsupport::makePatternPng(32, 16, 255)},
                              {kCockpitPicture, testsupport::makePatternPng(64, 64, 255)},
                              {kCockpitSheet, character(kCrewCels, 16, 200, false)},
                              {kCockpitPage, character(kCrewCels, 16, 200, true)},
                              {kZoomSheet, character(1, 32, 60, false)},
                              {kZoomPage, character(1, 32, 60, true)},
                              {kDirectionSheet, character(kDirectionCels, 16, 120, false)},
                              {kDirectionPage, character(kDirectionCels, 16, 120, true)}});
}

// Both lists of an event wait for ever: the routines run only as the
// records call them. The event's line-effect lists are whole.
Records idleLists(uint32_t first, uint32_t second, const std::vector<uint32_t>& lineEffects) {
    fortressrush::ListSet set;
    fortressrush::addPiece(set, first, "forever: jump_end forever");
    fortressrush::addPiece(set, second, "forever: jump_end forever");
    for (const uint32_t list : lineEffects) fortressrush::addPiece(set, list, fortressrush::kOneLineEffect);
    EXPECT_EQ(set.error, "");
    Records records;
    records.lists(set);
    return records;
}

void expectRecordCount(const Records& records) { EXPECT_LE(records.count(), eventseeds::RecordInput::kMaxRecords); }

// The fortress's lists run it to its end: the picture fades in, flashes
// white and falls back while the wave moves it.
Bytes fortressLists() {
    const fortressrush::ListSet set = fortressrush::fortressLists(600);
    EXPECT_EQ(set.error, "");
    Records records;
    records.lists(set);
    for (int i = 0; i < 10; ++i) records.steps(64);
    expectRecordCount(records);
    return records.input(kFortress, fortressFiles());
}

// The title demo on the wide layout: a confirm fades the fortress out and
// the demo ends.
Bytes fortressDemoConfirm() {
    const fortressrush::ListSet set = fortressrush::fortressLists(480);
    Records records;
    records.lists(set).steps(20, true).pad(PadButton::kDecide).steps(1).pad(0);
    for (int i = 0; i < 2; ++i) records.steps(64);
    expectRecordCount(records);
    return records.input(kDemo | kWide | kShifted, fortressFiles());
}

// The demo's pair of lists, with the sound kept and the routine area
// cleared whole.
Bytes fortressDemoLists() {
    const fortressrush::ListSet set = fortressrush::fortressLists(100);
    Records records;
    records.lists(set).steps(64).steps(64, false);
    expectRecordCount(records);
    return records.input(kDemoLists | kKeepSound | kFullClear, fortressFiles());
}

// Each fortress routine called on words that take its branches, the
// picture drawn faded and whitened.
Bytes fortressRoutines() {
    using namespace fortressroutinesplaces;
    Records records = idleLists(fortressrush::kFortressFirstList, fortressrush::kFortressSecondList,
                                {fortressrush::kFortressLineEffects});
    records.steps(1).routine(58);
    // Column angles below 0 and past the 32 columns, a phase of 16.
    const uint16_t angles[] = {0x3F0, 0x0F0, 0x1FF, 0x23F9, 0x0010, 0x0200};
    for (uint32_t i = 0; i < 6; ++i) records.poke(kColumnAngles + 2 * i, angles[i]);
    records.poke(kColumnPhase, 16).routine(59);
    // The line offsets on an odd and an even frame; negative offsets.
    records.poke(kWaveWord, 0xFFF9).poke(kFrameCounterWord, 3).routine(60).poke(kFrameCounterWord, 4).routine(60);
    // The wave with the flicker timer running out on its last count.
    records.poke(kWaveWord, 5).poke(kRiseWord, 0x0101).poke(kFlickerTimer, 0x0101).routine(61);
    // The fades wait for channel 0, then chain.
    records.channel(0, 0, 0x50).routine(62).channel(0, 0, 0).routine(62).routine(63);
    records.channel(0, 0, 0).routine(63).channel(0, 0, 0).routine(64);
    // Drawn at half opacity, then half whitened.
    records.channel(0, 0, 0x50).channel(0, 7, 128).steps(1);
    records.channel(0, 0, 0x40).channel(0, 7, 128).steps(2, true);
    records.poke(kBrightnessByte, 7).steps(1);
    expectRecordCount(records);
    return records.input(kWide, fortressFiles());
}

// The rush's lists: outside, the flash and the cockpit, then the white-out
// and the iris until the end.
Bytes rushLists() {
    const fortressrush::ListSet set = fortressrush::rushLists(60);
    EXPECT_EQ(set.error, "");
    Records records;
    records.lists(set);
    // Sines for the outside view's divisors (the data file's area).
    for (uint32_t k = 0; k < 8; ++k) records.pokeFile(0x100 + 6 * k, static_cast<uint16_t>(0x1000 * k + 0x40));
    // Drawn after the first wait, through the first frames of the cockpit,
    // and through the white-out.
    records.steps(64).steps(12, true).steps(52).steps(12, true).steps(64);
    expectRecordCount(records);
    return records.input(kRush | kFullClear, rushFiles());
}

// Each rush routine called on words that take its branches, drawn between.
Bytes rushRoutines() {
    using namespace rush;
    const uint32_t machine = kSecondListObject;
    Records records =
        idleLists(fortressrush::kRushSurfaceList, fortressrush::kRushMachineList,
                  {fortressrush::kRushOutsideLineEffects, fortressrush::kRushCockpitLineEffects});
    records.steps(1).routine(1).routine(2).routine(2);
    // The views' routine tables: the cockpit's, then the outside view's.
    records.bankBytes(fortressrush::kRushCockpitIds, fuzzcorpus::words({0x3749, 0x3754, 0x8261, 0x7F0D}));
    records.bankBytes(fortressrush::kRushOutsideIds, fuzzcorpus::words({0x3749, 0x3754, 0x8195}));
    records.routine(3).routine(12);
    // The window table above and below line 167.
    records.poke(kCockpitHeightWord, 160).routine(4).poke(kCockpitHeightWord, 180).routine(4);
    // The cockpit (its screens from register X), the flash, the rotation
    // and both of the cockpit's divisor passes.
    records.routine(5, 0x13).routine(6).routine(9).routine(11).routine(11).routine(9).steps(2, true);
    // The surface scrolls in y and x; the crew with a random lift.
    records.poke(kScrollStep, 3).routine(7).routine(17).poke(kCockpitJitterWord, 7).routine(8).routine(16);
    // The outside view, its divisors and rotation.
    records.routine(13).routine(10).routine(9).routine(14).routine(19).steps(2, true);
    // The beam: a narrow one, then one wider than its table.
    records.poke(specialevent::objectAddress(machine, kFieldBeamWidth), 3)
        .poke(specialevent::objectAddress(machine, kFieldScrollY), 100)
        .poke(specialevent::objectAddress(machine, kFieldScrollX), 0x20)
        .poke(kBeamOffsets + 2, 0x10)
        .poke(kBeamOffsets + 4, 0xFFD0)
        .routine(15)
        .routine(18)
        .steps(1);
    records.poke(specialevent::objectAddress(machine, kFieldBeamWidth), 0x1234).routine(15);
    // The zoom on screen, then zero with the machine off the left.
    records.poke(kMachineZoom, 0x0100).poke(kMachineX, 0x0050).routine(18).steps(1);
    records.poke(kMachineZoom, 0).poke(kMachineX, 0xFFF0).routine(18).routine(18).routine(18).steps(1, true);
    // The direction script from its start, its end and an empty script.
    records.bankBytes(fortressrush::kRushDirectionScript, {0x00, 0x20, 2, 0x04, 0x20, 0});
    records.poke(kDirectionScriptWord, fortressrush::kRushDirectionScript)
        .poke(kDirectionTimerWord, 1)
        .routine(20)
        .routine(20)
        .routine(20)
        .steps(1);
    // The white-out; the iris closing its top, opening its sides, done.
    records.routine(21).poke(kIrisTop, 6).routine(22).routine(22).routine(22);
    records.poke(kIrisRight, 26).routine(22).routine(22).routine(22);
    records.routine(23).routine(24).steps(3, true);
    // The routine lists by id: every frame and object routine of the rush.
    for (const uint16_t id : {0x8154, 0x81DA, 0x7EE8, 0x79C5, 0x7988}) records.addFrame(id);
    for (const uint16_t id : {0x7EC5, 0x7F0D, 0x8261, 0x7F54, 0x7F5B, 0x8009, 0x7EA2, 0x8195, 0x8181, 0x82EB, 0x7B82}) {
        records.addObject(id);
    }
    records.steps(4, true).removeObject(0x8261).removeFrame(0x7EE8).steps(1);
    expectRecordCount(records);
    return records.input(kRush | kWide | kShifted, rushFiles());
}

// Every native call the command lists know, and one they do not, on the
// fortress; the branch through the second table with its gate open and
// shut.
Bytes natives() {
    Records records = idleLists(fortressrush::kFortressFirstList, fortressrush::kFortressSecondList,
                                {fortressrush::kFortressLineEffects});
    records.steps(1);
    for (const uint16_t id : {0x3F59, 0x5640, 0x564D, 0x5D7D, 0x638E, 0x6393, 0x63B2, 0x7E61, 0x7E78, 0x8285,
                              0x82AF, 0x8720, 0x875C, 0x8991, 0x8A85, 0x8B3F, 0x8BA4, 0x8C60, 0x8D83, 0x9692,
                              0x9886, 0x988B, 0x9890, 0x98A9, 0x98FF, 0x9F1A, 0x9F39, 0x9F58, 0x9F7A, 0x1234}) {
        records.native(id);
    }
    records.native(0x3F59, true).native(0x7216).poke(specialeventnativeplaces::kBranchGateByte, 1).native(0x7216);
    records.steps(2, true);
    expectRecordCount(records);
    return records.input(kFortress, fortressFiles());
}

TEST(SkyFortressRushFuzzSeedsTest, ListsRoutinesDemoAndNatives) {
    fuzzcorpus::expectSeeds("event", "SkyFortressRushFuzz",
                            {{"fortress_lists_fade_flash_and_back", fortressLists()},
                             {"fortress_demo_confirm_fades_out", fortressDemoConfirm()},
                             {"fortress_demo_lists_keep_sound_full_clear", fortressDemoLists()},
                             {"fortress_routines_on_set_words", fortressRoutines()},
                             {"rush_lists_outside_cockpit_white_out", rushLists()},
                             {"rush_routines_on_set_words", rushRoutines()},
                             {"natives_of_the_command_lists", natives()}});
}

}  // namespace fortressrushseeds
