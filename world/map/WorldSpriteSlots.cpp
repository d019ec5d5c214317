/*
 * Gives each object sprite of a frame one of a fixed pool of cocos2d sprites and draws the pool in
 * passes chosen by tag. After init, a frame runs begin, then the draw and banner calls that fill
 * slots, then the visits that send the filled slots to the current target. Slots are handed out
 * from the top index down but visited from 0 up, so within a pass a sprite drawn earlier lies over
 * later ones. Sprites with a palette take their colours from a texture shared through the palette
 * cache.
 */
#include "world/map/WorldSpriteSlots.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/base/Types.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"
#include "field/render/PalettedProgram.h"
#include "world/map/WorldCharaImages.h"
#include "world/map/WorldColourWord.h"

namespace {

// The sprite palette texture: 8 groups of 16 entries, then 128 clear ones.
constexpr int kPaletteTextureEntries = 256;
constexpr int kPaletteGroups = 8;
// Indexed sprites are drawn at twice their texture size.
constexpr float kPalettedScale = 2.0f;
// The banner's place in the sprite target.
constexpr float kBannerX = 200.0f;
constexpr float kBannerY = 60.0f;

}  // namespace

// Compares all 16 words, so palettes that differ only in entry 0 get separate textures although
// that entry is never copied.
cocos2d::Texture2D* WorldPaletteTextures::textureFor(const uint32_t* palette16) {
    for (const Kept& k : kept_) {
        if (std::memcmp(k.colours, palette16, sizeof k.colours) == 0) return k.texture;
    }
    cocos2d::Color4B entries[kPaletteTextureEntries];
    for (int g = 0; g < kPaletteGroups; ++g) {
        // Starts at 1 so that entry 0 of each group stays clear; colour 3 of group 2 lands in
        // entry 35.
        for (int k = 1; k < kColours; ++k) entries[kColours * g + k] = unpackWorldColour(palette16[k]);
    }
    cocos2d::Texture2D* texture = makePaletteTexture(entries, kPaletteTextureEntries);
    if (texture == nullptr) return nullptr;
    // The cache's own reference, given back on eviction or in clear.
    texture->retain();
    ++creations;
    if (kept_.size() >= kMaxKept) {
        // The front is the palette added first, even if it was used a moment ago, since a hit does
        // not reorder the list.
        kept_.front().texture->release();
        kept_.erase(kept_.begin());
    }
    Kept k{};
    std::memcpy(k.colours, palette16, sizeof k.colours);
    k.texture = texture;
    kept_.push_back(k);
    return texture;
}

void WorldPaletteTextures::clear() {
    for (Kept& k : kept_) k.texture->release();
    kept_.clear();
}

bool WorldSpriteSlots::init() {
    // Gives back what an earlier init made, so calling it again leaks no references.
    release();
    bool any = false;
    for (Slot& s : slots) {
        s.state = makePalettedProgramState();
        if (s.state != nullptr) s.state->setUniformFloat("offset", 0.0f);
        s.sprite = cocos2d::Sprite::create();
        if (s.sprite == nullptr) continue;
        s.sprite->retain();
        // Positions name the top left corner, which therefore stays put when a crop shortens the
        // sprite.
        s.sprite->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
        any = true;
    }
    next = kSlots;
    return any;
}

void WorldSpriteSlots::release() {
    for (Slot& s : slots) {
        if (s.sprite != nullptr) s.sprite->release();
        if (s.state != nullptr) s.state->release();
        // Also forgets the palette, so the first paletted draw after a new init sets the texture
        // on the new state.
        s = Slot();
    }
    palettes.clear();
}

void WorldSpriteSlots::begin() {
    for (Slot& s : slots) s.active = false;
    next = kSlots;
}

// A slot without a sprite still uses up its turn. The 129th take of a frame returns to slot 127
// and replaces the first sprite.
WorldSpriteSlots::Slot* WorldSpriteSlots::take() {
    // The first sprite of a frame ends in slot 127; more than 128 wrap round.
    if (next <= 0) next = kSlots;
    Slot* s = &slots[--next];
    return s->sprite != nullptr ? s : nullptr;
}

