// The texts of the battle interface: a text kind and a line number name a
// string, the same kind numbering the message store uses for the field.
#pragma once

#include <string>

// What every kind outside the battle's table reads: the fixed 18-byte text
// the interface has always shown for an unknown kind.
extern const char kUndefinedBattleText[];

// The line of the kind's source, as stored or with its getter's own tag
// expansion; "" for a line out of range or before the store is loaded.
std::string battleMessageText(int kind, int line);

// Element numbers of the icon tags, in the order they are looked for.
enum class BattleElement : int { none = -1, fire = 0, water = 1, shadow = 2, light = 3 };

// Cuts text at the first occurrence of each element tag in turn (fire,
// water, shadow, light): the tag and what follows go. The last tag found
// decides the element; none when no tag occurs.
BattleElement cutElementTags(std::string& text);
