// World event opcodes that reach beyond the script's own variables: object
// creation, native routine calls and transfer requests. The map, sound,
// motion and scene opcodes are named stand-ins for now: each reports its
// length so the script goes on past it.
#include "world/WorldEventOps.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldObject.h"
#include "world/WorldStartAddresses.h"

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
// Opcode 4's hand-over bytes in the creator's record.
constexpr uint32_t kEoHandOverPointer = 0x35;
constexpr uint32_t kEoHandOverBank = 0x37;
constexpr uint32_t kEoHandOverParameter = 0x34;

void create(WorldImpl& w, uint32_t routine, uint32_t firstSlot, int32_t count) {
    w.wr16(worldstart::kSpawnRoutine, routine & 0xFFFF);
    w.argX() = static_cast<int32_t>(firstSlot);
    w.scratch[worldslot::kSlotArgY] = count;
    w.spawnObject();
}

void createGeneral(WorldImpl& w, uint32_t routine, int32_t length) {
    create(w, routine, kEoGeneralFirst, kEoGeneralCount);
    advance(w, length);
}

void startScript(WorldImpl& w, bool reserved) {
    w.argA() = static_cast<int32_t>(b(w, 3));
    w.argX() = static_cast<int32_t>(word(w, 1));
    if (reserved) w.startReservedScriptObject();
    else w.startScriptObject();
    advance(w, 4);
}

// A routine that lands with the map, sound and motion operations: the
// opcode reports its length and does nothing else yet.
void pending(WorldImpl& w, const char* name, int32_t length) {
    w.standIn(name);
    advance(w, length);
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
    if (w.queueTransfer(b(w, 1), word(w, 2), word(w, 4), word(w, 6))) advance(w, 8);
    else stop(w);
}

void opLeaveForField(WorldImpl& w) { pending(w, "leaveForField", 6); }
void opSetMapCell(WorldImpl& w) { pending(w, "setMapCell", 5); }
void opPartySprite(WorldImpl& w) { pending(w, "setPartyScriptWord", 4); }
void opMove(WorldImpl& w) { pending(w, "moveForSteps", 2); }
void opMoveScrolling(WorldImpl& w) { pending(w, "moveScrollingMap", 2); }
void opSoundEffect18(WorldImpl& w) { pending(w, "soundCommand18", 3); }
void opSoundEffect19(WorldImpl& w) { pending(w, "soundCommand19", 3); }
void opMusicUnlessHeld(WorldImpl& w) { pending(w, "musicUnlessHeld", 2); }
void opRefreshLayer(WorldImpl& w) { pending(w, "refreshLayerOp", 2); }
void opWalkX(WorldImpl& w) { pending(w, "walkToX", 5); }
void opWalkY(WorldImpl& w) { pending(w, "walkToY", 5); }
void opEventFlagSet(WorldImpl& w) { pending(w, "setEventFlag", 3); }
void opEventFlagClear(WorldImpl& w) { pending(w, "clearEventFlag", 3); }
void opMusic(WorldImpl& w) { pending(w, "playMusicOp", 2); }
void opSoundCommand(WorldImpl& w) { pending(w, "soundCommandOp", 5); }
void opCopyMapCells(WorldImpl& w) { pending(w, "copyMapCells", 9); }
void opPutMapChip(WorldImpl& w) { pending(w, "putMapChip", 5); }
void opMoveLayer(WorldImpl& w) { pending(w, "moveScrollingLayer", 3); }
void opMoveEffect(WorldImpl& w) { pending(w, "moveWithEffect", 3); }

}  // namespace worldevent
