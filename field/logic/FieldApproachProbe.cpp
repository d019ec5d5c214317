// The approach probe: whether an object's touch event waits next to the
// leader. The frame asks it for every object (operand 0) to raise the
// exclamation mark; the script runner asks it for the object that has just
// run a touch test.
#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "field/context/FieldContext.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/FieldPartyMembers.h"

namespace {

// Turns an armed object may go without a touch before its event lapses.
constexpr int kApproachLapse = 2;

}  // namespace

bool FieldContext::probeApproachEvent(int operand) {
    PlayData& play = *playData;
    if ((play.partyObjects[0] & 0x80) != 0) return false;
    const int count = atel().objectCount;
    int from = operand != 0 ? operand & 0x7E : 2 * count - 2;
    if (from > 2 * (kObjectSlots - 1)) from = 2 * (kObjectSlots - 1);
    for (int at = from; at >= 2; at -= 2) {
        AtelObject& o = commonData->fieldObjects[at / 2];
        if (o.lastWordByte(atelword::kByteTouchArmed) == 0 || o.v[atelword::kOnScreenMark] == 0 ||
            (o.v[atelword::kRunClass] & atelword::kDisabledBit) != 0 || fieldparty::isPartyMember(play, at)) {
            continue;
        }
        const bool touched = o.lastWordByte(atelword::kByteTouchedThisTurn) != 0;
        if (o.lastWordByte(atelword::kByteTouchActive) != 0 && !touched && o.v[atelword::kWaitCounter] == 1) {
            if (++approachCount > kApproachLapse) {
                approachCount = 0;
                approachEventNear = 0;
                o.setLastWordByte(atelword::kByteTouchActive, 0);
            }
        }
        if (!touched) return approachEventNear != 0;
        approachEventNear = 1;
        o.setLastWordByte(atelword::kByteTouchActive, 1);
        approachCount = 0;
        return true;
    }
    approachEventNear = 0;
    return false;
}
