/*
 * Holds a line of UTF-8 text that is edited at its end by SDL text input and shown through a
 * label. While attached, the field is registered as an SDL event watch; eventWatch passes typed
 * text to insertText and Backspace to deleteBackward, which tell the delegate, change _text and
 * refresh the label. setString and insertText let only valid UTF-8 into _text, and the counting
 * and deleting code depends on that. Delegate answers are ignored throughout.
 */
#include "engine/ui/UICCTextField.h"

#include <SDL.h>

#include <new>

#include "engine/base/Mat4.h"
#include "engine/base/ThreadCheck.h"
#include "engine/label/Label.h"
#include "engine/ui/TextFieldDelegate.h"

namespace cocos2d {
namespace ui {

namespace {

// Length in bytes of the valid UTF-8 character at s[i], or 0 when the bytes
// there do not form one (bad lead byte, missing or bad continuation, overlong
// form, surrogate or value past U+10FFFF).
size_t utf8CharLength(const char* s, size_t len, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char c = b(0);
    size_t n = 0;
    unsigned int cp = 0;
    if (c < 0x80) return 1;
    // Lead bytes C0 and C1 are left out because they could only begin overlong forms.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07u;
    } else {
        return 0;
    }
    if (i + n > len) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0u) != 0x80u) return 0;
        // Each continuation byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (b(k) & 0x3Fu);
    }
    if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return n;
}

// Start of the last character of text (which holds valid UTF-8).
size_t lastCharStart(const std::string& text) {
    size_t i = text.size();
    while (i > 0) {
        --i;
        // Steps back over continuation bytes to the lead byte: for the bytes 61 C3 A9 it returns
        // 1. Empty text gives 0.
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u) break;
    }
    return i;
}

}  // namespace

UICCTextField* UICCTextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    auto* field = new (std::nothrow) UICCTextField();
    if (field != nullptr && field->init(placeholder, fontName, fontSize)) {
        field->autorelease();
        return field;
    }
    delete field;
    return nullptr;
}

bool UICCTextField::init(const std::string& placeholder, const std::string& /*fontName*/, float fontSize) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The game's font names are not loadable by path; the field is never
    // shown to the player, so the system font serves every language.
    _label = Label::createWithSystemFont(placeholder, "", fontSize > 0.0f ? fontSize : 16.0f);
    if (_label == nullptr) return false;
    _label->setAnchorPoint(Vec2::ZERO);
    addChild(_label);
    // Must be set before refreshLabel, which shows the placeholder while the text is empty.
    _placeholder = placeholder;
    refreshLabel();
    return true;
}

UICCTextField::~UICCTextField() {
    if (_attached) {
        // The watch holds a plain pointer to this field, so it must be gone before the object is.
        SDL_DelEventWatch(&UICCTextField::eventWatch, this);
        SDL_StopTextInput();
    }
}

void UICCTextField::refreshLabel() {
    if (_label == nullptr) return;
    _label->setString(_text.empty() ? _placeholder : _text);
    // The node takes the label's size, so its size changes with the text.
    setContentSize(_label->getContentSize());
}

void UICCTextField::setString(const std::string& text) {
    // Invalid bytes are left out.
    std::string clean;
    clean.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = utf8CharLength(text.data(), text.size(), i);
        if (n == 0) {
            // Moves on by one byte only, so a valid character right after a bad byte is still
            // found. The length limit is not applied here.
            ++i;
            continue;
        }
        clean.append(text, i, n);
        i += n;
    }
    _text = std::move(clean);
    refreshLabel();
}

void UICCTextField::setPlaceHolder(const std::string& placeholder) {
    _placeholder = placeholder;
    refreshLabel();
}

int UICCTextField::getCharCount() const {
    int count = 0;
    for (char c : _text) {
        // Counts the bytes that begin a character, so 61 C3 A9 counts as 2.
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++count;
    }
    return count;
}

bool UICCTextField::attachWithIME() {
    // Registers the watch once, however often attach is called; text input and the delegate call
    // are repeated each time.
    if (!_attached) {
        _attached = true;
        SDL_AddEventWatch(&UICCTextField::eventWatch, this);
    }
    SDL_StartTextInput();
    if (_delegate != nullptr) _delegate->onTextFieldAttachWithIME(this);
    return true;
}

bool UICCTextField::detachWithIME() {
    if (_attached) {
        _attached = false;
        SDL_DelEventWatch(&UICCTextField::eventWatch, this);
    }
    SDL_StopTextInput();
    if (_delegate != nullptr) _delegate->onTextFieldDetachWithIME(this);
    return true;
}

int UICCTextField::eventWatch(void* userdata, SDL_Event* event) {
    // Text and keys come from the main thread's event pump; anything pushed
    // from another thread is not ours to handle.
    if (event == nullptr || !threadcheck::isMainThread()) return 0;
    auto* field = static_cast<UICCTextField*>(userdata);
    if (event->type == SDL_TEXTINPUT) {
        const char* text = event->text.text;
        field->insertText(text, SDL_strlen(text));
    } else if (event->type == SDL_KEYDOWN && event->key.keysym.sym == SDLK_BACKSPACE) {
        field->deleteBackward();
    }
    return 0;
}

void UICCTextField::insertText(const char* text, size_t len) {
    if (text == nullptr || len == 0) return;
    // Whole valid characters only, without line breaks (Enter inserts nothing).
    std::string add;
    int count = getCharCount();
    for (size_t i = 0; i < len;) {
        const size_t n = utf8CharLength(text, len, i);
        if (n == 0) {
            ++i;
            continue;
        }
        if (!(n == 1 && (text[i] == '\n' || text[i] == '\r'))) {
            // The limit is in characters, not bytes, and cuts the input short: with a limit of 5
            // and 4 present, "ab" adds only "a". Line breaks were filtered out before and use up
            // none of it.
            if (_maxLengthEnabled && count >= _maxLength) break;
            add.append(text + i, n);
            ++count;
        }
        i += n;
    }
    if (add.empty()) return;
    // Keeps the field alive if the delegate releases it. The delegate is called before the text
    // changes and still sees the old string.
    retain();
    if (_delegate != nullptr) _delegate->onTextFieldInsertText(this, add.c_str(), add.size());
    _text += add;
    refreshLabel();
    release();
}

void UICCTextField::deleteBackward() {
    if (_text.empty()) return;
    const size_t start = lastCharStart(_text);
    // A copy, so the delegate's pointer does not depend on _text.
    const std::string removed = _text.substr(start);
    retain();
    if (_delegate != nullptr) _delegate->onTextFieldDeleteBackward(this, removed.c_str(), removed.size());
    _text.erase(start);
    refreshLabel();
    release();
}

void UICCTextField::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!_visible) return;
    if (_delegate != nullptr) {
        // Includes the field's own transform and is meant for the delegate; Node::visit below is
        // given the parent's transform. A hidden field reports no visit.
        const AffineTransform t = parentTransform * getNodeToParentAffineTransform();
        _delegate->onVisit(this, renderer, Mat4(t), 0);
    }
    Node::visit(renderer, parentTransform);
}

}  // namespace ui
}  // namespace cocos2d
