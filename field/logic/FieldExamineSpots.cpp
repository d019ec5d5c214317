// Places of a few maps that can be examined without any object there: the
// talk probe raises the exclamation mark over them. Each table is indexed by
// nothing but its map; the rules read the leader's pixel position.
#include <cstdlib>

#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/AtelScript.h"
#include "field/logic/FieldTalk.h"

namespace {

constexpr int kSpotPixelUnits = 16;  // position units per pixel

// A box of leader pixels that can be examined while a flag-array bit is clear.
struct ExamineBox {
    int map;
    int flag;
    int bit;
    int x0, x1, y0, y1;
};
constexpr ExamineBox kExamineBoxes[] = {
    {608, 35, 0x01, 353, 367, 231, 239},
    {613, 35, 0x02, 113, 127, 135, 143},
};

// Map 376: points (in pixels) examined within this many pixels on both axes.
constexpr int kPointMap = 376;
constexpr int kPointReach = 8;
struct ExaminePoint {
    int x, y;
};
constexpr ExaminePoint kMap376Points[] = {
    {520, 975}, {520, 895}, {200, 895}, {904, 895}, {520, 783}, {840, 783}, {520, 655},
    {872, 655}, {968, 655}, {232, 655}, {168, 655}, {520, 543}, {712, 543}, {328, 543},
    {232, 543}, {520, 431}, {872, 431}, {968, 431}, {376, 431}, {56, 431},  {376, 303},
    {520, 303}, {856, 303}, {760, 191}, {520, 191}, {280, 191}, {56, 143},  {520, 79},
};

// Map 464: a spot is found when script variable `var` is 1 and the script
// bytes at positions a and b equal script variables 9 and 10; none while
// bit 0 of script variable 6 is set.
constexpr int kSpotMap = 464;
constexpr int kSpotsOffInt = 524;  // script variable 6
constexpr int kSpotAInt = 530;     // script variable 9
constexpr int kSpotBInt = 532;     // script variable 10
constexpr int kSpotVarBase = 512;
struct ExamineSpot {
    int var;
    uint16_t a;
    uint16_t b;
};
constexpr ExamineSpot kMap464Spots[] = {
    {33, 0x104C, 0x1051}, {30, 0x0F17, 0x0F1C}, {34, 0x10B3, 0x10B8}, {36, 0x1181, 0x1186}, {29, 0x0EB0, 0x0EB5},
    {37, 0x11E8, 0x11ED}, {35, 0x111A, 0x111F}, {31, 0x0F7E, 0x0F83}, {32, 0x0FE5, 0x0FEA},
};

}  // namespace

bool fieldtalk::probeExamineSpot(FieldContext& c) {
    const PlayData& play = *c.playData;
    const AtelObject* leader = c.leaderObject();
    if (leader == nullptr) return false;
    const int x = leader->v[atelword::kPosX] / kSpotPixelUnits;
    const int y = leader->v[atelword::kPosY] / kSpotPixelUnits;
    for (const ExamineBox& box : kExamineBoxes) {
        if (play.mapId != box.map || (c.commonData->flagEntry(box.flag) & box.bit) != 0) continue;
        if (x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1) return true;
    }
    if (play.mapId == kPointMap) {
        for (const ExaminePoint& p : kMap376Points) {
            if (std::abs(x - p.x) <= kPointReach && std::abs(y - p.y) <= kPointReach) return true;
        }
    }
    if (play.mapId == kSpotMap && (play.vars[kSpotsOffInt] & 1) == 0) {
        for (const ExamineSpot& s : kMap464Spots) {
            if ((play.vars[kSpotVarBase + 2 * s.var] & 0xFF) != 1) continue;
            if (c.image->read8(atelscript::address(s.a)) != (play.vars[kSpotAInt] & 0xFF)) continue;
            if (c.image->read8(atelscript::address(s.b)) != (play.vars[kSpotBInt] & 0xFF)) continue;
            c.examineSpotFound = 1;
            return true;
        }
    }
    return false;
}
