#pragma once

#include <cstdint>

// The battle flow record: one int per console word, reached by word number
// through the named positions below (no pointers, no library types). The
// battle start's fields come first, then those the AI, the frame logic and
// the action resolution name; the rest is reserve for fields the battle code
// names later (a new name takes its words from the front of the reserve).
struct BattleState {
    static constexpr int kUnits = 11;         // 0-2 party, 3-10 monster slots 0-7
    static constexpr int kMonsterSlots = 8;
    static constexpr int kTimerKinds = 13;
    static constexpr int kTimerSlots = kTimerKinds * kUnits;  // kind k of unit u at 11 k + u

    // The battle start's table.
    static constexpr int kTargetCount = 0;
    static constexpr int kTargetList = 1;        // 12: unit indices, 0xFF after the last
    static constexpr int kResultSelector = 15;   // 15-191: cleared by the target-list clear
    static constexpr int kResultRecords = 16;    // 176: 4 entries x 11 units x 4 ints
    static constexpr int kHitRecords = 192;      // 132: 3 lines x 11 units x 4 ints
    static constexpr int kPartyCount = 324;
    static constexpr int kMonsterSlotCount = 325;
    static constexpr int kUnitCount = 326;
    static constexpr int kUnitIds = 327;         // 11: character or monster id, 0xFFFF none
    static constexpr int kUnitBaseIds = 338;     // 11: the ids at the start of the fight
    static constexpr int kMonsterBaseIds = kUnitBaseIds + 3;
    static constexpr int kMonsterAiFlags = 349;  // 8: 0x80 held back, 0x40 set by the AI
    static constexpr int kMonsterRewardFlags = 357;  // 8
    static constexpr int kUnitTimerCount = 365;      // kTimerSlots each
    static constexpr int kUnitTimerFlags = 508;      // bit 7: expired
    static constexpr int kUnitTimerRepeats = 651;    // the step table, 10 at the start
    static constexpr int kUnitTimerBase = 794;
    static constexpr int kRandomUnitOrder = 937;     // 11, 0xFF ends it
    static constexpr int kRandomWorkList = 948;      // 11
    static constexpr int kUnitTimerCursor = 959;     // 13: per-kind position in the random order
    static constexpr int kPendingTimerKinds = 972;   // bit 0x1000 >> k per kind
    static constexpr int kCurrentKindBit = 973;
    static constexpr int kMemberSlotOfChar = 974;    // 7: party slot of each character, 255 none
    static constexpr int kRandomMonsterOrder = 981;  // 8 slots and the 0xFF end mark
    static constexpr int kGoldWon = 990;
    static constexpr int kBonusGold = 991;
    static constexpr int kWonItems = 992;            // 6
    static constexpr int kResultFlags = 998;         // 0x40 gold given, 0x20 items given
    static constexpr int kMemberAccessory = 999;     // 3: accessory id per party slot
    static constexpr int kAccessoryWearCount = 1002;
    static constexpr int kSubstituteUnits = 1003;    // 11

