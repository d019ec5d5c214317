// The 64 object records and the sprite list over the world context: clearing
// and filling the records (a routine spawned into the first free one of a
// range, a script object started in the general or the reserved slots), and
// the linked list of sprite records the objects queue their sprites into
// each logic step.
#pragma once

class WorldImpl;

namespace worldobj {

// No object in any record, the trackers free, record 0 current.
void clearObjectSlots(WorldImpl& w);
// argX() = offset of the first slot searched, scratch[5] = slots to
// search, routine id in word 0x2E008; y = new slot + 0xE040, or 0 when
// every slot searched is taken (then nothing is written).
void spawnObject(WorldImpl& w);
// argX() = routine id; argX() := spawnObject's result (0 = no slot).
void spawnWorkerObject(WorldImpl& w);
// argA() = console bank of the script, argX() = its offset; a script
// object in the first free general (or reserved) slot, or none and a log
// line when every one is taken.
void startScriptObject(WorldImpl& w);
void startReservedScriptObject(WorldImpl& w);
// The template of the sprite list's links, made once at the world's start.
void initSpriteLinks(WorldImpl& w);
// Per logic step: the sprite list emptied from the template.
void resetSpriteLinks(WorldImpl& w);
// Links the current object's sprite into the active list (frame offset
// in word 0x2E055, bank in byte 0x2E057); a sprite beyond the 64th is
// dropped.
void queueObjectSprite(WorldImpl& w);

}  // namespace worldobj
