// The message sound and delay, and the results display after a victory: the
// experience, tech points, gold and items won, then per member the levels,
// single techs, pair techs and trio tech gained, one message at a time.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/flow/BattleFlowAddresses.h"
#include "battle/flow/results/BattleResultsAddresses.h"
#include "battle/flow/results/BattleResultsDisplay.h"
#include "battle/frame/BattleFrameRoutine.h"
#include "battle/menu/BattleMenu.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/GameWork.h"
#include "core/state/ItemSlot.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"

namespace bresults {

constexpr int kTextList = 6;    // the battle text list
constexpr int kTechNames = 7;
constexpr int kItemNames = 9;
constexpr int kItemKindFirstName[6] = {0, 111, 161, 200, 259, 302};  // item kind -> first name line
constexpr int kItemKinds = 6;
constexpr int kNoDelaySound = 8;  // the message sound whose message has no delay
constexpr uint32_t kNoSound = 0xFF;
constexpr int kSoundParameter = 0x80;
constexpr uint32_t kMessageUp = 0x10;
constexpr uint32_t kDecideReleased = 0x80;

// Result flags.
constexpr int32_t kExperienceGiven = 0x80;
constexpr int32_t kGoldGiven = 0x40;
constexpr int32_t kItemsWon = 0x20;
constexpr int32_t kTechPointsGiven = 0x10;
// Tech flags per member.
constexpr int32_t kSingleLearned = 0x08;
constexpr int32_t kPairLearned = 0x04;
constexpr int32_t kTrioLearned = 0x02;
constexpr int32_t kLevelGained = 0x80;
constexpr int32_t kNoId = 0xFFFF;
constexpr int32_t kEmpty = 0xFF;

// Messages and sounds of the display, in order.
constexpr int kMsgExperience = 37;
constexpr int kMsgTechPoints = 38;
constexpr int kMsgGold = 39;
constexpr int kMsgItem = 40;
constexpr int kMsgLevel = 41;
constexpr int kMsgSingle = 42;
constexpr int kMsgPair = 43;
constexpr int kMsgTrio = 44;
constexpr int soundOf(int message) { return message - kMsgExperience; }

// Steps: 0 experience, 2 tech points, 4 gold, 6 items; members from 8, eight
// steps each: levels, single techs, pair techs, trio tech. 32 ends.
constexpr int kStepItems = 6;
constexpr int kFirstMemberStep = 8;
constexpr int kStepsPerMember = 8;
constexpr int kStepEnd = 32;
constexpr int kWonItems = 6;
constexpr int kLearnedPerMember = 8;
constexpr int kPairEntries = 10;
// After its delay a message leaves 16 frames with the message flags clear.
constexpr int kClearFrames = -16;
// For this many wait steps (a little over a tenth of a second) a line just
// shown is new: a decide that goes down then does not page it.
constexpr int kFreshSteps = 8;

int32_t& word(SceneBattle& b, int i) { return b.state->at(i); }

// Decide is down on the pad (outside the attract demo, which plays
// without it).
bool decideDown(const SceneBattle& b) {
    return b.gameWork->commonData.demoActive == 0 && (currentVirtualController().getHeld() & PadButton::kDecide) != 0;
}

void show(SceneBattle& b, int message) {
    if (b.menu != nullptr) b.menu->showMessage(kTextList, message);
    b.turn.resultsFreshSteps = kFreshSteps;
    b.turn.resultsEarlyDecide = decideDown(b);
    bflow::playMappedSoundAndTick(b, soundOf(message));
}

void setName(SceneBattle& b, int kind, int line) {
    if (b.menu != nullptr) b.menu->setMessageName(kind, line);
}

void setNumber(SceneBattle& b, int32_t value) {
    if (b.menu != nullptr) b.menu->messageNumbers[0] = value;
}

void setCharacter(SceneBattle& b, int32_t unitId) {
    if (b.menu != nullptr) b.menu->messageCharacter = unitId;
}

// The count a step starts with when the display moves on to it.
int countFor(int step) {
    if (step == kStepItems) return kWonItems;
    if (step < kFirstMemberStep) return 0;
    switch ((step - kFirstMemberStep) % kStepsPerMember) {
    case 2: return kLearnedPerMember;
    case 4: return kPairEntries;
    default: return 0;
    }
}

// Steps 0, 2 and 4: a total shown as the message's number when its result
// flag is set and it is not zero; true when shown.
bool showTotal(SceneBattle& b, int32_t flag, int totalWord, int message) {
    const int32_t total = word(b, totalWord);
    if ((word(b, BattleState::kResultFlags) & flag) == 0 || total == 0) return false;
    setNumber(b, total);
    show(b, message);
    return true;
}

void stepWonItems(SceneBattle& b) {
    if ((word(b, BattleState::kResultFlags) & kItemsWon) != 0) {
        while (b.turn.resultsCount > 0 && b.turn.resultsCount <= kWonItems) {
            const int32_t item = word(b, BattleState::kWonItems + kWonItems - b.turn.resultsCount);
            if (item == 0) {
                b.turn.resultsCount -= 1;
                continue;
            }
            const int kind = itemKind(item);
            setName(b, kItemNames, itemIndex(item) + (kind >= 0 && kind < kItemKinds ? kItemKindFirstName[kind] : 0));
            show(b, kMsgItem);
            b.turn.resultsCount -= 1;
            b.turn.resultsStep = kStepItems + 1;
            return;
        }
    }
    b.turn.resultsStep = kFirstMemberStep;
    b.turn.resultsCount = 0;
}

// One of the four member steps of member resultsMember.
void stepMember(SceneBattle& b, int part) {
    const int m = b.turn.resultsMember;
    const bool known = m >= 0 && m < SceneBattle::kPartySlots;
    const int32_t unitId = known ? word(b, BattleState::kUnitIds + m) : kNoId;
    const int32_t techFlags = known ? word(b, BattleState::kTechLearnFlags + m) : 0;
    switch (part) {
    case 0:  // levels
        if (unitId == kNoId) {
            b.turn.resultsMember += 1;
            b.turn.resultsStep += kStepsPerMember;
        } else if ((word(b, BattleState::kLevelFlags + m) & kLevelGained) != 0) {
            setCharacter(b, unitId);
            show(b, kMsgLevel);
            int32_t& left = word(b, BattleState::kLevelsGained + m);
            left -= 1;
            b.turn.resultsCount = left;
            b.turn.resultsStep += 1;
        } else {
            b.turn.resultsStep += 2;
            b.turn.resultsCount = kLearnedPerMember;
        }
        return;
    case 2: {  // single techs
        const int32_t tech = b.turn.resultsCount >= 1 && b.turn.resultsCount <= kLearnedPerMember
                                 ? word(b, BattleState::kLearnedList + kLearnedPerMember * m + kLearnedPerMember - b.turn.resultsCount)
                                 : kEmpty;
        if ((techFlags & kSingleLearned) != 0 && tech != kEmpty) {
            setCharacter(b, unitId);
            setName(b, kTechNames, tech);
            show(b, kMsgSingle);
            b.turn.resultsCount -= 1;
            b.turn.resultsStep += 1;
        } else {
            b.turn.resultsStep += 2;
            b.turn.resultsCount = kPairEntries;
        }
        return;
    }
    case 4: {  // pair techs: the list is shared, read from its running count
        int32_t& at = word(b, BattleState::kPairCount);
        const int32_t tech = at >= 0 && at < kPairEntries ? word(b, BattleState::kPairList + at) : kEmpty;
        if ((techFlags & kPairLearned) != 0 && tech != kEmpty) {
            setName(b, kTechNames, tech);
            show(b, kMsgPair);
            at += 1;
            b.turn.resultsCount -= 1;
            b.turn.resultsStep += 1;
        } else {
            b.turn.resultsStep += 2;
            b.turn.resultsCount = 0;
        }
        return;
    }
    default:  // the trio tech
        if ((techFlags & kTrioLearned) != 0) {
            setName(b, kTechNames, word(b, BattleState::kTrioTech));
            show(b, kMsgTrio);
            b.turn.resultsStep += 1;
        } else {
            b.turn.resultsStep += 2;
        }
        b.turn.resultsMember += 1;
        return;
    }
}

void stepWait(SceneBattle& b) {
    b.messageDelay -= 1;
    // A press that goes down while the line is new (or was down as it came
    // up) was meant for the line before: its release does not take this
    // one away unread.
    if (b.turn.resultsFreshSteps > 0) {
        b.turn.resultsFreshSteps -= 1;
        if (decideDown(b)) b.turn.resultsEarlyDecide = true;
    }
    const uint32_t buttons = b.rd8(flowimage::kButtons);
    bool released = (buttons & kDecideReleased) != 0;
    if (b.turn.resultsEarlyDecide && released) {
        b.turn.resultsEarlyDecide = false;
        b.wr8(flowimage::kButtons, buttons & ~kDecideReleased);
        released = false;
    }
    if (released || b.tapConfirmed) {
        if (b.messageDelay < 0) {
            b.messageDelay = kClearFrames - 1;
            bframe::clearMessageFlags(b);
        } else {
            b.messageDelay = -1;
        }
    }
    if (b.messageDelay < kClearFrames) {
        if (b.turn.resultsCount > 0) {
            b.turn.resultsStep -= 1;
        } else {
            b.turn.resultsStep += 1;
            b.turn.resultsCount = countFor(b.turn.resultsStep);
        }
    } else if (b.messageDelay < 0) {
        bframe::clearMessageFlags(b);
    }
}

}  // namespace bresults