    // Named by the AI, the frame logic and the action resolution.
    static constexpr int kAiMatchedOp = 1014;        // 8
    static constexpr int kAiMonsterSlot = 1022;
    static constexpr int kAiPos = 1023;              // read position in the monster AI data
    static constexpr int kDefeatMarks = 1024;        // 16: the summary, then unit u's mark at + 5 + u
    static constexpr int kAnyMonsterHit = kDefeatMarks;
    static constexpr int kMonsterWasHit = kDefeatMarks + 8;  // 8: units 3-10
    static constexpr int kRandomIndexB = 1040;
    static constexpr int kRandomRange = 1041;    // the range of the running random call
    static constexpr int kSavedSpecialFight = 1042;
    static constexpr int kActingUnit = 1043;
    static constexpr int kLastActor = 1044;
    static constexpr int kParticipantFlags = 1045;   // 3
    static constexpr int kParticipantCannotAct = 1048;
    static constexpr int kCommandWordCopy = 1049;
    static constexpr int kActionId = 1050;
    static constexpr int kPreferredTarget = 1051;
    static constexpr int kTargetListCopy = 1052;     // 12
    static constexpr int kTargetCopyCount = 1064;
    static constexpr int kComboSlots = 1065;         // 3 character numbers, 0xFF empty
    static constexpr int kUnitAccessory = 1068;      // 11
    static constexpr int kNoTargetFlag = 1079;
    static constexpr int kRefusalFlag = 1080;
    static constexpr int kItemResult = 1081;
    static constexpr int kSequenceRequest = 1083;    // 12 words the sequence player reads
    static constexpr int kMemberReadyMarks = 1095;   // 3
    static constexpr int kTargetsParty = 1098;       // the reaction request
    static constexpr int kTokenTargetCount = 1103;
    static constexpr int kReactionPhase = 1104;
    static constexpr int kReactionPosition = 1105;
    // A party command that struck a monster first raises the reaction
    // phase, the same word the monster actions raise.
    static constexpr int kMonsterTargeted = kReactionPhase;
    static constexpr int kReactionIndex = kReactionPosition;  // the reacting unit's place in the list
    static constexpr int kExtraTurnWord = 1106;
    static constexpr int kAiRemoval = 1107;          // 11
    static constexpr int kTurnOutcomeFlag = 1118;
    static constexpr int kActionWordsFirst = 1119;   // the set-up clears from here to the reserve
    static constexpr int kActionTechNumber = 1122;
    static constexpr int kActionTargets = 1124;      // 12
    static constexpr int kActionTargetCount = 1136;
    static constexpr int kMonsterActionRecord = 1137;
    static constexpr int kActionEffectKind = 1138;
    static constexpr int kTechFlags = 1139;
    static constexpr int kCurrentEffect = 1140;      // 12: the effect record, one byte a word
    // The action effects: what the effect handlers keep while an action's
    // lines run against its targets (words 1320-1399).
    static constexpr int kEffectWords = 1320;
    static constexpr int kHitValue = kEffectWords;           // signed value of the current hit
    static constexpr int kActorOffset = kEffectWords + 1;    // acting unit x 128
    static constexpr int kTargetOffset = kEffectWords + 2;   // current target x 128
    static constexpr int kTargetIndex = kEffectWords + 3;    // unit index of the current target
    static constexpr int kLineFlags = kEffectWords + 4;      // effect byte 7 | technique flags
    static constexpr int kLineModifiers = kEffectWords + 5;  // effect byte 8
    static constexpr int kLineIndex = kEffectWords + 6;      // 0-2: the hit-record line written
    static constexpr int kLinesRun = kEffectWords + 7;
    static constexpr int kLineRecordIndex = kEffectWords + 8;
    static constexpr int kLineActor = kEffectWords + 9;      // the member performing the line
    static constexpr int kLineExtraEffect = kEffectWords + 10;
    static constexpr int kLineBase = kEffectWords + 11;      // action id x 11
    static constexpr int kSavedTargetCount = kEffectWords + 12;
    static constexpr int kMissMarker = kEffectWords + 13;    // 0x80: the last target missed
    static constexpr int kHitKind = kEffectWords + 14;
    static constexpr int kHitKindCopy = kEffectWords + 15;
    static constexpr int kDamageTotal = kEffectWords + 16;   // 16-bit sum of this action's damage
    static constexpr int kIgnoreRefusal = kEffectWords + 17; // bit 7: a refused tech goes ahead
    static constexpr int kEffectScratch = kEffectWords + 18;
    static constexpr int kRandomBonus = kEffectWords + 19;   // drawn by the attack power
    static constexpr int kCriticalFlag = kEffectWords + 20;  // bit 7: a critical hit
    static constexpr int kElement = kEffectWords + 21;
    static constexpr int kElementRate = kEffectWords + 22;
    static constexpr int kElementScale = kEffectWords + 23;
    static constexpr int kEmptyPartySlots = kEffectWords + 24;
    static constexpr int kMonsterTechByte = kEffectWords + 25;  // the running monster tech's display byte
    static constexpr int kAddedStatus = kEffectWords + 26;   // 11: per target, the actor's weapon mark
    static constexpr int kEffectWordsEnd = kEffectWords + 37;
    // The rewards and results of a victory: experience, tech points, the
    // levels and techs gained, read back by the results display (words
    // 1357-1394, after the action effects' words).
    static constexpr int kResultWords = 1357;
    static constexpr int kExperienceTotal = kResultWords;        // summed from the defeated monsters
    static constexpr int kBattleTechPoints = kResultWords + 1;   // low 16 bits: each member's pool
    static constexpr int kLevelsGained = kResultWords + 2;       // 3: per party slot
    static constexpr int kLevelFlags = kResultWords + 5;         // 3: bit 7 a level was gained
    static constexpr int kTechLearnFlags = kResultWords + 8;     // 3: 8 single, 4 pair, 2 trio learned
    static constexpr int kLearnedList = kResultWords + 11;       // 24: 8 per slot, 0xFF empty
    static constexpr int kLearnedWritePos = kResultWords + 35;
    static constexpr int kPairCount = kResultWords + 36;         // pair-list entries; the display's read position
    static constexpr int kTrioTech = kResultWords + 37;          // 0xFF none
    static constexpr int kResultWordsEnd = kResultWords + 38;
    // Named by the battle main routine, the battle routines and the party
    // commands (words from 1400 on, clear of the front of the reserve).
    static constexpr int kBattleRunning = 1400;      // 4: 1 while the battle runs
    static constexpr int kMonsterSlotDefeated = 1404;  // 8: non-zero once slot k was defeated
    static constexpr int kPassActionWord = 1412;     // cleared at the start of every pass
    static constexpr int kOrderListAfter = 1413;     // 8: the list after the monster order, 0xFF
    static constexpr int kOrderListCount = 1421;
    static constexpr int kTargetLoopBits = 1422;     // bit 1: a member's weapon attack is resolving
    static constexpr int kMainWords = 1423;          // the first word after this block
    // The tech learning's lists and work words (words 1423-1439).
    static constexpr int kLearnWords = kMainWords;
    static constexpr int kPairList = kLearnWords;                // 10: pair techs learned, 0xFF empty
    static constexpr int kPairListSize = 10;
    static constexpr int kGroupMasks = kLearnWords + 10;         // 4: character bits of the pairs and trio
    static constexpr int kLearnSlot = kLearnWords + 14;          // the party slot being handled
    static constexpr int kLearnCharacter = kLearnWords + 15;     // its character number
    static constexpr int kLearnableMarker = kLearnWords + 16;    // 0: the next single tech is paid for
    static constexpr int kLearnWordsEnd = kLearnWords + 17;
    // The sequence request word by word: what the battle flow fills before
    // it asks for an action sequence.
    static constexpr int kRequestActor = kSequenceRequest + 1;      // acting unit
    static constexpr int kRequestKind = kSequenceRequest + 2;       // 1 attack, 2 tech, 3 item
    static constexpr int kRequestNumber = kSequenceRequest + 3;     // tech, item or attack variant number
    static constexpr int kRequestFlags = kSequenceRequest + 4;      // 0x80: the third attack variant
    static constexpr int kRequestTargetMask = kSequenceRequest + 5;  // 0x8000 >> unit: the first target
    static constexpr int kRequestOptions = kSequenceRequest + 6;    // 0x40: the header's second slot set
    static constexpr int kRequestPartner1 = kSequenceRequest + 7;   // 0xFF none
    static constexpr int kRequestPartner2 = kSequenceRequest + 8;
    static constexpr int kRequestOtherTargets = kSequenceRequest + 9;  // 0x8000 >> unit for each further target
    // The current action as the sequence set-up and the action resolution
    // read it: the request words under the names the monster actions use.
    static constexpr int kActionFlags = kSequenceRequest;
    static constexpr int kActionUser = kRequestActor;
    static constexpr int kActionKind = kRequestKind;
    static constexpr int kActionNumber = kRequestNumber;
    static constexpr int kAttackVariantFlags = kRequestFlags;
    static constexpr int kActionOptions = kRequestOptions;
    static constexpr int kPartnerUnit1 = kRequestPartner1;
    static constexpr int kPartnerUnit2 = kRequestPartner2;
    static constexpr int kActionAux1 = kSequenceRequest + 10;
    static constexpr int kActionAux2 = kSequenceRequest + 11;
    // The three participant character ids of a tech (0xFF none); for a
    // monster tech the partners' unit ids.
    static constexpr int kTechFirstId = kComboSlots;
    static constexpr int kPartnerId1 = kComboSlots + 1;
    static constexpr int kPartnerId2 = kComboSlots + 2;
    static constexpr int kReserve = 1152;

