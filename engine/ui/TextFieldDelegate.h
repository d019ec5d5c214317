#pragma once

// Notifications of a text field. The field inserts and deletes whatever the
// answers are; they are kept for callers that answer them.

#include <cstddef>
#include <cstdint>

namespace cocos2d {

class Mat4;
class Renderer;

namespace ui {
class UICCTextField;
}

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;

    virtual bool onTextFieldAttachWithIME(ui::UICCTextField* /*sender*/) { return false; }
    virtual bool onTextFieldDetachWithIME(ui::UICCTextField* /*sender*/) { return false; }
    // text: the UTF-8 text about to be appended (len bytes).
    virtual bool onTextFieldInsertText(ui::UICCTextField* /*sender*/, const char* /*text*/, size_t /*len*/) {
        return false;
    }
    // delText: the UTF-8 character about to be removed from the end (len bytes).
    virtual bool onTextFieldDeleteBackward(ui::UICCTextField* /*sender*/, const char* /*delText*/, size_t /*len*/) {
        return false;
    }
    // Called whenever the field is drawn.
    virtual bool onVisit(ui::UICCTextField* /*sender*/, Renderer* /*renderer*/, const Mat4& /*transform*/,
                         uint32_t /*flags*/) {
        return false;
    }
};

}  // namespace cocos2d
