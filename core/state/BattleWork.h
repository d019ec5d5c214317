#pragma once

#include <cstdint>
#include <vector>

// The battle work area's plain part: the eleven 128-byte unit records first
// (units 0-2 the party slots, 3-10 the monster slots), reached by byte
// offset through checked helpers, then the named fields. No pointers and no
// library types, so the per-battle reset is one assignment of a fresh record.
struct BattleWorkRecord {
    static constexpr int kUnits = 11;
    static constexpr int kUnitBytes = 128;
    static constexpr int kMembers = 3;
    static constexpr int kTechListEntries = 20;

    uint8_t units[kUnits * kUnitBytes] = {};

    // Byte and little-endian 16-bit word at offset of unit u's record; 0
    // outside the records, where writes are dropped.
    uint8_t unitByte(int unit, int offset) const {
        return isUnitByte(unit, offset) ? units[unit * kUnitBytes + offset] : 0;
    }
    void setUnitByte(int unit, int offset, uint8_t value) {
        if (isUnitByte(unit, offset)) units[unit * kUnitBytes + offset] = value;
    }
    uint16_t unitWord(int unit, int offset) const {
        return static_cast<uint16_t>(unitByte(unit, offset) | unitByte(unit, offset + 1) << 8);
    }
    void setUnitWord(int unit, int offset, uint16_t value) {
        if (!isUnitByte(unit, offset) || !isUnitByte(unit, offset + 1)) return;
        setUnitByte(unit, offset, static_cast<uint8_t>(value));
        setUnitByte(unit, offset + 1, static_cast<uint8_t>(value >> 8));
    }

    // The words the game-work construction sets.
    int32_t pairs[60][2] = {};      // the members' command entries, 3 x 20 pairs
    int32_t participants[8] = {};  // 255 after construction; 0-3 the party's and the one after
    int32_t words[2] = {};

    // Units on the battle field.
    int32_t unitNumber = 0;
    int32_t baseGrid = 0;
    int32_t unitPresent[kUnits] = {};
    int32_t unitState[kUnits] = {};
    int32_t unitHidden[kUnits] = {};
    int32_t unitTargetOffsetX[kUnits] = {};
    int32_t unitTargetOffsetY[kUnits] = {};
    int32_t unitTargetOffsetsOn[kUnits] = {};  // non-zero: the results popup adds the unit's target offsets
    int32_t unitFacingStride = 0;
    int32_t techLocks[kUnits] = {};  // non-zero: the unit cannot take part in a tech now

