#pragma once

#include <cstddef>
#include <cstdint>

// One step of the leader kept in the follow ring: the followers replay the
// leader's steps from it.
struct FollowStep {
    int32_t dx;           // the step's leaderMoveX (1/16 pixel)
    int32_t dy;           // leaderMoveY
    int32_t inputX;       // the raw input velocity of the step
    int32_t inputY;
    int32_t drawWordLow;  // low and high byte of the leader's draw word
    int32_t drawWordHigh;
    int32_t floorFlags;   // 4 stairs, 8 moving floor
};
static_assert(sizeof(FollowStep) == 28, "a follow step is seven words");

// The play state that saves keep: the 1,024 play variables (one console byte
// each; 0-511 the story bytes, 512-1023 the map's 16-bit script variables as
// low/high pairs), the current map and entry position, the field's state and
// the party order. Reached by name; the word numbers in the comments are the
// console build's and only a key for reading its descriptions.
struct PlayData {
    static constexpr int kVars = 1024;
    static constexpr int32_t kEmptySlot = 128;  // bit 0x80: an empty party slot
    static constexpr int kFollowSteps = 128;

    int32_t vars[kVars] = {};
    int32_t stateWords[4] = {};  // the constructor clears the first and the last
    int32_t mapId = 0;           // word 1028
    int32_t entryX = 0;
    int32_t entryY = 0;
    int32_t entryDirection = 0;
    // Copy of the map and position at the last map entry.
    int32_t lastEntryMapId = 0;
    int32_t lastEntryX = 0;
    int32_t lastEntryY = 0;
    int32_t lastEntryDir = 0;
    int32_t entrySpare[2] = {};
    // Map and leader position before the last map jump (direction reversed).
    int32_t returnMapId = 0;  // word 1038
    int32_t returnX = 0;
    int32_t returnY = 0;
    int32_t returnDir = 0;
    int32_t mapJump[9] = {};  // kept across map changes; saved
    int32_t fieldRequest = 0;  // 0x01 battle, 0x02 request sound, 0x10 door, 0x20 align scroll, 0x40 leave, 0x80 map jump
    int32_t fieldDone = 0;     // 0x01 battle over, 0x40 scene hand-over over
    int32_t brightness = 0;    // word 1053: 0 black .. 15 full
    int32_t fadeSpeed = 0;
    int32_t fadeTarget[2] = {};
    int32_t mapChangeFlag = 0;
    int32_t playerControl = 0;  // 1 while the player may move and act
    int32_t collisionOn = 0;    // 1 after every map entry: the collision test runs
    int32_t leaveRequest = 0;   // transition byte of request 0x40
    int32_t scrollAlignState = 0;  // 0 idle, 1 start aligning, 2 aligning
    int32_t fieldSubMode = 0;      // special field mode 0-14
    int32_t skipFadeIn = 0;
    // Destination of a requested map jump.
    int32_t jumpMapId = 0;
    int32_t jumpX = 0;
    int32_t jumpY = 0;
    int32_t jumpDir = 0;
    int32_t talkTarget = 0;  // object slot * 2 the leader faces; 128 none
    int32_t doorSound = 0;   // effect numbers set at every map entry
    int32_t requestSound = 0;
    int32_t thirdSound = 0;
    int32_t shakeOn = 0;
    int32_t shakePhase = 0;
    // The message request that event scripts leave for the message window.
    int32_t msgRequestState = 0;  // 0 idle, 1 open requested, 2 shown, 13 close requested
    int32_t msgRequestSource = 0;  // 0 or 27
    int32_t msgRequestLine = 0;    // 16-bit
    int32_t msgRequestSpeaker = 0;
    int32_t msgRequestPlacement = 0;  // 0 automatic, 1 top, 2 bottom
    int32_t msgRequestReset = 0;
    int32_t partyObjects[3] = {};  // object slot * 2 of active members 0-2; 128 none
    FollowStep followRing[kFollowSteps] = {};  // the leader's last steps, indexed modulo 128
    int32_t historyWrite = 0;                  // ring record of the leader's last step
    int32_t follower1Read = 0;                 // last record each follower replayed
    int32_t follower2Read = 0;
    int32_t onMovingFloor = 0;
    int32_t animQueueHead = 0;  // object operands, 128 empty
    int32_t animQueueTail = 0;
    int32_t animHeadSwitch = 0;  // 2: the next party member queued goes to the head
    int32_t moveDirection = 0;   // direction code of the direction moves (0 right, 64 down, ...)
    int32_t directionWork[3] = {};  // work values of the direction helper
    int32_t fieldRandomIndex = 0;
    int32_t chestFirst = 0;  // the current map's chests: first and one past the last
    int32_t chestEnd = 0;
    int32_t probeX = 0;  // the talk probe's point and direction
    int32_t probeY = 0;
    int32_t probeDirection = 0;
    int32_t cameraColumn = 0;  // camera tile column and row of the battle snapshot
    int32_t cameraRow = 0;
    int32_t battleMonstersA[6] = {};  // object operands of the monsters in view; 128 ends
    int32_t battleMonstersB[8] = {};  // battle record -> object operand
    int32_t windowHeight = 0;         // 224 after a map reset
    int32_t fixedColour = 0;          // bits 0-4 intensity, 5 red, 6 green, 7 blue
    // Spot centre and radius: the saved copies of image words 0x2E350,
    // 0x2E352 and 0x2E354 (the circle window), also written by the whirlpool.
    int32_t spotX = 0;
    int32_t spotY = 0;
    int32_t spotRadius = 0;
    int32_t scrollWork[3] = {};
    // The scripted-move record: direction code of the step, the mover's tile
    // and the target tile.
    int32_t scriptedMoveDirection = 0;
    int32_t scriptedMoveX = 0;
    int32_t scriptedMoveY = 0;
    int32_t scriptedTargetX = 0;
    int32_t scriptedTargetY = 0;
    // The two message work values after the request (the choice answer
    // words), cleared when a message ends and at map entry.
    int32_t messageWork[2] = {};
    int32_t opcodeBudget = 0;     // opcodes per object and turn; 5 after a map reset
    int32_t subModeFlags = 0;     // the field sub-modes' flags word; 0x5F after a map reset
    int32_t partyCopy[3] = {};    // party order 0-2 at the last map entry or restore
    int32_t charaObjectsA[7] = {};  // character -> object operand tables; 128 none
    int32_t charaObjectsB[7] = {};
    int32_t idleWait = 0;         // rand() % 60 at every map reset
    int32_t mapSavedWord = 0;     // work values the event script reads, 0 after a map reset
    int32_t scriptWork[2] = {};
    // Words the field, event-script and world code have not named yet; a new
    // name takes its word from the front of a run so later words stay.
    int32_t npcSpriteCount = 0;   // NPC sprites handed out by the scripts' 0x82; counts up
    int32_t fieldSpare[77] = {};
    int32_t worldReturnMapId = 0;  // word 2128: where the world map returns to
    int32_t worldReturnX = 0;
    int32_t worldReturnY = 0;
    int32_t worldSpare[20] = {};
    int32_t partyOrder[9] = {};  // word 2151: 0-2 active, 3-8 reserve; 128 empty
    uint8_t saveFormatByte = 0;
    int32_t tailWords[2] = {};

