// Doors of the field: the table of door chips opened on this map, the door
// request that opens the block in front of the leader, and the leader's
// sound effects.
#include "core/map/Work11000.h"
#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/context/FieldSoundPort.h"
#include "field/render/FieldMap.h"
#include "field/script/AtelObjectWords.h"
#include "sound/game/SoundPort.h"
#include "field/logic/FieldDoors.h"

namespace {

constexpr int kOpenedDoorPairs = 16;
constexpr uint8_t kFreeDoorByte = 0x80;

// A closed door's layer-0 chip and the block of chips it opens (each chip
// number + 1): columns x + dx0 .. x + dx0 + 1 and rows y + dy0 .. y.
struct DoorChip {
    int chip;
    int dx0;
    int dy0;
};
constexpr DoorChip kDoorChips[] = {
    {238, -1, -1},
    {236, 0, -1},
    {252, -1, -2},
    {250, 0, -2},
};

// Sound-port command that plays an effect on the second effect channel.
constexpr uint8_t kPortPlayEffect2 = 0x19;

}  // namespace

void FieldContext::clearOpenedDoors() {
    image->fill(fieldimage::kOpenedDoors, kFreeDoorByte, 2 * kOpenedDoorPairs);
}

void fielddoor::recordOpenedDoor(FieldContext& c) {
    using namespace fieldimage;
    const uint8_t x = c.image->read8(kDoorTileX);
    const uint8_t y = c.image->read8(kDoorTileY);
    for (int pair = 0; pair < kOpenedDoorPairs; ++pair) {
        const uint32_t at = kOpenedDoors + 2 * pair;
        const uint8_t px = c.image->read8(at);
        const uint8_t py = c.image->read8(at + 1);
        if (px == kFreeDoorByte && py == kFreeDoorByte) {
            c.image->write8(at, x);
            c.image->write8(at + 1, y);
            return;
        }
        if (px == x && py == y) return;
    }
}

void fielddoor::playSoundAtLeader(FieldContext& c, int effect) {
    const AtelObject* leader = c.leaderObject();
    if (leader == nullptr) return;
    // The routine writes three bytes: the fourth goes as the image holds it.
    sendFieldPortCommand(*c.image, kPortPlayEffect2, static_cast<uint8_t>(effect),
                         static_cast<uint8_t>(leader->v[atelword::kScreenX]),
                         c.image->read8(kSoundPortImageAddress + 3));
}

void fielddoor::openDoorAhead(FieldContext& c) {
    fielddoor::recordOpenedDoor(c);
    const int x = c.image->read8(fieldimage::kDoorTileX);
    const int y = c.image->read8(fieldimage::kDoorTileY);
    MapLayer& layer = c.commonData->mapLayers[0];
    const uint8_t* cell = layer.chipAt(x, y);
    if (cell == nullptr) return;
    for (const DoorChip& door : kDoorChips) {
        if (*cell != door.chip) continue;
        fielddoor::playSoundAtLeader(c, c.playData->doorSound);
        for (int row = y + door.dy0; row <= y; ++row) {
            for (int column = x + door.dx0; column <= x + door.dx0 + 1; ++column) {
                // Chips of the block outside the map are left alone.
                if (uint8_t* chip = layer.chipAt(column, row)) ++*chip;
            }
        }
        if (c.fieldMap != nullptr) c.fieldMap->requestRedraw(FieldMap::kRedrawLayer0);
        return;
    }
}
