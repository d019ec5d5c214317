// The AI target tokens, indexed by token byte.
#include "battle/ai/BattleAiTokenTable.h"

namespace battleai {

namespace aitokentable {
constexpr TokenKind N = TokenKind::Nothing;
constexpr TokenKind MS = TokenKind::MemberStatus;
constexpr TokenKind XS = TokenKind::MonsterStatus;
constexpr TokenKind FU = TokenKind::FixedUnit;
}  // namespace aitokentable
using namespace aitokentable;

const TokenRule kTokenTable[kTokenRules] = {
    {N, 0, 0, 0},                                 // 0x00
    {TokenKind::PresentMembers, 0, 0, 0},         // 0x01
    {TokenKind::PresentUnits, 0, 0, 0},           // 0x02
    {TokenKind::Self, 0, 0, 0},                   // 0x03
    {TokenKind::LastHitter, 0, 0, 0},             // 0x04
    {TokenKind::RandomMember, 0, 0, 0},           // 0x05
    {TokenKind::NearestMember, 0, 0, 0},          // 0x06
    {TokenKind::FarthestMember, 1, 0, 0},         // 0x07
    {TokenKind::LowestHpMember, 0, 0, 0},         // 0x08
    {MS, 29, 0xFF, 0},                            // 0x09
    {MS, 30, 0xFF, 0},                            // 0x0A
    {MS, 31, 0xFF, 0},                            // 0x0B
    {MS, 32, 0xFF, 0},                            // 0x0C
    {MS, 33, 0xFF, 0},                            // 0x0D
    {MS, 30, 0x02, 0},                            // 0x0E
    {MS, 30, 0x80, 0},                            // 0x0F
    {MS, 30, 0x04, 0},                            // 0x10
    {MS, 33, 0x04, 0},                            // 0x11
    {MS, 33, 0x40, 0},                            // 0x12
    {MS, 32, 0x10, 0},                            // 0x13
    {MS, 1, 0x08, 0},                             // 0x14
    {TokenKind::OtherMonsters, 0, 0, 0},          // 0x15
    {TokenKind::PresentMonsters, 0, 0, 0},        // 0x16
    {TokenKind::RangeMonster, 2, 0, 0},           // 0x17: nearest other monster
    {TokenKind::RangeMonster, 3, 0, 0},           // 0x18: farthest monster
    {TokenKind::LowestHpMonster, 0, 0, 0},        // 0x19
    {XS, 29, 0xFF, 1},                            // 0x1A
    {XS, 29, 0xFF, 0},                            // 0x1B
    {XS, 30, 0xFF, 1},                            // 0x1C
    {XS, 30, 0xFF, 0},                            // 0x1D
    {XS, 31, 0xFF, 1},                            // 0x1E
    {XS, 31, 0xFF, 0},                            // 0x1F
    {XS, 30, 0x02, 1},                            // 0x20
    {XS, 30, 0x80, 1},                            // 0x21
    {XS, 30, 0x04, 1},                            // 0x22
    {XS, 33, 0x40, 1},                            // 0x23
    {XS, 29, 0x02, 1},                            // 0x24
    {XS, 25, 0x01, 1},                            // 0x25
    {TokenKind::LowestHpMonster, 1, 0, 0},        // 0x26
    {FU, 3, 0, 0},  {FU, 4, 0, 0}, {FU, 5, 0, 0}, {FU, 6, 0, 0},    // 0x27-0x2A
    {FU, 7, 0, 0},  {FU, 8, 0, 0}, {FU, 9, 0, 0}, {FU, 10, 0, 0},   // 0x2B-0x2E
    {TokenKind::RandomFlaggedSlot, 0, 0, 0},      // 0x2F
    {FU, 0, 0, 0},  {FU, 1, 0, 0}, {FU, 2, 0, 0},                   // 0x30-0x32
    {FU, 3, 0, 0},  {FU, 4, 0, 0}, {FU, 5, 0, 0}, {FU, 6, 0, 0},    // 0x33-0x36
    {TokenKind::HighestHpMember, 0, 0, 0},        // 0x37
    {TokenKind::RandomOtherMonster, 0, 0, 0},     // 0x38
};

}  // namespace battleai