    // Battle unit u's field object word (units 0-2 the party slots, 3-10
    // the monster slots): bits 1-6 the field object number, bit 7 set when
    // the unit has no field object. The party's words are partyObjects, the
    // monsters' the battle snapshot's battleMonstersB; other units have none.
    static constexpr int kBattleUnits = 11;
    static constexpr int kBattlePartyUnits = 3;
    static constexpr int32_t kNoFieldObject = 0x80;
    int32_t unitFlags(int u) const {
        if (u >= 0 && u < kBattlePartyUnits) return partyObjects[u];
        if (u >= kBattlePartyUnits && u < kBattleUnits) return battleMonstersB[u - kBattlePartyUnits];
        return kNoFieldObject;
    }
    // A unit without a field object is not drawn as an object, takes no
    // afterimages or markers, and the show and hide ops leave it alone.
    bool unitWithoutObject(int u) const { return (unitFlags(u) & kNoFieldObject) != 0; }

    // The game-work construction: records and words zeroed, the party
    // objects and all nine party slots empty (128).
    PlayData() {
        for (int32_t& w : partyObjects) w = kEmptySlot;
        for (int32_t& w : partyOrder) w = kEmptySlot;
    }
};

static_assert(sizeof(PlayData) == 8652, "PlayData keeps its size");
static_assert(offsetof(PlayData, mapId) == 4 * 1028 && offsetof(PlayData, returnMapId) == 4 * 1038 &&
                  offsetof(PlayData, brightness) == 4 * 1053 && offsetof(PlayData, worldReturnMapId) == 4 * 2128 &&
                  offsetof(PlayData, partyOrder) == 4 * 2151,
              "PlayData words keep the console build's numbers");
