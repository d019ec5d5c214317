// Where the rush event's routines keep their state in the memory image
// (offsets into the image; words are 16-bit little-endian).
#pragma once

#include <cstdint>

#include "event/engine/SpecialEventAddresses.h"

namespace rush {

// Engine words of the event.
constexpr uint32_t kSetupDoneWord = 0x2E021;     // raised by the set-up, cleared by routine 2
constexpr uint32_t kCursorColumnWord = specialevent::kCursorColumnWord;
constexpr uint32_t kCursorRowWord = specialevent::kCursorRowWord;
constexpr uint32_t kZoomCopyWord = 0x2E027;      // the zoom word as tracking last saw it
constexpr uint32_t kCockpitCountWord = 0x2E044;  // counts the cockpit's perspective builds
constexpr uint32_t kCockpitHeightWord = 0x2E046; // the cockpit's line, 168 and up
constexpr uint32_t kCockpitJitterWord = 0x2E04A; // mask of the cockpit's random lift
constexpr uint32_t kDirectionTimerWord = 0x2E04C;
constexpr uint32_t kDirectionScriptWord = 0x2E04E;
constexpr uint32_t kCeilingCountWord = 0x2E00E;
constexpr uint32_t kScratchWordA = 0x2E0F0;
constexpr uint32_t kScratchWordB = 0x2E0F2;
constexpr uint32_t kScratchWordC = 0x2E0F4;
constexpr uint32_t kBeamBytes[3] = {0x2E350, 0x2E352, 0x2E354};
constexpr uint32_t kLinePointer = 0x2E356;       // long pointer: address word, bank byte

// The view words of the rotated surface and the machine.
constexpr uint32_t kViewX = 0x2EA02;
constexpr uint32_t kViewY = specialevent::kViewYWord;
constexpr uint32_t kCentreX = 0x2EA06;
constexpr uint32_t kCentreY = 0x2EA08;
constexpr uint32_t kScrollStep = 0x2EA10;
constexpr uint32_t kMachineZoom = 0x2EB00;
constexpr uint32_t kMachineX = 0x2EB02;
constexpr uint32_t kMachineY = 0x2EB04;
constexpr uint32_t kCrewLineWord = 0x2EB0A;
constexpr uint32_t kZoomScaleWord = 0x2EB0C;
constexpr uint32_t kZoomScaleSource = 0x2EB38;

// Fields of the two list objects the routines use.
constexpr uint32_t kFieldDistance = 0x00;
constexpr uint32_t kFieldScrollX = 0x02;
constexpr uint32_t kFieldScrollY = 0x04;
constexpr uint32_t kFieldCentreX = 0x06;
constexpr uint32_t kFieldCentreY = 0x08;
constexpr uint32_t kFieldAngle = 0x0A;
constexpr uint32_t kFieldBeamWidth = 0x0C;
constexpr uint32_t kFieldTilt = 0x0E;
constexpr uint32_t kFieldSavedDistance = 0x30;
constexpr uint32_t kFieldSavedAngle = 0x32;
constexpr uint32_t kFieldSavedTilt = 0x34;

// Tables of the event in bank 2.
constexpr uint32_t kOutsideRoutineIds = 0x25E57;  // five ids
constexpr uint32_t kCockpitRoutineIds = 0x25E6C;  // six ids
constexpr uint32_t kCockpitLineEffects = 0x25B46;
constexpr uint32_t kOutsideLineEffects = 0x25B2C;
constexpr uint32_t kCrewPoseWords = 0x26071;      // four pose words of the first two figures
constexpr uint32_t kCrewPoseSprites = 0x26079;    // four pairs of 4-byte sprite entries
constexpr uint32_t kCrewSpriteWords[2] = {0x2609A, 0x2609E};
constexpr uint32_t kCrewSpriteEntries = 0x260A2;
constexpr uint32_t kBeamPaletteByte = 0x26240;
constexpr uint32_t kDirectionScriptStart = 0x6486;  // bank-2 address

// The window (line-effect) tables the routines change.
constexpr uint32_t kWindowLeft = 0x25BEA;
constexpr uint32_t kWindowLines[3] = {0x25BD4, 0x25BE2, 0x25BC6};
constexpr uint32_t kWindowRight = 0x25BE8;
constexpr uint32_t kBeamFirstLine = 0x25BEC;
constexpr uint32_t kBeamFirstLineCopy = 0x25BF6;
constexpr uint32_t kBeamLineCount = 0x25BEF;      // bit 7 set; the low seven bits count lines
constexpr uint32_t kBeamLineCountCopy = 0x25BF9;
constexpr uint32_t kIrisTop = 0x25B72;
constexpr uint32_t kIrisLeft = 0x25B75;
constexpr uint32_t kIrisRight = 0x25B76;
constexpr uint32_t kIrisBottom = 0x25B78;
constexpr uint32_t kIrisHeight = 0x25B7B;
constexpr uint32_t kFirstChannelSource = 0x2302;  // the first line-effect channel's source address

// The line tables the set-up builds.
constexpr uint32_t kRampUp = 0x2C000;
constexpr uint32_t kRampDown = 0x2C030;
constexpr uint32_t kBeamOffsets = 0x2C060;        // per line: the beam's left edge, a word
constexpr uint32_t kBeamSpans = 0x2C0E0;          // per line: (left, right) bytes
constexpr uint32_t kDivisorTable = 0x2C260;       // 224 divisors of the outside view
constexpr uint32_t kSineBytes = 0x40100;          // the sine magnitudes of the data file

// The perspective rows the rotation routine writes, by view.
constexpr uint32_t kCockpitRowsA = 0x2D180;
constexpr uint32_t kCockpitRowsB = 0x2D508;
constexpr uint32_t kOutsideRowsA = 0x2D140;
constexpr uint32_t kOutsideRowsB = 0x2D4C8;

}  // namespace rush
