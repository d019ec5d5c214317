// Scene 8 of the scene flow, the first page of a new game's mode selection,
// and what the mode pages and the resolution scene share.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Types.h"

namespace cocos2d {
class Layer;
class Node;
class Scene;
}  // namespace cocos2d
namespace nsMenu {
class CustomButton;
namespace nsInput {
enum class EventType : int;
class Manager;
}  // namespace nsInput
}  // namespace nsMenu

// A new scene holding ModeSelectSteamScene when OptionData::classicUi is
// set, else BattleModeSelectScene; null when the layer cannot be built.
cocos2d::Scene* createModeSelectScene();

// Loads "Extension/battle_mode.png" and registers "bms/modeFrameL",
// "bms/modeFrameR", "bms/titleFrameL" and "bms/titleFrameR" (frames already
// in the cache are kept).
void registerModeSelectFrames();

// The return buttons' action: the menu sound, then -1 to the scene flow.
void onReturnButton();
// A new return button (the icon button of "menu/BackFrame" with the return
// icon) whose click is onReturnButton; null when the frame is missing.
nsMenu::CustomButton* createReturnButton();

// The frame every mode page starts from: the menu and mode frames
// registered, the menu background and a fitted 480 x 320 design area added
// to layer, and a content node whose origin is the design area's top-left
// corner (y negative downwards). Returns the content node; null when the fit
// layer cannot be made.
cocos2d::Node* buildModePageFrame(cocos2d::Layer* layer);
// A new layout of size filled with the pressed highlight colour: the pressed
// picture of the mode pages' and the resolution list's buttons.
cocos2d::Node* createPressedLook(const cocos2d::Size& size);
// Puts the focus cursor of size minus one point each way on button, its
// bottom-left corner one point up.
void setFocusCursorHighlight(nsMenu::CustomButton* button, const cocos2d::Size& size);
// A new input manager over buttons chained by Up and Down without wrap (ids
// from 0), focused on focus, reporting to callback, added to parent. Null
// when it cannot be made.
nsMenu::nsInput::Manager* addVerticalListManager(cocos2d::Node* parent,
                                                 const std::vector<nsMenu::CustomButton*>& buttons, int focus,
                                                 const std::function<void(nsMenu::nsInput::EventType, int)>& callback);
// Sound-port command of the menu pages' sound, {0x18, 0x00, 0x80, 0x00}.
void playModePageSound();
