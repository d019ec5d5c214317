// The object sprite sync: once per display frame, after the field logic,
// the object records become sprite positions, cels and palettes, and the
// draw order of the two sprite passes (drawList).
#include "field/objects/FieldObjectSprites.h"

#include "core/state/AtelObject.h"
#include "core/state/FieldScrollData.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/objects/Character.h"
#include "field/script/AtelObjectFields.h"

namespace {

constexpr int kSyncSpritePasses = 3;  // sprite passes 2, 1 and 0 in that order
constexpr int kSyncScrollBase = 64;
constexpr int kSyncColumnPixels = 8;
// The title's in-engine demo brings the objects at depth positions 2 and 3
// of map 432 in front with their upper halves.
constexpr int kSyncDemoMap = 432;
constexpr int kSyncDemoFirst = 2;
constexpr int kSyncDemoLast = 3;

}  // namespace

namespace objectsprite {

int spriteScrollX(const FieldScrollData& scroll) {
    return kSyncScrollBase - scroll.fineX[0] % kSyncColumnPixels - kSyncColumnPixels * scroll.viewLeft;
}

int spriteScrollY(const FieldScrollData& scroll) {
    return scroll.fineY[0] % kSyncColumnPixels + kSyncColumnPixels * scroll.viewTop;
}

bool objectShown(const AtelObject& object) {
    const int32_t visible = object.v[atelword::kVisible];
    return visible != 0 && (visible & 0x80) == 0;
}

bool isSpecialKind(int drawPriority) {
    return drawPriority == kKindNone || drawPriority == kKindHidden || drawPriority == kKindCutOut ||
           drawPriority == kKindNoOverlap;
}

}  // namespace objectsprite

void objectsprite::syncObjectSprites(FieldContext& c) {
    using namespace objectsprite;
    c.listKind8Count = 0;
    c.listHasKind8 = 0;
    if (c.listCount <= 0) return;
    const int entries = c.listCount < FieldContext::kObjectSlots ? c.listCount : FieldContext::kObjectSlots;
    AtelObject* objects = c.commonData->fieldObjects;

    if (c.commonData->demoActive != 0 && c.playData->mapId == kSyncDemoMap) {
        for (int i = kSyncDemoFirst; i <= kSyncDemoLast && i < entries; ++i) {
            const int index = c.depthList[i];
            if (index >= 0 && index < FieldContext::kObjectSlots)
                objects[index].v[atelword::kDrawWord] = kDrawWordUpperHigh;
        }
    }

    const int sx = spriteScrollX(*c.fieldScrollData);
    const int sy = spriteScrollY(*c.fieldScrollData);
    int drawn = 0;
    for (int pass = kSyncSpritePasses - 1; pass >= 0; --pass) {
        for (int i = entries - 1; i >= 0; --i) {
            const int index = c.depthList[i];
            if (index < 0 || index >= FieldContext::kObjectSlots) continue;
            Character* character = c.npcCharacters[index];
            if (character == nullptr || character->unloaded || !character->visible) continue;
            const AtelObject& object = objects[index];
            if (object.v[kSpritePass] != pass || !objectShown(object)) continue;
            if (drawn >= FieldContext::kObjectSlots) continue;
            // A wide-shifted object is drawn its shift left of its place.
            character->x = (object.v[atelword::kPosX] >> 4) + sx - object.v[atelword::kWideShift];
            character->y = (object.v[atelword::kPosY] >> 4) - sy;
            if (object.v[kCelShown] != kKeepCel) character->currentCel = object.v[kCelShown];
            const int slot = character->usePreviousSlot ? index - 1 : index;
            character->setPaletteFromSlot(slot);
            c.drawList[drawn++] = index;
            if (object.v[atelword::kDrawPriority] == kKindCutOut) {
                ++c.listKind8Count;
                c.listHasKind8 = 1;
            }
        }
    }
    c.listCount = drawn;
}

void objectsprite::releaseNpcCharacters(FieldContext& c) {
    for (Character*& character : c.npcCharacters) {
        if (character == nullptr) continue;
        character->unload();
        delete character;
        character = nullptr;
    }
}
