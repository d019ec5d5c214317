// Whether the object the leader faces would react to decide: its group by
// run class, the map's rows of that group's rule table (TalkRuleTables.cpp)
// and a talk function that is not empty. Reads the field; changes only the
// last talk object.
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/logic/TalkRules.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/AtelScript.h"
#include "field/logic/FieldTalk.h"

namespace {

using talkrule::Compare;
using talkrule::Group;
using talkrule::Source;

// Run classes of the groups.
constexpr int kClassGroupALast = 2;
constexpr int kCharaAlwaysGroupA = 121;
constexpr int kClassIdle = 5;
constexpr int kLowestRunLevel = 2;  // an object below this level is busy
constexpr int kRuleVarBase = 512;       // script variable v is PlayData int 512 + 2v
constexpr int kStoryInts = 512;
// Map 24's scan: class-4 objects at these positions decide.
constexpr int kScanClass = 4;
constexpr int kScanPassA = 902;
constexpr int kScanPassB = 971;
constexpr int kScanDecider = 901;
constexpr int kDrawWordReach = 128;
constexpr int kRuleTalkFunction = 1;
constexpr int kEmptyFunctionOpcode = 0x00;

struct TalkScene {
    FieldContext& field;
    const AtelObject& object;
    const AtelObject* leader;
};

int partyHas(const PlayData& play, int c) {
    for (int k = 0; k < 3; ++k) {
        if (play.partyOrder[k] == c) return 1;
    }
    return 0;
}

// The objects below the object limit (twice the object count: one operand
// step of 2 per object), as the object passes last set it; a limit of 0
// scans nothing.
int classFourScan(const TalkScene& s, bool pos901Decides) {
    const int limit = std::min(s.field.atel().queueLimit / 2, FieldContext::kObjectSlots);
    for (int i = 0; i < limit; ++i) {
        const AtelObject& o = s.field.commonData->fieldObjects[i];
        if ((o.v[atelword::kRunClass] & 0xFF) != kScanClass) continue;
        const int pos = o.v[atelword::kScriptPos];
        if (pos == kScanPassA || pos == kScanPassB) return 1;
        if (pos901Decides && pos == kScanDecider) return o.v[atelword::kOnScreenMark] != 0 ? 1 : 0;
    }
    return 0;
}

int valueOf(const TalkScene& s, const talkrule::Test& t) {
    FieldContext& f = s.field;
    const PlayData& play = *f.playData;
    switch (t.source) {
    case Source::kNone: return 0;
    case Source::kStory: return t.index >= 0 && t.index < kStoryInts ? play.vars[t.index] : 0;
    case Source::kVar: return play.vars[(kRuleVarBase + 2 * t.index) & (PlayData::kVars - 1)] & 0xFF;
    case Source::kFlag: return f.commonData->flagEntry(t.index);
    case Source::kItemHeld: return f.commonData->getItemCount(t.index) > 0 ? 1 : 0;
    case Source::kInParty: return partyHas(play, t.index);
    case Source::kLeaderDirection: return s.leader != nullptr ? s.leader->v[atelword::kDirection] : -1;
    case Source::kLeaderPosX: return s.leader != nullptr ? s.leader->v[atelword::kPosX] : -1;
    case Source::kLeaderRow: return s.leader != nullptr ? s.leader->v[atelword::kPosY] / 16 : -1;
    case Source::kLeaderScriptPos: return s.leader != nullptr ? s.leader->v[atelword::kScriptPos] : -1;
    case Source::kCharaNumber: return s.object.v[atelword::kCharaNumber];
    case Source::kApproachSeen: return f.approachSeen;
    case Source::kDrawWordReach:
        return s.leader != nullptr &&
                       s.leader->v[atelword::kDrawWord] + kDrawWordReach >= s.object.v[atelword::kDrawWord]
                   ? 1
                   : 0;
    case Source::kImageFlag: return f.commonData->flagEntry(f.image->read8(static_cast<uint32_t>(t.index)));
    case Source::kClassFourScan: return classFourScan(s, t.index != 0);
    }
    return 0;
}

bool holds(const TalkScene& s, const talkrule::Test& t) {
    const int v = valueOf(s, t) & t.mask;
    bool r = false;
    switch (t.compare) {
    case Compare::kEqual: r = v == t.a; break;
    case Compare::kBelow: r = v < t.a; break;
    case Compare::kAtLeast: r = v >= t.a; break;
    case Compare::kInRange: r = v >= t.a && v <= t.b; break;
    }
    return r != t.negate;
}

// Clauses of tests joined by orNext, all of which must hold.
bool conditionHolds(const TalkScene& s, const talkrule::Row& row) {
    bool clause = false;
    for (int i = 0; i < row.testCount; ++i) {
        clause = clause || holds(s, row.tests[i]);
        if (row.tests[i].orNext && i + 1 < row.testCount) continue;
        if (!clause) return false;
        clause = false;
    }
    return true;
}

bool names(const talkrule::Row& row, int pos) {
    if (row.positionCount == 0) return true;
    bool listed = false;
    for (int i = 0; i < row.positionCount; ++i) listed = listed || row.positions[i] == pos;
    return (row.flags & talkrule::kAllBut) != 0 ? !listed : listed;
}

// The map's rows of the group: true when they let the object talk; missing
// is the answer for a map without rows.
bool rowsPass(const TalkScene& s, Group group, int map, bool missing) {
    const talkrule::Table table = talkrule::tableOf(group);
    const int pos = s.object.v[atelword::kScriptPos];
    bool any = false;
    bool only = false;
    bool named = false;
    for (int i = 0; i < table.count; ++i) {
        const talkrule::Row& row = table.rows[i];
        if (row.map != map) continue;
        any = true;
        only = only || (row.flags & talkrule::kOnly) != 0;
        if (!names(row, pos)) continue;
        named = true;
        const bool condition = conditionHolds(s, row);
        const bool fails = (row.flags & talkrule::kFailWhile) != 0 ? condition : !condition;
        if (fails) return false;
    }
    if (!any) return missing;
    return named || !only;
}

}  // namespace

