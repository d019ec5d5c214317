// The seed corpora of the special events' file-reading fuzz targets, built
// in code (tests/support/FuzzCorpus.h, tests/support/FuzzFileSet.h): with
// MERIDIAN_WRITE_CORPUS=1 they are written, otherwise each stored seed must
// match what is built here. File numbers are positions in the targets'
// lists (tests/fuzz/event/EventFuzzFiles.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event/engine/SpecialEventTypes.h"
#include "tests/event/EventHostRun.h"
#include "tests/event/EventTestWork.h"
#include "tests/event/FortressRushLists.h"
#include "tests/fuzz/event/EventFuzzFiles.h"
#include "tests/support/DemoFileSeeds.h"
#include "tests/support/FuzzSeeds.h"
#include "tests/support/FuzzFileSet.h"
#include "tests/support/PngBuilder.h"
#include "tools/demodata/DemoDataGroups.h"

namespace eventseeds {

using Bytes = std::vector<uint8_t>;
using fuzzcorpus::joined;

void expectSeeds(const std::string& target, const fuzzcorpus::SeedList& seeds) {
    fuzzcorpus::expectSeeds("event", target, seeds);
}

Bytes rgbaPicture(int width, int height, uint8_t alpha) {
    return testsupport::makePatternPng(width, height, alpha);
}

TEST(EventFuzzSeedsTest, PicturesAndPalette) {
    enum : size_t { kFortress = 0, kRush = 1, kCourse = 2, kStrip = 3, kPalette = 4 };
    fuzzcorpus::NumberedFiles demo;
    std::string error;
    ASSERT_TRUE(fuzzcorpus::demoFiles({writeRaceDemoData, writeFieldMapDemoData}, eventfuzz::pictureFiles(), demo, &error))
        << error;
    ASSERT_EQ(demo.size(), 3u) << "the course, the strip pattern and the palette";
    demo.emplace_back(kFortress, rgbaPicture(64, 48, 255));
    demo.emplace_back(kRush, rgbaPicture(32, 32, 0));
    // Aim: columns and lines inside the pictures, modest steps.
    const Bytes aim = {4, 0, 1, 1, 2, 0, 40, 0, 16, 0, 8, 0, 0x80, 0, 0x40, 0};
    // One-pixel pictures, a strip pattern smaller than 8 x 8 and a palette
    // that claims more colours than it holds.
    const Bytes tiny = fuzzfiles::encode({{kFortress, rgbaPicture(1, 1, 9)},
                                          {kRush, rgbaPicture(1, 1, 255)},
                                          {kCourse, rgbaPicture(1, 2, 255)},
                                          {kStrip, rgbaPicture(7, 8, 255)},
                                          {kPalette, {0xFF, 0x7F, 0x1F, 0x00}}});
    // Aim far off: negative columns, huge starts and steps.
    const Bytes far = {0x00, 0x80, 0x7F, 0x81, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x80, 0xFF, 0x7F, 0x00, 0x80};
    expectSeeds("EventPicturesFuzz", {{"demo", joined(aim, fuzzfiles::encode(demo))},
                                      {"tiny", joined(aim, tiny)},
                                      {"far_aim", joined(far, fuzzfiles::encode(demo))}});
}

TEST(EventFuzzSeedsTest, EndingPictures) {
    enum : size_t { kGlobe, kSecondGlobe, kMoon, kEarth, kGlow, kBackdrop, kLateBackdrop, kCloud };
    // Pictures of the shapes the ending draws, small enough for a seed.
    const Bytes pictures = fuzzfiles::encode({{kGlobe, rgbaPicture(64, 64, 255)},
                                              {kSecondGlobe, rgbaPicture(48, 32, 255)},
                                              {kMoon, rgbaPicture(32, 32, 200)},
                                              {kEarth, rgbaPicture(32, 32, 255)},
                                              {kGlow, rgbaPicture(16, 16, 128)},
                                              {kBackdrop, rgbaPicture(64, 32, 255)},
                                              {kLateBackdrop, rgbaPicture(64, 32, 255)},
                                              {kCloud, rgbaPicture(64, 16, 0)}});
    // One-pixel and one-column pictures: the sampler's half picture is empty.
    const Bytes tiny = fuzzfiles::encode({{kGlobe, rgbaPicture(1, 1, 255)},
                                          {kSecondGlobe, rgbaPicture(1, 2, 255)},
                                          {kGlow, rgbaPicture(1, 1, 255)},
                                          {kBackdrop, rgbaPicture(2, 1, 255)},
                                          {kCloud, rgbaPicture(1, 1, 255)}});
    // Aim: starts inside the globe, a texel a pixel, every line, wrapped;
    // a window inside the screen.
    const Bytes aim = {0x00, 0xE0, 0x02, 16, 8, 20, 128, 200, 40, 20, 220, 30, 200, 170, 60, 150};
    // Aim far off: huge starts and steps, halved, no wrap, zoom 0.
    const Bytes far = {0x00, 0x80, 0x7D, 0x81, 0xFF, 0x7F, 0x00, 0xFF, 0xFF, 0x7F, 0x01, 0x80, 0xFF, 0x7F, 0x00, 0x80};
    expectSeeds("EndingPicturesFuzz", {{"demo", joined(aim, pictures)},
                                       {"tiny", joined(aim, tiny)},
                                       {"far_aim", joined(far, pictures)}});
}

// The demo file with the bad ending's first list (at its bank-2 address
// 0x42CD) starting the ending's routines: the fade-in, the particles and
// the planet's cross-fade as every-frame routines, the fade to red and the
// list runner. Some 18 frames later (past a cross-fade step, which comes
// every 16 frames while the particles fly) the fade to gray, the particles'
// end and the check for the confirm; then the list holds where it is.
Bytes withBadEndList(Bytes file) {
    constexpr uint32_t kBankTwoFileBias = 0x1000 - 0x600;  // bank-2 address minus file offset
    constexpr uint32_t kListBias = 0x2000;                  // of the positions a jump or loop names
    constexpr uint32_t kBadEndList = 0x42CD;
    constexpr uint8_t kLoopEndingTurns = 0x90, kNative = 0xA0, kAddObjectRoutine = 0xAA, kEndTurn = 0xAC,
                      kJumpAndEnd = 0xAD;
    constexpr uint8_t kWaitTurns = 18;
    Bytes list = {
        kAddObjectRoutine, 0x7A, 0x34,  // the fade-in
        kAddObjectRoutine, 0x6D, 0x65,  // the particles' step
        kAddObjectRoutine, 0xC9, 0x63,  // the cross-fade's step
        kNative,           0x8E, 0x63,  // the planet fades to red
        kAddObjectRoutine, 0x49, 0x37,  // the list runner
        kEndTurn,
    };
    // A command naming its own place: it comes back to itself.
    auto here = [&list] {
        const uint32_t place = kBadEndList + static_cast<uint32_t>(list.size()) + kListBias;
        return Bytes{static_cast<uint8_t>(place & 0xFF), static_cast<uint8_t>(place >> 8)};
    };
    const Bytes wait = here();
    list.insert(list.end(), {kLoopEndingTurns, kWaitTurns, 0x00, wait[0], wait[1]});
    list.insert(list.end(), {
        kNative,           0x93, 0x63,  // the planet fades to gray
        kNative,           0xB2, 0x63,  // the particles end
        kAddObjectRoutine, 0x65, 0x63,  // the confirm's check
    });
    const Bytes hold = here();
    list.insert(list.end(), {kJumpAndEnd, hold[0], hold[1]});
    const size_t at = kBadEndList - kBankTwoFileBias;
    if (file.size() < at + list.size()) file.resize(at + list.size());
    std::copy(list.begin(), list.end(), file.begin() + static_cast<long>(at));
    return file;
}

// The data file with the lists' pieces at their bank-2 addresses.
Bytes withLists(Bytes file, const fortressrush::ListSet& lists) {
    for (const fortressrush::ListPiece& piece : lists.pieces) {
        const size_t end = eventtest::fileOffsetOf(piece.bankAddress) + piece.bytes.size();
        if (file.size() < end) file.resize(end);
        eventtest::putListBytes(file, piece.bankAddress, piece.bytes);
    }
    return file;
}

TEST(EventFuzzSeedsTest, SpecialEventFile) {
    fuzzcorpus::NumberedFiles demo;
    std::string error;
    ASSERT_TRUE(fuzzcorpus::demoFiles({writeEndingDemoData, writeRaceDemoData}, eventfuzz::eventDataFiles(), demo, &error))
        << error;
    ASSERT_EQ(demo.size(), 1u);
    const Bytes& file = demo[0].second;
    // The event word names one event an input. The race with the upper
    // bits: none; the full clear; keep the sound; then every other event.
    fuzzcorpus::SeedList seeds = {
        {"demo", joined({0x00, 0x00}, file)},
        {"demo_full_clear", joined({0x80, 0x00}, file)},
        {"markers_keep_sound", joined({0x20, 0x00}, eventtest::eventDataFile())},
        {"cut_short", joined({0x00, 0x00}, Bytes(file.begin(), file.begin() + static_cast<long>(file.size() / 3)))}};
    const struct {
        const char* name;
        uint8_t type;
    } events[] = {
        {"second_race", specialevent::kSecondRaceType},
        {"whirlpool", specialevent::kWhirlpoolType},
        {"sky_fortress", specialevent::kSkyFortressType},
        {"rush_into_colossus", specialevent::kRushType},
        {"colossus_fall", specialevent::kColossusFallType},
        {"balloon_ending", specialevent::kBalloonEndingType},
        {"time_machine_ending", specialevent::kTimeMachineEndingType},
        {"high_speed_ending", specialevent::kHighSpeedEndingType},
        {"second_time_machine", specialevent::kSecondTimeMachineType},
        {"second_time_machine_to_field", specialevent::kSecondTimeMachineToFieldType},
        {"bad_end", specialevent::kBadEndType},
        {"second_bad_end", specialevent::kSecondBadEndType},
    };
    for (const auto& event : events) seeds.push_back({std::string("demo_") + event.name, joined({event.type, 0x00}, file)});
    // Bit 6 of the event word: the sky fortress takes the title demo's lists.
    constexpr uint8_t kFortressDemoLists = 0x40;
    seeds.push_back({"demo_sky_fortress_demo_lists",
                     joined({specialevent::kSkyFortressType | kFortressDemoLists, 0x00}, file)});
    seeds.push_back({"bad_end_routines", joined({specialevent::kBadEndType, 0x00}, withBadEndList(file))});
    // The fortress's and the rush's lists starting every routine of theirs,
    // with waits short enough for the target's steps.
    constexpr int kFortressWait = 16;
    constexpr int kRushWait = 5;
    const fortressrush::ListSet fortress = fortressrush::fortressLists(kFortressWait);
    const fortressrush::ListSet rush = fortressrush::rushLists(kRushWait);
    ASSERT_EQ(fortress.error, "");
    ASSERT_EQ(rush.error, "");
    seeds.push_back({"fortress_routine_lists", joined({specialevent::kSkyFortressType, 0x00}, withLists(file, fortress))});
    seeds.push_back({"fortress_demo_routine_lists",
                     joined({specialevent::kSkyFortressType | kFortressDemoLists, 0x00}, withLists(file, fortress))});
    seeds.push_back({"rush_routine_lists", joined({specialevent::kRushType, 0x00}, withLists(file, rush))});
    expectSeeds("SpecialEventRoutinesFuzz", seeds);
}

}  // namespace eventseeds
