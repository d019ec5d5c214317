// The battle's sprite objects in their two planes: palette choice, the
// vanish dissolve of defeated monsters, the glow and the special entries.
#include "battle/ai/BattleAiScript.h"
#include "battle/screen/BattleScreen.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work29000.h"
#include "core/state/BattleState.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "field/objects/Character.h"

// A monster whose sprite takes the preceding slot's palette (character 454,
// Character::usePreviousSlot) never dissolves.

namespace {

constexpr int kObjPlaneFirst = 1;   // drawn first, in plane 0
constexpr int kObjPlaneLow = 0;     // plane 0
constexpr int kObjPlaneHigh = 2;    // plane 1
constexpr int kObjSlotPaletteKindA = 8;   // palette kinds 8-9: palette slot table entry 4
constexpr int kObjSlotPaletteKindB = 9;
constexpr int kObjSlotEntryForKind8 = 4;
constexpr int kObjCoverPaletteKindA = 16;  // palette kinds 16-17: palette slot table entry 0
constexpr int kObjCoverPaletteKindB = 17;
constexpr int kObjFirstMonster = 3;
constexpr int kObjLastMonster = 10;
constexpr int kObjLastPartyObject = 2;
constexpr int kObjSlotEntries = 8;          // console object palettes
constexpr int kObjSpritePaletteBase = 256;  // sprite palette s: colours 256 + 16 s of a bank
constexpr int kObjOutputBank = 2;
constexpr int kObjOwnColours = 13;          // colours 0-12 of a member's palette are its own
constexpr int kObjDissolveEnd = 64;         // the vanish pattern has 64 steps
constexpr int kObjDissolveTargetWidth = 384;
constexpr int kObjDefeatFading = 1;
// Battle events.
constexpr int kObjEventSlotPalettesFirst = 136;  // 136-138: kinds 8-9 show their slot palette on cue
constexpr int kObjEventSlotPalettesLast = 138;
constexpr int kObjEventOverlay = 8;
constexpr int kObjEventCoverColours = 0x42;
constexpr int kObjCoverColoursMap = 377;
constexpr uint8_t kObjEventPaletteCue = 0x10;
// Memory image.
using namespace battleobjectdrawplaces;  // the places of this file, in core/map/
constexpr int kObjNoOuterSwapPalette = 4;
// A member whose tint counter runs and whose status icon is of this kind
// shows colours 3 and 4 of its slot.
constexpr int32_t kObjTintIconKind = 2;
constexpr int kObjTintColourA = 3;
constexpr int kObjTintColourB = 4;
constexpr int kObjOuterColourA = 1;
constexpr int kObjOuterColourB = 12;

// The colours of map 377's cover palette during battle event 0x42.
constexpr cocos2d::Color4B kObjCoverColours[7] = {
    {255, 255, 222, 255}, {164, 189, 213, 255}, {98, 131, 189, 255}, {230, 156, 16, 255},
    {255, 246, 123, 255}, {255, 172, 41, 255},  {222, 57, 0, 255},
};

bool objIsSlotKind(int k) { return k == kObjSlotPaletteKindA || k == kObjSlotPaletteKindB; }

}  // namespace

// battleGlowOnce lasts for a single glowing draw: drawObject clears it afterwards.
// drawObjectPlane0 tests battleGlow alone, so a one-time glow does not move objects between
// planes.
bool BattleScreen::glowActive() const {
    if (gameWork == nullptr) return false;
    return gameWork->commonData.battleGlow != 0 || gameWork->commonData.battleGlowOnce != 0;
}

// Reads colour i of a sprite palette from bank 2: slot 3, colour 12 is entry 256 + 48 + 12 = 316.
// An index outside the bank gives transparent black, the same value drawObject takes for a blank
// slot.
cocos2d::Color4B BattleScreen::outputSlotColour(int slot, int i) const {
    if (gameWork == nullptr) return cocos2d::Color4B(0, 0, 0, 0);
    const int at = kObjSpritePaletteBase + 16 * slot + i;
    return at >= 0 && at < CommonData::kPaletteColors ? gameWork->commonData.paletteBanks[kObjOutputBank][at]
                                                      : cocos2d::Color4B(0, 0, 0, 0);
}

