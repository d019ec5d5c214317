// The seed corpus of the time-machine endings' fuzz target, built in code
// (tests/support/FuzzCorpus.h, tests/support/FuzzFileSet.h): with
// MERIDIAN_WRITE_CORPUS=1 the seeds are written, otherwise each stored seed
// must match what is built here. An input is the ending byte, the record
// count, five-byte records (a word written, a routine called, a request
// raised, a step drawn), then the ending's pictures by their positions in
// tests/fuzz/event/EventFuzzFiles.h.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/map/Work2F000.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventTextRoll.h"
#include "event/scenes/EndingAddresses.h"
#include "tests/event/FuzzRecordInput.h"
#include "tests/fuzz/event/EventFuzzFiles.h"
#include "tests/support/FuzzFileSet.h"
#include "tests/support/FuzzSeeds.h"
#include "tests/support/PngBuilder.h"

namespace machineseeds {

using Bytes = std::vector<uint8_t>;
namespace ei = endingimage;

constexpr uint8_t kFirstEnding = 0;
constexpr uint8_t kSecondEnding = 1;
constexpr uint8_t kSecondEndingToField = 3;
constexpr uint32_t kWorkMemory = 0x20000;
constexpr uint8_t kModeGlobe = 11;

// The records of one input.
class Records {
public:
    Records& poke(uint32_t address, uint16_t word) { return add(0, address - kWorkMemory, word); }
    Records& routine(int number, uint8_t x, uint16_t argument = 0) {
        return add(1, static_cast<uint32_t>(number - 25) | static_cast<uint32_t>(x) << 8, argument);
    }
    Records& request(uint8_t which, uint8_t b, uint8_t c = 0, uint8_t d = 0) {
        return add(2, which | static_cast<uint32_t>(b) << 8, c | static_cast<uint32_t>(d) << 8);
    }
    Records& step() { return add(3, 0, 0); }
    // A text-roll line: 32 bytes from `first` on, one a step.
    Records& rollLine(uint8_t first) {
        for (uint32_t i = 0; i < specialevent::kRollLineBytes; i += 2) {
            poke(specialevent::kRollLineBuffer + i, static_cast<uint16_t>((first + i) | (first + i + 1) << 8));
        }
        return *this;
    }

    Bytes input(uint8_t ending, const Bytes& pictures) const { return records_.input(ending, pictures); }

private:
    Records& add(uint8_t operation, uint32_t place, uint32_t word) {
        records_.add(operation, place, word);
        return *this;
    }
    eventseeds::RecordInput records_;
};

TEST(EndingMachineFuzzSeedsTest, RoutinesRequestsAndSteps) {
    enum : size_t { kGlobe, kSecondGlobe, kMoon, kEarth, kGlow, kBackdrop, kLateBackdrop, kCloud };
    const Bytes pictures = fuzzfiles::encode({{kGlobe, testsupport::makePatternPng(32, 32, 255)},
                                              {kSecondGlobe, testsupport::makePatternPng(48, 32, 255)},
                                              {kEarth, testsupport::makePatternPng(16, 16, 255)},
                                              {kGlow, testsupport::makePatternPng(8, 8, 128)},
                                              {kLateBackdrop, testsupport::makePatternPng(32, 16, 255)}});
    const uint32_t angle = specialevent::objectAddress(ei::kMachineObject, 0x0A);
    const uint32_t radius = specialevent::objectAddress(ei::kMachineObject, 0x10);

    // The machine circles the globe seen from the side, then the globe is
    // swapped and seen in perspective.
    Records circle;
    circle.step()
        .poke(angle, 0x1000)
        .poke(radius, 0x0800)
        .poke(ei::kSubModeByte, 1)
        .poke(ei::kMachineZoomWord, 0x0100)
        .routine(31, 0)
        .routine(32, 0)
        .routine(36, 0)
        .routine(35, 0)
        .routine(30, 0)
        .step()
        .poke(ei::kSubModeByte, 0)
        .routine(34, 1)
        .request(4, 0, 2, 3)
        .request(4, 1, 1, 5)
        .step()
        .routine(33, 0x40)
        .step();
    // The second ending's text roll, its window over the backdrop, the title
    // at the marker and the stars.
    Records roll;
    roll.step()
        .request(0, ei::kModeRoll)
        .rollLine(1)
        .poke(specialevent::kRollRowWord, 0x0040)
        .request(1, ei::kLineRequest, 1)
        .request(1, ei::kShadeRequest, 1)
        .step()
        .request(1, ei::kBackdropRequest, 1)
        .request(0, ei::kModeWindow)
        .poke(specialevent::kWindowPolygon, 0x2010)
        .poke(specialevent::kWindowPolygon + 2, 0x30C0)
        .step()
        .routine(37, 0)
        .routine(29, 0)
        .routine(25, 0)
        .request(6, 1, 100, 90)
        .request(1, ei::kTitleRequest, 1)
        .request(3, 2)
        .request(0, ei::kModeStars)
        .step();
    // The far globe after the swap, then the earth in its place.
    Records far;
    far.step()
        .routine(34, 1)
        .request(0, kModeGlobe)
        .poke(ei::kHorizonWord, 80)
        .poke(ei::kGlobeZoomWord, 0)
        .step()
        .request(1, ei::kEarthRequest, 1)
        .step();
    // Roll bytes from 0x80 on: letters that are no text.
    Records high;
    high.step()
        .request(0, ei::kModeRoll)
        .rollLine(0x80)
        .poke(specialevent::kRollRowWord, 0x03E0)
        .request(1, ei::kLineRequest, 1)
        .step()
        .step();

    fuzzcorpus::expectSeeds("event", "EndingMachineFuzz",
                            {{"machine_circles_the_globe", circle.input(kFirstEnding, pictures)},
                             {"second_machine_roll_and_window", roll.input(kSecondEnding, pictures)},
                             {"far_globe_then_earth", far.input(kSecondEndingToField, pictures)},
                             {"roll_line_of_high_bytes", high.input(kSecondEnding, {})}});
}

}  // namespace machineseeds
