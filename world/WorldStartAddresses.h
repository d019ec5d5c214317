// Image offsets the world's start, loading, exits and area music use (the
// world work area from 0x2E000, the story bytes at 0x10000 and the banks
// the world loads into the image).
#pragma once

#include <cstdint>

namespace worldstart {
// Work area.
constexpr uint32_t kSpawnRoutine = 0x2E008;      // u16 routine id of the object being spawned
constexpr uint32_t kSpawnScriptOffset = 0x2E00A; // u16 script offset of a script object
constexpr uint32_t kSpawnScriptBank = 0x2E001;   // byte: its image bank
constexpr uint32_t kSpriteFrameOffset = 0x2E055; // u16 frame of the sprite being queued
constexpr uint32_t kSpriteFrameBank = 0x2E057;
constexpr uint32_t kQueueBusy = 0x2E05E;         // transfer queue locked when not 0
constexpr uint32_t kQueueLength = 0x2E05F;       // bytes of queued entries
constexpr uint32_t kQueueEntries = 0x2E060;      // 8-byte entries
constexpr uint32_t kQueueRoom = 0x80;            // 16 entries; 0x2E0E0 on is other state
constexpr uint32_t kQueuePointer = 0x2E0E0;      // 24-bit console pointer
constexpr uint32_t kQueuePointerValue = 0x02D000;
constexpr uint32_t kLayer1TileColumn = 0x2E0E3;
constexpr uint32_t kLayer2TileColumn = 0x2E0E5;
constexpr uint32_t kLayer1TileRow = 0x2E0E7;
constexpr uint32_t kLayer2TileRow = 0x2E0E9;
constexpr uint32_t kLastMusicArea = 0x2E0EB;
constexpr uint32_t kHeaderPointer = 0x2E0ED;     // u16 offset and bank byte of the WorldHeader
constexpr uint32_t kHeaderBank = 0x2E0EF;
constexpr uint32_t kEntryColumn = 0x2E102;
constexpr uint32_t kEntryRow = 0x2E103;
constexpr uint32_t kEntryFacing = 0x2E104;
constexpr uint32_t kReturnMap = 0x2E105;
constexpr uint32_t kReturnColumn = 0x2E107;
constexpr uint32_t kReturnRow = 0x2E108;
constexpr uint32_t kReturnFacing = 0x2E109;
constexpr uint32_t kEntranceCheck = 0x2E282;
constexpr uint32_t kWorldMusic = 0x2E2AE;
constexpr uint32_t kWorldReturnMap = 0x2E4FC;
constexpr uint32_t kWorldReturnColumn = 0x2E4FE;
constexpr uint32_t kWorldReturnRow = 0x2E4FF;
constexpr uint32_t kPaletteCopy = 0x2E920;
constexpr uint32_t kExtraPaletteRow = 0x2EB00;
constexpr uint32_t kActiveEntrance = 0x2FB32;    // u16 offset of the active entrance, 0xFFFF none
constexpr uint32_t kActiveSpot = 0x2FB34;
constexpr uint32_t kActiveHalt = 0x2FB36;
constexpr uint32_t kSectionCounts = 0x2FB38;     // 3 bytes: record counts of sections 1..3
constexpr uint32_t kEventControlWords = 0x2FB3B; // three words cleared when an event starts
constexpr uint32_t kEventFlagByte = 0x2FB43;
constexpr uint32_t kLastEventScript = 0x2FB45;
constexpr uint32_t kEntranceParameter = 0x2FB58;
constexpr uint32_t kAreaMusicTable = 0x2FB9B;    // 16 bytes: music per area
constexpr uint32_t kStoryProgressCopy = 0x2FBA6;
constexpr uint32_t kWorldFlagCopies = 0x2FBA7;   // 15 bytes: play variables 496..510
constexpr uint32_t kPendingSound = 0x2FBE8;      // 4 bytes: the pending sound-port command
constexpr uint32_t kPendingState = 0x2FBEC;      // 0 send, bit 7 held, else wait for the counter
constexpr uint32_t kPendingThreshold = 0x2FBED;
constexpr uint32_t kPendingCounter = 0x2FBEE;
constexpr uint32_t kFadeFlags = 0x2FBF6;
constexpr uint32_t kSoundPort = 0x2FE00;
// Outside the work area.
constexpr uint32_t kStoryBytes = 0x10000;        // 512 story variables, one byte each
constexpr uint32_t kEventScript = 0x10400;       // the world event script (and the raw EventTable)
constexpr uint32_t kEventScriptRoom = 0x2400;    // up to 0x127FF: the saved work areas follow
constexpr uint32_t kIdTable = 0x25000;
constexpr uint32_t kIdTableRoom = 0x200;
constexpr uint32_t kSeIdTable = 0x25200;
constexpr uint32_t kSeIdTableRoom = 0xC00;
constexpr uint32_t kEntranceRecords = 0x25E00;   // section 1, 8 bytes each
constexpr uint32_t kSection3Records = 0x26180;   // 3 bytes each
constexpr uint32_t kSection2Records = 0x26300;
constexpr uint32_t kEventOffsets = 0x26480;      // section 4, one word each
constexpr uint32_t kPartyEra = 0x209AE;          // the party's fixed music
constexpr uint32_t kFacingTable = 0x32509;       // four return facing codes (bank image 0x30000)
constexpr uint32_t kHeaderTable = 0x4FD00;       // words: WorldHeader offsets by map id - 496
// Display and system registers (register - 0x2000).
constexpr uint32_t kRegInterruptEnable = 0x2200;
constexpr uint32_t kRegTransferEnable = 0x220B;
constexpr uint32_t kRegMemorySpeed = 0x220D;
constexpr uint32_t kRegMultiplicand = 0x2202;
constexpr uint32_t kRegMultiplier = 0x2203;
constexpr uint32_t kRegProduct = 0x2216;
}  // namespace worldstart