    // The monster turn, the action ops, the unit timer events, the unit
    // presence and the end-of-battle bookkeeping (words 1240-1319).
    static constexpr int kMemberCommandState = 1240;   // 3: command flags last seen with bit 7
    static constexpr int kSavedActingUnit = 1243;
    static constexpr int kActingMonsterSlot = 1244;    // the slot whose action is executed
    static constexpr int kStatusTurnUnit = 1245;
    static constexpr int kMemberRotation = 1246;       // counted 2, 1, 0 while nobody acts
    static constexpr int kReactionUnits = 1247;        // 11: the last action's affected units
    static constexpr int kMonsterTarget = 1258;        // 8: the unit a slot's tech is aimed at
    static constexpr int kReactionSavedTarget = 1266;
    static constexpr int kReactionSavedMode = 1267;
    static constexpr int kReactionSavedCursor = 1268;
    static constexpr int kMonsterHitLatch = 1269;      // 8: the slot's defeat was handled
    static constexpr int kComboCancel = 1277;          // 3: the member's combination is cancelled
    static constexpr int kUnitDisabled = 1280;         // the last can-act test failed
    static constexpr int kConfusionSeen = 1281;        // 8: 4 while a slot's confusion was seen
    static constexpr int kAiActionFollowUp = 1289;     // 0 checks and sequence, 1 sequence, 2 none
    static constexpr int kAiActionParam = 1290;
    static constexpr int kAiActionKindBits = 1291;
    static constexpr int kAiMessageId = 1292;
    static constexpr int kUnitLink = 1293;             // 11: the unit a monster stands in for
    static constexpr int kMonsterActionFlags = 1304;   // bit 1: the action is an attack
    static constexpr int kActionTemp1 = 1305;
    static constexpr int kActionTemp2 = 1306;
    static constexpr int kAmount = 1307;               // posted amount (16 bits, negative heals)
    static constexpr int kEffectUnit = 1308;
    static constexpr int kAmountSign = 1309;           // 0x80 restores, 0x40 MP
    static constexpr int kAmountSignCopy = 1310;
    static constexpr int kHitRound = 1311;             // the hit-record line a posting goes to
    static constexpr int kTurnWordsEnd = 1312;

