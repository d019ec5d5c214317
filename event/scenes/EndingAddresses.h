// Where the ending events find their values in the memory image, the
// requests they share and the pictures they load.
#pragma once

#include <cstdint>

#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventTextRoll.h"

namespace endingimage {

// The view the routines set up: scroll, centre, zoom and horizon words.
constexpr uint32_t kViewScrollY = specialevent::kViewYWord;
constexpr int kFarCentreYBias = 128;

// The machine (or balloon) object's place and zoom.
constexpr uint32_t kMachineObject = 0x0B00;
constexpr uint32_t kMachineZoomMask = 0x1FF;

// The sprite being placed and the window table around it.
constexpr uint32_t kCursorX = specialevent::kCursorColumnWord;
constexpr uint32_t kCursorY = specialevent::kCursorRowWord;

constexpr uint32_t kRollOffsetWord = specialevent::kRollScrollWord;
constexpr uint32_t kPolygonBytes = specialevent::kWindowPolygon;

// Per-line perspective tables: near view and far view.
constexpr int kPerspectiveLines = 224;

// Requests: eventFlags bytes and requestFlags bytes.
constexpr int kGlobeSwapRequest = 0;  // eventFlags
constexpr int kMoonRequest = 1;       // eventFlags
constexpr int kScrollOnRequest = 2;   // eventFlags
constexpr int kScrollOffRequest = 0;  // requestFlags
constexpr int kEarthRequest = 1;
constexpr int kShadeRequest = 2;
constexpr int kLineRequest = 3;
constexpr int kBackdropRequest = 4;
constexpr int kTitleRequest = 5;

// Display modes.
constexpr int kModeStars = 3;
constexpr int kModeRoll = 4;
constexpr int kModeWindow = 5;

constexpr int kSpriteYBias = 16;  // sprite y counts from 16 lines above the screen
constexpr int kDecideBit = 0x80;
constexpr int kTitleGlowOpacity = 200;
constexpr float kScreenHeight = 192.0f;
constexpr int kRollPeriod = 384;  // the roll's labels repeat every 384 points

constexpr const char* kGlobeFirst = "Game/special/ending/44_wmscr_.png";
constexpr const char* kGlobeSecond = "Game/special/ending/45_wm2scr.png";
constexpr const char* kGlobeMoon = "Game/special/ending/62_moonscr_.png";
constexpr const char* kGlobeEarth = "Game/special/ending/earsc.png";
constexpr const char* kGlowPicture = "Game/special/ending/44_wmscr_2.png";
constexpr const char* kBackdropFirst = "Game/special/ending/67_kumscr_.png";
constexpr const char* kBackdropLate = "Game/special/ending/64_ehbg3.png";
constexpr const char* kCloudPicture = "Game/special/ending/68_kumscr2_.png";

}  // namespace endingimage