    // Command input and the ready queue.
    int32_t actingMember = 0;       // low byte the party position; 255 none
    int32_t commandWindowMode = 0;  // 0 command, 1 tech, 2 item
    int32_t targetSelecting = 0;    // non-zero while a target is being chosen
    int32_t targetCursor = 0;       // index into targetCandidates
    int32_t targetCandidates[12] = {};  // bit 0x80: not selectable; also the area result list
    int32_t memberCommands[kUnits][7] = {};  // flags, command bits, entry, target, spare, partners, id
    int32_t commandOrder[kMembers] = {};
    int32_t commandOrderCount = 0;
    int32_t commandCursor[kMembers] = {};
    int32_t savedCommandCursor[kMembers] = {};
    int32_t techCursor[kMembers] = {};
    int32_t techTopRow[kMembers] = {};
    int32_t itemCursor = 0;
    int32_t itemTopRow = 0;
    int32_t readySlots[kMembers] = {};  // low byte the position while ready; bit 0x80 not
    int32_t selectedReadySlot = 0;      // bit 0x80: none
    int32_t ableCount = 0;              // members able to act
    int32_t readyLock = 0;              // non-zero: no command input shown
    int32_t shownReadyPosition = 0;
    int32_t waitingMembers[kMembers] = {};
    int32_t waitingCount = 0;
    int32_t inputTickPending = 0;
    int32_t escapeCounter = 0;  // +1 a frame from 120 on in escapable fights
    int32_t keepObjects = 0;    // non-zero: the object list is kept between frames
    int32_t sequenceRunning = 0;  // low byte non-zero while an action sequence plays
    int32_t animationHold = 0;    // 2, 1, 0 after an action sequence
    // An item a member's pending command took out of the battle item list.
    int32_t itemReserved[kMembers] = {};
    int32_t reservedItem[kMembers][5] = {};  // the list entry's five words
    int32_t itemListSerial = 0;              // counted up when the open item window must refresh
    // The command input, the target cursor and the tech and item lists: the
    // ready queue is readySlots (a member's own number while it is ready for
    // input, bit 0x80 not), its count ableCount and the slot shown in the
    // command window selectedReadySlot (bit 0x80 none); a member's tech list
    // is its 20 pairs (status, record entry) with commandTotal entries and
    // commandSections as its three pages; the records are BattleData::rows.
    int32_t otherReadyCount = 0;          // ready members besides the acting one
    int32_t commandWindowSerial = 0;      // counted up at every change of the main window
    int32_t commandWindowRebuilt = 0;     // 1 when the acting member was taken again
    int32_t itemWindowSerial = 0;         // counted up when the lists must be redrawn
    int32_t highlightedTech[8] = {};      // the tech record under the tech cursor; 255s none
    int32_t techUsabilityReady = 0;       // the visible techs' usability is known
    int32_t techRefreshPending = 0;       // the tech list just opened
    int32_t helpLineOff = 0;              // bit 7: no tech or item help text
    int32_t chosenCommand = 0;            // 0 attack, 1 tech, 2 item
    int32_t techCursorMemory[kMembers] = {};
    int32_t techTopRowMemory[kMembers] = {};
    int32_t shownItemCursor = 0;          // 255 forces a change
    int32_t shownItemTopRow = 0;
    int32_t chosenItem = 0;
    int32_t chosenItemSlot = 0;           // the item list entry x 5
    int32_t targetKind = 0;
    int32_t targetUser = 0;
    int32_t noTarget = 0;                 // bit 7: nothing to choose
    int32_t targetsFixed = 0;             // bit 7: every candidate is hit, the cursor stays
    int32_t cursorTargetKind = 0;         // 1: the cursor chooses one target
    int32_t wholeGroupTargeted = 0;
    int32_t selectedTargets[12] = {};     // the units the action hits, 255 ends
    int32_t menuTargetList[12] = {};      // the units the menu lets the player touch
    int32_t targetRoundRobin = 0;         // 0 or 3: first target on the extra markers
    int32_t targetCursorSerial = 0;
    int32_t unitUntargetable[kUnits] = {};
    int32_t unitSlot[kUnits] = {};        // display slot of each unit
    int32_t slotPairs[6][2] = {};         // the two units of each display slot
    int32_t hpShowActive = 0;             // the monsters' hit points may be shown
    int32_t monsterHpShown[kUnits] = {};

    // Gauges.
    int32_t lowHpBlink = 0;  // 0 or 1, flipped every 12 logic frames
    int32_t gaugeHidden[2][kMembers] = {};
    int32_t gaugeEighths[kMembers] = {};  // time gauge: full blocks of eight steps (0-4)
    int32_t gaugeRemainder[kMembers] = {};
    int32_t gaugeCounter[kMembers] = {};
    int32_t gaugeMax[kMembers] = {};
    int32_t itemMarks[kMembers] = {};

    // Techniques.
    int32_t weaponCheckPosition = 0;  // 0xFFFF none
    int32_t battleItemCount = 0;
    int32_t comboSwitch = 0;
    int32_t doubleTechCount[kMembers] = {};
    int32_t tripleTechCount[kMembers] = {};
    int32_t comboHold = 0;
    int32_t comboHoldMember = 0;

    // Range and area routines (battle routines 5 and 7).
    int32_t rangeFlag = 0;
    int32_t rangeMode = 0;
    int32_t rangeUnit = 0;
    int32_t rangeTarget = 0;
    int32_t rangeParam = 0;
    int32_t rangeResult = 0;
    int32_t areaKind = 0;
    int32_t areaSide = 0;
    int32_t areaOrigin = 0;
    int32_t areaTarget = 0;
    int32_t areaSize = 0;
    int32_t areaToTarget = 0;

