// Where the monster AI's resumable routines continue: the choice of
// actions, the rule evaluation, the action preparation and the target
// tokens give up the logic frame while a wait or a sequence runs and pick
// up here on the next call. The battle holds one.
#pragma once

#include <cstdint>

struct BattleAiResume {
    int aiChooseState = 0;  // chooseMonsterActions: 110 while a monster's evaluation waits for frames
    bool aiChooseResume = false;
    int aiChooseMonsterId = 0;
    int aiEvalState = 0;  // evaluateMonsterAi: 200 first condition, 202 second condition
    bool aiEvalResume = false;
    int aiEvalOpDoubled = 0;
    bool aiOverrideWalk = false;     // the berserk or confusion script's own blocks are walked
    bool aiCondFirstOfTwo = false;   // the first of a block's two conditions is running
    int aiPrepareDepth = 0;          // nesting of prepareAiAction through random branches
    uint8_t tokenSuspended = 0;      // runTokenHandler: a token waits for its frames
    int tokenResumeFlag = 0;
    int suspendedToken = 0;
    int token5State = 0;             // token 5 (the distance selection): where it resumes
    uint8_t token5Suspended = 0;
};
