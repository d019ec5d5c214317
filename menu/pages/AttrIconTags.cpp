#include "menu/pages/AttrIconTags.h"

#include <algorithm>

#include "core/files/FileAccess.h"
#include "engine/2d/Sprite.h"

namespace nsItemList {

namespace {

// Tags in replacement order, with the element each stands for.
constexpr struct {
    const char* tag;
    int element;
} kAttrIconTagTable[] = {
    {"<ICON_FIRE>", 0},
    {"<ICON_WATER>", 1},
    {"<ICON_SHADOW>", 2},
    {"<ICON_LIGHT>", 3},
};
constexpr int kAttrIconElements = 4;
// Two U+3000 ideographic spaces: the room one icon covers.
constexpr char kAttrIconRoom[] = "\xE3\x80\x80\xE3\x80\x80";
// Frames "menu/AttrIcon0".."3" are the Japanese cut, "4".."7" the others'.
constexpr int kAttrIconJapaneseLanguage = 0;
constexpr int kAttrIconOtherCutFirstFrame = 4;

}  // namespace

AttrIconText replaceAttrIconTags(const std::string& line) {
    AttrIconText out{line, {}};
    for (const auto& entry : kAttrIconTagTable) {
        const std::string tag = entry.tag;
        for (size_t at = out.text.find(tag); at != std::string::npos; at = out.text.find(tag)) {
            out.text.replace(at, tag.size(), kAttrIconRoom);
            // Icons recorded behind this tag move with the text, so that each
            // offset still starts its own two spaces in the final line.
            const size_t shrink = tag.size() - (sizeof(kAttrIconRoom) - 1);
            for (auto& icon : out.icons) {
                if (icon.first > at) icon.first -= shrink;
            }
            out.icons.emplace_back(at, entry.element);
        }
    }
    std::sort(out.icons.begin(), out.icons.end());
    return out;
}

cocos2d::Sprite* createAttrIconSprite(int element) {
    if (element < 0 || element >= kAttrIconElements) return nullptr;
    const int frame = languageIndex == kAttrIconJapaneseLanguage ? element : kAttrIconOtherCutFirstFrame + element;
    return cocos2d::Sprite::createWithSpriteFrameName("menu/AttrIcon" + std::to_string(frame));
}

}  // namespace nsItemList
