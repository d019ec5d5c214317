#include "shell/MessageBox.h"

#include <vector>

#include "core/files/TextureLoader.h"
#include "engine/2d/Layer.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/label/Label.h"
#include "engine/renderer/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/UiText.h"

using cocos2d::Vec2;

namespace {

constexpr const char* kWindowPicture = "Game/common/window_01.png";
constexpr const char* kFramePrefix = "ending/";
constexpr float kBandHeight = 64.0f;
constexpr float kLineFontSize = 12.0f;
const cocos2d::Color4B kBodyColour(57, 65, 74, 255);

cocos2d::Node* addLines(cocos2d::Node* window, const std::string& text, bool small) {
    const std::vector<std::string> lines = splitAtBackslash(text);
    const int count = static_cast<int>(lines.size());
    for (int i = 0; i < count; ++i) {
        const Vec2 position = small ? smallMessageBoxLinePosition(i) : messageBoxLinePosition(i, count);
        cocos2d::Label* label = createShadowLabel(position, lines[static_cast<size_t>(i)], Vec2(0.5f, 0.5f),
                                                  kLineFontSize);
        if (label != nullptr) window->addChild(label);
    }
    return window;
}

}  // namespace

void registerWindowFrameSprites() {
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    if (cache->getSpriteFrameByName(std::string(kFramePrefix) + "WinFrame") != nullptr &&
        cache->getSpriteFrameByName(std::string(kFramePrefix) + "WinFrameBg") != nullptr)
        return;
    cocos2d::Image image;
    cocos2d::Texture2D* texture = loadTextureWithImage(kWindowPicture, image);
    if (texture == nullptr) return;
    const SpriteFrameDef defs[] = {
        {"WinFrame", texture, cocos2d::Rect(0, 0, 48, 48)},
        {"WinFrameBg", texture, cocos2d::Rect(112.5f, 0, 31, 128)},
    };
    registerSpriteFrames(defs, sizeof defs / sizeof defs[0], kFramePrefix);
}

cocos2d::Node* createFramedWindow(cocos2d::Node* parent, float x, float y, float width, float height) {
    cocos2d::Node* window = cocos2d::Node::create();
    if (window == nullptr) return nullptr;
    window->setContentSize(cocos2d::Size(width, height));
    window->setAnchorPoint(Vec2(0.0f, 1.0f));
    window->setPosition(x, y);
    if (parent != nullptr) parent->addChild(window);

    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    cocos2d::SpriteFrame* band = cache->getSpriteFrameByName(std::string(kFramePrefix) + "WinFrameBg");
    if (cocos2d::Layer* bar = createTiledBarFromFrame(cocos2d::Rect(0, height, width, kBandHeight), band, 0, 0))
        window->addChild(bar);

    cocos2d::ui::Layout* body = createColorLayout(kBodyColour);
    if (body != nullptr) {
        body->setContentSize(cocos2d::Size(width, height > kBandHeight ? height - kBandHeight : 0.0f));
        body->setAnchorPoint(Vec2(0.0f, 0.0f));
        body->setPosition(0.0f, 0.0f);
        window->addChild(body);
    }

    cocos2d::SpriteFrame* frame = cache->getSpriteFrameByName(std::string(kFramePrefix) + "WinFrame");
    if (frame != nullptr) {
        cocos2d::ui::Scale9Sprite* border =
            cocos2d::ui::Scale9Sprite::createWithSpriteFrame(frame, cocos2d::Rect(8, 8, 8, 8));
        if (border != nullptr) {
            border->setContentSize(cocos2d::Size(width, height));
            border->setAnchorPoint(Vec2(0.0f, 0.0f));
            border->setPosition(0.0f, 0.0f);
            window->addChild(border);
        }
    }
    return window;
}

Vec2 messageBoxLinePosition(int index, int count) {
    return Vec2(200.0f, 67.5f + 6.0f * static_cast<float>(count - 1) - 12.0f * static_cast<float>(index));
}

Vec2 smallMessageBoxLinePosition(int index) { return Vec2(150.0f, 107.5f - 16.0f * static_cast<float>(index)); }

cocos2d::Node* createMessageBox(cocos2d::Node* parent, const std::string& text) {
    cocos2d::Node* window = createFramedWindow(parent, 40.0f, -60.0f, 400.0f, 135.0f);
    return window == nullptr ? nullptr : addLines(window, text, false);
}

cocos2d::Node* createSmallMessageBox(cocos2d::Node* parent, const std::string& text) {
    cocos2d::Node* window = createFramedWindow(parent, 40.0f, -30.0f, 300.0f, 135.0f);
    return window == nullptr ? nullptr : addLines(window, text, true);
}
