// Where the race keeps its state in the memory image: the two racer records,
// the shared race words, the view words of object 0x0A00 and the second
// camera block. Words are 16-bit little-endian; distances are 32-bit, low
// word first.
#pragma once

#include <cstdint>

#include "event/engine/SpecialEventAddresses.h"

namespace raceaddr {

// Racer records (0x25 bytes): the player at 0x2E046, the rival at 0x2E06B.
struct RacerWords {
    uint32_t screenX;
    uint32_t screenY;
    uint32_t speed;         // 0..0x7FFF
    uint32_t acceleration;  // added at the next step
    uint32_t lane;          // across the course, 0..0x7000
    uint32_t laneHigh;      // the word that begins at the lane's upper byte
    uint32_t distance;      // 32-bit along the course; the finish is at 0x80000
    uint32_t distanceMiddle;  // the word that begins at the distance's second byte
    uint32_t limitNormal;
    uint32_t limitNow;
    uint32_t limitOtherLeads;
    uint32_t depth;         // screen y + height, compared by the drawing
    uint32_t hidden;        // the sprite is drawn only while 0
    uint32_t rateUp;        // added to the lane each step
    uint32_t rateDown;      // subtracted each step
};
constexpr RacerWords kPlayer{0x2E046, 0x2E048, 0x2E04A, 0x2E04C, 0x2E04E, 0x2E04F, 0x2E051, 0x2E052,
                             0x2E055, 0x2E057, 0x2E059, 0x2E061, 0x2E063, 0x2E065, 0x2E067};
constexpr RacerWords kRival{0x2E06B, 0x2E06D, 0x2E06F, 0x2E071, 0x2E073, 0x2E074, 0x2E076, 0x2E077,
                            0x2E07A, 0x2E07C, 0x2E07E, 0x2E086, 0x2E088, 0x2E08A, 0x2E08C};

// Player sprite size words and the rival's.
constexpr uint32_t kPlayerWidth = 0x2E05B;
constexpr uint32_t kPlayerHeight = 0x2E05D;
constexpr uint32_t kPlayerRightEdge = 0x2E05F;
constexpr uint32_t kRivalHeightA = 0x2E080;
constexpr uint32_t kRivalHeightB = 0x2E082;
constexpr uint32_t kRivalRightEdge = 0x2E084;

// Shared race words.
// Byte 0x2E044 is counted up by the second race's set-up and by nothing
// else in a race, so it serves under two names: the second race's mark
// (its track, its steering) and "the race has started" (the finish flags,
// the rival's settled turn). The star field keeps its divisor there too.
constexpr uint32_t kSecondRaceMark = 0x2E044;
constexpr uint32_t kRaceStarted = kSecondRaceMark;
constexpr uint32_t kDemoRaceCount = 0x2E397;    // counts the title demo's races
// Cleared at the race's set-up: the star and racer area up to the sound
// port bytes.
constexpr uint32_t kRaceWorkArea = 0x2EC00;
constexpr uint32_t kRaceWorkAreaBytes = 0x1200;
constexpr uint32_t kLeadScore = 0x2E069;
constexpr uint32_t kGap = 0x2E08E;              // (player >> 5) - (rival >> 5); positive while the player leads
constexpr uint32_t kRotation = 0x2E090;         // m0..m3 at +0, +2, +4, +6
constexpr uint32_t kRaceFlags = 0x2E098;
constexpr uint32_t kBoostsLeft = 0x2E09A;
constexpr uint32_t kAverageDistance = 0x2E09C;  // 32-bit
constexpr uint32_t kBoostLatch = 0x2E0A0;
constexpr uint32_t kStripPainted = 0x2E0A2;
constexpr uint32_t kContactCode = 0x2E0A4;
constexpr uint32_t kContactLanePart = 0x2E0A6;
constexpr uint32_t kLastFreeCode = 0x2E0A8;
constexpr uint32_t kCycleCountPlayer = 0x2E0AA;
constexpr uint32_t kCycleCountRival = 0x2E0AC;
constexpr uint32_t kLean = 0x2E0AE;
constexpr uint32_t kRaceOver = 0x2E0B0;          // 0 running, 1 player finished, 2 drift done
constexpr uint32_t kFinishGap = 0x2E0B2;
constexpr uint32_t kHorizonCopy = 0x2E0B4;
constexpr uint32_t kSteerMaskRight = 0x2E0B6;
constexpr uint32_t kSteerMaskLeft = 0x2E0B8;
constexpr uint32_t kBoostTimer = 0x2E0BA;
constexpr uint32_t kStepCounter = 0x2E0BC;
constexpr uint32_t kFadeRequests = 0x2E0BE;
constexpr uint32_t kDirectionIndex = 0x2E0FE;
constexpr uint32_t kMarkerScratchX = 0x2E015;
constexpr uint32_t kMarkerScratchY = 0x2E017;
constexpr uint32_t kSpriteCycleDone = 0x2E039;

// Pad words: the direction bits delayed through three words (bit 15 of the
// last asks to end the race after the finish).
constexpr uint32_t kPadNow = 0x2E002;
constexpr uint32_t kPadNext = 0x2E004;
constexpr uint32_t kPadDelayed = 0x2E006;

// Result words for the field scripts.
constexpr uint32_t kWinner = specialevent::kResultWord;  // 1 player, 2 rival
constexpr uint32_t kScoreCode = 0x2E381;
constexpr uint32_t kScore = 0x2E382;
constexpr uint32_t kFinishMessage = 0x2E38A;
constexpr uint32_t kFadeWord = 0x2E38E;

// View words of object 0x0A00 and their copies.
constexpr uint32_t kZoom = 0x2EA00;
constexpr uint32_t kCourseAngle = 0x2EA02;
constexpr uint32_t kLineOffset = specialevent::kViewYWord;
constexpr uint32_t kHeading = 0x2EA0A;
constexpr uint32_t kHorizon = 0x2EA0C;
constexpr uint32_t kDepthBase = 0x2EA10;
constexpr uint32_t kTurnRate = 0x2EA12;
constexpr uint32_t kSpriteToggle = 0x2EA14;
constexpr uint32_t kStepMode = 0x2EA16;
constexpr uint32_t kDirectionBias = 0x2EA18;
constexpr uint32_t kEndListWord = 0x2EA20;
constexpr uint32_t kSteerLeft = 0x2EA3A;
constexpr uint32_t kSteerRight = 0x2EA3C;
constexpr uint32_t kSteerShownLeft = 0x2EAF0;
constexpr uint32_t kSteerShownRight = 0x2EAF2;
constexpr uint32_t kPlayerScale = 0x2EB00;
constexpr uint32_t kSecondHeading = 0x2EB04;
constexpr uint32_t kRivalScale = 0x2EB0C;
constexpr uint32_t kSpriteKeep = 0x2EB1A;

// The second camera block.
constexpr uint32_t kCamAngle = 0x2F41C;
constexpr uint32_t kCamHeight = 0x2F41E;
constexpr uint32_t kCamX = 0x2F420;
constexpr uint32_t kCamY = 0x2F422;
constexpr uint32_t kCamCopyAngle = 0x2F424;
constexpr uint32_t kCamCopyHeight = 0x2F426;
constexpr uint32_t kCamCopyX = 0x2F428;
constexpr uint32_t kCamCopyY = 0x2F42A;
constexpr uint32_t kCamRight = 0x2F42C;
constexpr uint32_t kCamBottom = 0x2F42E;
constexpr uint32_t kCamQuarter = 0x2F430;
constexpr uint32_t kCamThreeEighths = 0x2F434;
constexpr uint32_t kCamHeightLess2 = 0x2F436;
constexpr uint32_t kCamBase = 0x2F43E;
constexpr uint32_t kCamSine = 0x2F440;
constexpr uint32_t kCamCosine = 0x2F442;
constexpr uint32_t kRivalGone = 0x2F444;         // after the drift: the rival is no longer projected
constexpr uint32_t kLineCache = 0x2F446;         // one byte per line index; 0 = not computed

// The console sprite records the display routine keeps.
constexpr uint32_t kPlayerRecKind = 0x2F400;
constexpr uint32_t kPlayerRecState = 0x2F402;
constexpr uint32_t kPlayerRecTile = 0x2F404;
constexpr uint32_t kPlayerRecWordA = 0x2F406;
constexpr uint32_t kPlayerRecScale = 0x2F408;
constexpr uint32_t kPlayerRecWordB = 0x2F40C;
constexpr uint32_t kRivalRecKind = 0x2F40E;
constexpr uint32_t kRivalRecState = 0x2F410;
constexpr uint32_t kRivalRecTile = 0x2F412;
constexpr uint32_t kRivalRecWordA = 0x2F414;
constexpr uint32_t kRivalRecScale = 0x2F416;
constexpr uint32_t kRivalRecWordB = 0x2F41A;

// Routine ids the race routines hand to the lists.
constexpr uint32_t kIdPlayerControl = 0x4339;
constexpr uint32_t kIdHorizonWords = 0x449C;
constexpr uint32_t kIdTally = 0x44CE;
constexpr uint32_t kIdEndWait = 0x4755;
constexpr uint32_t kIdAfterFinish = 0x4677;
constexpr uint32_t kIdPaintStrip = 0x4643;
constexpr uint32_t kIdRestoreStrip = 0x464D;
constexpr uint32_t kIdFadeOutEnd = 0x34E3;
constexpr uint32_t kIdCountdownEnd = 0x4283;
constexpr uint32_t kIdSettleView = 0x416D;

// The finish: a distance whose high word is 8.
constexpr uint32_t kFinishHigh = 8;

// A 32-bit value of two words, low first.
inline uint32_t joinWords(uint32_t low, uint32_t high) { return (low & 0xFFFF) | ((high & 0xFFFF) << 16); }

}  // namespace raceaddr
