// Where the battle's resumable turn routines continue: the main routine's
// pass and endings, the monster turn and its action ops, the party
// commands, the target resolution, the departed units, the unit presence,
// the status turns and reactions and the results display give up the
// logic frame while their sequence or wait runs and pick up here on the
// next call. The battle holds one.
#pragma once

struct BattleTurnResume {
    int mainSubState = 0;        // battleMain: the step the pass or ending resumes at
    int mainTimerKind = 0;       // battleMain: the timer kind whose handler is resumed
    int turnStep = 0;            // monsterTurn: the step it resumes at, 0 none
    int turnStatusOffset = 0;    // monsterTurn: the status turn's two arguments
    int turnUnit = 0;            // monsterTurn: the unit of the step that resumes
    int turnReactionSlot = 0;    // monsterTurn: the slot whose reaction runs
    int actionRunState = 0;      // executeAiAction: 500 after the op, 110 after the sequence
    bool actionRunSuspended = false;
    int actionRunOp = 0;
    int actionOpPos = 0;         // executeAiAction: the script position of the op being run
    int techOpState = 0;         // aiOpTech: 0 start, 1 first partner, 2 second, 3 targets
    int turnSpeedState = 0;      // aiOpAdjustTurnTimer: 1 while its token waits
    int departedState = 0;       // processDepartedUnits: the unit reached, resumed when > 0
    bool departedResume = false;
    int presenceState = 0;       // updateUnitPresence: 600 after the revival, 666 after its wait
    bool presenceResume = false;
    int presenceUnit = 0;        // updateUnitPresence: the member being revived
    int partyCommandStep = 0;    // executeMonsterAction
    int memberAttackStep = 0;    // performMemberAttack
    int targetStep = 0;          // applyActionToTargets (its miss sequence)
    int targetClass = 0;         // applyActionToTargets: the class of the resolving action
    int resultsStep = 0;         // showBattleResults: 0-32
    int resultsMember = 0;       // showBattleResults: the party slot whose results are shown
    int resultsCount = 0;        // showBattleResults: entries of the current kind still to show
    int resultsFreshSteps = 0;      // showBattleResults: steps the line just shown is still new
    bool resultsEarlyDecide = false; // showBattleResults: decide went down while the line was new
    int statusTurnStep = 0;      // monsterStatusTurn: 1 while its attack plays
    bool reactionResume = false; // checkAccessoryReactions: a strike back plays
};
