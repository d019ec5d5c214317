#pragma once

// The demo game's way to its ending: Cinder Ford's bell keeper (written by
// the ford script group) sets the ending word and starts the high-speed
// ending once the lamps along the river are lit; a watcher in Wick
// Cottage's script (written by the field scripts group) does the same once
// its script variable is 1 (a display test sets it). The ending group
// writes the event's data, the staff roll and the clear-result texts.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "event/ending/StaffRollScene.h"
#include "event/scenes/SceneSpecialEventEndingHighSpeed.h"

namespace demoending {

// The 8-bit script variable whose value 1 starts the ending.
constexpr uint8_t kEndingVariable = 8;
// The special-event kind the watcher starts: the high-speed ending.
constexpr uint8_t kHighSpeedKind = 13;
// The ending number the watcher leaves in the ending word (common block
// entry 66): the ending that always goes on to the clear-result save, so a
// first clear reaches it too.
constexpr uint8_t kEndingNumber = 13;
constexpr uint8_t kEndingWordEntry = 66;
// The music the high-speed ending starts and the staff roll's music.
constexpr int kEndingMusic = SceneSpecialEventEndingHighSpeed::kStreamMusic;
constexpr int kStaffRollMusic = StaffRollScene::kStaffRollMusic;
// The ending's one name, on its line of the ending title file (message
// file ex_ending: the ending number + 25 for endings 3 to 13): the
// gallery's ending list and the banner of its page, and the clear result
// after the staff roll, all call it so.
constexpr const char* kEndingTitle = "Home by Lamplight";
constexpr int kEndingTitleLine = kEndingNumber + 25;

// The event file with the high-speed ending's lists and roll text (the race
// patches its lists into it afterwards).
std::vector<uint8_t> highSpeedEndingEventFile();
// Writes that file, the ending's star character and its title card (in
// every language folder).
bool writeHighSpeedEnding(const std::filesystem::path& root, std::string* error);

// The watcher's script: an object with no figure that runs every step and,
// once the variable is 1, sets the ending word and starts the event.
inline std::vector<uint8_t> endingWatcherCode() {
    return {
        0x87, 0x00,                                  // start-up: run every step
        0x00,                                        // end of the start-up code
        0x12, kEndingVariable, 0x01, 0x00, 0x06,     // every turn: the variable == 1? else to the end
        0x3A, kEndingNumber, kEndingWordEntry,       // the ending word
        0xFF, kHighSpeedKind,                        // the special event; the field reports it
        0xB1,                                        // end the turn
        0x11, 0x0C,                                  // back to the test
    };
}

}  // namespace demoending
