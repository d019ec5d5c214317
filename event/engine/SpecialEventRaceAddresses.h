// Where the race keeps its state in the memory image: the two racer records,
// the shared race words, the view words of object 0x0A00 and the second
// camera block. Words are 16-bit little-endian; distances are 32-bit, low
// word first.
#pragma once

#include <cstdint>

#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "event/engine/SpecialEventAddresses.h"

namespace raceaddr {

// Racer records (0x25 bytes): the player's at kPlayerRecord, the rival's
// at kRivalRecord; the words below lie at these offsets in a record.
struct RacerWords {
    uint32_t screenX;
    uint32_t screenY;
    uint32_t speed;         // 0..0x7FFF
    uint32_t acceleration;  // added at the next step
    uint32_t lane;          // across the course, 0..0x7000
    uint32_t laneHigh;      // the word that begins at the lane's upper byte
    uint32_t distance;      // 32-bit along the course; the finish is at 0x80000
    uint32_t distanceMiddle;  // the word that begins at the distance's second byte
    uint32_t limitNormal;
    uint32_t limitNow;
    uint32_t limitOtherLeads;
    uint32_t depth;         // screen y + height, compared by the drawing
    uint32_t hidden;        // the sprite is drawn only while 0
    uint32_t rateUp;        // added to the lane each step
    uint32_t rateDown;      // subtracted each step
};
constexpr RacerWords racerAt(uint32_t record) {
    return {record + 0x00, record + 0x02, record + 0x04, record + 0x06, record + 0x08,
            record + 0x09, record + 0x0B, record + 0x0C, record + 0x0F, record + 0x11,
            record + 0x13, record + 0x1B, record + 0x1D, record + 0x1F, record + 0x21};
}
constexpr RacerWords kPlayer = racerAt(kPlayerRecord);
constexpr RacerWords kRival = racerAt(kRivalRecord);

// Cleared at the race's set-up: the star and racer area up to the sound
// port bytes.
constexpr uint32_t kRaceWorkAreaBytes = 0x1200;

// The line divisor cache at kLineCache: one byte for each line index the
// divisor looks up, the zoom's low byte plus a line byte (1 to 0x1FE).
constexpr uint32_t kLineCacheBytes = 0x1FF;

// Result words for the field scripts.
constexpr uint32_t kWinner = specialevent::kResultWord;  // 1 player, 2 rival

// View words of object 0x0A00 and their copies.
constexpr uint32_t kLineOffset = specialevent::kViewYWord;

// Routine ids the race routines hand to the lists.
constexpr uint32_t kIdPlayerControl = 0x4339;
constexpr uint32_t kIdHorizonWords = 0x449C;
constexpr uint32_t kIdTally = 0x44CE;
constexpr uint32_t kIdEndWait = 0x4755;
constexpr uint32_t kIdAfterFinish = 0x4677;
constexpr uint32_t kIdPaintStrip = 0x4643;
constexpr uint32_t kIdRestoreStrip = 0x464D;
constexpr uint32_t kIdFadeOutEnd = 0x34E3;
constexpr uint32_t kIdCountdownEnd = 0x4283;
constexpr uint32_t kIdSettleView = 0x416D;

// The finish: a distance whose high word is 8.
constexpr uint32_t kFinishHigh = 8;

// A 32-bit value of two words, low first.
inline uint32_t joinWords(uint32_t low, uint32_t high) { return (low & 0xFFFF) | ((high & 0xFFFF) << 16); }

}  // namespace raceaddr
