// The two sprite passes of the field drawing: the low pass paints the
// halves of console priority 0x20 into the low sprite target, the high pass
// the halves of priority 0x30 into the high one, so that background layers
// can lie between them. An object split between the passes is cut at its
// character's clip line; a high object that overlaps a later object gets
// that object's silhouette cut into it. The exclamation mark ends the high
// pass.
#include "core/state/AtelObject.h"
#include "core/state/GameWork.h"
#include "field/EventIconMark.h"
#include "field/context/FieldContext.h"
#include "field/objects/CelDataLayout.h"
#include "field/objects/Character.h"
#include "field/objects/FieldObjectSprites.h"
#include "field/script/AtelObjectFields.h"
#include "field/render/FieldSpritePasses.h"

namespace {

using objectsprite::kFieldOriginY;

// Maps that draw their objects a second time over the low pass.
constexpr int kPassSilhouetteMaps[] = {355, 311, 308};
constexpr int kPassModeMap = 311;  // there only characters with mode bit 0
// The mark: 44 pixels above the leader's origin, nudged 4 pixels vertically
// or 9 horizontally towards the way the leader faces.
constexpr int kPassMarkRaise = 44;
constexpr int kPassMarkNudgeY = 4;
constexpr int kPassMarkNudgeX = 9;
constexpr int kPassMarkShift = 64;
constexpr int kPassNoDirection = -1;
constexpr int kPassMarkFrame = 0;

// The clip of a pass from an object's draw word: both halves in the pass
// draw the whole cel, the lower or upper half alone that half; -1 none.
int passClip(int32_t drawWord, int priority) {
    const bool lower = (drawWord & 0xFF) == priority;
    const bool upper = ((drawWord >> 8) & 0xFF) == priority;
    if (lower && upper) return kClipWhole;
    if (lower) return kClipLower;
    if (upper) return kClipUpper;
    return -1;
}

bool passBoundsOverlap(const Character& a, const Character& b) {
    return a.bounds[0] < b.bounds[2] && b.bounds[0] < a.bounds[2] && a.bounds[1] < b.bounds[3] &&
           b.bounds[1] < a.bounds[3];
}

void passDraw(Character& character, int z, bool silhouette) {
    character.drawCel(z, kFieldOriginY, true, silhouette, nullptr, Character::kOpacityUnchanged, false);
}

}  // namespace

namespace {

// One pass over the draw order: cut-out kinds are drawn as silhouettes
// whatever their draw word; every other shown object with a half of this
// priority gets its cel and clip and goes to draw(list position, object).
template <class Draw>
void walkSpritePass(FieldContext& field, int priority, Draw draw) {
    using namespace objectsprite;
    AtelObject* objects = field.commonData->fieldObjects;
    for (int i = 0; i < field.listCount && i < FieldContext::kObjectSlots; ++i) {
        const int index = field.drawList[i];
        if (index < 0 || index >= FieldContext::kObjectSlots) continue;
        Character* character = field.npcCharacters[index];
        if (character == nullptr || character->unloaded) continue;
        const AtelObject& object = objects[index];
        const int kind = object.v[atelword::kDrawPriority];
        if (kind == kKindHidden) continue;
        if (kind == kKindCutOut) {
            passDraw(*character, i, true);
            continue;
        }
        if (!objectShown(object)) continue;
        if (object.v[kCelShown] != kKeepCel) character->currentCel = object.v[kCelShown];
        const int clip = passClip(object.v[atelword::kDrawWord], priority);
        if (clip < 0) continue;
        character->clipMode = clip;
        draw(i, index);
    }
}

}  // namespace

void spritepass::drawLowSpritePass(FieldContext& c) {
    walkSpritePass(c, objectsprite::kPriorityLow,
                   [&c](int i, int index) { passDraw(*c.npcCharacters[index], i, false); });
    for (int map : kPassSilhouetteMaps) {
        if (c.playData->mapId == map) spritepass::drawSilhouettePass(c);
    }
}

