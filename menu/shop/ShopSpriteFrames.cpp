/*
 * Cuts the shop's sprite frames out of four pictures and puts them into the sprite-frame cache
 * under a common prefix. One static table gives the name, picture and texel rectangle of every
 * frame. Registration looks the names up in the cache, loads the pictures that still have a frame
 * missing, and hands the table on with those textures.
 */
#include "menu/shop/ShopSpriteFrames.h"

#include <string>
#include <vector>

#include "core/files/TextureLoader.h"
#include "core/files/UiTextureCache.h"
#include "engine/2d/SpriteFrameCache.h"
#include "ui/widgets/UiHelpers.h"

namespace nsShop {

namespace {

const char* const kShopFramePrefix = "shop/";

// The pictures the frames are cut from, in loading order.
enum ShopPicture { kShopNumberPicture, kShopWinPicture, kShopSoftKeyPicture, kShopReturnPicture, kShopPictureCount };

struct ShopFrameSpec {
    std::string name;
    ShopPicture picture;
    cocos2d::Rect rect;  // texels
};

// Digit d of the count wheels is 36 x 60 texels at x 36 d.
constexpr float kShopDigitWidth = 36.0f;
constexpr float kShopDigitHeight = 60.0f;

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<ShopFrameSpec>& shopFrameSpecs() {
    static const std::vector<ShopFrameSpec> kSpecs = [] {
        std::vector<ShopFrameSpec> specs = {
            {"chrFrame", kShopWinPicture, cocos2d::Rect(266, 0, 156, 124)},
            {"priceFrame", kShopWinPicture, cocos2d::Rect(0, 0, 266, 260)},
            {"outerNumberFrame", kShopWinPicture, cocos2d::Rect(266, 124, 226, 176)},
            {"numberFrame", kShopWinPicture, cocos2d::Rect(422, 0, 70, 76)},
        };
        // Adds number0 to number9; digit 3, for example, is cut at x 108.
        for (int d = 0; d < 10; ++d) {
            specs.push_back({"number" + std::to_string(d), kShopNumberPicture,
                             cocos2d::Rect(kShopDigitWidth * static_cast<float>(d), 0, kShopDigitWidth, kShopDigitHeight)});
        }
        // The three pieces lie below one another in one picture: 12 + 336 + 12 = 360 texels.
        specs.push_back({"softkeywindowTop", kShopSoftKeyPicture, cocos2d::Rect(0, 0, 800, 12)});
        specs.push_back({"softkeywindowCenter", kShopSoftKeyPicture, cocos2d::Rect(0, 12, 800, 336)});
        specs.push_back({"softkeywindowBottom", kShopSoftKeyPicture, cocos2d::Rect(0, 348, 800, 12)});
        specs.push_back({"arrowUp", kShopReturnPicture, cocos2d::Rect(176, 0, 32, 34)});
        specs.push_back({"arrowDown", kShopReturnPicture, cocos2d::Rect(144, 0, 32, 34)});
        return specs;
    }();
    return kSpecs;
}

cocos2d::Texture2D* loadShopPicture(int picture) {
    switch (picture) {
    case kShopNumberPicture: return loadTexture("Extension/number.png");
    case kShopWinPicture: return loadTexture("Extension/shop_win.png");
    case kShopSoftKeyPicture: return loadTexture("Extension/softkeywindow.png");
    default: return getUiTexture("return");
    }
}

}  // namespace

void registerShopSpriteFrames() {
    static_assert(kShopSpriteFrameCount == 19, "the shop registers nineteen frames");
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    const std::vector<ShopFrameSpec>& specs = shopFrameSpecs();
    // Only pictures with a frame still missing are read.
    cocos2d::Texture2D* textures[kShopPictureCount] = {};
    bool needed[kShopPictureCount] = {};
    for (const ShopFrameSpec& spec : specs) {
        // Table names carry no prefix but cached names do, so it is added for the lookup.
        if (cache->getSpriteFrameByName(kShopFramePrefix + spec.name) == nullptr) needed[spec.picture] = true;
    }
    bool any = false;
    for (int p = 0; p < kShopPictureCount; ++p) {
        if (!needed[p]) continue;
        textures[p] = loadShopPicture(p);
        any = true;
    }
    // With every frame already cached no picture was loaded, and nothing is registered again.
    if (!any) return;
    std::vector<SpriteFrameDef> defs;
    defs.reserve(specs.size());
    // The whole table is passed on, so a frame whose picture was not loaded in this call has a
    // null texture here.
    for (const ShopFrameSpec& spec : specs) defs.push_back(SpriteFrameDef{spec.name, textures[spec.picture], spec.rect});
    registerSpriteFrames(defs.data(), defs.size(), kShopFramePrefix);
}

}  // namespace nsShop
