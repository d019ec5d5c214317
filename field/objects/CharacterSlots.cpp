// The field's characters, one per object slot: creating the sprite of an
// event-script object or of a party member's body.
#include <cstdio>
#include <string>

#include "core/state/GameWork.h"
#include "engine/base/LogOnce.h"
#include "field/context/FieldContext.h"
#include "field/objects/CelDataLayout.h"
#include "field/objects/Character.h"
#include "field/objects/FieldObjectSprites.h"

namespace {

// Character numbers from 263 on are the second sprite set, whose
// parameters file is the long one.
constexpr int kSlotsSecondSetFirst = 263;
// The one character whose chips lie in the linear layout of its page.
constexpr int kSlotsLinearChipsNumber = 522;
constexpr int kSlotsNpcSlotWord = 71;  // CharaData: the object slot that shows the character, -1 none

void slotsRelease(Character*& character) {
    if (character == nullptr) return;
    character->unload();
    delete character;
    character = nullptr;
}

// A character loads unless its sheet is missing; one whose picture is
// missing is kept: it shows no figure but its objects still take their
// parameters from it. Each missing file is logged once.
bool slotsLoad(Character& character, int number) {
    char line[112];
    if (!character.loadChara(number)) {
        std::snprintf(line, sizeof line, "field: character file c%03d is missing; its objects show no figure", number);
        cocos2d::logOnce(line);
        return false;
    }
    if (character.unloaded) {
        std::snprintf(line, sizeof line, "field: character c%03d has no picture page; its objects show no figure",
                      number);
        cocos2d::logOnce(line);
    }
    return true;
}

}  // namespace

bool objectsprite::createNpcCharacter(FieldContext& c, int slot, int number) {
    if (slot < 0 || slot >= FieldContext::kObjectSlots) return false;
    Character*& held = c.npcCharacters[slot];
    slotsRelease(held);
    auto* character = new Character();
    character->ownerTag = slot;
    character->mode = number < kSlotsSecondSetFirst ? kCelModeShortDat : kCelModeLongDat;
    if (!slotsLoad(*character, number)) {
        slotsRelease(character);
        return false;
    }
    if (number == kSlotsLinearChipsNumber) character->linearChips = true;
    character->applyPaletteToSlot(slot);
    held = character;
    return true;
}

bool objectsprite::createPartySprite(FieldContext& c, int characterId, int slot, bool link) {
    if (slot < 0 || slot >= FieldContext::kObjectSlots) return false;
    Character*& held = c.npcCharacters[slot];
    slotsRelease(held);
    auto* character = new Character();
    character->ownerTag = slot;
    character->mode = kCelModeShortDat;
    // A party body whose sheet is missing leaves the slot empty, as an
    // object's sprite does.
    if (!slotsLoad(*character, characterId)) {
        slotsRelease(character);
        return false;
    }
    character->applyPaletteToSlot(slot);
    held = character;
    if (characterId < 0 || characterId >= CommonData::kCharacters) return true;
    if (link) c.commonData->characters[characterId].v[kSlotsNpcSlotWord] = slot;
    const int weapon = c.commonData->characters[characterId].weapon();
    const std::vector<uint8_t>& colours = c.commonData->weaponColorNumbers;
    if (weapon >= 0 && static_cast<size_t>(weapon) < colours.size()) {
        setSpritePaletteTriple(slot, colours[static_cast<size_t>(weapon)]);
    }
    return true;
}
