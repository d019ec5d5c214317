/*
 * Builds the bar's windows and buttons once in init, then works frame by frame from update: the
 * help text's reveal, the Y shortcut and the swap of button glyphs. setMessage splits a text into
 * lines and fills lineTexts16, iconLists and revealedTexts in step, so that one index serves all
 * three and lineLabels as well. reveal then walks through them with revealLine and revealIndex,
 * where a revealIndex of -1 means there is nothing to do. Clicks and the Y shortcut end in the
 * same two callbacks and both obey buttonsEnabled.
 */
#include "ui/menu/StatusBar.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <utility>

#include "core/files/FileAccess.h"
#include "core/state/GameWork.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Director.h"
#include "engine/base/StringUtils.h"
#include "engine/label/Label.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "ui/message/MsgMarkup.h"
#include "ui/widgets/ButtonGlyph.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/IconButton.h"
#include "ui/widgets/KeyCap.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/UiText.h"

namespace nsMenu {

namespace {

// The bar's windows: the bottom 34 points of the design area, x 0 to 480.
constexpr float kBarTop = -312.0f;
constexpr float kBarHeight = 34.0f;
constexpr float kBarRight = 480.0f;
constexpr float kTitleWidth = 112.0f;
constexpr float kExtraWidth = 118.0f;
constexpr float kWindowCapTexels = 36.0f;

constexpr float kLineX = 10.0f;
constexpr float kSingleLineY = -10.0f;
constexpr float kFirstLineY = -4.0f;
constexpr float kLineSpacing = 14.0f;
constexpr float kFontSize = 12.0f;

// Face-button slots A, B, Y, X to the key events of their glyphs.
constexpr int kGlyphEventOfSlot[4] = {5, 6, 9, 10};

// The help text's element icon tags, by icon index.
constexpr const char16_t* kIconTags[StatusBar::kIconTags] = {u"<ICON_FIRE>", u"<ICON_WATER>", u"<ICON_SHADOW>",
                                                            u"<ICON_LIGHT>"};
// Japanese uses the first four frames, every other language the next four.
constexpr const char* kIconFrames[8] = {"menu/AttrIcon0", "menu/AttrIcon1", "menu/AttrIcon2", "menu/AttrIcon3",
                                        "menu/AttrIcon4", "menu/AttrIcon5", "menu/AttrIcon6", "menu/AttrIcon7"};

constexpr char16_t kIdeographicSpace = 0x3000;

// Frame times summed in floats fall a hair short of a whole step now and
// then; a step is due from this much before it.
constexpr float kRevealSlack = 1e-5f;

// A window of the bar: a strip cut from "menu/Win2" hanging down from
// (x, kBarTop); a bare layer of the same place and size when the frame is
// missing, so the bar still has somewhere to put its texts.
cocos2d::Layer* createBarWindow(float x, float width) {
    const cocos2d::Rect rect(x, kBarTop, width, kBarHeight);
    // The cap is held in texels but the window is laid out in points: at a content scale factor of
    // 2 the 36 texels become 18 points.
    const float cap = kWindowCapTexels / cocos2d::Director::getInstance()->getContentScaleFactor();
    cocos2d::SpriteFrame* frame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("menu/Win2");
    cocos2d::Layer* window = frame != nullptr ? createTiledBarFromFrame(rect, frame, cap, cap) : nullptr;
    if (window != nullptr) return window;
    window = cocos2d::Layer::create();
    if (window == nullptr) return nullptr;
    window->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
    window->setContentSize(rect.size);
    window->setPosition(rect.origin);
    return window;
}

// Replaces the icon tags of line by two ideographic spaces each, left to
// right, recording (position of the spaces, icon index). The line is built
// anew in one pass.
void replaceIconTags(std::u16string& line, std::vector<std::pair<int, int>>& icons) {
    // Without a '<' there can be no tag, so the line stays as it is.
    if (line.find(u'<') == std::u16string::npos) return;
    std::u16string built;
    built.reserve(line.size());
    size_t at = 0;
    while (at < line.size()) {
        int found = -1;
        if (line[at] == u'<') {
            for (int icon = 0; icon < StatusBar::kIconTags; ++icon) {
                const std::u16string_view tag(kIconTags[icon]);
                if (line.compare(at, tag.size(), tag) == 0) {
                    found = icon;
                    // The position counts in the new line, not the old one: "AB<ICON_WATER>C"
                    // records (2, 1) and becomes "AB", two spaces and "C". Positions therefore
                    // come out in rising order, which reveal relies on.
                    icons.emplace_back(static_cast<int>(built.size()), icon);
                    built.append(2, kIdeographicSpace);
                    at += tag.size();
                    break;
                }
            }
        }
        // A '<' that opens none of the tags is copied like any other character.
        if (found < 0) built.push_back(line[at++]);
    }
    line = std::move(built);
}

// Appends code point c as UTF-8.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: the ideographic space 0x3000 becomes E3 80 80.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The help text's lines: every backslash starts a new one, so a text ending
// in a backslash has an empty last line.
std::vector<std::string> splitHelpLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\\'); end != std::string::npos; end = text.find('\\', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The rest after the last backslash, or the whole text if there is none, so the result has at
    // least one line.
    lines.push_back(text.substr(start));
    return lines;
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

}  // namespace

StatusBar* StatusBar::create(const std::string& title, bool withExtraWindow, const Callback& onReturn,
                             const Callback& onClose, bool plain) {
    auto* bar = new (std::nothrow) StatusBar();
    if (bar != nullptr && bar->init(title, withExtraWindow, onReturn, onClose, plain)) {
        // The caller gets an autoreleased bar and must add it to a parent or retain it to keep it.
        bar->autorelease();
        return bar;
    }
    // Reached with null when the allocation failed, which delete accepts, or with a bar whose init
    // failed.
    delete bar;
    return nullptr;
}

int StatusBar::glyphEvent(uint32_t mask) {
    const int32_t* assignments = gameWork != nullptr ? gameWork->commonData.configData.padAssignments : nullptr;
    // The index must be 0 to 3; slot 2, for example, gives key event 9.
    return kGlyphEventOfSlot[faceButtonIndex(assignments, mask)];
}

bool StatusBar::init(const std::string& title, bool withExtraWindow, const Callback& returnCallback,
                     const Callback& closeCallback, bool plain) {
    if (!cocos2d::Node::init()) return false;
    // The tests below ask these members which buttons to make, so they are set first.
    onReturn = returnCallback;
    onClose = closeCallback;

    cocos2d::Layer* titleWindow = nullptr;
    if (plain) {
        titleWindow = createBarWindow(0.0f, kTitleWidth);
        helpWindow = createBarWindow(0.0f, kBarRight);
        if (titleWindow == nullptr || helpWindow == nullptr) return false;
        addChild(titleWindow);
        // The title window is made in the plain layout too, but hidden, so that titleLabel has a
        // parent either way.
        titleWindow->setVisible(false);
        addChild(helpWindow);
    } else {
        // The right edge of the room still free. The buttons and the extra window are cut off from
        // it in turn, and the help window gets what is left beside the title. With the extra
        // window and no buttons it ends at 480 - 118 = 362, so the help window is 362 - 112 = 250
        // wide.
        float right = kBarRight;
        if (onReturn) {
            // The click goes through a member function, so that buttonsEnabled and the callback
            // are read at the time of the click.
            returnButton = createIconButton("menu/BackFrame", "menu/Return", "menu/ReturnPressed",
                                            [this](cocos2d::Ref* sender) { onReturnClick(sender); });
            // A button that could not be made is no failure: its room stays free for what comes
            // next. A missing window, in contrast, ends init with false.
            if (returnButton != nullptr) {
                const cocos2d::Size size = returnButton->getContentSize();
                returnButton->setPosition(cocos2d::Vec2(right - size.width / 2, kBarTop - size.height / 2));
                addChild(returnButton);
                addRoleGlyph(returnButton, PadButton::kCancel);
                right -= size.width;
            }
        }
        if (onClose) {
            closeButton = createIconButton("menu/GWin2", "menu/Close", "menu/ClosePressed",
                                           [this](cocos2d::Ref* sender) { onCloseClick(sender); });
            if (closeButton != nullptr) {
                const cocos2d::Size size = closeButton->getContentSize();
                closeButton->setPosition(cocos2d::Vec2(right - size.width / 2, kBarTop - size.height / 2));
                addChild(closeButton);
                addRoleGlyph(closeButton, PadButton::kY);
                right -= size.width;
            }
        }
        if (withExtraWindow) {
            right -= kExtraWidth;
            extraWindow = createBarWindow(right, kExtraWidth);
            if (extraWindow == nullptr) return false;
            addChild(extraWindow);
        }
        titleWindow = createBarWindow(0.0f, kTitleWidth);
        helpWindow = createBarWindow(kTitleWidth, right - kTitleWidth);
        if (titleWindow == nullptr || helpWindow == nullptr) return false;
        addChild(titleWindow);
        addChild(helpWindow);
    }
    titleLabel = createShadowLabel(cocos2d::Vec2(kTitleWidth / 2, -10.0f), title, cocos2d::Vec2(0.5f, 1.0f), kFontSize);
    if (titleLabel == nullptr) return false;
    titleWindow->addChild(titleLabel);
    if (plain) titleLabel->setVisible(false);
    revealIndex = -1;
    // Has the engine call update on every frame; the reveal, the Y shortcut and the glyph swap all
    // depend on it.
    scheduleUpdate();
    return true;
}

void StatusBar::onReturnClick(cocos2d::Ref* sender) {
    // The cast gives null for a sender that is not a Node.
    if (buttonsEnabled && onReturn) onReturn(dynamic_cast<cocos2d::Node*>(sender));
}

void StatusBar::onCloseClick(cocos2d::Ref* sender) {
    if (buttonsEnabled && onClose) onClose(dynamic_cast<cocos2d::Node*>(sender));
}

void StatusBar::setButtonsEnabled(bool enabled) {
    // The flag is needed besides the buttons' own state, because the Y shortcut does not go
    // through the buttons.
    buttonsEnabled = enabled;
    if (returnButton != nullptr) returnButton->setEnabled(enabled);
    if (closeButton != nullptr) closeButton->setEnabled(enabled);
}

void StatusBar::refreshButtonGlyphs() {
    // A glyph carries the tag of its key event, whichever assignment put it
    // there.
    auto replaceGlyph = [this](CustomButton* button, uint32_t mask) {
        if (button == nullptr) return;
        for (const int tag : kGlyphEventOfSlot) {
            while (button->getChildByTag(tag) != nullptr) button->removeChildByTag(tag, true);
        }
        addRoleGlyph(button, mask);
    };
    replaceGlyph(returnButton, PadButton::kCancel);
    replaceGlyph(closeButton, PadButton::kY);
}

void StatusBar::clearMessage() {
    for (cocos2d::Label* label : lineLabels) {
        label->setString("");
        label->removeAllChildren();
    }
    // The labels and the stored lines remain; this alone keeps reveal from going on with the old
    // text.
    revealIndex = -1;
}

void StatusBar::setMessage(const std::string& text, bool showAtOnce) {
    revealedTexts.clear();
    revealIndex = -1;
    // Starting from zero, the first character comes out one full step after the call.
    revealTimer = 0.0f;
    clearMessage();
    iconLists.clear();
    lineTexts16.clear();
    // The old message is already gone here, so an empty text simply clears the bar.
    if (text.empty() || helpWindow == nullptr) return;

    const std::vector<std::string> lines = splitHelpLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Earlier passes made any label they lacked, so at most one is missing here and a single
        // push_back keeps label i with line i.
        if (i >= lineLabels.size()) {
            cocos2d::Label* label =
                createShadowLabel(cocos2d::Vec2(kLineX, kSingleLineY), "", cocos2d::Vec2(0.0f, 1.0f), kFontSize);
            if (label == nullptr) return;
            helpWindow->addChild(label);
            lineLabels.push_back(label);
        }
        std::u16string line;
        // A line that is not UTF-8 ends the message where it stands.
        if (!cocos2d::StringUtils::UTF8ToUTF16(lines[i], line)) return;
        std::vector<std::pair<int, int>> icons;
        replaceIconTags(line, icons);
        // A UTF-16 unit needs at most three bytes in UTF-8: a single unit takes one to three, and
        // a surrogate pair takes four for its two units.
        std::string revealed;
        // Room for the whole line, so revealing it needs no allocation.
        revealed.reserve(line.size() * 3);
        if (!showAtOnce) {
            // The label, too, gets ready for the whole line now.
            std::string whole;
            cocos2d::StringUtils::UTF16ToUTF8(line, whole);
            prepareLabelFor(lineLabels[i], whole);
        } else {
            // The line and its icons at once; nothing is left to reveal.
            cocos2d::Label* label = lineLabels[i];
            for (const auto& [position, icon] : icons) {
                std::string before;
                cocos2d::StringUtils::UTF16ToUTF8(line.substr(0, static_cast<size_t>(position)), before);
                // placeIcon reads the label's width, so the label must first hold just the text in
                // front of the icon. The whole line is set after the last icon.
                label->setString(before);
                placeIcon(label, icon);
            }
            // The emptied list is still stored below, which keeps iconLists in step with the
            // lines.
            icons.clear();
            cocos2d::StringUtils::UTF16ToUTF8(line, revealed);
            label->setString(revealed);
        }
        lineTexts16.push_back(std::move(line));
        iconLists.push_back(std::move(icons));
        revealedTexts.push_back(std::move(revealed));
    }

