// The strip of windows along the bottom of a menu page: a title window, a
// help window whose text comes out letter by letter (with element icons in
// the text), and the Return and Close buttons carrying the glyph of the pad
// button that does the same. The Y button works as Close (or Return) for the
// page.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/2d/Node.h"

namespace cocos2d {
class Label;
class Layer;
class Ref;
}  // namespace cocos2d

namespace nsMenu {

class CustomButton;

class StatusBar : public cocos2d::Node {
public:
    // Called with the button, or null for the Y shortcut.
    using Callback = std::function<void(cocos2d::Node*)>;

    // The help text's element icon tags, in icon index order.
    static constexpr int kIconTags = 4;
    // Seconds per revealed character.
    static constexpr float kRevealStep = 1.0f / 30.0f;

    // A bar titled title (UTF-8). A Return button exists when onReturn is not
    // empty, a Close button when onClose is not empty, and an extra window
    // between the help window and the buttons when withExtraWindow is set.
    // plain: only a full-width help window (no buttons; the callbacks still
    // serve the Y shortcut). Null on failure.
    static StatusBar* create(const std::string& title, bool withExtraWindow, const Callback& onReturn,
                             const Callback& onClose, bool plain);
    using cocos2d::Node::init;
    bool init(const std::string& title, bool withExtraWindow, const Callback& onReturn, const Callback& onClose,
              bool plain);

    // Shows a help text: lines split at backslashes, each element icon tag
    // standing for an icon in the room of two ideographic spaces. The text
    // comes out at 30 characters a second, line after line; with showAtOnce
    // the lines and their icons appear at once.
    void setMessage(const std::string& text, bool showAtOnce);
    // Empties every line label (text and icons) and stops the reveal.
    void clearMessage();
    // Honours (true) or ignores (false) Return, Close and the Y shortcut.
    void setButtonsEnabled(bool enabled);
    // Puts the glyphs of the current face-button assignments on Return and
    // Close, replacing the ones they carry; to a player whose latest press
    // came from the keyboard, the caps of the keys bound to them.
    void refreshButtonGlyphs();

    // The reveal, then the Y shortcut; the glyphs follow the device the
    // player last pressed on.
    void update(float dt) override;

    // The key event of the glyph of role mask: that of the first face-button
    // slot holding it (5 A, 6 B, 9 Y, 10 X); the A button's when no slot
    // does.
    static int glyphEvent(uint32_t mask);

    Callback onReturn;
    Callback onClose;
    bool buttonsEnabled = true;
    // The Y shortcut waits for a frame with nothing held first.
    bool waitRelease = true;
    CustomButton* returnButton = nullptr;
    CustomButton* closeButton = nullptr;
    // The help text's lines (icon tags replaced) and their revealed parts.
    std::vector<std::u16string> lineTexts16;
    std::vector<std::string> revealedTexts;
    // One label per line, made on demand and kept; children of helpWindow.
    std::vector<cocos2d::Label*> lineLabels;
    int revealLine = 0;
    // Per line, the icons still to place: (character position, icon index),
    // by position.
    std::vector<std::vector<std::pair<int, int>>> iconLists;
    // The next character of revealLine to show; -1 while no reveal runs.
    int revealIndex = -1;
    cocos2d::Label* titleLabel = nullptr;
    cocos2d::Layer* helpWindow = nullptr;
    cocos2d::Layer* extraWindow = nullptr;
    float revealTimer = 0.0f;
    // The Y shortcut calls onReturn instead of onClose.
    bool yReturns = false;
    // Return and Close carry key caps (not the pad's glyphs).
    bool keyGlyphsShown = false;

protected:
    StatusBar() = default;

private:
    void onReturnClick(cocos2d::Ref* sender);
    void onCloseClick(cocos2d::Ref* sender);
    void reveal(float dt);
    void yShortcut();
    // Moves the reveal past empty lines; ends it after the last line.
    void skipEmptyLines();
    // Places icon on label right after its current text.
    void placeIcon(cocos2d::Label* label, int icon);
    // The glyph of the pad button or the key that does role mask's work.
    void addRoleGlyph(CustomButton* button, uint32_t mask);
};

}  // namespace nsMenu