void bflow::playMappedSoundAndTick(SceneBattle& b, int sound) {
    using namespace bresults;
    const uint32_t id = b.rd8(resultimage::kMessageSounds + static_cast<uint32_t>(sound & 0xFF));
    if (id != kNoSound) b.playSound(static_cast<int>(id), kSoundParameter);
    b.wr8(battleimage::kMessageTimerRunning, 0);
    b.wr8(battleimage::kMessageByte, 0);
    b.frameTick();
    b.frameTick();
    b.wr8(battleimage::kMessageMarker, kMessageUp);
    const uint32_t speed = static_cast<uint32_t>(b.gameWork->optionData.messageSpeed) & 0xFF;
    const uint32_t frames = b.rd8(battleimage::kMessageDurations + speed);
    b.wr8(resultimage::kMessageTime, frames);
    b.messageDelay = sound == kNoDelaySound ? 0 : static_cast<int>(frames);
}

void bflow::startResultsDisplay(SceneBattle& b) {
    b.turn.resultsStep = 0;
    b.turn.resultsMember = 0;
    b.turn.resultsCount = 0;
    b.messageDelay = 0;
    b.state->at(BattleState::kPairCount) = 0;
}

bool bflow::showBattleResults(SceneBattle& b) {
    using namespace bresults;
    if (b.turn.resultsStep >= kStepEnd || b.turn.resultsStep < 0) return true;
    if ((b.turn.resultsStep & 1) != 0) {
        stepWait(b);
        return false;
    }
    switch (b.turn.resultsStep) {
    case 0:
        b.turn.resultsStep = showTotal(b, kExperienceGiven, BattleState::kExperienceTotal, kMsgExperience) ? 1 : 2;
        return false;
    case 2:
        b.turn.resultsStep = showTotal(b, kTechPointsGiven, BattleState::kBattleTechPoints, kMsgTechPoints) ? 3 : 4;
        return false;
    case 4:
        // After the gold the wait goes back to the won items.
        b.turn.resultsStep = showTotal(b, kGoldGiven, BattleState::kGoldWon, kMsgGold) ? 7 : 6;
        b.turn.resultsCount = kWonItems;
        return false;
    case kStepItems:
        stepWonItems(b);
        return false;
    default:
        stepMember(b, (b.turn.resultsStep - kFirstMemberStep) % kStepsPerMember);
        return false;
    }
}
