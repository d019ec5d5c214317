/*
 * Cuts the battle interface's sprite frames out of three pictures by a fixed table and registers
 * them under one shared prefix. Registration first asks the sprite frame cache for the table's
 * names and fetches the pictures only when one is absent, so a later call normally costs lookups
 * alone. One picture is read from the localized folder; the other two come from the UI texture
 * cache by key. The menu cursor frames are registered on both paths.
 */
#include "ui/widgets/BattleInterfaceFrames.h"

#include <string>

#include "core/files/FileAccess.h"
#include "core/files/TextureLoader.h"
#include "core/files/UiTextureCache.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/LogOnce.h"
#include "engine/renderer/Image.h"
#include "ui/widgets/MenuSpriteFrames.h"
#include "ui/widgets/UiHelpers.h"

namespace {

// Which picture a frame is cut from.
enum class BattleFramePicture { interface, techTabs, returnButton };

// The battle interface frames: name, picture, rectangle in texels.
constexpr struct {
    const char* name;
    BattleFramePicture picture;
    float x, y, w, h;
} kBattleInterfaceFrames[] = {
    {"FrameWide", BattleFramePicture::interface, 0, 156, 136, 68},
    {"SectionHalfFrame", BattleFramePicture::interface, 0, 272, 92, 50},
    {"Ninzuu3Off", BattleFramePicture::techTabs, 0, 0, 136, 54},
    {"Ninzuu2Off", BattleFramePicture::techTabs, 0, 54, 136, 54},
    {"Ninzuu1Off", BattleFramePicture::techTabs, 0, 108, 136, 54},
    {"Ninzuu3On", BattleFramePicture::techTabs, 136, 0, 136, 54},
    {"Ninzuu2On", BattleFramePicture::techTabs, 136, 54, 136, 54},
    {"Ninzuu1On", BattleFramePicture::techTabs, 136, 108, 136, 54},
    {"Ninzuu3Disable", BattleFramePicture::techTabs, 0, 162, 136, 54},
    {"Ninzuu2Disable", BattleFramePicture::techTabs, 0, 216, 136, 54},
    {"Ninzuu1Disable", BattleFramePicture::techTabs, 0, 270, 136, 54},
    {"ReturnOff", BattleFramePicture::returnButton, 361, 122, 83, 83},
    {"ReturnOn", BattleFramePicture::returnButton, 361, 209, 83, 83},
};
// Derived from the table, so a new row also enlarges the definition array and the loop that fills
// it; the 13 rows here give 13.
constexpr size_t kBattleFrameCount = sizeof(kBattleInterfaceFrames) / sizeof(kBattleInterfaceFrames[0]);
// Used by both the lookup and the registration: with two different prefixes the check would miss
// the registered frames and the pictures would be fetched again on each call.
constexpr const char* kBattleFramePrefix = "battle/";

// Stops at the first absent name. One gap is enough to make the caller register the whole table
// again, not just the missing row.
bool allBattleFramesPresent() {
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    for (const auto& frame : kBattleInterfaceFrames) {
        if (cache->getSpriteFrameByName(std::string(kBattleFramePrefix) + frame.name) == nullptr) return false;
    }
    return true;
}

}  // namespace

void registerBattleInterfaceFrames() {
    // Every frame is already there: the picture is not read again.
    if (!allBattleFramesPresent()) {
        cocos2d::Image image;
        const std::string path = getLocalizeFolder() + "png/battle_interface.png";
        cocos2d::Texture2D* interface = loadTextureWithImage(path, image);
        // The battle's windows then draw their frames, gauges and tags as
        // plain boxes.
        if (interface == nullptr) cocos2d::logOnce("battle: no interface picture " + path);
        cocos2d::Texture2D* techTabs = getUiTexture("waza");
        cocos2d::Texture2D* returnButton = getUiTexture("return");
        SpriteFrameDef defs[kBattleFrameCount];
        for (size_t i = 0; i < kBattleFrameCount; ++i) {
            const auto& frame = kBattleInterfaceFrames[i];
            // The bare name, since the prefix is handed over separately below: "ReturnOff" is
            // looked up by the check as "battle/ReturnOff".
            defs[i].name = frame.name;
            defs[i].texture = frame.picture == BattleFramePicture::interface
                                  ? interface
                                  : (frame.picture == BattleFramePicture::techTabs ? techTabs : returnButton);
            defs[i].rect = cocos2d::Rect(frame.x, frame.y, frame.w, frame.h);
        }
        registerSpriteFrames(defs, kBattleFrameCount, kBattleFramePrefix);
    }
    // Outside the condition because the cursor frames are not in the table, so the check says
    // nothing about them.
    registerMenuCursorFrames();
}
