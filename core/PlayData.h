#pragma once

#include <cstdint>

// The play state that saves keep: the 1,024 play variables (one console byte
// each; 0-511 the story bytes, 512-1023 the map's 16-bit script variables as
// low/high pairs), the current map and entry position, the field's state and
// the party order. Reached by name; the field, event-script and world code
// name their words in this record.
struct PlayData {
    static constexpr int kVars = 1024;
    static constexpr int32_t kEmptySlot = 128;  // bit 0x80: an empty party slot

    int32_t vars[kVars] = {};
    int32_t stateWords[4] = {};  // the constructor clears the first and the last
    int32_t mapId = 0;
    int32_t entryX = 0;
    int32_t entryY = 0;
    int32_t entryDirection = 0;
    int32_t mapJump[9] = {};  // kept across map changes; saved
    // The message request that event scripts leave for the message window.
    int32_t msgRequestState = 0;  // 0 idle, 1 open requested, 2 shown, 13 close requested
    int32_t msgRequestSource = 0;  // 0 or 27
    int32_t msgRequestLine = 0;    // 16-bit
    int32_t msgRequestSpeaker = 0;
    int32_t msgRequestPlacement = 0;  // 0 automatic, 1 top, 2 bottom
    int32_t msgRequestReset = 0;
    int32_t partyObjects[3] = {};       // object slot * 2 of active members 0-2; 128 none
    int32_t objectRecords[128][7] = {};  // the field's seven-word records
    int32_t fieldWords[205] = {};        // further words of the field, event-script and world code
    int32_t partyOrder[9] = {};          // 0-2 active, 3-8 reserve; 128 empty
    uint8_t saveFormatByte = 0;
    int32_t tailWords[2] = {};

    // The game-work construction: records and words zeroed, the party
    // objects and all nine party slots empty (128).
    PlayData() {
        for (int32_t& w : partyObjects) w = kEmptySlot;
        for (int32_t& w : partyOrder) w = kEmptySlot;
    }
};

static_assert(sizeof(PlayData) == 8652, "PlayData keeps its size");