    // The monster AI's rule evaluation, target tokens and condition ops,
    // taken from the back of the reserve. Per-slot tables have eight entries.
    static constexpr int kMonsterIds = kUnitIds + 3;            // 8: current monster id, 0xFFFF none
    static constexpr int kMonsterCount = kMonsterSlotCount;     // monster slots the ops search
    static constexpr int kAiWords = 1440;
    static constexpr int kAiBlockPos = kAiWords;                // block under evaluation
    static constexpr int kAiActionListPos = kAiWords + 1;       // action list of the accepted block
    static constexpr int kAiCondOp = kAiWords + 2;              // condition op byte being run
    static constexpr int kAiCondResult = kAiWords + 3;          // 0 holds, 1 fails, 2 action unusable
    static constexpr int kAiSecondCond = kAiWords + 4;          // 0 one condition, 1 two, 0x80 first met
    static constexpr int kAiFirstCondTarget = kAiWords + 5;
    static constexpr int kAiActionOp = kAiWords + 6;            // the prepared action op
    static constexpr int kAiActionId = kAiWords + 7;            // its attack or tech number
    static constexpr int kAiLastResult = kAiWords + 8;          // 8: 0 means an action waits
    static constexpr int kAiBlockIndex = kAiWords + 16;         // 8
    static constexpr int kAiChosenBlock = kAiWords + 24;        // 8: block whose list was entered, 255 none
    static constexpr int kAiActionCursor = kAiWords + 32;       // 8: the slot's next action
    static constexpr int kAiActionCursorSaved = kAiWords + 40;  // 8
    static constexpr int kAiActionQueued = kAiWords + 48;       // 8: 1 while a prepared action waits
    static constexpr int kMonsterCounter = kAiWords + 56;       // 8: kept by an action op
    static constexpr int kTokenTargets = kAiWords + 64;         // 11: units (0x2F: slots), 0xFF free
    static constexpr int kTokenFirstTarget = kAiWords + 75;
    static constexpr int kTokenCandidate = kAiWords + 76;
    static constexpr int kTokenTestMask = kAiWords + 77;
    static constexpr int kTokenMark40Count = kAiWords + 78;
    static constexpr int kTokenMark80Count = kAiWords + 79;
    // The target masks are the sequence request's (0x8000 >> unit).
    static constexpr int kTargetMask = kRequestTargetMask;      // the first target
    static constexpr int kSecondTargetMask = kRequestOtherTargets;  // the other targets
    static constexpr int kAiWordsEnd = kAiWords + 82;
    // Read by the battle screen: unit u's defeat state at + u (1 while the
    // unit fades out), after the AI's words.
    static constexpr int kUnitDefeatState = kAiWordsEnd;  // 11