    // Battle start.
    int32_t excludedMembers[kMembers] = {};  // non-zero: the party slot sits out this fight
    int32_t commandLocks = 0;                // the start's command-lock bits
    int32_t reservedMonsterSlots[8] = {};    // 1: the slot's field record held the reserved id
    int32_t partyGauges[kMembers] = {};      // the members' first turn counters
    int32_t partyGaugeCopies[kMembers] = {};
    int32_t unitBaseX[kUnits] = {};          // screen base of each unit, console pixels
    int32_t unitBaseY[kUnits] = {};
    int32_t sequenceSetupWord = 0;           // -1 after the reset: no sequence prepared
    int32_t poseUnit = 0;                    // argument of the pose routine
    int32_t poseValue = 0;

    // The battle main routine, the battle routines and their set-up.
    int32_t escapeRunning = 0;        // 1 while the party runs off after a successful escape
    int32_t resultMarker = 0;         // 0xFF after a victory
    int32_t escapeRefusedShown = 0;   // the "no escape" text was shown once this battle
    int32_t sequenceCounter = 0;      // counted by the action sequence player, cleared every step
    int32_t inputListState = 0;       // 0xFE after a member left the command input
    int32_t pendingListValue = 0;     // an open list's pending choice
    int32_t pendingListExtra = 0;
    int32_t commandWindowWords[3] = {};
    int32_t commandWindowExtra = 0;
    int32_t inputOptionFlag = 0;      // 0xFF: the input option of the settings is on
    int32_t gaugeOptionFlag = 0;      // 0x80: the gauge option of the settings is on
    int32_t setupWordList[3] = {};    // 0xFFFF after the set-up
    int32_t setupWordListFlag = 0;
    int32_t commandSections[kMembers][3] = {};  // singles, doubles, triple in each command list
    int32_t commandTotal[kMembers] = {};
    int32_t rememberedListEntry[kMembers] = {};  // id of the tech the list cursor was on
    int32_t rememberedExtra[2] = {};
    int32_t doubleTechFlag[kMembers] = {};
    int32_t tripleTechFlag[kMembers] = {};
    int32_t characterSlot4 = 0;      // party slot of character 4, 0xFFFF none
    int32_t characterSlot6 = 0;      // party slot of character 6, 0xFFFF none
    int32_t character6Present = 0;
    int32_t accessoryMarker = 0;     // counted once for a member wearing a marker accessory
    int32_t collisionOff[kUnits] = {};   // bit 7: other units pass through this one
    int32_t unitMonsterIds[kUnits] = {};
    int32_t framesPerFacing[kUnits] = {};
    int32_t facingWords[2][kUnits] = {};
    int32_t unitSpareWord[kUnits] = {};  // cleared at placement and when a monster leaves
    int32_t slotCounters[8] = {};       // per monster slot: flag 0x20 of its sprite set counts here
    int32_t departedMarks[kUnits] = {};
    int32_t monsterKinds[3] = {};       // 0xFFFF empty
    int32_t monsterKindCounts[3] = {};
    int32_t monsterNumbers[kUnits] = {};  // 0-2 the members, monsters numbered from 0; 255 none
    int32_t numberedMonsters = 0;
    int32_t numberedUnits[6][2] = {};     // monster units carrying each number, 255 none
    int32_t battlefieldGrid[256] = {};    // 16 x 16 cells: bit 7 ignorable, bit 6 wall
    int32_t spriteEntriesA[128][2] = {};
    int32_t spriteEntriesB[160][2] = {};
    int32_t monsterAiLoaded = 0;          // the monster AI data of the fight is held

