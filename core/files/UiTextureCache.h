#pragma once

#include <string>
#include <unordered_map>

namespace cocos2d {
class Texture2D;
}

// The shared interface pictures, loaded once at start-up and kept (retained)
// for the whole run, looked up by short name. Main thread only. The map
// itself is never destroyed, so its textures outlive every static object.
extern std::unordered_map<std::string, cocos2d::Texture2D*>& uiTextureCache;

// Loads the 18 pictures in order ("button" from the language folder); a
// picture that cannot be loaded is stored as null.
void preloadUiTextures();
// The texture stored under name; null for an unknown name or a picture that
// did not load.
cocos2d::Texture2D* getUiTexture(const std::string& name);
