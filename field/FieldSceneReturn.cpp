// The field's return from a pushed scene (menu, save, shop, name entry,
// formation): what the other scene may have changed is put back before the
// field runs again: map 464's event script and its records, the object that
// was running, the party's places, and after a change of the party order
// the party's sprites, script objects and stored positions.
#include "core/map/Work11000.h"
#include "core/map/Work14000.h"
#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/objects/Character.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelMotionWords.h"
#include "field/script/AtelObjectWords.h"
#include "field/FieldTransition.h"
#include "field/script/FieldScripts.h"

namespace {

// Map 464 reloads its event script after every hand-over.
constexpr int kMapReloadsScript = 464;
constexpr int kReturnRecords = 3;
constexpr uint32_t kReturnRecordStride = 32;
// Script variable 255's low byte: 1 or 2 asks the followers to stand on the
// leader after the return, which then sets it to 3.
constexpr int kGatherInt = 1022;
constexpr int kGatherAfterReturnA = 1;
constexpr int kGatherAfterReturnB = 2;
constexpr int kGatheredAfterReturn = 3;
constexpr int kCharaNpcSlotWord = 71;  // CharaData: the object slot that shows the character, -1 none
constexpr int kNoNpcSlot = -1;
// The order in which the party's script objects are restarted.
constexpr int kRestartOrder[] = {0, 1, 2, 4, 3, 5, 6};

bool isPresent(int operand) { return operand >= 0 && (operand & kNoObject) == 0; }

}  // namespace

int fieldtransition::restoreFieldAfterScene(FieldContext& c) {
    using namespace fieldimage;
    PlayData& play = *c.playData;
    if (play.mapId == kMapReloadsScript) {
        fieldscript::loadAtel(c);
        for (int k = 0; k < kReturnRecords; ++k) {
            c.image->write16(kScriptRecords + kReturnRecordStride * k, c.image->read16(kHandOverRecordWords + 2 * k));
        }
        c.image->write16(kScriptRecordWord, c.image->read16(kHandOverLastWord));
        if (const int result = fieldscript::runStartupList(c); result != kFrameContinue) return result;
    }
    const uint8_t current = c.image->read8(kCurrentObjectOperand);
    if ((current & kNoObject) == 0) {
        c.atel().currentOperand = current;
        c.commonData->fieldObjects[(current & 0x7E) / 2].v[atelmotion::kCelShown] = 0;
    }
    const int gather = play.vars[kGatherInt];
    if (gather == kGatherAfterReturnA || gather == kGatherAfterReturnB) {
        if (const AtelObject* leader = c.leaderObject()) {
            for (int k = 1; k < 3; ++k) {
                if (!isPresent(play.partyObjects[k])) continue;
                AtelObject& follower = c.commonData->fieldObjects[(play.partyObjects[k] & 0x7E) / 2];
                follower.v[atelword::kPosX] = leader->v[atelword::kPosX];
                follower.v[atelword::kPosY] = leader->v[atelword::kPosY];
            }
        }
        play.playerControl = 1;
        play.vars[kGatherInt] = kGatheredAfterReturn;
    }
    return kFrameContinue;
}

int fieldtransition::restorePartyObjects(FieldContext& c) {
    using namespace fieldimage;
    PlayData& play = *c.playData;
    bool same = true;
    for (int k = 0; k < 3; ++k) same = same && (play.partyOrder[k] & 0xFF) == (play.partyCopy[k] & 0xFF);
    if (same) return kFrameContinue;

    for (int k = 0; k < 3; ++k) {
        const int old = play.partyCopy[k];
        if ((old & kNoObject) != 0 || old < 0 || old >= CommonData::kCharacters) continue;
        bool stays = false;
        for (int j = 0; j < 3; ++j) stays = stays || play.partyOrder[j] == old;
        if (stays || !isPresent(play.partyObjects[k])) continue;
        int32_t& slot = c.commonData->characters[old].v[kCharaNpcSlotWord];
        if (slot >= 0 && slot < FieldContext::kObjectSlots && c.npcCharacters[slot] != nullptr) {
            c.npcCharacters[slot]->unload();
            delete c.npcCharacters[slot];
            c.npcCharacters[slot] = nullptr;
        }
        slot = kNoNpcSlot;
    }

    AtelInterpreter& in = c.atel();
    const int keptCurrent = in.currentOperand & 0xFF;
    for (int entry : kRestartOrder) {
        const int operand = play.charaObjectsA[entry];
        if ((operand & kNoObject) != 0 || operand < 0) continue;
        in.currentOperand = operand;
        if (const int result = fieldscript::restartAtelObject(c); result != kFrameContinue) return result;
    }
    in.currentOperand = keptCurrent;

    for (int k = 0; k < 3; ++k) play.partyCopy[k] = play.partyOrder[k] & 0xFF;
    for (int k = 0; k < 3; ++k) {
        if (!isPresent(play.partyObjects[k])) continue;
        AtelObject& o = c.commonData->fieldObjects[(play.partyObjects[k] & 0x7E) / 2];
        o.v[atelword::kPosX] = c.image->read16(kHandOverPosX + 2 * k);
        o.v[atelword::kPosY] = c.image->read16(kHandOverPosY + 2 * k);
        o.v[atelword::kDrawWord] = c.image->read16(kHandOverDrawWord + 2 * k);
    }
    for (int k = 0; k < 3; ++k) play.scrollWork[k] = c.image->read8(kHandOverScrollWork + k);
    return kFrameContinue;
}