    // Action sequences: the engine's state, the slot-unit list, the late
    // objects, palette cycles and the fields the sequence ops share.
    static constexpr int kPerformers = 3;
    static constexpr int kOtherTargets = 12;  // eleven units and the end mark
    static constexpr int kSlotUnits = kPerformers + 1 + kOtherTargets;
    static constexpr int kLateSlots = 8;
    static constexpr int kPaletteCycleChannels = 4;
    static constexpr int kTrackedPoints = 8;
    static constexpr int32_t kNoUnit = 255;
    int32_t sequenceFinished = 0;
    int32_t sequenceStartCount = 0;
    int32_t sequenceContinue = 0;
    int32_t currentSlot = 0;
    int32_t currentSlotRecord = 0;
    int32_t currentOp = 0;
    int32_t currentLateSlot = 0;
    int32_t useSecondSlotSet = 0;
    // The units the early slots act for, one list: performers (actor and two
    // partners), the first target, the other targets ended by kNoUnit.
    int32_t slotUnits[kSlotUnits] = {};
    int32_t targetListCopy[1 + kOtherTargets] = {};  // first target, other targets
    int32_t performerStartX[kPerformers] = {};
    int32_t performerStartY[kPerformers] = {};
    int32_t sequenceOffset = 0;
    int32_t colourOffset = 0;
    int32_t animOffset = 0;
    int32_t actionTechNumber = 0;
    int32_t actionFlag = 0;
    int32_t weaponId = 0;
    int32_t actorNear = 0;
    int32_t statusVisualSeen[kUnits] = {};
    int32_t unitFacing[kUnits] = {};
    int32_t unitAnimMode[kUnits] = {};
    int32_t unitAnimDelay[kUnits] = {};
    int32_t unitAnimFrame[kUnits] = {};
    int32_t unitAnimCursor = 0;
    int32_t objAnimMode[kLateSlots] = {};
    int32_t objAnimDelay[kLateSlots] = {};
    int32_t objAnimFrame[kLateSlots] = {};
    int32_t objAnimStill[kLateSlots] = {};
    int32_t lateSlotCounters[kLateSlots] = {};
    int32_t lateObjectX[kLateSlots] = {};
    int32_t lateObjectY[kLateSlots] = {};
    int32_t objOffsetX[kLateSlots] = {};
    int32_t objOffsetY[kLateSlots] = {};
    int32_t trackedPointKinds[kTrackedPoints] = {};  // target kind + 1; 0 none
    int32_t sequenceGates[kPaletteCycleChannels] = {};
    int32_t paletteCycleStep[kPaletteCycleChannels] = {};
    int32_t paletteCycleTimer[kPaletteCycleChannels] = {};
    int32_t paletteCyclePeriod[kPaletteCycleChannels] = {};
    int32_t paletteCycleFirst[kPaletteCycleChannels] = {};
    int32_t paletteCycleLast[kPaletteCycleChannels] = {};
    int32_t resultsShowing = 0;
    int32_t resultsRow = 0;
    int32_t resultsStep = 0;
    int32_t popupActive = 0;
    int32_t unitPopupShown[kUnits] = {};
    int32_t unitPopupFlag[kUnits] = {};
    // The results display's two byte sets it puts into the image, and the
    // units' status icons (kind, frames left, frames per icon frame).
    static constexpr int kResultsImageBytes = 8;
    int32_t resultsImageBytesA[kResultsImageBytes] = {};
    int32_t resultsImageBytesB[kResultsImageBytes] = {};
    int32_t statusIconKind[kUnits] = {};
    int32_t statusIconTimer[kUnits] = {};
    int32_t statusIconPeriod[kUnits] = {};

    // The per-frame object update: blink, walking, afterimages, the
    // monsters' slide-in, the draw list and the late objects' unit links.
    static constexpr int kLateLinks = kUnits * kLateSlots;  // unit + 11 x late slot
    int32_t blinkPhase = 0;        // flips every 12 frames
    int32_t escapeTextShown = 0;   // the cannot-escape text was shown in this hold
    int32_t walking[kUnits] = {};
    int32_t walkStepTimer[kUnits] = {};   // 7 down to 0, then 255: the step is over
    int32_t walkStepCode[kUnits] = {};    // 8 x direction + variant
    int32_t afterimageMode[kUnits] = {};
    int32_t monsterSlideActive[kLateSlots] = {};  // per monster slot
    int32_t unitSequenceFlag[kUnits] = {};        // the unit is drawn at the head of the list
    int32_t unitMarkOn[kUnits] = {};
    int32_t objCel[kLateSlots] = {};  // late object's cel in the low 6 bits
    // Object animations: the running animation of each late object and the
    // sequence's animation index (16 entries).
    static constexpr int kAnimEntries = 16;
    int32_t objAnimOffset[kLateSlots] = {};    // first frame record: image 0x40000 + offset
    int32_t objAnimLength[kLateSlots] = {};    // frames per facing
    int32_t lateObjectFacing[kLateSlots] = {};
    int32_t objAnimFacing[kLateSlots] = {};
    int32_t animEntryOffset[kAnimEntries] = {};
    int32_t animEntryLength[kAnimEntries] = {};
    int32_t lateUnitLinks[kLateLinks] = {};  // late slot in bits 0-5; bit 7 in front, bit 6 behind