    for (size_t i = 0; i < lineTexts16.size(); ++i) {
        // Kept labels may still stand where an earlier message put them, so they are placed anew:
        // three lines go to y -4, -18 and -32, a single line to -10.
        const float y = lineTexts16.size() > 1 ? kFirstLineY - kLineSpacing * static_cast<float>(i) : kSingleLineY;
        lineLabels[i]->setPosition(cocos2d::Vec2(kLineX, y));
    }
    // revealIndex is still -1 here, so reveal leaves the finished lines alone.
    if (showAtOnce) return;
    revealLine = 0;
    revealIndex = 0;
    // A text that begins with a backslash has an empty first line, and reveal reads a character
    // without checking for one.
    skipEmptyLines();
}

void StatusBar::placeIcon(cocos2d::Label* label, int icon) {
    const int first = languageIndex == 0 ? 0 : kIconTags;
    // Icon 2 is frame 2 when languageIndex is 0 and frame 6 otherwise.
    cocos2d::Sprite* sprite = cocos2d::Sprite::createWithSpriteFrameName(kIconFrames[first + icon]);
    if (sprite == nullptr) return;
    const cocos2d::Size size = sprite->getContentSize();
    // A sprite is placed by its centre, so half its size puts its left edge at the end of the
    // label's text and its lower edge on the label's.
    sprite->setPosition(cocos2d::Vec2(label->getContentSize().width + size.width / 2, size.height / 2));
    label->addChild(sprite);
}

