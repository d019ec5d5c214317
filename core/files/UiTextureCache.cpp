/*
 * Fills a map from short names to interface textures and answers lookups from it.
 * preloadUiTextures() has to run first, as getUiTexture() loads nothing itself. The map owns one
 * reference to each texture it holds, and lookups return the pointer without adding another.
 */
#include "core/files/UiTextureCache.h"

#include "core/files/FileAccess.h"
#include "core/files/TextureLoader.h"
#include "engine/renderer/Texture2D.h"

std::unordered_map<std::string, cocos2d::Texture2D*>& uiTextureCache =
    *new std::unordered_map<std::string, cocos2d::Texture2D*>();

namespace {

struct UiPicture {
    const char* name;
    const char* file;  // null: the localized button sheet
};

// In loading order.
constexpr UiPicture kUiPictures[] = {
    {"menu_win", "Extension/menu_win.png"},
    {"pad_icon_base", "Extension/pad_icon_base.png"},
    {"pad_icon_stick", "Extension/pad_icon_stick.png"},
    {"button", nullptr},
    {"yazirushi", "Extension/yazirushi.png"},
    {"return", "Extension/return.png"},
    {"chricon", "Extension/chricon.png"},
    {"imgTech", "Extension/waza_ninzuu.png"},
    {"waza", "Extension/waza_ninzuu_battle.png"},
    {"cursor", "Extension/cursor.png"},
    {"atricon", "Extension/atricon.png"},
    {"battle_menu", "Extension/battle_menu.png"},
    {"on_1", "debug/on_1.png"},
    {"on_2", "debug/on_2.png"},
    {"off_1", "debug/off_1.png"},
    {"off_2", "debug/off_2.png"},
    {"exclamation_mark", "Extension/exclamation_mark.png"},
    {"menu_win_02", "Extension/menu_win_02.png"},
};

}  // namespace

void preloadUiTextures() {
    for (const UiPicture& picture : kUiPictures) {
        const std::string path = picture.file ? std::string(picture.file) : getLocalizeFolder() + "png/button.png";
        // operator[] creates a null slot on the first run, so there is nothing to release then and
        // a failed load still leaves its name in the map.
        cocos2d::Texture2D*& slot = uiTextureCache[picture.name];
        cocos2d::Texture2D* texture = loadTexture(path);
        // loadTexture() returns an autoreleased texture, which would be destroyed when the pool
        // drains if the map held no reference.
        if (texture) texture->retain();
        if (slot) slot->release();  // a second preload replaces the first
        slot = texture;
    }
}

cocos2d::Texture2D* getUiTexture(const std::string& name) {
    // find() is used because operator[] would add an entry for every unknown name.
    const auto it = uiTextureCache.find(name);
    return it == uiTextureCache.end() ? nullptr : it->second;
}
