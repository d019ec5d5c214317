// The field files that do not depend on the map, read once per field scene:
// the console data block, the palette-animation tables, the opened-door
// table, the warp pictures' names and the staff font; and the staff-font
// text drawing.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/PalAnima.h"
#include "core/files/FileBuffer.h"
#include "core/files/TextureLoader.h"
#include "core/runtime/MemoryImage.h"
#include "engine/2d/Sprite.h"
#include "engine/base/LogOnce.h"
#include "engine/base/Types.h"
#include "engine/renderer/Texture2D.h"
#include "field/context/FieldContext.h"
#include "field/render/effects/StaffFontGlyphs.h"
#include "field/map/FieldMapRoutines.h"

namespace {

constexpr const char* kCommonDataPath = "Game/common/K_NEW3.BIN";
constexpr uint32_t kCommonDataImage = 0x33000;  // console bank 3 onwards
constexpr size_t kCommonDataMaxBytes = MemoryImage::kSize - kCommonDataImage;  // the rest of the image block
constexpr const char* kStaffFontPath = "Game/common/staff_font.png";
constexpr const char* kWarpBackgroundPath = "Game/common/warp_bg.bmp";
constexpr const char* kWarpObjectPath = "Game/common/warp_obj.bmp";
constexpr int kStaffPictureHeight = 256;

}  // namespace

bool maproutine::loadCommonFiles(FieldContext& c) {
    maproutine::loadCommonDataBlock(c);
    c.clearOpenedDoors();
    loadPalAnimaTables(*c.commonData);
    c.warpPictures[0].path = kWarpBackgroundPath;
    c.warpPictures[1].path = kWarpObjectPath;
    if (c.staffFont != nullptr) return true;
    c.staffFont = loadTexture(kStaffFontPath);
    if (c.staffFont != nullptr) {
        c.staffFont->retain();
    } else {
        cocos2d::logOnce(std::string("field: no staff font ") + kStaffFontPath);
    }
    return true;
}

// The battle overwrites the block, so the field reads it again after every
// battle.
void maproutine::loadCommonDataBlock(FieldContext& c) {
    FileBuffer common(kCommonDataPath);
    if (common.found()) {
        // A file larger than its block would run over the rest of the image.
        const size_t bytes = std::min(common.size(), kCommonDataMaxBytes);
        if (common.size() > kCommonDataMaxBytes) {
            cocos2d::logOnce(std::string("field: ") + kCommonDataPath + " is larger than its block; the rest is dropped");
        }
        c.image->writeBytes(kCommonDataImage, common.data, bytes);
    }
}


void maproutine::drawStaffFontText(FieldContext& c, int x, int y, const cocos2d::Color3B& colour, const char* text) {
    if (c.staffFont == nullptr || text == nullptr) return;
    const size_t length = std::strlen(text);
    for (size_t i = 0; i < length; ++i) {
        const int glyph = stafffont::glyph(text[i]);
        if (glyph < 0) continue;  // not a character of the font
        const cocos2d::Rect rect(static_cast<float>(stafffont::glyphLeft(glyph)),
                                 static_cast<float>(stafffont::glyphTop(glyph)), stafffont::kGlyphPixels,
                                 stafffont::kGlyphPixels);
        cocos2d::Sprite* sprite = cocos2d::Sprite::createWithTexture(c.staffFont, rect);
        if (sprite == nullptr) continue;
        sprite->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
        sprite->setPosition(static_cast<float>(stafffont::characterLeft(x, static_cast<int>(i))),
                            static_cast<float>(kStaffPictureHeight - y));
        sprite->setColor(colour);
        sprite->visit();
    }
}
