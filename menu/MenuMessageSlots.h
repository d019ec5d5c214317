// The message files the field menus read their texts from, by slot of the
// message store.
#pragma once

namespace nsMenu {

inline constexpr int kChapterTitleMessages = 14;  // "ev_title": chapter titles
inline constexpr int kMapMessages = 34;           // "map": place names
inline constexpr int kMenuMessages = 35;          // "menu": commands, help lines, era names
inline constexpr int kSmallMessages = 63;         // "small": units and separators
inline constexpr int kStartMessages = 65;         // "start": the save and load texts

}  // namespace nsMenu
