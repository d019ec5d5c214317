// The name field of the name entry: shows the name with a blinking cursor
// and, while editing is open, takes typed and input-method text through a
// hidden engine text field. It keeps its own copy of the name and merges what
// the hidden field receives at its own cursor (nsNameEntry::stepNameEdit), so
// the Left and Right keys move the cursor and typing inserts in the middle;
// Enter, Left and Right are read from the keyboard's key state, a tap
// shorter than a frame included.
#pragma once

#include <functional>
#include <string>

#include "engine/2d/Node.h"
#include "engine/ui/TextFieldDelegate.h"
#include "menu/nameentry/NameEditCore.h"
#include "platform/input/KeyReader.h"

namespace cocos2d {
class Label;
class Sprite;
namespace ui {
class UICCTextField;
}
}  // namespace cocos2d

class NameEdit : public cocos2d::Node, public cocos2d::TextFieldDelegate {
public:
    // A field of size showing text; null when it cannot be built.
    static NameEdit* create(const std::string& text, const cocos2d::Size& size);
    using cocos2d::Node::init;
    bool init(const std::string& text, const cocos2d::Size& size);

    // The name, the visible label and the hidden field's string all become
    // text.
    void setText(const std::string& text);
    const std::string& getText() const { return edit.text; }
    // Opens or closes editing; closing always calls onClose.
    void setEditing(bool on);
    bool isEditing() const { return editing; }
    // The hidden field's current string.
    std::string getFieldString() const;
    int getCursor() const { return edit.cursor; }

    void update(float dt) override;

    // The delegate notifications: all answered true (the engine's field
    // inserts and deletes whatever the answer).
    bool onTextFieldAttachWithIME(cocos2d::ui::UICCTextField* sender) override;
    bool onTextFieldDetachWithIME(cocos2d::ui::UICCTextField* sender) override;
    bool onTextFieldInsertText(cocos2d::ui::UICCTextField* sender, const char* text, size_t len) override;
    bool onTextFieldDeleteBackward(cocos2d::ui::UICCTextField* sender, const char* delText, size_t len) override;
    bool onVisit(cocos2d::ui::UICCTextField* sender, cocos2d::Renderer* renderer, const cocos2d::Mat4& transform,
                 uint32_t flags) override;

    // Called whenever editing closes; set by the owner.
    std::function<void()> onClose;

    cocos2d::ui::UICCTextField* textField = nullptr;  // child, hidden
    cocos2d::Label* label = nullptr;                  // child: the name
    cocos2d::Label* measureLabel = nullptr;           // child, hidden: the name up to the cursor
    cocos2d::Sprite* cursorSprite = nullptr;          // child
    float blinkTimer = 0.0f;

    NameEdit();
    ~NameEdit() override;

private:
    void placeCursor();

    platform::input::KeyReader enterKey;
    platform::input::KeyReader leftKey;
    platform::input::KeyReader rightKey;

    nsNameEntry::NameEditState edit;
    bool editing = false;
};
