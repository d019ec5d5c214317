// The interface sound effects of the menu pages, played through the sound
// port.
#pragma once

// The sound kinds the pages name.
namespace menusound {
constexpr int kCursor = 0;    // a cursor move (kinds 1 and 2, a decide and a cancel, sound the same)
constexpr int kRefusal = 3;   // a refused decide: the buzzer
constexpr int kPurchase = 4;  // a shop's purchase (kind 5 shares its effect)
constexpr int kHeal = 6;      // hit points given back from the menu (a tonic drunk)
constexpr int kSpirit = 7;    // technique points given back from the menu
}  // namespace menusound

// The effect number of a sound kind, or -1 for a kind that plays nothing:
// kinds 0-2 effect 0, 3 effect 1, 4-5 effect 85, 6 effect 6, 7 effect 7.
int menuSoundEffect(int kind);
// Sends {0x18, effect, 0x80, 0} to the sound port and carries it out at once;
// nothing for a kind without an effect.
void playMenuSound(int kind);