// Builds the palette in layers: colours 0-12 from the member's own palette, or transparent where
// that is absent or too short, the others from memberColours, then single colours replaced from
// the unit's slot. For n outside 0-2 the upper colours are transparent and nothing is replaced.
void BattleScreen::memberPalette(int n, const Character& c, cocos2d::Color4B colours[kMemberColours]) const {
    const bool ownColours = gameWork != nullptr && gameWork->optionData.graphicMode != 0 && c.hasPaletteBitmaps;
    for (int i = 0; i < kObjOwnColours; ++i) {
        const bool own = ownColours && static_cast<size_t>(i) < c.ownPalette.size();
        colours[i] = own ? c.ownPalette[static_cast<size_t>(i)] : cocos2d::Color4B(0, 0, 0, 0);
    }
    const bool member = n >= 0 && n <= kObjLastPartyObject;
    for (int i = kObjOwnColours; i < kMemberColours; ++i) colours[i] = member ? memberColours[n][i] : cocos2d::Color4B(0, 0, 0, 0);
    if (!member || gameWork == nullptr) return;
    // The unit's console palette number picks a slot of the eight.
    const uint32_t un = static_cast<uint32_t>(n);
    // Bits 1-3 give the table entry: 0x0A >> 1 is 5, so paletteSlots[5] names the slot. The mask
    // keeps the index within the eight.
    const int p = (imageByte(kObjUnitPaletteNumber + un) >> 1) & (kObjSlotEntries - 1);
    const int slot = gameWork->battleData.paletteSlots[p];
    if (imageByte(kObjMemberPaletteSwap) == 0 && imageByte(kObjMemberOuterColours + un) != 0 && p != kObjNoOuterSwapPalette) {
        colours[kObjOuterColourA] = outputSlotColour(slot, kObjOuterColourA);
        colours[kObjOuterColourB] = outputSlotColour(slot, kObjOuterColourB);
    }
    if (imageByte(kObjMemberInnerColours + un) != 0 && gameWork->battleData.work.statusIconKind[n] == kObjTintIconKind) {
        colours[kObjTintColourA] = outputSlotColour(slot, kObjTintColourA);
        colours[kObjTintColourB] = outputSlotColour(slot, kObjTintColourB);
    }
}

// Walks the draw list backwards, so entries near its start end up on top; plane value 1 goes
// before, and so behind, value 0. It must run before drawObjectPlane1: during a lasting glow it
// hands kind 8 objects to that plane, and in the reverse order they would be missed by both.
void BattleScreen::drawObjectPlane0(cocos2d::RenderTexture* target, int height, bool silhouette) {
    for (int i = kObjects - 1; i >= 0; --i) {
        const int n = drawList[i];
        if (n >= 0 && n < kObjects && objectPlane[n] == kObjPlaneFirst) drawObject(target, height, n, silhouette);
    }
    const bool glow = gameWork != nullptr && gameWork->commonData.battleGlow != 0;
    for (int i = kObjects - 1; i >= 0; --i) {
        const int n = drawList[i];
        if (n < 0 || n >= kObjects || objectPlane[n] != kObjPlaneLow) continue;
        if (glow && objectPaletteKind[n] == kObjSlotPaletteKindA) {
            objectPlane[n] = kObjPlaneHigh;  // drawn in plane 1 this frame
            continue;
        }
        drawObject(target, height, n, silhouette);
    }
}

// The special entries come after the plane's objects and in rising order, so a later one covers an
// earlier one. A negative object number marks an unused entry.
void BattleScreen::drawObjectPlane1(cocos2d::RenderTexture* target, int height, bool silhouette) {
    for (int i = kObjects - 1; i >= 0; --i) {
        const int n = drawList[i];
        if (n >= 0 && n < kObjects && objectPlane[n] == kObjPlaneHigh) drawObject(target, height, n, silhouette);
    }
    for (int i = 0; i < kSpecialEntries; ++i) {
        if (specialObject[i] >= 0) drawSpecialObject(height, i, silhouette);
    }
}

