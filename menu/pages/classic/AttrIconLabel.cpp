#include "menu/pages/classic/AttrIconLabel.h"

#include <algorithm>

#include "engine/2d/Sprite.h"
#include "engine/base/StringUtils.h"
#include "engine/label/Label.h"
#include "menu/pages/AttrIconTags.h"

namespace nsItemList {

namespace {

// The tags in replacement order; the index is the element.
constexpr const char16_t* kAttrIconTags16[] = {u"<ICON_FIRE>", u"<ICON_WATER>", u"<ICON_SHADOW>", u"<ICON_LIGHT>"};
// Two U+3000 ideographic spaces: the room one icon covers.
constexpr char16_t kAttrIconRoom16[] = u"\u3000\u3000";
constexpr size_t kAttrIconRoomUnits = 2;

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::u16string replaceAttrIconTagsUtf16(const std::u16string& text, AttrIconList& icons) {
    std::u16string out = text;
    icons.clear();
    for (int element = 0; element < static_cast<int>(std::size(kAttrIconTags16)); ++element) {
        const std::u16string tag = kAttrIconTags16[element];
        for (size_t at = out.find(tag); at != std::u16string::npos; at = out.find(tag)) {
            out.replace(at, tag.size(), kAttrIconRoom16);
            // Icons recorded behind this tag move with the text, so that each
            // position still starts its own two spaces in the final line.
            const size_t shrink = tag.size() - kAttrIconRoomUnits;
            for (auto& icon : icons) {
                if (icon.first > at) icon.first -= shrink;
            }
            icons.emplace_back(at, element);
        }
    }
    std::sort(icons.begin(), icons.end());
    return out;
}

void setLabelTextWithAttrIcons(cocos2d::Label* label, const std::string& text) {
    if (label == nullptr) return;
    label->removeAllChildren();
    std::u16string text16;
    if (!cocos2d::StringUtils::UTF8ToUTF16(text, text16)) {
        label->setString(text);
        return;
    }
    AttrIconList icons;
    const std::u16string replaced = replaceAttrIconTagsUtf16(text16, icons);
    std::string shown;
    label->setString(shown);
    size_t next = 0;
    for (size_t i = 0; i < replaced.size(); ++i) {
        while (next < icons.size() && icons[next].first <= i) {
            const float width = label->getContentSize().width;
            if (cocos2d::Sprite* icon = createAttrIconSprite(icons[next].second)) {
                const cocos2d::Size size = icon->getContentSize();
                icon->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
                icon->setPosition(cocos2d::Vec2(width + size.width / 2, size.height / 2));
                label->addChild(icon);
            }
            ++next;
        }
        // A character outside the basic plane is two units; it is added
        // whole, never dropped as two halves that do not convert alone.
        size_t units = 1;
        if (isHighSurrogate(replaced[i]) && i + 1 < replaced.size() && isLowSurrogate(replaced[i + 1])) units = 2;
        std::string letter;
        if (cocos2d::StringUtils::UTF16ToUTF8(replaced.substr(i, units), letter)) {
            shown += letter;
            label->setString(shown);
        }
        i += units - 1;
    }
}

}  // namespace nsItemList
