// World event opcodes that reach beyond the script's own variables: object
// creation, native routine calls, transfer requests, the party's script
// words and leaving the world for a field map.
#include "core/map/Work20000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "world/WorldExits.h"
#include "world/objects/WorldObjectDraw.h"
#include "world/objects/WorldObjectSlots.h"
#include "world/script/WorldEventOps.h"
#include "core/state/GameWork.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldModes.h"
#include "world/objects/WorldObject.h"
#include "world/WorldStartAddresses.h"
#include "world/script/WorldScriptRun.h"

namespace worldevent {

namespace {

using namespace worldobj;

// Routine ids of the objects the creation opcodes make.
constexpr uint32_t kEoUploadRoutine = 0x1CF5;
constexpr uint32_t kEoPaletteLoadRoutine = 0x1DD4;
constexpr uint32_t kEoFadeOutRoutine = 0x20A2;
constexpr uint32_t kEoFadeInRoutine = 0x2105;
constexpr uint32_t kEoHolder21F8Routine = 0x21F8;
constexpr uint32_t kEoHolder2194Routine = 0x2194;
// Creations search slots 4..63; the reserved forms slots 0..3.
constexpr uint32_t kEoGeneralFirst = 0xC30;
constexpr int32_t kEoGeneralCount = 60;
constexpr int32_t kEoReservedCount = 4;
// Opcode 4's data pointer: bank codes and what they become.
constexpr uint32_t kEoWorkBankCode = 0x7E;
constexpr uint32_t kEoWorkBank = 2;
constexpr uint32_t kEoWorkWindowShift = 0x2000;  // bank 0x7E offsets sit 0x2000 lower in bank 2
constexpr uint32_t kEoDataBankCode = 0xC6;
constexpr uint32_t kEoDataBank = 4;
constexpr uint32_t kEoStoryBankCode = 0x7F;
constexpr uint32_t kEoStoryBank = 1;
// Opcode 5: the field map id keeps 10 bits; the entry facing picks one of
// four return facings.
constexpr uint32_t kEoMapIdMask = 0x3FF;
constexpr uint32_t kEoFacingCodeMask = 3;
// Opcode 8: the script words the party's three positions run, and the one
// character 7 runs wherever it stands.
constexpr uint32_t kEoPartyPositions = 3;
constexpr uint32_t kEoScriptedCharacter = 7;
using namespace worldevent::worldeventopsworldplaces;  // the places of this file, in core/map/
// Opcode 4's hand-over bytes in the creator's record.
constexpr uint32_t kEoHandOverPointer = 0x35;
constexpr uint32_t kEoHandOverBank = 0x37;
constexpr uint32_t kEoHandOverParameter = 0x34;

void create(WorldImpl& w, uint32_t routine, uint32_t firstSlot, int32_t count) {
    w.wr16(worldstart::kSpawnRoutine, routine & 0xFFFF);
    w.argX() = static_cast<int32_t>(firstSlot);
    w.scratch[worldslot::kSlotArgY] = count;
    worldobj::spawnObject(w);
}

void createGeneral(WorldImpl& w, uint32_t routine, int32_t length) {
    create(w, routine, kEoGeneralFirst, kEoGeneralCount);
    advance(w, length);
}

void startScript(WorldImpl& w, bool reserved) {
    w.argA() = static_cast<int32_t>(b(w, 3));
    w.argX() = static_cast<int32_t>(word(w, 1));
    if (reserved) worldobj::startReservedScriptObject(w);
    else worldobj::startScriptObject(w);
    advance(w, 4);
}

}  // namespace

void opCreateUpload(WorldImpl& w) { createGeneral(w, kEoUploadRoutine, 10); }

void opCreatePaletteLoad(WorldImpl& w) {
    uint32_t pointer = word(w, 1);
    uint32_t bank = b(w, 3);
    if (bank == kEoWorkBankCode) {
        bank = kEoWorkBank;
        pointer = (pointer - kEoWorkWindowShift) & 0xFFFF;
    } else if (bank == kEoDataBankCode) {
        bank = kEoDataBank;
    } else if (bank == kEoStoryBankCode) {
        bank = kEoStoryBank;
    }
    w.wr16(obj(w, kEoHandOverPointer), pointer);
    w.wr8(obj(w, kEoHandOverBank), bank);
    w.wr8(obj(w, kOpScratch), b(w, 4));
    w.wr8(obj(w, kOpScratch + 1), 0);
    w.wr8(obj(w, kEoHandOverParameter), b(w, 5));
    createGeneral(w, kEoPaletteLoadRoutine, 6);
}

void opStartScript(WorldImpl& w) { startScript(w, false); }
void opStartReservedScript(WorldImpl& w) { startScript(w, true); }
void opCreateFadeOut(WorldImpl& w) { createGeneral(w, kEoFadeOutRoutine, 2); }
void opCreateFadeIn(WorldImpl& w) { createGeneral(w, kEoFadeInRoutine, 2); }
void opCreate21F8(WorldImpl& w) { createGeneral(w, kEoHolder21F8Routine, 3); }
void opCreate2194(WorldImpl& w) { createGeneral(w, kEoHolder2194Routine, 3); }
void opCreateObject(WorldImpl& w) { createGeneral(w, word(w, 1), 3); }

void opCreateReserved(WorldImpl& w) {
    create(w, word(w, 1), kFirstRecord, kEoReservedCount);
    advance(w, 3);
}

void opNativeCall(WorldImpl& w) {
    w.wr16(worldimage::kNativeKey, word(w, 1));
    w.eventNativeCall();
    advance(w, 3);
}

void opNativeCall2(WorldImpl& w) {
    w.wr16(worldimage::kNativeKey, word(w, 1));
    w.wr8(worldimage::kNativeArgument, b(w, 3));
    w.eventNativeCall2();
    advance(w, 4);
}

void opQueueTransfer(WorldImpl& w) {
    // A full queue keeps the request: the script waits on it until the
    // frame's flush has emptied the queue.
    if (worldsprite::queueTransfer(w, b(w, 1), word(w, 2), word(w, 4), word(w, 6))) {
        advance(w, 8);
        return;
    }
    worldscript::logScriptFault(w, "transfer queue full; transfer waits a frame", w.rd8(worldscript::kOpBank),
                     w.rd16(worldscript::kOpOffset));
    stop(w);
}

void opLeaveForField(WorldImpl& w) {
    using namespace worldstart;
    worldexit::storeReturnPoint(w);
    w.wr16(worldimage::kMapNumber, word(w, 1) & kEoMapIdMask);
    const uint32_t facing = b(w, 3);
    w.wr8(kEntryFacing, facing);
    w.wr8(kEntryColumn, b(w, 4));
    w.wr8(kEntryRow, b(w, 5));
    // The facing to come back with: kept in the image too, since the world
    // state store copies the image's byte over the play value on the way out.
    const uint32_t returnFacing = w.rd8(kFacingTable + (facing & kEoFacingCodeMask));
    w.wr8(kReturnFacing, returnFacing);
    if (w.gameWork != nullptr) w.gameWork->playData.returnDir = static_cast<int32_t>(returnFacing);
    w.wr8(worldimage::kWorldMode, kWorldModeDestination);
    advance(w, 6);
}

void opPartySprite(WorldImpl& w) {
    const uint32_t script = word(w, 1);
    const uint32_t character = b(w, 3);
    w.wr16(worldstart::kSpawnRoutine, script);
    if (character == kEoScriptedCharacter) {
        w.wr16(kEoCharacterScriptWord, script);
    } else {
        for (uint32_t k = 0; k < kEoPartyPositions; ++k) {
            if (w.rd8(worldimage::kPartySpriteSlots + k) != character) continue;
            w.wr16(worldstart::kEventControlWords + 2 * k, script);
            break;
        }
    }
    advance(w, 4);
}

}  // namespace worldevent
