// Memory-image bytes of the battle main routine, the numbered battle
// routines and their set-up, the party commands and the target resolution.
// Several are work bytes of the emulated direct page (0x2E000-0x2E02A) that
// different routines use for different things; the names say which use.
#pragma once

#include <cstdint>

namespace flowimage {

// The battle main routine.
constexpr uint32_t kEscapeSucceeded = 0x2E024;  // the party's escape action worked
constexpr uint32_t kSavedRandomIndex = 0x2E026;
constexpr uint32_t kPassCounter = 0x2E027;      // timers are dispatched on odd passes
constexpr uint32_t kRoutineMember = 0x2E0A1;    // member slot of battle routines 1 and 2
constexpr uint32_t kDefeatedMonsterMask = 0x101EE;
constexpr uint32_t kNoRewards = 0x20880;        // non-zero: a victory gives nothing
constexpr uint32_t kEscapeStepCounter = 0x2E000;  // the eight frame steps of an escape
// The end of a battle and its outro.
constexpr uint32_t kOutroCommandInput = 0x2E0E5;
constexpr uint32_t kOutroObjectEnd = 0x2E900;
constexpr uint32_t kOutroEventRunning = 0x2AD0C;
constexpr uint32_t kOutroStart = 0x2AE16;
constexpr uint32_t kScreenRequestCount = 0x2AA24;
constexpr uint32_t kScreenRequest = 0x2AA25;
constexpr uint32_t kScreenEffect = 0x2AA1F;
constexpr uint32_t kScreenEffectStrength = 0x2AA1E;
constexpr uint32_t kOutroDisplayDone = 0x2E047;
constexpr uint32_t kFrameCounterOld = 0x2AA20;   // counted by the last frame; nothing reads it
constexpr uint32_t kMessageShownFlag = 0x2E213;
constexpr uint32_t kMessageNextTimer = 0x2E215;
constexpr uint32_t kEventDisplayStyle = 0x279D2;  // also the departure style of a boss code
constexpr uint32_t kColourLevelMask = 0x2AE13;
constexpr uint32_t kColourLevelForced = 0x2AE0E;
constexpr uint32_t kColourLevelTarget = 0x2AE0B;
constexpr uint32_t kColourLevelTransition = 0x2AE0A;
constexpr uint32_t kMusicKeep = 0x2FE10;

// The set-up routine and the battlefield.
constexpr uint32_t kStartCueFlag = 0x2E07E;
constexpr uint32_t kPartyPoseStates = 0x23DF1;  // word per member
constexpr uint32_t kPartyPoseRun = 0x23DDD;
constexpr uint32_t kPartyPoseAbsent = 0x23DDE;
constexpr uint32_t kFieldAttributesA = 0x20A23;  // 256 cells, bit 7: a cell units may ignore
constexpr uint32_t kFieldAttributesB = 0x20B23;  // 256 cells, bit 7: a wall
constexpr uint32_t kStartFlagsHigh = 0x285E3;
constexpr uint32_t kSpritePairsA = 0x2ECC0;
constexpr uint32_t kSpritePairsAEnd = 0x2EE7F;
constexpr uint32_t kSpritePairsB = 0x2EE80;
constexpr uint32_t kSpritePairsBEnd = 0x2F17F;
constexpr uint32_t kBitMasks = 0x26E2D;          // 0x200 bytes: 01 x4, 04 x4, 10 x4, 40 x4 per 16
constexpr uint32_t kInverseMasks = 0x26C2D;      // the same pattern inverted
constexpr uint32_t kSixteenths = 0x2702D;        // 512 bytes: i >> 4
constexpr uint32_t kStartValueUnits = 0x279B5;   // + unit: the start-flag byte; 0 leaves without departure
constexpr uint32_t kStartValueUnitsB = 0x27F3B;
constexpr uint32_t kStartValueRun = 0x28B57;     // 16 bytes
constexpr uint32_t kUnitScreenX = 0x2FD0C;
constexpr uint32_t kUnitScreenY = 0x2FD23;
constexpr uint32_t kUnitSpriteAttribute = 0x2FD7F;
constexpr uint32_t kUnitStoredPose = 0x284DC;
constexpr uint32_t kUnitPoseLock = 0x2767C;
constexpr uint32_t kMemberPoseBase = 0x2FC99;   // word per member, 3 bytes apart
constexpr uint32_t kMemberDelayBase = 0x2FCBA;
constexpr uint32_t kMonsterPoseBase = 0x2FCA2;  // word per monster slot, 3 bytes apart
constexpr uint32_t kMonsterDelayBase = 0x2FCC3;
constexpr uint32_t kUnitPalette = 0x27888;      // + unit: sprite palette attribute
constexpr uint32_t kUnitPaletteCopy = 0x2793C;
constexpr uint32_t kUnitHalfWidth = 0x2771E;
constexpr uint32_t kUnitHeight = 0x27729;
constexpr uint32_t kUnitSpriteSize = 0x278BF;
constexpr uint32_t kUnitSpriteRows = 0x2773F;
constexpr uint32_t kUnitSpriteRowsCopy = 0x27816;
constexpr uint32_t kSlotSizeValue = 0x2789F;   // + monster slot
constexpr uint32_t kSlotSizeOffset = 0x27897;  // + monster slot: size value + slot
constexpr uint32_t kSlotSpriteFlags = 0x27700;  // + monster slot
constexpr uint32_t kUnitCollisionByte = 0x285C2;  // + unit: 0xC0, 0x80 for a passable monster
constexpr uint32_t kUnitDepartPath = 0x2808C;     // + unit
constexpr uint32_t kGroupMonsters = 0x28A63;      // count of monsters that move as a group
constexpr uint32_t kGroupLeader = 0x28002;        // slot the group keeps its offsets from
constexpr uint32_t kGroupOffsetX = 0x28A64;       // + slot
constexpr uint32_t kGroupOffsetY = 0x28A6C;
constexpr uint32_t kBossLock = 0x2E080;    // word: 1 after boss code 3
constexpr uint32_t kBossValue = 0x2E082;   // byte: 4 after boss code 4
constexpr uint32_t kBossValueCopy = 0x28113;

// The per-frame step.
constexpr uint32_t kEscapeHoldA = 0x279CF;
constexpr uint32_t kEscapeHoldB = 0x279D0;
constexpr uint32_t kFrameStepCount = 0x2E09F;
constexpr uint32_t kCommandCycleSave = 0x2793B;
constexpr uint32_t kCommandCycle = 0x2E0A4;
constexpr uint32_t kLastMessageId = 0x2AD06;
constexpr uint32_t kMessageByte = 0x2E2A1;
constexpr uint32_t kButtons = 0x2E0EE;

// Collision tests.
constexpr uint32_t kTestUnit = 0x2E080;        // word: the unit the tests look at
constexpr uint32_t kObstacleRowFirst = 0x2E082;
constexpr uint32_t kObstacleRowEnd = 0x2E083;
constexpr uint32_t kObstacleColumnFirst = 0x2E084;
constexpr uint32_t kObstacleColumnEnd = 0x2E085;
constexpr uint32_t kObstacleColumn = 0x2E086;
constexpr uint32_t kIgnoreMarkedCells = 0x27875;
constexpr uint32_t kBoundLeft = 0x2775A;
constexpr uint32_t kBoundTop = 0x27765;
constexpr uint32_t kBoundRight = 0x27770;
constexpr uint32_t kBoundBottom = 0x2777B;

// Defeat marks and departures.
constexpr uint32_t kPaletteAttributeDeparted = 8;

// Party commands and target resolution (direct-page work bytes).
constexpr uint32_t kWorkA = 0x2E000;   // item id / target type / combination slot 1's unit
constexpr uint32_t kWorkB = 0x2E002;   // combination slot 2's unit
constexpr uint32_t kWorkC = 0x2E004;   // party-side scan end / combination slot 3's unit
constexpr uint32_t kWorkD = 0x2E006;   // preferred target
constexpr uint32_t kWorkE = 0x2E008;   // area parameter
constexpr uint32_t kSideFlag = 0x2E00A;
constexpr uint32_t kWorkF = 0x2E00C;   // area id / acting unit
constexpr uint32_t kAreaFlag = 0x2E00E;
constexpr uint32_t kMonsterScanEnd = 0x2E010;  // also the next area step record
constexpr uint32_t kAreaStep = 0x2E012;
constexpr uint32_t kAreaStepsLeft = 0x2E014;
constexpr uint32_t kTargetClass = 0x2E03A;
constexpr uint32_t kAreaDataOffset = 0x2E03B;  // word
constexpr uint32_t kPartnerLink = 0x2E03D;     // also b0 of the current area step
constexpr uint32_t kItemNameId = 0x2E006;      // word: the item a steal or drop obtained
constexpr uint32_t kMessageLock = 0x2AD1D;
constexpr uint32_t kMessageMarker = 0x2ACEC;
constexpr uint32_t kMessageTimerRunning = 0x2ACED;

}  // namespace flowimage
