#pragma once

// A text field fed by the keyboard and the input method: while attached
// (openIME) SDL text input is on, committed UTF-8 text is appended to the
// field (up to the maximum length in characters, when enabled) and
// Backspace deletes the last character. Enter and Return insert nothing.
// The text (or the placeholder while empty) is shown with the system font;
// the content size is that of the text shown.

#include <string>

#include "engine/2d/Node.h"

union SDL_Event;

namespace cocos2d {

class Label;
class TextFieldDelegate;

namespace ui {

class UICCTextField : public Node {
public:
    // fontName is accepted for callers; the field always uses the system font.
    static UICCTextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    using Node::init;
    bool init(const std::string& placeholder, const std::string& fontName, float fontSize);

    void setDelegate(TextFieldDelegate* delegate) { _delegate = delegate; }
    TextFieldDelegate* getDelegate() const { return _delegate; }

    void setMaxLengthEnabled(bool enabled) { _maxLengthEnabled = enabled; }
    bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
    // In characters (code points).
    void setMaxLength(int length) { _maxLength = length; }
    int getMaxLength() const { return _maxLength; }

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return _placeholder; }
    // Characters (code points) in the text.
    int getCharCount() const;

    // Starts SDL text input and routes its text to this field.
    bool attachWithIME();
    bool detachWithIME();
    void openIME() { attachWithIME(); }
    void closeIME() { detachWithIME(); }
    bool isAttachedWithIME() const { return _attached; }

    // What typing does (also called by the SDL text-input hook): appends the
    // valid UTF-8 characters of text that fit, without line breaks.
    void insertText(const char* text, size_t len);
    // Removes the last character, when there is one.
    void deleteBackward();

    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
    using Node::visit;

protected:
    UICCTextField() = default;
    ~UICCTextField() override;

private:
    static int eventWatch(void* userdata, SDL_Event* event);
    void refreshLabel();

    TextFieldDelegate* _delegate = nullptr;
    Label* _label = nullptr;  // child
    std::string _text;
    std::string _placeholder;
    bool _maxLengthEnabled = false;
    int _maxLength = 0;
    bool _attached = false;
};

}  // namespace ui
}  // namespace cocos2d
