// The talk availability rules as data: per group of objects (by run class)
// and per map, which script positions of the faced object have something to
// say and under which story conditions. isTalkAvailable reads them; the
// tables themselves are in TalkRuleTables.cpp.
//
// A map's rules are every row of its group with that map. A row names script
// positions (none: every position; with kAllBut every position but those)
// and a condition: with kFailWhile the row fails the talk while the condition
// holds, otherwise it passes the talk only while the condition holds. Every
// row that names the object's position must pass. On a map whose rows say
// kOnly a position that no row names fails; otherwise it passes.
//
// A condition is a list of tests in conjunctive form: tests joined by
// `orNext` form one clause that holds when any of its tests does, and all
// clauses must hold (no tests: always true).
#pragma once

#include <cstdint>
#include <initializer_list>

namespace talkrule {

// What a test reads.
enum class Source : uint8_t {
    kNone,
    kStory,            // PlayData int `index` (a story byte)
    kVar,              // script variable `index`, its low byte
    kFlag,             // CommonData flag-array entry `index`
    kItemHeld,         // 1 while item `index` is held, else 0
    kInParty,          // 1 while character `index` is among party order 0-2, else 0
    kLeaderDirection,  // the leader's facing, 0 up .. 3 right
    kLeaderPosX,       // the leader's posX
    kLeaderRow,        // the leader's posY / 16
    kLeaderScriptPos,  // the leader's own script position
    kCharaNumber,      // the faced object's character number
    kApproachSeen,     // the field context's approachSeen
    kDrawWordReach,    // 1 while the leader's drawWord + 128 is at least the object's
    kImageFlag,        // the flag entry whose number is the image byte at `index`
    kClassFourScan,    // the scan of class-4 objects (map 24); index 1 lets pos 901 decide
};

enum class Compare : uint8_t {
    kEqual,    // (value & mask) == a
    kBelow,    // (value & mask) < a
    kAtLeast,  // (value & mask) >= a
    kInRange,  // a <= (value & mask) <= b
};

struct Test {
    Source source = Source::kNone;
    Compare compare = Compare::kEqual;
    bool negate = false;
    bool orNext = false;  // this test and the next form one clause
    int32_t index = 0;
    int32_t mask = -1;
    int32_t a = 0;
    int32_t b = 0;
};

// Row flags.
constexpr uint8_t kOnly = 0x01;      // positions no row of the map names fail
constexpr uint8_t kAllBut = 0x02;    // the row names every position but its list
constexpr uint8_t kFailWhile = 0x04; // the condition fails the talk (else it is needed to pass)

struct Row {
    static constexpr int kMaxPositions = 16;
    static constexpr int kMaxTests = 4;
    uint16_t map = 0;
    uint8_t flags = 0;
    uint8_t positionCount = 0;
    uint8_t testCount = 0;
    uint16_t positions[kMaxPositions] = {};
    Test tests[kMaxTests] = {};
};

// One row. Positions and tests beyond the row's room are a table error that
// the constant evaluation of the tables rejects.
constexpr Row row(uint16_t map, uint8_t flags, std::initializer_list<uint16_t> positions,
                  std::initializer_list<Test> tests = {}) {
    Row r;
    r.map = map;
    r.flags = flags;
    if (positions.size() > Row::kMaxPositions || tests.size() > Row::kMaxTests) throw "talk rule row too long";
    for (uint16_t p : positions) r.positions[r.positionCount++] = p;
    for (const Test& t : tests) r.tests[r.testCount++] = t;
    return r;
}

// --- Tests ---------------------------------------------------------------
constexpr Test make(Source source, int32_t index, int32_t mask, Compare compare, int32_t a, int32_t b = 0,
                    bool negate = false) {
    Test t;
    t.source = source;
    t.index = index;
    t.mask = mask;
    t.compare = compare;
    t.a = a;
    t.b = b;
    t.negate = negate;
    return t;
}
// This test or the next one.
constexpr Test either(Test t) {
    t.orNext = true;
    return t;
}
constexpr Test storySet(int n, int bits) { return make(Source::kStory, n, bits, Compare::kEqual, bits); }
constexpr Test storyClear(int n, int bits) { return make(Source::kStory, n, bits, Compare::kEqual, 0); }
constexpr Test storyMasked(int n, int mask, int value) { return make(Source::kStory, n, mask, Compare::kEqual, value); }
constexpr Test storyBelow(int n, int value) { return make(Source::kStory, n, 0xFF, Compare::kBelow, value); }
constexpr Test storyAtLeast(int n, int value) { return make(Source::kStory, n, 0xFF, Compare::kAtLeast, value); }
constexpr Test storyIs(int n, int value) { return make(Source::kStory, n, 0xFF, Compare::kEqual, value); }
constexpr Test varSet(int v, int bits) { return make(Source::kVar, v, bits, Compare::kEqual, bits); }
constexpr Test varClear(int v, int bits) { return make(Source::kVar, v, bits, Compare::kEqual, 0); }
constexpr Test varIs(int v, int value) { return make(Source::kVar, v, 0xFF, Compare::kEqual, value); }
constexpr Test varNot(int v, int value) { return make(Source::kVar, v, 0xFF, Compare::kEqual, value, 0, true); }
constexpr Test flagSet(int n, int bits) { return make(Source::kFlag, n, bits, Compare::kEqual, bits); }
constexpr Test flagAny(int n, int bits) { return make(Source::kFlag, n, bits, Compare::kEqual, 0, 0, true); }
constexpr Test endingPhase() { return make(Source::kFlag, 4, -1, Compare::kEqual, 0, 0, true); }
constexpr Test itemHeld(int id) { return make(Source::kItemHeld, id, -1, Compare::kEqual, 1); }
constexpr Test itemMissing(int id) { return make(Source::kItemHeld, id, -1, Compare::kEqual, 0); }
constexpr Test inParty(int c) { return make(Source::kInParty, c, -1, Compare::kEqual, 1); }
constexpr Test notInParty(int c) { return make(Source::kInParty, c, -1, Compare::kEqual, 0); }
constexpr Test leaderFaces(int d) { return make(Source::kLeaderDirection, 0, -1, Compare::kEqual, d); }
constexpr Test leaderNotFacing(int d) { return make(Source::kLeaderDirection, 0, -1, Compare::kEqual, d, 0, true); }
constexpr Test leaderXIn(int lo, int hi) { return make(Source::kLeaderPosX, 0, -1, Compare::kInRange, lo, hi); }
constexpr Test leaderRowIn(int lo, int hi) { return make(Source::kLeaderRow, 0, -1, Compare::kInRange, lo, hi); }
constexpr Test leaderAt(int pos) { return make(Source::kLeaderScriptPos, 0, -1, Compare::kEqual, pos); }
constexpr Test charaIs(int n) { return make(Source::kCharaNumber, 0, -1, Compare::kEqual, n); }
constexpr Test charaIsNot(int n) { return make(Source::kCharaNumber, 0, -1, Compare::kEqual, n, 0, true); }
constexpr Test approachSeen() { return make(Source::kApproachSeen, 0, -1, Compare::kEqual, 0, 0, true); }
constexpr Test drawWordReach() { return make(Source::kDrawWordReach, 0, -1, Compare::kEqual, 1); }
constexpr Test imageFlagIs(uint32_t at, int value) {
    return make(Source::kImageFlag, static_cast<int32_t>(at), -1, Compare::kEqual, value);
}
constexpr Test classFourScan(bool pos901Decides) {
    return make(Source::kClassFourScan, pos901Decides ? 1 : 0, -1, Compare::kEqual, 1);
}

// Facings of the leader.
constexpr int kUp = 0;
constexpr int kDown = 1;

// The groups of the rule tables.
enum class Group : uint8_t {
    kA,       // run classes 0-2 and character 121: a map without rows fails
    kIdle,    // objects that are not run, and class 5: a map without rows fails
    kClass3,  // the class tables: a map without rows passes
    kClass4,
    kClass6,
    kClass7,
};

struct Table {
    const Row* rows;
    int count;
};
Table tableOf(Group group);

}  // namespace talkrule