void spritepass::drawHighSpritePass(FieldContext& c) {
    walkSpritePass(c, objectsprite::kPriorityHigh,
                   [&c](int i, int index) { spritepass::drawObjectOverlaps(c, i, index, i, c.listCount); });
    spritepass::drawExclamationMark(c);
}

void spritepass::drawObjectOverlaps(FieldContext& c, int z, int object, int start, int end) {
    using namespace objectsprite;
    if (object < 0 || object >= FieldContext::kObjectSlots || c.npcCharacters[object] == nullptr) return;
    Character& self = *c.npcCharacters[object];
    AtelObject* objects = c.commonData->fieldObjects;
    if (objects[object].v[atelword::kDrawPriority] == kKindNoOverlap) {
        passDraw(self, z, false);
        return;
    }
    self.drawCel(z, kFieldOriginY, false, false, nullptr, Character::kOpacityUnchanged, false);  // bounds only
    bool overlapped = false;
    for (int j = start < 0 ? 0 : start; j < end && j < FieldContext::kObjectSlots; ++j) {
        const int index = c.drawList[j];
        if (index == object || index < 0 || index >= FieldContext::kObjectSlots) continue;
        Character* other = c.npcCharacters[index];
        if (other == nullptr || other->unloaded) continue;
        const AtelObject& record = objects[index];
        const int32_t word = record.v[atelword::kDrawWord];
        if (isSpecialKind(record.v[atelword::kDrawPriority]) || !objectShown(record) || word == kDrawWordAllHigh) continue;
        if (!passBoundsOverlap(self, *other)) continue;
        if (!overlapped) {
            passDraw(self, z, false);
            overlapped = true;
        }
        other->clipMode = word == kDrawWordUpperLow ? kClipUpper : word == kDrawWordUpperHigh ? kClipLower : kClipWhole;
        passDraw(*other, z, true);
    }
    if (!overlapped) passDraw(self, z, false);
}

void spritepass::drawSilhouettePass(FieldContext& c) {
    using namespace objectsprite;
    AtelObject* objects = c.commonData->fieldObjects;
    for (int i = 0; i < c.listCount && i < FieldContext::kObjectSlots; ++i) {
        const int index = c.drawList[i];
        if (index < 0 || index >= FieldContext::kObjectSlots) continue;
        Character* character = c.npcCharacters[index];
        if (character == nullptr || character->unloaded) continue;
        const AtelObject& object = objects[index];
        if (isSpecialKind(object.v[atelword::kDrawPriority]) || !objectShown(object) ||
            object.v[atelword::kDrawWord] == kDrawWordAllHigh) {
            continue;
        }
        if (c.playData->mapId == kPassModeMap && (character->mode & kCelModeShortDat) == 0) continue;
        passDraw(*character, i, false);
    }
}

void spritepass::drawExclamationMark(FieldContext& c) {
    CommonData& common = *c.commonData;
    if (common.exclamationMark == 0) {
        common.markDirection = kPassNoDirection;
        return;
    }
    if (common.demoActive != 0) return;
    const AtelObject* leader = c.leaderObject();
    if (leader == nullptr) return;
    const int wideShift = leader->v[atelword::kWideShift];
    int x = (leader->v[atelword::kPosX] >> 4) + (wideShift != 0 ? kPassMarkShift - wideShift : kPassMarkShift) +
            objectsprite::spriteScrollX(*c.fieldScrollData);
    int y = (leader->v[atelword::kPosY] >> 4) - kPassMarkRaise - objectsprite::spriteScrollY(*c.fieldScrollData);
    if (c.approachEventNear == 0 && c.examineSpotFound == 0) {
        const int direction = leader->v[atelword::kDirection];
        if (common.markDirection == kPassNoDirection) common.markDirection = direction;
        if (direction != common.markDirection) {
            common.markDirection = kPassNoDirection;
            return;
        }
        switch (direction) {
            case 0: y -= kPassMarkNudgeY; break;
            case 1: y += kPassMarkNudgeY; break;
            case 2: x -= kPassMarkNudgeX; break;
            case 3: x += kPassMarkNudgeX; break;
            default: break;
        }
    }
    drawEventIconMark(x, y, kPassMarkFrame);
}
