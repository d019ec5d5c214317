// What every gallery page is made of: the sounds it plays, its help-only
// status bar, its message texts and labels, and its entry buttons (two
// transparent layouts with the finger as focus highlight).
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace cocos2d {
class Label;
class Node;
}  // namespace cocos2d

namespace nsMenu {
class CustomButton;
class StatusBar;
}  // namespace nsMenu

// Message files the gallery pages read.
inline constexpr int kGallerySoundTitleSlot = 1;  // "msg/bgm.txt": sound-test titles
inline constexpr int kGalleryEndingSlot = 15;     // "msg/ex_ending.txt": ending titles and descriptions
inline constexpr int kGalleryIllustSlot = 16;     // "msg/ex_illust.txt": picture and movie titles
inline constexpr int kGalleryExtraSlot = 26;      // "msg/extra.txt": labels and help lines
inline constexpr int kGalleryCommonSlot = 35;     // "msg/menu.txt": the back label
// Line of the back label in kGalleryCommonSlot.
inline constexpr int kGalleryBackLine = 216;
// Size of every gallery label.
inline constexpr float kGalleryFontSize = 12.0f;

// The cursor sound {0x18, 0, 0x80, 0} and the refusal sound {0x18, 1, 0x80, 0}.
void playGalleryCursorSound();
void playGalleryRefusalSound();

// Message (slot, line) after its first comma; empty without a message store.
std::string galleryText(int slot, int line);

// The page's help-only status bar (no title, no Return or Close), added to
// content; null on failure.
nsMenu::StatusBar* addGalleryStatusBar(cocos2d::Node* content);
// A size-12 shadow label; null on failure.
cocos2d::Label* createGalleryLabel(const std::string& text, cocos2d::Vec2 position, cocos2d::Vec2 anchor);

// An entry button of size: two transparent layouts (normal and pressed) and
// the "menu/finger" focus highlight anchored middle-left at (0, fingerY).
// Anchored middle; null on failure.
nsMenu::CustomButton* createGalleryButton(cocos2d::Size size, float fingerY);
// Sets the button's focused flag and refreshes it, so its finger shows now.
void showGalleryFocus(nsMenu::CustomButton* button);
