// The name entry (scene id 11, pushed over the field with the name slot and
// popped on its result): the character's face, a help text, the name field
// typed with the keyboard and the input method, a soft keyboard for pad
// players and two buttons, one putting the default name back and one that
// asks for confirmation and stores the name. The screen reports 0 after a
// confirmed name and cannot be left otherwise.
#pragma once

#include <functional>
#include <string>

#include "engine/2d/Layer.h"
#include "platform/input/KeyReader.h"
#include "ui/menu/InputManager.h"

namespace cocos2d {
class Node;
class Scene;
class Sprite;
}  // namespace cocos2d
namespace nsMenu {
class CustomButton;
}
class NameEdit;

class NameInputScene : public cocos2d::Layer {
public:
    // Enter's virtual-key code.
    static constexpr int kVirtualKeyReturn = 0x0D;
    // Focus ids of the screen.
    enum FocusId : int { kFocusDefault = 0, kFocusConfirm = 1, kFocusNameField = 2, kFocusKeyboardIcon = 3 };

    // A new scene holding the entry for slot; the scene comes back without
    // the layer when the layer cannot be built.
    static cocos2d::Scene* createScene(int slot);
    static NameInputScene* create(int slot);

    using cocos2d::Layer::init;
    bool init(int slot);
    // Runs the soft keyboard while it is open and the Enter key.
    void update(float dt) override;
    // Enter decides as the decide key does (NameInputEnterKey.cpp).
    void pollEnterKey();

    // Cleans, completes and stores text as the slot's name (with the short
    // form for slots 0 and 1).
    void applyName(const std::string& text);

    // Screen parts (NameInputScene.cpp).
    void resetName();
    void buildLayout();
    void buildControls();
    void onMenuEvent(nsMenu::nsInput::EventType type, int id);
    void startEditing();
    void endEditing();
    void requestConfirm();
    void setButtonsEnabled(bool enabled);

    // The confirmation dialog (NameInputConfirm.cpp).
    void showConfirmDialog(const std::string& name);
    void onConfirmEvent(nsMenu::nsInput::EventType type, int id);

    // The soft keyboard (NameInputSoftKeyboard.cpp).
    cocos2d::Node* buildSoftKeyboard();
    void openSoftKeyboard();
    void refreshKeyLabels();
    void placeKeyArrow();
    int appendKeyText(const std::string& keyText);
    void eraseLastUnit();
    void closeSoftKeyboard();

    int slot = 0;

    // Soft keyboard state: keyPage -1 while the keyboard takes no input.
    bool keyboardOpen = false;
    int keyPage = -1;
    int keyColumn = 0;
    int keyRow = 0;
    cocos2d::Node* keyboardWindow = nullptr;  // child of the container
    cocos2d::Sprite* keyArrow = nullptr;      // child of the window

    nsMenu::nsInput::Manager* manager = nullptr;        // the screen's, a child
    nsMenu::nsInput::Manager* confirmManager = nullptr;  // the dialog's, while it is open
    cocos2d::Node* confirmDialog = nullptr;
    cocos2d::Node* container = nullptr;  // top-left corner of the 480 x 320 area
    NameEdit* nameEdit = nullptr;
    nsMenu::CustomButton* buttons[4] = {};  // by focus id

    // Set by buildControls (the keyboard calls through them).
    std::function<void()> closeKeyboardCallback;
    std::function<int(const std::string&)> appendKeyCallback;
    std::function<void()> eraseUnitCallback;
    std::function<void()> refreshLabelsCallback;
    // The name field's text when the keyboard opened.
    std::string textAtKeyboardOpen;
    // The name the open confirmation dialog asks about.
    std::string confirmName;
    // The Enter key as this screen reads it.
    platform::input::KeyReader enterKey{kVirtualKeyReturn};
    // Enter is down; its press began while the name field was editing.
    bool enterHeld = false;
    bool enterEndsEditing = false;
    // Editing is to hand the focus to the confirm button when it closes.
    bool focusConfirmAfterEditing = false;

    NameInputScene() = default;
    ~NameInputScene() override;
};