bool fieldtalk::isTalkAvailable(FieldContext& c) {
    const int operand = c.playData->talkTarget;
    if ((operand & kNoObject) != 0 || operand < 0) return false;
    const int index = (operand & 0x7E) / 2;
    const AtelObject& o = c.commonData->fieldObjects[index];
    if (o.v[atelword::kRefuseCalls] != 0) return false;
    const TalkScene scene{c, o, c.leaderObject()};
    const int map = c.playData->mapId;
    const int runClass = o.v[atelword::kRunClass] & 0xFF;
    bool pass = true;
    if (runClass <= kClassGroupALast || o.v[atelword::kCharaNumber] == kCharaAlwaysGroupA) {
        pass = rowsPass(scene, Group::kA, map, false);
    } else if ((runClass & atelword::kDisabledBit) != 0 || runClass == kClassIdle) {
        pass = rowsPass(scene, Group::kIdle, map, false);
    } else if ((o.v[atelword::kRunInterval] & atelword::kDisabledBit) != 0 ||
               o.v[atelword::kPriorityLevel] < kLowestRunLevel) {
        return false;
    } else {
        switch (runClass) {
        case 3: pass = rowsPass(scene, Group::kClass3, map, true); break;
        case 4: pass = rowsPass(scene, Group::kClass4, map, true); break;
        case 6: pass = rowsPass(scene, Group::kClass6, map, true); break;
        case 7: pass = rowsPass(scene, Group::kClass7, map, true); break;
        default: break;  // any other class passes
        }
    }
    if (!pass) return false;
    const uint16_t entry = atelscript::functionEntry(*c.image, operand, kRuleTalkFunction);
    if (c.image->read8(atelscript::address(entry)) == kEmptyFunctionOpcode) return false;
    c.commonData->lastTalkObject = index;
    return true;
}
