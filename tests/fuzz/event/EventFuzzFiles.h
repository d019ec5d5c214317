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

// The files the sky fortress and the rush load: the data file, their
// pictures and the rush's three characters (sheet and page each).
inline std::vector<std::string> fortressRushFiles() {
    return {
        "Game/special/SpecialEvent.bin",
        "Game/field/mapchip/mapchip_23_33_ev_test2.png",      // the sky fortress's distortion
        "Game/special/into_colossus/36_lasscr.png",            // the rush's surface
        "Game/special/into_colossus/40_kokscr_ext.png",        // the cockpit picture
        "Game/special/into_colossus/cockpit.cel",              // the cockpit and its crew
        "Game/special/into_colossus/cockpit_0.png",
        "Game/special/into_colossus/machine_zoom.cel",         // the machine closing in
        "Game/special/into_colossus/machine_zoom_0.png",
        "Game/special/into_colossus/machine_direction.cel",    // the machine turning
        "Game/special/into_colossus/machine_direction_0.png",
    };
}

// The ending's pictures, in the order the ending target lists them.
inline std::vector<std::string> endingPictureFiles() {
    return {
        endingimage::kGlobeFirst,  endingimage::kGlobeSecond,  endingimage::kGlobeMoon,    endingimage::kGlobeEarth,
        endingimage::kGlowPicture, endingimage::kBackdropFirst, endingimage::kBackdropLate, endingimage::kCloudPicture,
    };
}

}  // namespace eventfuzz
