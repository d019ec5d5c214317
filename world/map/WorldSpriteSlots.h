// The map layer's 128 object-sprite slots: each a sprite with a paletted
// program state of its own, used for one frame at a time, and the palette
// textures they share: one texture per distinct 16-colour palette, made
// once and kept while the palette stays the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "world/objects/WorldSpriteDraw.h"

namespace cocos2d {
class GLProgramState;
class RenderTexture;
class Sprite;
class SpriteFrame;
class Texture2D;
}  // namespace cocos2d

class WorldCharaImages;

class WorldPaletteTextures {
public:
    static constexpr int kColours = 16;
    // Distinct palettes kept; past this the oldest is dropped.
    static constexpr size_t kMaxKept = 32;

    WorldPaletteTextures() = default;
    WorldPaletteTextures(const WorldPaletteTextures&) = delete;
    WorldPaletteTextures& operator=(const WorldPaletteTextures&) = delete;
    ~WorldPaletteTextures() { clear(); }

    // The 256 x 1 texture of a sprite palette (entries 16 g + k = colour k
    // for k 1..15 in each of the 8 groups, the rest clear); null when it
    // cannot be made.
    cocos2d::Texture2D* textureFor(const uint32_t* palette16);
    void clear();
    int creations = 0;  // textures made so far

private:
    struct Kept {
        uint32_t colours[kColours];
        cocos2d::Texture2D* texture;
    };
    std::vector<Kept> kept_;
};

class WorldSpriteSlots {
public:
    static constexpr int kSlots = 128;

    WorldSpriteSlots() = default;
    WorldSpriteSlots(const WorldSpriteSlots&) = delete;
    WorldSpriteSlots& operator=(const WorldSpriteSlots&) = delete;
    ~WorldSpriteSlots() { release(); }

    // The slots' sprites and program states; false when none could be made.
    bool init();
    void release();
    void begin();
    bool draw(const WorldSpriteDraw& d, const WorldCharaImages& images);
    // Takes the next slot for d and visits it at once into the target being
    // drawn; the slot stays out of the object passes. False when the cell
    // has no frame.
    bool drawAtOnce(const WorldSpriteDraw& d, const WorldCharaImages& images);
    void banner(int n, const WorldCharaImages& images);
    // The active slots of the object passes (tags 257; 1, 99, 1000; 0; 99;
    // 258) and of the underlay (tags 2, 256) into their targets.
    void visitSprites() const;
    void visitUnderlaySprites() const;
    int activeCount() const;

    struct Slot {
        cocos2d::Sprite* sprite = nullptr;
        cocos2d::GLProgramState* state = nullptr;
        cocos2d::Texture2D* palette = nullptr;  // the one set on state
        bool active = false;
        int tag = 0;
    };
    Slot slots[kSlots];
    int next = kSlots;
    WorldPaletteTextures palettes;

private:
    Slot* take();
    void visitTags(std::initializer_list<int> tags) const;
};