// Places object n's character, chooses its palette by objectPaletteKind and draws it. A silhouette
// skips the palette step but still goes through the monster rules below. The target argument
// serves for the glow's blend; the drawing goes to whatever target is pushed.
void BattleScreen::drawObject(cocos2d::RenderTexture* target, int height, int n, bool silhouette) {
    const int event = battleEventId();
    const bool slotEvent = event >= kObjEventSlotPalettesFirst && event <= kObjEventSlotPalettesLast;
    // Outside events 136-138 the cue state returns to 0, so the next such event can hide its
    // objects again.
    if (!slotEvent) eventPaletteState = 0;
    Character* c = objectCharacter(n);
    if (c == nullptr || c->unloaded) return;
    c->clipMode = 0;
    c->x = objectX[n] + objectOriginX;
    c->y = objectY[n] + objectOriginY;
    c->currentCel = objectCel[n];

    if (silhouette) {
        // Filter 0 takes all objects, 1 takes objects 0-2, 2 takes objects from 3 up; other values
        // take none.
        const bool chosen = silhouetteFilter == 0 || (silhouetteFilter == 1 && n <= kObjLastPartyObject) ||
                            (silhouetteFilter == 2 && n >= kObjFirstMonster);
        if (!chosen) return;
    } else if (gameWork != nullptr) {
        CommonData& common = gameWork->commonData;
        const int32_t* slots = gameWork->battleData.paletteSlots;
        const int k = objectPaletteKind[n];
        if (objIsSlotKind(k)) {
            const int slot = slots[kObjSlotEntryForKind8];
            if (slotEvent) {
                const uint8_t cue = imageByte(kObjScreenEffectByte);
                const bool blank = outputSlotColour(slot, 0) == cocos2d::Color4B(0, 0, 0, 0);
                // While the cue is 0 and no palette has been shown, the object is hidden. Cue 0x10
                // with a filled slot shows it and sets state 1, after which a cue of 0 no longer
                // hides it. If the slot turns blank later, refreshPaletteTexture is used instead
                // of the blank slot.
                if (cue == 0 && eventPaletteState != 1) {
                    c->visible = false;
                } else if (cue == kObjEventPaletteCue && !blank) {
                    c->visible = true;
                    c->setPaletteFromSlot(slot);
                    eventPaletteState = 1;
                } else if (cue == kObjEventPaletteCue && blank && eventPaletteState == 1) {
                    c->refreshPaletteTexture();
                }
            } else {
                c->setPaletteFromSlot(slot);
            }
        } else if (k == kObjCoverPaletteKindA || k == kObjCoverPaletteKindB) {
            const int slot = slots[0];
            // The seven colours are written to the shared bank before setPaletteFromSlot, so they
            // are in place when the slot is applied. They fill colours 1-7: slot 2 takes entries
            // 289-295. The bank is not restored here.
            if (gameWork->playData.mapId == kObjCoverColoursMap && event == kObjEventCoverColours) {
                for (int i = 0; i < 7; ++i) {
                    const int at = kObjSpritePaletteBase + 16 * slot + 1 + i;
                    if (at >= 0 && at < CommonData::kPaletteColors) common.paletteBanks[kObjOutputBank][at] = kObjCoverColours[i];
                }
            }
            c->setPaletteFromSlot(slot);
        } else if (((k >= 2 && k <= 7) || (k >= 10 && k <= 15)) && n <= kObjLastPartyObject) {
            cocos2d::Color4B colours[kMemberColours];
            memberPalette(n, *c, colours);
            c->setPaletteTexture(colours);
        } else {
            c->refreshPaletteTexture();
        }
    }

    const bool monster = n >= kObjFirstMonster && n <= kObjLastMonster;
    if (monster && gameWork != nullptr) {
        const int defeat = gameWork->battleData.state.at(BattleState::kUnitDefeatState + n);
        const bool dissolving = defeat == kObjDefeatFading && objIsSlotKind(objectPaletteKind[n]) && !c->usePreviousSlot;
        if (dissolving) {
            // A glowing monster is drawn without the vanish pattern on an additive target and its
            // overlayCell stays put, so the dissolve waits until the glow ends. A one-time glow is
            // used up by this draw.
            if (!glowActive()) {
                drawDissolving(c, height);
            } else {
                if (target != nullptr && target->getSprite() != nullptr) {
                    target->getSprite()->setBlendFunc(cocos2d::BlendFunc::ADDITIVE);
                }
                c->drawCel(0, height, true, false, nullptr, Character::kOpacityUnchanged, false);
                gameWork->commonData.battleGlowOnce = 0;
            }
            return;
        }
        // In event 8 a monster with 0 HP is skipped outside the overlay pass, provided
        // deadHiddenOutsideOverlay is set.
        const bool hidden = event == kObjEventOverlay && battleai::unitHp(gameWork->battleData.work, n) == 0 &&
                            deadHiddenOutsideOverlay != 0 && overlayPass == 0;
        if (!hidden) c->drawCel(0, height, true, false, nullptr, Character::kOpacityUnchanged, false);
        // A monster that is not dissolving goes back to step 0, so its next defeat starts the
        // pattern from the beginning.
        c->overlayCell = 0;
        return;
    }
    c->drawCel(0, height, true, false, nullptr, Character::kOpacityUnchanged, false);
}

// overlayCell holds the progress: it grows by dissolveStep per draw, and from 64 on nothing is
// drawn. A step of 2 gives 32 draws. The vanish texture is applied in a scratch target, whose
// picture is then laid on the current one. If no scratch can be made, the counter stays where it
// is.
void BattleScreen::drawDissolving(Character* c, int height) {
    if (c->overlayCell >= kObjDissolveEnd) return;
    cocos2d::RenderTexture* scratch = cocos2d::RenderTexture::create(kObjDissolveTargetWidth, height);
    if (scratch == nullptr) return;
    pushRenderTarget(scratch, false);
    c->drawCel(0, height, true, false, vanishTexture, Character::kOpacityUnchanged, false);
    popRenderTarget();
    if (cocos2d::Sprite* sprite = scratch->getSprite()) {
        sprite->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
        sprite->setPosition(cocos2d::Vec2(0.0f, 0.0f));
        sprite->visit();
    }
    c->overlayCell += dissolveStep;
}

// Draws the object's character at the entry's own position, with the cel taken from the object. No
// palette is chosen here, so the character keeps the one it last had. Its x and y are overwritten;
// drawObject sets them again before its own draw.
void BattleScreen::drawSpecialObject(int height, int i, bool silhouette) {
    if (i < 0 || i >= kSpecialEntries) return;
    const int n = specialObject[i];
    Character* c = objectCharacter(n);
    if (c == nullptr || c->unloaded) return;
    c->x = specialX[i] + maskOriginX + objectOriginX;
    c->y = specialY[i] + objectOriginY;
    c->currentCel = objectCel[n];
    c->drawCel(0, height, true, silhouette, nullptr, Character::kOpacityUnchanged, true);
}