    static constexpr int kWords = 1536;

    int32_t words[kWords] = {};

    // Word i; a number outside the record reads as a zero word whose writes
    // are dropped.
    int32_t& at(int i) {
        if (i >= 0 && i < kWords) return words[i];
        sink_ = 0;
        return sink_;
    }
    int32_t at(int i) const { return i >= 0 && i < kWords ? words[i] : 0; }
    // Zeroes the whole record.
    void clear() { *this = BattleState(); }

private:
    int32_t sink_ = 0;
};

static_assert(BattleState::kReserve <= BattleState::kWords, "the named words fit the record");
static_assert(BattleState::kReserve <= BattleState::kAiWords && BattleState::kAiWordsEnd <= BattleState::kWords,
              "the AI's words sit inside the reserve");
static_assert(BattleState::kEffectWords >= 1320 && BattleState::kEffectWordsEnd <= 1400,
              "the action effects' words stay inside their block");
static_assert(BattleState::kUnitDefeatState + BattleState::kUnits <= BattleState::kWords, "the defeat states fit the record");
static_assert(BattleState::kReserve <= BattleState::kMemberCommandState && BattleState::kTurnWordsEnd <= 1320,
              "the monster turn's words sit in their block of the reserve");
static_assert(BattleState::kEffectWordsEnd <= BattleState::kResultWords && BattleState::kResultWordsEnd <= 1400,
              "the results' words sit between the action effects' and the main routine's");
static_assert(BattleState::kLearnWordsEnd <= BattleState::kAiWords, "the tech learning's words end before the AI's");
static_assert(BattleState::kMainWords <= BattleState::kAiWords, "the battle main routine's words end before the AI's");
static_assert(sizeof(BattleState) == 4 * (BattleState::kWords + 1), "BattleState is its words and the sink");