bool WorldSpriteSlots::draw(const WorldSpriteDraw& d, const WorldCharaImages& images) {
    // Looked up before take, so a cell without a frame costs no slot.
    cocos2d::SpriteFrame* frame = images.frameAt(d.list, d.col, d.row, false);
    if (frame == nullptr) return false;
    Slot* s = take();
    if (s == nullptr) return false;
    s->active = true;
    s->tag = d.tag;
    // Also restores the full texture rectangle, undoing a crop left from the slot's previous use.
    s->sprite->setSpriteFrame(frame);
    s->sprite->setPosition(cocos2d::Vec2(d.x, d.y));
    s->sprite->setFlippedX(d.flipX);
    s->sprite->setFlippedY(d.flipY);
    s->sprite->setScale(1.0f);
    if (d.palette != nullptr && s->state != nullptr) {
        cocos2d::Texture2D* texture = palettes.textureFor(d.palette);
        if (texture != nullptr && texture != s->palette) {
            s->state->setUniformTexture(kPaletteSamplerUniform, texture);
            s->palette = texture;
        }
        s->sprite->setGLProgramState(s->state);
        s->sprite->setScale(kPalettedScale);
    } else {
        s->sprite->setGLProgramState(nullptr);
    }
    if (d.crop) {
        const cocos2d::Rect rect = frame->getRect();
        const float height = rect.size.height;
        // The limit counts texture rows from the top, before any doubling. With height 32, a limit
        // of 40 gives v = 8 and no crop, 20 gives v = -12 and keeps 20 rows, and 0 keeps none, so
        // the slot is taken but stays inactive.
        const int v = static_cast<int>(d.cropLimit - height);
        if (v <= 0) {
            const float kept = static_cast<float>(v) + height;
            if (kept <= 0.0f) {
                s->active = false;
            } else {
                s->sprite->setTextureRect(cocos2d::Rect(rect.origin.x, rect.origin.y, rect.size.width, kept));
            }
        }
    }
    return s->active;
}

bool WorldSpriteSlots::drawAtOnce(const WorldSpriteDraw& d, const WorldCharaImages& images) {
    if (!draw(d, images)) return false;
    Slot& s = slots[next];  // the slot draw has just taken
    s.sprite->visit();
    // Cleared so that the tag passes do not draw the sprite a second time.
    s.active = false;
    return true;
}

void WorldSpriteSlots::banner(int n, const WorldCharaImages& images) {
    const int count = images.frameCount(WorldCharaImages::kBannerList);
    if (n < 0 || n >= count) return;
    Slot* s = take();
    if (s == nullptr) return;
    s->active = true;
    // Tag 0 puts the banner in the third object pass, in slot order with the other sprites of that
    // tag.
    s->tag = 0;
    s->sprite->setSpriteFrame(images.lists[WorldCharaImages::kBannerList][static_cast<size_t>(n)]);
    s->sprite->setGLProgramState(nullptr);
    s->sprite->setPosition(cocos2d::Vec2(kBannerX, kBannerY));
    s->sprite->setFlippedX(false);
    s->sprite->setFlippedY(false);
    s->sprite->setScale(1.0f);
}

void WorldSpriteSlots::visitTags(std::initializer_list<int> tags) const {
    for (const Slot& s : slots) {
        if (!s.active || s.sprite == nullptr) continue;
        if (std::find(tags.begin(), tags.end(), s.tag) != tags.end()) s.sprite->visit();
    }
}

// The order of the calls is the stacking order, lowest first. Tag 99 is visited twice, the second
// time to lie over tag 0 as well.
void WorldSpriteSlots::visitSprites() const {
    visitTags({257});
    visitTags({1, 99, 1000});
    visitTags({0});
    visitTags({99});
    visitTags({258});
}

void WorldSpriteSlots::visitUnderlaySprites() const {
    visitTags({2});
    visitTags({256});
}

// Leaves out sprites drawn at once and those cropped away entirely, though both used a slot.
int WorldSpriteSlots::activeCount() const {
    int n = 0;
    for (const Slot& s : slots) n += s.active ? 1 : 0;
    return n;
}
