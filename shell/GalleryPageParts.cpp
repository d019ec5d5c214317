#include "shell/GalleryPageParts.h"

#include "core/MsgData.h"
#include "core/tables/StaticTables.h"
#include "engine/2d/Layer.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Director.h"
#include "ui/widgets/UiHelpers.h"

namespace {

constexpr int kEndingTextSlot = 15;  // "msg/ex_ending.txt"
constexpr float kSoftKeyCap = 36.0f;
constexpr float kSoftKeyBarHeight = 36.0f;
constexpr float kSoftKeyCentreHeight = 168.0f;

}  // namespace

std::string getEndingTitle(int index) {
    if (index < 0 || index >= kEndingCount) return std::string();
    return msgData != nullptr ? msgData->getText(kEndingTextSlot, endingTable[index].titleLine) : std::string();
}

cocos2d::Node* createSoftKeyWindow(cocos2d::Size size, cocos2d::Color3B colour) {
    const float s = 1.0f / cocos2d::Director::getInstance()->getContentScaleFactor();
    auto* cache = cocos2d::SpriteFrameCache::getInstance();
    // The pieces' sprites take the colour, the pieces themselves stay white:
    // a parent that cascades its colour then tints every sprite once.
    auto tint = [colour](cocos2d::Node* piece) {
        for (cocos2d::Node* child : piece->getChildren()) {
            forEachNodeRecursive(child, [colour](cocos2d::Node* node) { node->setColor(colour); });
        }
    };
    cocos2d::Layer* top = createTiledBarFromFrame(cocos2d::Rect(0, 0, size.width, kSoftKeyBarHeight),
                                                  cache->getSpriteFrameByName("menu/softkeywindowTop"),
                                                  kSoftKeyCap * s, kSoftKeyCap * s);
    if (top == nullptr) return nullptr;
    top->setAnchorPoint(cocos2d::Vec2(0, 1));
    tint(top);
    const float width = top->getContentSize().width;
    cocos2d::Layer* centre = createTiledBarFromFrame(cocos2d::Rect(0, 0, width, kSoftKeyBarHeight),
                                                     cache->getSpriteFrameByName("menu/softkeywindowCenter"),
                                                     kSoftKeyCap * s, kSoftKeyCap * s);
    if (centre != nullptr) {
        top->addChild(centre);
        centre->setScaleY((size.height - 8.0f) / kSoftKeyCentreHeight);
        centre->setAnchorPoint(cocos2d::Vec2(0, 0));
        tint(centre);
        centre->setPosition(cocos2d::Vec2(0, -6));
    }
    cocos2d::Layer* bottom = createTiledBarFromFrame(cocos2d::Rect(0, 0, width, kSoftKeyBarHeight),
                                                     cache->getSpriteFrameByName("menu/softkeywindowBottom"),
                                                     kSoftKeyCap * s, kSoftKeyCap * s);
    if (bottom != nullptr) {
        top->addChild(bottom);
        bottom->setAnchorPoint(cocos2d::Vec2(0, 1));
        tint(bottom);
        bottom->setPosition(cocos2d::Vec2(0, 4.0f - size.height));
    }
    return top;
}
