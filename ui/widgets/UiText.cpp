/*
 * Builds the interface's labels and does the small string work around their texts. createLabel
 * reads the global languageIndex to choose between the system font and a TrueType file named by
 * getFontFileName; in the second case the engine calls back into loadFontData with that name.
 * addTextLabel builds on createLabel and attaches the result, while the string functions keep no
 * state.
 */
#include "ui/widgets/UiText.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "core/files/FileAccess.h"
#include "core/save/SealedData.h"
#include "engine/2d/Scene.h"
#include "engine/base/Data.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"

namespace {

constexpr int kTraditionalChinese = 7;

}  // namespace

std::string getFontFileName(int language) {
    switch (language) {
    case 0:
        return "font_jpn.ttf";
    case 6:
        return "font_chs.ttf";
    case 7:
        return "font_cht.ttf";
    case 8:
        return "font_kor.ttf";
    default:
        return "font_lat.ttf";
    }
}

cocos2d::Data loadFontData(const std::string& fileName) {
    cocos2d::Data result;
    size_t size = 0;
    uint8_t* sealed = readFile(fileName, &size);
    // The buffer from readFile belongs to this function and goes back through std::free, whether
    // or not it opened.
    if (sealed == nullptr) return result;
    std::vector<uint8_t> plain;
    const bool opened = openSealedData(sealed, size, plain);
    std::free(sealed);
    // Copied, because plain and its bytes end with this function while the Data is handed to the
    // engine.
    if (opened && !plain.empty()) result.copy(plain.data(), static_cast<ssize_t>(plain.size()));
    return result;
}

cocos2d::Label* createLabel(const std::string& text, float fontSize) {
    using cocos2d::Label;
    if (languageIndex == kTraditionalChinese) {
        return Label::createWithSystemFont(text, "", fontSize, cocos2d::Size::ZERO, cocos2d::TextHAlignment::LEFT,
                                           cocos2d::TextVAlignment::TOP);
    }
    return Label::createWithTTF(text, getFontFileName(languageIndex), loadFontData, fontSize, cocos2d::Size::ZERO,
                                cocos2d::TextHAlignment::LEFT, cocos2d::TextVAlignment::TOP);
}

cocos2d::Label* addTextLabel(const std::string& text, const cocos2d::Vec2& position, const cocos2d::Vec2& anchor,
                             cocos2d::Node* parent, float fontSize, bool shadow) {
    cocos2d::Label* label = createLabel(text, fontSize);
    if (label == nullptr) return nullptr;
    if (shadow) label->enableShadow(cocos2d::Color4B::BLACK, cocos2d::Size(1.0f, -1.0f), 0);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    // With neither a parent nor a running scene the label is returned unattached, so the caller
    // has to add or retain it before the autorelease pool drains.
    if (parent == nullptr) parent = cocos2d::Director::getInstance()->getRunningScene();
    if (parent != nullptr) parent->addChild(label, 1);
    return label;
}

void prepareLabelFor(cocos2d::Label* label, const std::string& longest) {
    if (label == nullptr) return;
    // Taken as a copy, since setString(longest) replaces the text held in the label.
    const std::string own = label->getString();
    label->setString(longest);
    label->setString(own);
}

std::vector<std::string> splitAtBackslash(const std::string& text) {
    if (text.find('\\') == std::string::npos) return {text};
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\\', start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    while (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
    return pieces;
}

void backslashToNewline(std::string& text) {
    for (char& c : text) {
        if (c == '\\') c = '\n';
    }
}

std::string intToString(int value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
