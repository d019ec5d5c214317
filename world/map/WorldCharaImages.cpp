/*
 * Cuts the world's pictures into sprite frames and files them in numbered lists, which frameAt
 * looks up by column and row. load empties the lists, then fills them from the common pictures,
 * the localized banners and the world's own pictures. Indexed pictures go 11 lists above a base
 * list, and frameAt prefers that version once it has frames. Each frame in a list holds one
 * reference, which release gives back.
 */
#include "world/map/WorldCharaImages.h"

#include <cstdio>
#include <string>

#include "core/files/FileAccess.h"
#include "core/files/TextureLoader.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/base/LogOnce.h"
#include "engine/base/Types.h"
#include "engine/renderer/Texture2D.h"

namespace {

// Frames are cut in texels; the pictures are drawn at content scale 2.
constexpr float kTexelsPerPoint = 2.0f;
constexpr int kCellsPerRow = 8;
// worldChara.png: 64 frames of 24 x 24, then 64 of 24 x 12 at the same places.
constexpr int kCharaCell = 24;
constexpr int kCharaHalfCell = 12;
constexpr int kCharaGrid = 8;
constexpr int kWideCell = 16;
constexpr int kIndexedCell = 8;
// The banner picture: 7 frames of 64 x 16 one under the other.
constexpr int kBannerWidth = 64;
constexpr int kBannerHeight = 16;
constexpr int kBanners = 7;
constexpr int kBrokenRuinWorld = 4;

struct CharaPicture {
    int list;
    const char* path;
    int cell;
    bool indexed;
};
constexpr CharaPicture kCommonPictures[] = {
    {1, "Game/common/silbird.png", kWideCell, false},
    {2, "Game/common/skyfortress.png", kWideCell, false},
    {4, "Game/common/colossus.png", kWideCell, false},
    {13, "Game/common/skyfortress.bmp", kIndexedCell, true},
    {15, "Game/common/colossus.bmp", kIndexedCell, true},
};

// The palette read along with an indexed picture is dropped here. Aliased sampling keeps the pixel
// edges hard when the picture is scaled.
cocos2d::Texture2D* loadPicture(const std::string& path, bool indexed) {
    cocos2d::Texture2D* texture = nullptr;
    if (indexed) {
        std::vector<cocos2d::Color4B> palette;
        texture = loadPalettedBmpTexture(path, palette);
    } else {
        texture = loadTexture(path);
    }
    if (texture != nullptr) texture->setAliasTexParameters();
    return texture;
}

// A picture cut in fixed places must hold them all: one smaller than its
// grid is refused whole (logged once), so no frame reaches past it.
bool holdsGrid(const cocos2d::Texture2D* texture, const std::string& path, int width, int height) {
    if (texture == nullptr) return false;
    if (texture->getPixelsWide() >= width && texture->getPixelsHigh() >= height) return true;
    cocos2d::logOnce("world: " + path + " is " + std::to_string(texture->getPixelsWide()) + " x " +
                     std::to_string(texture->getPixelsHigh()) + ", smaller than its " + std::to_string(width) + " x " +
                     std::to_string(height) + " frames; they show nothing");
    return false;
}

// Takes texels: a 24 x 24 cell at texel 48 becomes a 12 x 12 rectangle at point 24.
// createWithTexture returns an autoreleased frame, so the retain is what keeps it alive until
// release().
cocos2d::SpriteFrame* cutFrame(cocos2d::Texture2D* texture, int x, int y, int w, int h) {
    cocos2d::SpriteFrame* frame = cocos2d::SpriteFrame::createWithTexture(
        texture, cocos2d::Rect(x / kTexelsPerPoint, y / kTexelsPerPoint, w / kTexelsPerPoint, h / kTexelsPerPoint));
    if (frame != nullptr) frame->retain();
    return frame;
}

}  // namespace

// Appends, so a second call for the same list continues its numbering. A strip narrower than a
// cell at the right or bottom edge is dropped. Entries are counted across the picture's own width,
// while frameAt counts 8 to a row, so a picture of several rows must be 8 cells wide for the two
// to agree.
void WorldCharaImages::slice(int list, cocos2d::Texture2D* texture, int cell) {
    if (texture == nullptr || list < 0 || list >= kLists || cell <= 0) return;
    const int across = texture->getPixelsWide() / cell;
    const int down = texture->getPixelsHigh() / cell;
    for (int r = 0; r < down; ++r) {
        for (int c = 0; c < across; ++c) {
            if (cocos2d::SpriteFrame* f = cutFrame(texture, c * cell, r * cell, cell, cell)) lists[list].push_back(f);
        }
    }
}

