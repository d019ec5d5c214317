#include "core/tables/StaticTables.h"

// Staff credits: page p, line i is entry 11 * p + i; lines past the shown
// count of a page stay empty.
const char* const staffCreditsTable[kStaffCreditPages * kStaffCreditLines] = {
    // page 0
    "PORT DIRECTION", "", "MERIDIAN TEAM", "CORE GROUP", "ENGINE GROUP", "", "", "", "", "", "",
    // page 1
    "GAME RULES TRANSLATION", "", "GAME GROUP", "SOUND GROUP", "TOOLS GROUP", "", "", "", "", "", "",
    // page 2
    "MEMORY IMAGE RUNTIME", "", "TEST GROUP", "", "", "", "", "", "", "", "",
    // page 3
    "FIELD PROGRAMMING", "", "PLATFORM GROUP", "INTERFACE GROUP", "", "", "", "", "", "", "",
    // page 4
    "MAP RENDERING", "", "ALL CONTRIBUTORS", "MERIDIAN TEAM", "", "", "", "", "", "", "",
    // page 5
    "EVENT SCRIPTS", "", "CORE GROUP", "ENGINE GROUP", "", "", "", "", "", "", "",
    // page 6
    "BATTLE PROGRAMMING", "", "GAME GROUP", "", "", "", "", "", "", "", "",
    // page 7
    "BATTLE SCREEN", "", "SOUND GROUP", "", "", "", "", "", "", "", "",
    // page 8
    "BATTLE MENUS", "", "TOOLS GROUP", "TEST GROUP", "PLATFORM GROUP", "", "", "", "", "", "",
    // page 9
    "WORLD MAP PROGRAMMING", "", "INTERFACE GROUP", "", "", "", "", "", "", "", "",
    // page 10
    "WORLD MAP RENDERING", "", "ALL CONTRIBUTORS", "MERIDIAN TEAM", "CORE GROUP", "", "", "", "", "", "",
    // page 11
    "MENU PROGRAMMING", "", "ENGINE GROUP", "GAME GROUP", "", "", "", "", "", "", "",
    // page 12
    "SHOP AND ITEMS", "", "SOUND GROUP", "TOOLS GROUP", "TEST GROUP", "", "", "", "", "", "",
    // page 13
    "SETTINGS", "", "PLATFORM GROUP", "INTERFACE GROUP", "", "", "", "", "", "", "",
    // page 14
    "GALLERY", "", "ALL CONTRIBUTORS", "", "", "", "", "", "", "", "",
    // page 15
    "NAME ENTRY", "", "MERIDIAN TEAM", "", "", "", "", "", "", "", "",
    // page 16
    "SPECIAL EVENTS", "", "CORE GROUP", "ENGINE GROUP", "GAME GROUP", "", "", "", "", "", "",
    // page 17
    "STAFF ROLL", "", "SOUND GROUP", "TOOLS GROUP", "TEST GROUP", "", "", "", "", "", "",
    // page 18
    "SOUND ENGINE", "", "PLATFORM GROUP", "INTERFACE GROUP", "ALL CONTRIBUTORS", "MERIDIAN TEAM", "", "", "", "", "",
    // page 19
    "MUSIC PLAYBACK", "", "CORE GROUP", "ENGINE GROUP", "GAME GROUP", "", "", "", "", "", "",
    // page 20
    "SOUND EFFECTS", "", "SOUND GROUP", "TOOLS GROUP", "TEST GROUP", "PLATFORM GROUP", "", "", "", "", "",
    // page 21
    "ENGINE LAYER", "", "INTERFACE GROUP", "ALL CONTRIBUTORS", "MERIDIAN TEAM", "", "", "", "", "", "",
    // page 22
    "RENDERER", "", "CORE GROUP", "ENGINE GROUP", "GAME GROUP", "", "", "", "", "", "",
    // page 23
    "TEXT AND FONTS", "", "SOUND GROUP", "TOOLS GROUP", "TEST GROUP", "", "", "", "", "", "",
    // page 24
    "INPUT", "", "PLATFORM GROUP", "INTERFACE GROUP", "ALL CONTRIBUTORS", "", "", "", "", "", "",
    // page 25
    "PLATFORM LAYER", "", "MERIDIAN TEAM", "CORE GROUP", "", "", "", "", "", "", "",
    // page 26
    "AUDIO OUTPUT", "", "ENGINE GROUP", "GAME GROUP", "SOUND GROUP", "", "", "", "", "", "",
    // page 27
    "FILES AND SAVES", "", "TOOLS GROUP", "TEST GROUP", "PLATFORM GROUP", "INTERFACE GROUP", "", "", "", "", "",
    // page 28
    "TOOLS", "", "ALL CONTRIBUTORS", "MERIDIAN TEAM", "CORE GROUP", "ENGINE GROUP", "GAME GROUP", "SOUND GROUP", "TOOLS GROUP", "TEST GROUP", "PLATFORM GROUP",
    // page 29
    "TESTING", "", "INTERFACE GROUP", "ALL CONTRIBUTORS", "MERIDIAN TEAM", "CORE GROUP", "", "", "", "", "",
    // page 30
    "BENCHMARKS", "", "ENGINE GROUP", "GAME GROUP", "SOUND GROUP", "TOOLS GROUP", "TEST GROUP", "PLATFORM GROUP", "INTERFACE GROUP", "ALL CONTRIBUTORS", "",
    // page 31
    "FUZZING", "", "MERIDIAN TEAM", "CORE GROUP", "", "", "", "", "", "", "",
    // page 32
    "CONTINUOUS INTEGRATION", "", "ENGINE GROUP", "GAME GROUP", "", "", "", "", "", "", "",
    // page 33
    "DOCUMENTATION", "", "SOUND GROUP", "TOOLS GROUP", "", "", "", "", "", "", "",
    // page 34
    "PACKAGING", "", "TEST GROUP", "PLATFORM GROUP", "", "", "", "", "", "", "",
    // page 35
    "QUALITY CHECKS", "", "INTERFACE GROUP", "ALL CONTRIBUTORS", "MERIDIAN TEAM", "", "", "", "", "", "",
    // page 36
    "SPECIAL THANKS", "", "CORE GROUP", "ENGINE GROUP", "GAME GROUP", "", "", "", "", "", "",
    // page 37
    "THANK YOU FOR PLAYING", "", "", "", "", "", "", "", "", "", "",
};

// Lines in use per page, counted up to the last line with text, so the blank under the heading is
// included. Page 0 has a heading, a blank and three names, which makes 5; page 28 fills all 11
// lines; page 37 is a heading alone and counts 1. Adding or removing a name means changing its
// page's count as well, since nothing here derives one from the other. A count above 11 would
// reach into the next page's entries. A new page needs a number here too: a missing one still
// compiles and leaves 0 for the last page.
const int staffCreditLineCounts[kStaffCreditPages] = {
    5, 5, 3, 4, 4, 4, 3, 3, 5, 3, 5, 4, 5, 4, 3, 3, 5, 5, 6, 5, 6, 5, 5, 5, 5, 4, 5, 6, 11, 6, 10, 4, 4, 4, 4, 5, 5, 1,
};
