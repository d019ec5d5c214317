// Memory-image bytes the battle host, the frame handshake and the battle
// start read and write (console work memory and the battle data banks).
#pragma once

#include <cstdint>

namespace battleimage {

// "Game/battle/TORVAK6.BIN": console banks 0x03 to 0x05.
constexpr uint32_t kBattleDataImage = 0x30000;
constexpr uint32_t kBattleDataImageSize = 0x30000;

constexpr uint32_t kSpecialFightVariant = 0x209AC;  // which special fight: 1 and 2 change the start
constexpr uint32_t kRandomIndex = 0x209AD;          // the battle random index, 1-255 at set-up

// The pad as the command input reads it; set by readInput, cleared only by
// the routines that consume them.
constexpr uint32_t kButtons = 0x2E0EE;     // 0x80 decide, 0x08 cancel, 0x20 L, 0x10 R
constexpr uint32_t kDirections = 0x2E0EF;  // 0x08 up, 0x04 down, 0x02 left, 0x01 right
constexpr uint8_t kButtonDecide = 0x80;
constexpr uint8_t kButtonCancel = 0x08;
constexpr uint8_t kButtonL = 0x20;
constexpr uint8_t kButtonR = 0x10;
constexpr uint8_t kDirectionUp = 0x08;
constexpr uint8_t kDirectionDown = 0x04;
constexpr uint8_t kDirectionLeft = 0x02;
constexpr uint8_t kDirectionRight = 0x01;

constexpr uint32_t kMenuFullRedraw = 0x2ACEC;  // non-zero asks the menu for a full redraw
constexpr uint32_t kCommandInputActive = 0x2E0E5;  // cleared with every input tick

// Inputs of the window-mask switch.
constexpr uint32_t kEventBusyCount = 0x23D9B;
constexpr uint32_t kEventMaskGate = 0x29E8A;  // must also be set during the two gated events
constexpr uint32_t kBattleEventId = 0x2ACA2;
constexpr int kGatedMaskEventA = 0x42;
constexpr int kGatedMaskEventB = 0x5B;

// Unit screen offsets, eleven bytes each (unit u at + u).
constexpr uint32_t kUnitOffsetX = 0x284A4;  // signed
constexpr uint32_t kUnitOffsetY = 0x284AF;  // signed
constexpr uint32_t kUnitScreenX = 0x2FD0C;
constexpr uint32_t kUnitScreenY = 0x2FD23;

// The battle reset.
constexpr uint32_t kResetBytes = 0x2E09E;           // three bytes
constexpr uint32_t kStartFlagCopy = 0x2E0EC;        // bit 1 of the start flags
constexpr uint32_t kWorkClearFirst = 0x20D01;       // the work area the reset clears
constexpr uint32_t kWorkClearLast = 0x28CBC;
constexpr uint32_t kScratchClearFirst = 0x2E080;
constexpr uint32_t kScratchClearLast = 0x2E0EB;
constexpr uint32_t kResetFifteen = 0x2E0B9;         // 0x0F after the reset
constexpr uint32_t kStartFlagsHigh = 0x285E3;       // start flag 0x10 with 0x20
constexpr uint32_t kExclusionEnabled = 0x280A6;     // bit 0 of play variable 186

// The battle start.
constexpr uint32_t kParticipantScratch = 0x2E024;
constexpr uint32_t kMonsterLowBits = 0x28020;       // eight bytes: unit byte 26 & 3 of each monster
constexpr uint32_t kActionDescriptorFirst = 0x2918E;
constexpr uint32_t kActionDescriptorLast = 0x291BD;
constexpr uint32_t kActionScratchFirst = 0x2E016;
constexpr uint32_t kActionScratchLast = 0x2E021;

// Bytes the console reuses for two things (the battle depends on the
// overlap, so both names reach the same image byte; never copy them into
// separate fields).
constexpr uint32_t kPartyPoseCountdown = 0x23DBD;  // + member: pose frame countdown, also a sequence slot byte
constexpr uint32_t kPartyPoseFrame = 0x23DC1;      // + member: pose frame index, also a sequence slot byte
constexpr uint32_t kSequenceSlotBytes = kPartyPoseCountdown;
constexpr uint32_t kStatusVisual = 0x28441;        // + unit: status visual, also the pulse kind
constexpr uint32_t kPulseKind = kStatusVisual;
constexpr uint32_t kBlinkCounter = 0x2846D;        // also "pulse on"
constexpr uint32_t kPulseOn = kBlinkCounter;
constexpr uint32_t kIconSubStep = 0x28499;         // also the pulse phase
constexpr uint32_t kPulsePhase = kIconSubStep;
constexpr uint32_t kSequenceVariable27 = kEventBusyCount;  // the event busy count as sequence variable 27
constexpr uint32_t kRandomIndexByte = 0x2E026;     // index of the random walk, also an event-script work byte

// The emulated direct page: work bytes of the translated routines that the
// frame interrupt saves and puts back around its own work.
constexpr uint32_t kDirectPage = 0x2E000;
constexpr uint32_t kDirectPageBytes = 43;  // 0x2E000-0x2E02A
constexpr uint32_t kDirectPageSave = 0x2AC65;

// Frame services.
constexpr uint32_t kHoldByte = 0x2AD02;       // tested by the held-frame wait; no routine sets it
constexpr uint32_t kInterruptBusy = 0x2E07F;  // set while vblank or the frame interrupt runs
constexpr uint32_t kFrameCount = 0x2E07C;     // word, once per frame interrupt; bit 0 the parity
constexpr uint32_t kMessageTimer = 0x2ACEB;   // frames the message stays
constexpr uint32_t kMessageMarker = 0x2ACEC;  // 0 none, 0x10 a message, 0x20 the escape message (= kMenuFullRedraw)
constexpr uint32_t kMessageTimerRunning = 0x2ACED;
constexpr uint32_t kMessageTimerRequest = 0x2AD05;
constexpr uint32_t kMessageLock = 0x2AD1D;     // word: no new message while non-zero
constexpr uint32_t kTechNameShown = 0x2AE17;   // 0xFF when a locked message times out
constexpr uint32_t kTechNameShowing = 0x2AE18;  // the monster tech name being put up
constexpr uint32_t kMessageDurations = 0x3019D;  // + message speed: frames a message stays
constexpr uint32_t kQueuedSound = 0x2AD23;     // a sound an event script queued
constexpr uint32_t kQueuedSoundId = 0x2AD24;
constexpr uint32_t kQueuedSoundParam = 0x2AD25;  // word; only its low byte is sent
constexpr uint32_t kLassTaken = 0x2AD43;
constexpr uint32_t kLassPending = 0x2AD44;
constexpr uint32_t kLassMode = 0x2AD45;
constexpr uint32_t kEventFinished = 0x2ACEA;   // both event channels have ended
constexpr uint32_t kEventDisplayKeep = 0x279D2;  // bit 7: the event's display registers stay
constexpr uint32_t kEventDisplayByte = 0x2AD0C;
constexpr uint32_t kBackgroundLineMode = 0x2AA92;
constexpr uint32_t kSkipEventEnd = 0x2AE11;    // the frame wait leaves the event end and the Lass request
constexpr uint32_t kLastMathWasDivide = 0x28029;
constexpr uint32_t kMulCopyA = 0x2E077;        // copies the vblank redoes the hardware result from
constexpr uint32_t kMulCopyB = 0x2E078;
constexpr uint32_t kDivCopyDividend = 0x2E079;  // word
constexpr uint32_t kDivCopyDivisor = 0x2E07B;
// The display shadows an event writes and their field values.
constexpr uint32_t kShadowBytes[6] = {0x29E89, 0x29E8A, 0x29E91, 0x29E92, 0x29E99, 0x29E9A};
constexpr uint32_t kFieldShadowBytes[6] = {0x20C66, 0x20C67, 0x20C6A, 0x20C6B, 0x20C6E, 0x20C6F};
constexpr uint32_t kFieldMainLayers = 0x20C66;
constexpr uint32_t kFieldSubLayers = 0x20C67;
constexpr uint32_t kFieldColourMathLayers = 0x20C6B;  // bit 6 selects the second palette table row
constexpr uint32_t kColourByte = 0x2A866;
constexpr uint32_t kBrightness = 0x29B00;      // 0 dark - 15 full
constexpr uint32_t kDisplayControl = 0x00100;  // the brightness the field composition draws
// The palette-animation restore after an event.
constexpr uint32_t kPalTableFlag = 0x2E055;
constexpr uint32_t kPalTableStep = 0x2E053;
constexpr uint32_t kPalRecordStep = 0x2ACD9;   // channel 10's record: step, then eight bytes
constexpr uint32_t kPalRecordBytes = 0x2ACDA;
constexpr uint32_t kPalRecordFlags = 0x2ACE5;  // bit 7: load the record into channel 10
constexpr uint32_t kPalRestoreTable = 0x4EFCA;

// The console's multiply and divide registers.
constexpr uint32_t kHwMulA = 0x2202;
constexpr uint32_t kHwMulB = 0x2203;
constexpr uint32_t kHwDividend = 0x2204;  // word
constexpr uint32_t kHwDivisor = 0x2206;
constexpr uint32_t kHwQuotient = 0x2214;  // word
constexpr uint32_t kHwRemainder = 0x2216;  // word; also the multiply product
constexpr uint32_t kHwProduct = kHwRemainder;

// Work places of the battle math routines.
constexpr uint32_t kMulFactor = 0x2E0A5;
constexpr uint32_t kMulMultiplicand = 0x2E0A7;  // word
constexpr uint32_t kMulProduct = 0x2E0A9;       // three bytes, low first
constexpr uint32_t kMulAltA = 0x2E0AD;
constexpr uint32_t kMulAltB = 0x2E0AE;          // also the scale of the scaled sine
constexpr uint32_t kMulAltProduct = 0x2E0AF;    // word
constexpr uint32_t kDivDividend = 0x2E0B1;      // word
constexpr uint32_t kDivDivisor = 0x2E0B3;
constexpr uint32_t kDivQuotient = 0x2E0B5;      // word
constexpr uint32_t kDivRemainder = 0x2E0B7;     // word
constexpr uint32_t kPointX1 = 0x2E0D3;
constexpr uint32_t kPointY1 = 0x2E0D4;
constexpr uint32_t kPointX2 = 0x2E0D5;
constexpr uint32_t kPointY2 = 0x2E0D6;
constexpr uint32_t kPointDx = 0x2E0D7;          // dx, then its sign byte
constexpr uint32_t kPointDy = 0x2E0D9;          // dy, then its sign byte
constexpr uint32_t kPointDirection = 0x2E0DB;
constexpr uint32_t kPointColumn = 0x2E0DC;      // word: abs(dx) >> 3
constexpr uint32_t kPointAbsDx = 0x2E0DE;       // word
constexpr uint32_t kPointAbsDy = 0x2E0E0;       // word
constexpr uint32_t kPointTableIndex = 0x2E0E2;  // word
constexpr uint32_t kUnitPose = 0x27907;         // + unit: current pose number
constexpr uint32_t kUnitPoseClear = 0x27922;    // + unit: cleared on every pose request
constexpr uint32_t kPoseChanges = 0x27912;      // counted up on every pose change

// The random routines and the long division.
constexpr uint32_t kRandomLow = 0x2E025;
constexpr uint32_t kLongDividend = 0x2E028;   // word
constexpr uint32_t kLongDivisor = 0x2E02A;    // word
constexpr uint32_t kLongQuotient = 0x2E02C;   // word
constexpr uint32_t kLongDividendHigh = 0x2E02E;  // word, the product's high word
constexpr uint32_t kLongRemainder = 0x2E032;  // word

// The frame routine.
// Non-zero: the frames' transfer time belongs to the graphics upload. The
// frame routine skips the event frame and the command cycle, and the upload
// moves pieces of 0x1000 bytes instead of 0x400. Counted up by the event's
// cycle-colour load, cleared at every event start.
constexpr uint32_t kFramesForUpload = 0x2AE0F;
constexpr uint32_t kFrameAnimationMode = 0x2AA1E;
constexpr uint32_t kFrameClearedFlag = 0x2AA26;
constexpr uint32_t kColourLevelMask = 0x2AE13;
constexpr uint32_t kKeepSprites = 0x2AD2D;
constexpr uint32_t kKeepSpriteLimit = 0x2AD2E;
constexpr uint32_t kSpriteLimit = 0x2E045;
constexpr uint32_t kKeepObjectsRequest = 0x2AD29;
constexpr uint32_t kPalAnimaSuspend = 0x2AFFF;
constexpr uint32_t kPalAnimaSuspended = 0x2AE12;
constexpr uint32_t kSavedPalAnimaTypes = 0x2AD2F;  // eight bytes, channels 0-7
constexpr uint32_t kCyclePosition = 0x2ADC9;
constexpr uint32_t kCommandCycle = 0x2E0A4;
constexpr uint32_t kLastMessageId = 0x2AD06;  // 0xFF none
constexpr uint32_t kMessageByte = 0x2E2A1;
constexpr uint32_t kLevelColours = 0x2ADCC;   // 14 words, then the same 14 again
constexpr uint32_t kLevelColoursCopy = 0x2ADE8;
constexpr uint32_t kLevelTransition = 0x2AE0A;
constexpr uint32_t kLevelTarget = 0x2AE0B;
constexpr uint32_t kLevelCurrent = 0x2AE0C;
constexpr uint32_t kLevelStepsLeft = 0x2AE0D;
constexpr uint32_t kLevelForced = 0x2AE0E;   // bit 7: the level is the low seven bits
constexpr uint32_t kCycleForward = 0x2AE10;
constexpr uint32_t kLevelSetOffsets = 0x5E9EF;  // word per level: offset of its colour set
constexpr uint32_t kCycleOffsets = 0x5EA21;     // three rows of 14 rotation bytes
constexpr uint32_t kEventRangeLow = 0x279D2;    // with the next byte: the event colour range
constexpr uint32_t kEventRangeTop = 0x279D3;
constexpr uint32_t kSpriteTable = 0x2E700;      // four bytes a sprite
constexpr uint32_t kSpriteSizeTable = 0x2E901;  // 0x2E901-0x2E91F
constexpr uint32_t kSpriteSizeBytes = 31;

}  // namespace battleimage