void StatusBar::skipEmptyLines() {
    while (revealIndex >= 0 && static_cast<size_t>(revealLine) < lineTexts16.size() &&
           lineTexts16[static_cast<size_t>(revealLine)].empty()) {
        ++revealLine;
    }
    if (static_cast<size_t>(revealLine) >= lineTexts16.size()) revealIndex = -1;
}

void StatusBar::update(float dt) {
    reveal(dt);
    yShortcut();
    // addRoleGlyph stores the device in keyGlyphsShown, so the glyphs are rebuilt once per change
    // and not on every frame. With no button nothing would store it, hence the first test.
    if ((returnButton != nullptr || closeButton != nullptr) &&
        currentVirtualController().keyboardLastUsed() != keyGlyphsShown) {
        refreshButtonGlyphs();
    }
}

void StatusBar::addRoleGlyph(CustomButton* button, uint32_t mask) {
    // The pad's glyph follows the face-button assignment; the key cap names
    // the key bound to the role, tagged like the glyph so that it is
    // replaced the same way.
    keyGlyphsShown = currentVirtualController().keyboardLastUsed();
    if (keyGlyphsShown) addKeyCapGlyph(button, mask, glyphEvent(mask));
    else addButtonGlyph(button, glyphEvent(mask), true);
}

void StatusBar::reveal(float dt) {
    if (revealIndex < 0) return;
    revealTimer += dt;
    // A long frame shows several characters: 0.1 seconds are worth three steps of 1/30 within a
    // line.
    while (revealTimer + kRevealSlack >= kRevealStep && revealIndex >= 0) {
        const size_t line = static_cast<size_t>(revealLine);
        cocos2d::Label* label = lineLabels[line];
        std::vector<std::pair<int, int>>& icons = iconLists[line];
        // The icons go right after the text shown so far, with the first of
        // their two spaces.
        size_t placed = 0;
        // This must come before the new character is appended, while the label still ends where
        // the icon begins. The list is sorted by position, so the scan can stop at the first icon
        // that lies further on.
        while (placed < icons.size() && icons[placed].first <= revealIndex) {
            placeIcon(label, icons[placed].second);
            ++placed;
        }
        // Icons already placed are dropped, or they would be added again with the next character.
        if (placed > 0) icons.erase(icons.begin(), icons.begin() + static_cast<std::ptrdiff_t>(placed));

        const std::u16string& text = lineTexts16[line];
        size_t at = static_cast<size_t>(revealIndex);
        char32_t c = text[at++];
        if (isHighSurrogate(static_cast<char16_t>(c)) && at < text.size() && isLowSurrogate(text[at])) {
            // A surrogate pair counts as one character and is joined before encoding, as its
            // halves have no UTF-8 form of their own: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[at++] - 0xDC00);
        }
        appendUtf8(revealedTexts[line], c);
        label->setString(revealedTexts[line]);

        // Moves on by one unit, or by two after a surrogate pair.
        revealIndex = static_cast<int>(at);
        if (at >= text.size()) {
            if (line + 1 < lineTexts16.size()) {
                ++revealLine;
                revealIndex = 0;
                skipEmptyLines();
            } else {
                revealIndex = -1;
            }
            // A frame finishes at most one line. The step is not taken off the timer here, so the
            // next line's first character comes out on the next frame.
            break;
        }
        // Taking off one step, rather than clearing the timer, carries the leftover time over and
        // holds the pace at any frame rate.
        revealTimer -= kRevealStep;
    }
}

void StatusBar::yShortcut() {
    VirtualController& pad = currentVirtualController();
    if (waitRelease) {
        // Returning even on the frame that finds nothing held means that letting go of a button
        // that was down when the bar appeared does not count as the shortcut.
        if (pad.getHeld() == 0) waitRelease = false;
        return;
    }
    // The shortcut acts when Y is released, not when it is pressed.
    if (!buttonsEnabled || (pad.getReleased() & PadButton::kY) == 0) return;
    // With yReturns set and onReturn empty nothing happens; onClose does not step in.
    if (yReturns) {
        if (onReturn) onReturn(nullptr);
    } else if (onClose) {
        onClose(nullptr);
    }
}

}  // namespace nsMenu
