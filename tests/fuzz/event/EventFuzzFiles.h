// The file lists of the special events' file-reading fuzz targets, shared
// with the seed generator (tests/event/EventFuzzSeedsTest.cpp): an input's
// file numbers are positions in these lists (tests/support/FuzzFileSet.h).
#pragma once

#include <string>
#include <vector>

#include "event/scenes/EndingAddresses.h"

namespace eventfuzz {

// The field palette the picture target reads (the demo data's cottage set).
constexpr int kPaletteNumber = 1;

inline std::vector<std::string> pictureFiles() {
    return {
        "Game/field/mapchip/mapchip_23_33_ev_test2.png",  // the sky fortress's distortion
        "Game/special/into_colossus/36_lasscr.png",        // the rush's surface
        "Game/special/race/scr2.png",                      // the race course
        "Game/special/race/course.png",                    // the race's strip pattern
        "Game/field/palette_bin/plt" + std::to_string(kPaletteNumber) + ".bin",
    };
}

inline std::vector<std::string> eventDataFiles() { return {"Game/special/SpecialEvent.bin"}; }

// The ending's pictures, in the order the ending target lists them.
inline std::vector<std::string> endingPictureFiles() {
    return {
        endingimage::kGlobeFirst,  endingimage::kGlobeSecond,  endingimage::kGlobeMoon,    endingimage::kGlobeEarth,
        endingimage::kGlowPicture, endingimage::kBackdropFirst, endingimage::kBackdropLate, endingimage::kCloudPicture,
    };
}

}  // namespace eventfuzz
