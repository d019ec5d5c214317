// What each AI target token selects: one rule per token byte 0x00-0x38.
#pragma once

#include <cstdint>

namespace battleai {

enum class TokenKind : uint8_t {
    Nothing,              // both lists stay cleared, the count is kept
    PresentMembers,       // present party members 0-2
    PresentUnits,         // present members, then present monsters
    Self,                 // the monster whose script is read
    LastHitter,           // the unit that last acted on the monster
    RandomMember,         // a random present party member
    NearestMember,        // battle routine 5, mode 0, with the presence test
    FarthestMember,       // battle routine 5, mode 1
    LowestHpMember,       // lowest HP that is not 0
    MemberStatus,         // pick among members by unit byte and mask
    OtherMonsters,        // present monsters other than the monster itself
    PresentMonsters,      // present monsters 3-10
    RangeMonster,         // battle routine 5 in mode a, not the monster itself
    LowestHpMonster,      // a = 1: not the acting unit
    MonsterStatus,        // pick among monsters by unit byte and mask; c = 1: not the acting unit
    FixedUnit,            // unit a, present or not
    RandomFlaggedSlot,    // a random slot whose AI flag byte has bit 7
    HighestHpMember,      // ties go to the later member
    RandomOtherMonster,   // a random present monster other than the monster itself
};

struct TokenRule {
    TokenKind kind;
    uint8_t a;  // unit byte offset, unit number or routine mode
    uint8_t b;  // mask
    uint8_t c;  // 1: the acting unit is not a candidate
};

constexpr int kTokenRules = 0x39;  // tokens 0x39-0x7F select nothing
extern const TokenRule kTokenTable[kTokenRules];

}  // namespace battleai