    // Sequence unit animations and grid walks: where each unit's running
    // animation reads its pose and duration lists (offsets into the
    // common pose and interval tables), its still-frame gate and the facing
    // last applied; the battle grid of one path search, the marked grid each
    // walking unit keeps and the copy the walk step reads; the walk's cell,
    // the direction it must not take next, its start and the steps taken,
    // and per slot the op length to apply when the walk ends.
    static constexpr int kGridCells = 256;  // 16 x 16 cells of 16 pixels
    static constexpr int kSequenceSlots = 16;
    int32_t unitAnimPoses[kUnits] = {};
    int32_t unitAnimDurations[kUnits] = {};
    int32_t unitAnimStill[kUnits] = {};   // n: show frame n - 1 once and stop
    int32_t unitAnimFacing[kUnits] = {};  // 255 forces the next step to apply the facing
    int32_t workGrid[kGridCells] = {};
    int32_t unitGrid[kUnits][kGridCells] = {};
    int32_t walkGrid[kGridCells] = {};
    int32_t pathStartCell = 0;
    int32_t walkCell[kUnits] = {};
    int32_t walkExcluded[kUnits] = {};    // 0 up, 1 down, 2 left, 3 right; 255 none
    int32_t walkStepPhase[kUnits] = {};
    int32_t walkOriginX[kUnits] = {};
    int32_t walkOriginY[kUnits] = {};
    int32_t walkStepsTaken[kUnits] = {};
    int32_t walkLength[kSequenceSlots] = {};
    // Non-zero while slot 4's circling move waits for the targets it set off.
    int32_t targetsCircling = 0;

    // A monster that transforms: the waiting unit that takes its place and
    // the unit it replaces.
    int32_t replacingUnit = 0;
    int32_t replacedUnit = 0;

    // The end of a battle: the step counter the frame logic reads and the
    // monsters' moving flags the victory clears.
    int32_t endStepCounter = 0;
    int32_t monsterMoving[8] = {};
    // Per monster slot: the facing its current animation was built for.
    int32_t monsterAnimFacing[8] = {};
    // Non-zero while a battle event the outro waits for is still busy; the
    // outro's event wait goes on until it is 0.
    int32_t eventBusy = 0;

    int32_t* performers() { return slotUnits; }
    int32_t& firstTarget() { return slotUnits[kPerformers]; }
    int32_t* otherTargets() { return slotUnits + kPerformers + 1; }
    // Entry n of the slot-unit list; kNoUnit outside it.
    int32_t slotUnit(int n) const { return n >= 0 && n < kSlotUnits ? slotUnits[n] : kNoUnit; }

protected:
    static bool isUnitByte(int unit, int offset) { return unit >= 0 && unit < kUnits && offset >= 0 && offset < kUnitBytes; }
};

// The battle work area: the plain record and, outside its byte-addressed
// block, the monster sequence data and the AI scripts. Never copied: the
// battle and its menu reach it through a pointer.
struct BattleWork : BattleWorkRecord {
    std::vector<uint8_t> monSeqData;      // "MonSeqDat.bin", filled by the battle
    std::vector<uint8_t> aiScriptBuffer;  // the monster AI scripts of the fight
    // Where each script of the buffer starts: slot 0 the default script,
    // 1-7 the monster kinds in aiScriptIds (0xFFFF none; entry 0 keeps
    // 0xFFFF), 8 the berserk and 9 the confusion script.
    static constexpr int kAiScriptKinds = 8;
    static constexpr int kAiScriptSlots = 10;
    int32_t aiScriptIds[kAiScriptKinds] = {};
    int32_t aiScriptOffsets[kAiScriptSlots] = {};

    BattleWork() {
        reset();
        for (int32_t& p : participants) p = 255;
    }
    BattleWork(const BattleWork&) = delete;
    BattleWork& operator=(const BattleWork&) = delete;

    // Every unit record, table, queue, list, flag and counter back to 0,
    // except the members' command entries (255, empty) and the sequence
    // set-up word (-1). The two vectors are kept.
    void reset() {
        static_cast<BattleWorkRecord&>(*this) = BattleWorkRecord();
        for (auto& pair : pairs) pair[0] = pair[1] = kEmptyEntry;
        sequenceSetupWord = -1;
    }

    static constexpr int32_t kEmptyEntry = 255;
};
