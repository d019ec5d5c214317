/*
 * Stores the caller's array pointers uncopied, so the arrays must outlive their use.
 */
#include "battle/BattleScreen.h"

bool BattleScreen::bind(Character* const* party, Character* const* monsters, Character* battleCharacter) {
    partySlots = party;
    monsterSlots = monsters;
    effectSprite = battleCharacter;
    return true;
}