void WorldCharaImages::load(int world, int objectPictureCount) {
    release();
    const std::string charaPath = "Game/common/worldChara.png";
    if (cocos2d::Texture2D* chara = loadPicture(charaPath, false);
        holdsGrid(chara, charaPath, kCharaGrid * kCharaCell, kCharaGrid * kCharaCell)) {
        // Full cells become entries 0..63, the upper halves of the same cells 64..127. Column 3 of
        // row 2 is entry 19 in full and 83 as a half, so adding 8 to the row asks frameAt for the
        // half.
        for (int half : {kCharaCell, kCharaHalfCell}) {
            for (int r = 0; r < kCharaGrid; ++r) {
                for (int c = 0; c < kCharaGrid; ++c) {
                    if (cocos2d::SpriteFrame* f = cutFrame(chara, kCharaCell * c, kCharaCell * r, kCharaCell, half)) {
                        lists[0].push_back(f);
                    }
                }
            }
        }
    }
    for (const CharaPicture& p : kCommonPictures) slice(p.list, loadPicture(p.path, p.indexed), p.cell);
    if (world == kBrokenRuinWorld) slice(8, loadPicture("Game/world/gif/4_kodai_break.png", false), kWideCell);
    const std::string bannerPath = getLocalizeFolder() + "png/wcmn.png";
    if (cocos2d::Texture2D* banners = loadPicture(bannerPath, false);
        holdsGrid(banners, bannerPath, kBannerWidth, kBanners * kBannerHeight)) {
        for (int n = 0; n < kBanners; ++n) {
            if (cocos2d::SpriteFrame* f = cutFrame(banners, 0, kBannerHeight * n, kBannerWidth, kBannerHeight)) {
                lists[kBannerList].push_back(f);
            }
        }
    }
    char path[64];
    std::snprintf(path, sizeof path, "Game/world/gif/%d_wboa.bmp", world);
    slice(16, loadPicture(path, true), kIndexedCell);
    // The count comes from the world's data: only the lists that exist are
    // looked for.
    int count = objectPictureCount;
    if (count > kMaxObjectPictures) {
        std::fprintf(stderr, "world: %d object pictures asked for; %d are loaded\n", count, kMaxObjectPictures);
        count = kMaxObjectPictures;
    }
    // Object picture n is the palette version of base list 6 + n. Picture 4 lands in list 21 and
    // so hides the banners of list 10 from a frameAt call without baseOnly. A count of 0 or less
    // loads none.
    for (int n = 0; n < count; ++n) {
        std::snprintf(path, sizeof path, "Game/world/gif/%d_wobj%d.bmp", world, n);
        slice(kFirstObjectList + n, loadPicture(path, true), kIndexedCell);
    }
}

// Emptying each list lets this run again, from load or the destructor, without giving a reference
// back twice. A frame got from frameAt may be gone afterwards unless its user retained it.
void WorldCharaImages::release() {
    for (std::vector<cocos2d::SpriteFrame*>& list : lists) {
        for (cocos2d::SpriteFrame* f : list) f->release();
        list.clear();
    }
}

// Row 1 has no banner at columns 1 and 6, so the numbers fall behind the columns: column 7 gives
// 6.
int WorldCharaImages::bannerAt(int col, int row) {
    if (row == 0 && col == 6) return 0;
    if (row != 1) return -1;
    switch (col) {
    case 0: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4: return 4;
    case 5: return 5;
    case 7: return 6;
    default: return -1;
    }
}

cocos2d::SpriteFrame* WorldCharaImages::frameAt(int list, int col, int row, bool baseOnly) const {
    if (list < 0 || list >= kBaseLists + (kLists - kBaseLists) || col < 0 || row < 0) return nullptr;
    const int paletteList = list + kBaseLists;
    // From list 11 on, list + 11 is past the last list, so such a list is read directly.
    const bool usePalette = !baseOnly && paletteList < kLists && !lists[paletteList].empty();
    if (!usePalette && lists[list].empty()) return nullptr;
    if (list == kTextList) return nullptr;  // banners are shown by the caller
    const std::vector<cocos2d::SpriteFrame*>& from = usePalette ? lists[paletteList] : lists[list];
    // The column has no upper limit: column 9 of row 0 is the same entry as column 1 of row 1.
    // Widening before the multiplication keeps a large row from overflowing int.
    const size_t index = static_cast<size_t>(col) + static_cast<size_t>(kCellsPerRow) * static_cast<size_t>(row);
    return index < from.size() ? from[index] : nullptr;
}
