/*
 * Cuts the interface pictures into named frames in the engine's shared sprite-frame cache. Each
 * registration pairs a list of pictures with a list of frame specs, both built once and kept, and
 * hands them with a name prefix to registerFromPictures. That function loads the pictures that
 * still lack a frame and passes the frames on to registerSpriteFrames, which converts texels to
 * points. A spec refers to its picture by index, so the order of a picture list and the indices in
 * its specs must change together.
 */
#include "ui/widgets/MenuSpriteFrames.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/files/TextureLoader.h"
#include "core/files/UiTextureCache.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/renderer/Texture2D.h"
#include "ui/widgets/UiHelpers.h"

using cocos2d::Rect;

// Indexed by character, then by row; each count is the number of cels taken from the left of that
// row. Character 1 has four in row 0, three in row 1 and six in row 2.
const int charaAnimeFrameCounts[7][3] = {
    {2, 2, 6}, {4, 3, 6}, {2, 2, 6}, {1, 2, 6}, {2, 2, 6}, {1, 3, 6}, {2, 2, 6},
};
// Shares its index with charaAnimeFrameCounts, and that index is also the first number in the
// cels' frame names.
const char* const charaAnimeSheets[7] = {
    "0000_vardel", "0001_mar", "0002_tess", "0003_mech", "0004_kerr", "0005_kira", "0006_zane",
};
// The position in this list, not the number inside the stem, goes into the frame names:
// "ex_0197_cat" is sheet 8.
const char* const galleryCharaSheets[12] = {
    "ex_0000_vardel", "ex_0001_mar", "ex_0002_tess", "ex_0003_mech", "ex_0004_kerr", "ex_0005_kira",
    "ex_0006_zane",   "ex_0084_mamo", "ex_0197_cat", "ex_0393_puff", "ex_0409_gord", "ex_0532_mfrg",
};
// The size is also the step between cells, so on sheet 8 the second cel of the second row starts
// at (24, 24).
const int galleryCharaCellSizes[12] = {48, 48, 48, 48, 48, 48, 48, 48, 24, 48, 72, 72};
const int galleryCharaFrameCounts[12][2] = {
    {2, 2}, {6, 3}, {2, 2}, {2, 2}, {2, 6}, {6, 4}, {2, 6}, {2, 2}, {2, 2}, {2, 2}, {3, 3}, {2, 2},
};

namespace {

// Where a picture comes from: a file through the file layer, or a texture
// the start-up put in the UI texture cache.
struct PictureSource {
    bool cached;
    std::string name;  // path of the file, or the cache's short name
};

// One frame to cut: its name, the index of its picture and its texels.
struct FrameSpec {
    std::string name;
    // Index into the picture list passed along with the specs; it is not range-checked.
    int source;
    Rect rect;
};

cocos2d::Texture2D* loadPicture(const PictureSource& source) {
    return source.cached ? getUiTexture(source.name) : loadTexture(source.name);
}

// Reads only the pictures that still have a frame missing from the cache,
// then registers every frame under prefix.
void registerFromPictures(const std::vector<PictureSource>& sources, const std::vector<FrameSpec>& specs,
                          const std::string& prefix) {
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    std::vector<bool> needed(sources.size(), false);
    for (const FrameSpec& spec : specs) {
        // One missing frame is enough to need the whole picture; once it is marked, the cache is
        // not asked about its other frames.
        if (!needed[static_cast<size_t>(spec.source)] && cache->getSpriteFrameByName(prefix + spec.name) == nullptr) {
            needed[static_cast<size_t>(spec.source)] = true;
        }
    }
    std::vector<cocos2d::Texture2D*> textures(sources.size(), nullptr);
    bool any = false;
    for (size_t i = 0; i < sources.size(); ++i) {
        if (!needed[i]) continue;
        // If this gives null, registerSpriteFrames skips the picture's missing frames, so the next
        // registration tries to load it again.
        textures[i] = loadPicture(sources[i]);
        any = true;
    }
    // With every frame present there is nothing to register, which makes repeated calls cheap.
    if (!any) return;
    std::vector<SpriteFrameDef> defs;
    defs.reserve(specs.size());
    // All specs are passed on, also those whose picture was not loaded and whose texture is
    // therefore null. Their names are already in the cache, so registerSpriteFrames passes over
    // them.
    for (const FrameSpec& spec : specs) {
        defs.push_back(SpriteFrameDef{spec.name, textures[static_cast<size_t>(spec.source)], spec.rect});
    }
    registerSpriteFrames(defs.data(), defs.size(), prefix);
}

// The number is not padded: 1 gives "ed_1", although the picture file it is cut from is
// "ed01.png".
std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

// Pads to two digits, so 7 gives "07", the form the item icon names use.
std::string twoDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// The menu atlas's pictures, in loading order.
enum MenuPicture {
    // The values count from 0 and are the indices of the entries in menuPictures(); a picture
    // added or moved there must be added or moved here in the same place.
    kAtricon,
    kBackground,
    kButton,
    kChara,
    kChricon,
    kFace,
    kIcon01,
    kMenuWin,
    kMicon,
    kReturn,
    kImgTech,
    kYazirushi,
    kSoftKeyWindow,
    kOpeManual,
};

const std::vector<PictureSource>& menuPictures() {
    static const std::vector<PictureSource> kPictures = {
        {false, "Extension/atricon.png"},
        {false, "Extension/background.png"},
        {true, "button"},
        {false, "Extension/chara.png"},
        {true, "chricon"},
        {false, "Extension/face.png"},
        {false, "Extension/icon_01.png"},
        {true, "menu_win"},
        {false, "Extension/micon.png"},
        {true, "return"},
        {true, "imgTech"},
        {true, "yazirushi"},
        {false, "Extension/softkeywindow.png"},
        // The glyph sheet of every language is the Japanese one.
        {false, std::string("Localize/ja/") + "png/opemanual.png"},
    };
    return kPictures;
}

using NamedRect = MenuFrameArea;

// Window frames of "menu_win": the left column, then the right one.
constexpr NamedRect kWindowFrames[] = {
    {"Win1", 0, 0, 200, 72},         {"Win2", 0, 72, 200, 68},        {"Win3", 0, 140, 200, 198},
    {"Win3Top", 0, 140, 200, 12},    {"Win3Center", 0, 152, 200, 174}, {"Win3Bottom", 0, 326, 200, 12},
    {"Win4", 0, 338, 200, 130},      {"Win4Top", 1, 338, 198, 8},      {"Win4Center", 1, 346, 198, 114},
    {"Win4Bottom", 1, 460, 198, 8},  {"Win5", 200, 136, 300, 166},     {"BackFrame", 200, 0, 100, 68},
    {"GWin2", 340, 0, 40, 68},       {"GWin3", 200, 68, 196, 68},      {"CharaStatusFrame", 200, 136, 300, 166},
    {"BWin1", 200, 304, 196, 68},    {"BWin2", 200, 372, 196, 68},     {"GWin4", 200, 440, 278, 72},
    {"WWin4", 380, 0, 128, 64},
};

// Return, close and arrow buttons of "return".
constexpr NamedRect kReturnFrames[] = {
    {"Return", 50, 0, 50, 54},    {"ReturnPressed", 0, 0, 50, 54}, {"Close", 100, 0, 22, 36},
    {"ClosePressed", 122, 0, 22, 36}, {"ArrowUp", 176, 0, 32, 34}, {"ArrowDown", 144, 0, 32, 34},
};

// Technique-target frames of "imgTech".
constexpr NamedRect kTechFrames[] = {
    {"WazaNinzuu3", 0, 0, 80, 44},
    {"WazaNinzuu2", 0, 45, 80, 43},
    {"WazaNinzuu1", 0, 88, 80, 44},
    {"WazaNinzuuUnselected3", 80, 0, 80, 44},
    {"WazaNinzuuUnselected2", 80, 45, 80, 43},
    {"WazaNinzuuUnselected1", 80, 88, 80, 44},
};

// Arrow and marker frames of "yazirushi" (the up arrows lie on half texels).
constexpr NamedRect kArrowFrames[] = {
    {"upArrow", 98.5f, 0.5f, 47, 23},
    {"upArrowPressed", 98.5f, 24.5f, 47, 23},
    {"BigYajirushi", 0, 64, 54, 102},
    {"BigYajirushiPressed", 54, 64, 54, 102},
    {"dotBlack", 146, 0, 24, 24},
    {"dotWhite", 170, 0, 24, 24},
    {"finger", 110, 66, 32, 24},
};

// Button and key glyphs of the manual's glyph sheet.
constexpr NamedRect kGlyphFrames[] = {
    {"BtnL", 128, 0, 32, 32},      {"BtnR", 160, 0, 32, 32},       {"BtnB", 0, 0, 32, 32},
    {"BtnA", 32, 0, 32, 32},       {"BtnY", 64, 0, 32, 32},        {"BtnX", 96, 0, 32, 32},
    {"KeyX", 0, 64, 32, 32},       {"KeyC", 32, 64, 32, 32},       {"KeyV", 64, 64, 32, 32},
    {"KeyB", 96, 64, 32, 32},      {"KeyG", 0, 96, 32, 32},        {"KeyH", 32, 96, 32, 32},
    {"KeyEnter", 128, 32, 64, 32}, {"KeyEsc", 128, 64, 64, 32},    {"BtnUp", 0, 32, 32, 32},
    {"BtnLeft", 32, 32, 32, 32},   {"BtnDown", 64, 32, 32, 32},    {"BtnRight", 96, 32, 32, 32},
    {"BtnStart", 128, 128, 64, 32}, {"MouseLeft", 64, 160, 32, 32}, {"MouseRight", 96, 160, 32, 32},
    {"MouseArrow", 128, 160, 32, 32},
};

// Frames of "button".
constexpr NamedRect kButtonFrames[] = {
    {"VBtnFrame", 0, 56, 60, 64},
    {"NameInputCursor", 430, 42, 30, 44},
};

// The three parts of the soft-key window.
constexpr NamedRect kSoftKeyFrames[] = {
    {"softkeywindowTop", 0, 0, 800, 12},
    {"softkeywindowCenter", 0, 12, 800, 336},
    {"softkeywindowBottom", 0, 348, 800, 12},
};

// Appends a whole table for one picture; the array's length is deduced, so a row added to a table
// needs no count changed elsewhere.
template <size_t N>
void addNamed(std::vector<FrameSpec>& specs, const NamedRect (&table)[N], int source) {
    for (const NamedRect& r : table) specs.push_back({r.name, source, Rect(r.x, r.y, r.width, r.height)});
}

// The 136 frames of the menu atlas in registration order.
const std::vector<FrameSpec>& menuFrameSpecs() {
    static const std::vector<FrameSpec> kSpecs = [] {
        std::vector<FrameSpec> specs;
        // This reserves room but sets no limit: with more frames the vector simply grows.
        specs.reserve(136);
        addNamed(specs, kWindowFrames, kMenuWin);
        specs.push_back({"Background", kBackground, Rect(0, 0, 1680, 720)});
        for (int n = 0; n < 8; ++n) {
            // Four faces to a row in cells of 96 by 88, of which 94 by 86 are used. The integer
            // division picks the row: face 5 starts at (96, 88).
            specs.push_back({numbered("Face", n), kFace, Rect(96.0f * (n % 4), 88.0f * (n / 4), 94, 86)});
        }
        for (int n = 0; n < 7; ++n) {
            // The fifth portrait is one texel narrower and starts one further right.
            const Rect rect = n == 4 ? Rect(193, 0, 47, 72) : Rect(48.0f * n, 0, 48, 72);
            // Portrait 4 covers 193 to 240 instead of 192 to 240, so portrait 5 still starts at
            // its regular 240.
            specs.push_back({numbered("SubChara", n), kChara, rect});
        }
        for (int n = 0; n < 7; ++n) specs.push_back({numbered("chricon", n), kChricon, Rect(32.0f * n, 0, 32, 32)});
        for (int n = 0; n < 7; ++n) specs.push_back({numbered("MenuIcon", n), kMicon, Rect(44.0f * n, 0, 44, 44)});
        addNamed(specs, kReturnFrames, kReturn);
        for (int n = 0; n < 8; ++n) {
            // Two rows of four: icon 6 has column 2 and row 1, so it starts at (64, 32).
            specs.push_back({numbered("AttrIcon", n), kAtricon, Rect(32.0f * (n % 4), 32.0f * (n / 4), 32, 32)});
        }
        // Icon 0 covers a single texel, the corner where icon 1's cell begins, so that a lookup of
        // number 0 finds a frame too.
        specs.push_back({"ITEM_ICON_00", kIcon01, Rect(0, 0, 1, 1)});
        for (int n = 1; n <= 12; ++n) {
            // Numbering starts at 1 while the cells start at x = 0, hence n - 1: icon 12 starts at
            // 352.
            specs.push_back({"ITEM_ICON_" + twoDigits(n), kIcon01, Rect(32.0f * (n - 1), 0, 32, 32)});
        }
        for (int n = 13; n <= 18; ++n) {
            // The larger icons lie below the two rows of 32: icon 16 starts at x = 48 * 3 = 144,
            // and icon 18 ends at 288.
            specs.push_back({"ITEM_ICON_" + twoDigits(n), kIcon01, Rect(48.0f * (n - 13), 64, 48, 48)});
        }
        // Icons 19 and 20 are 24 texels square and continue the same row from 288, where icon 18
        // ends.
        specs.push_back({"ITEM_ICON_19", kIcon01, Rect(288, 64, 24, 24)});
        specs.push_back({"ITEM_ICON_20", kIcon01, Rect(312, 64, 24, 24)});
        for (int n = 1; n <= 12; ++n) {
            // The "D" icons sit directly under their plain ones, in the same column:
            // "ITEM_ICON_05" is at (128, 0) and "ITEM_ICON_05D" at (128, 32).
            specs.push_back({"ITEM_ICON_" + twoDigits(n) + "D", kIcon01, Rect(32.0f * (n - 1), 32, 32, 32)});
        }
        // Each table's rectangles hold only for the picture named beside it, so table and index
        // belong together.
        addNamed(specs, kTechFrames, kImgTech);
        addNamed(specs, kArrowFrames, kYazirushi);
        addNamed(specs, kGlyphFrames, kOpeManual);
        addNamed(specs, kButtonFrames, kButton);
        addNamed(specs, kSoftKeyFrames, kSoftKeyWindow);
        return specs;
    }();
    return kSpecs;
}

// The cursor frames of the cached picture "cursor".
constexpr NamedRect kCursorFrames[] = {
    {"CursorG", 0, 0, 18, 18},      {"ScrollArea", 48, 0, 20, 18}, {"ScrollBox", 68, 0, 16, 12},
    {"Separator", 0, 24, 6, 6},     {"White", 8, 24, 6, 6},
};

// Sheet 3, row 1, cel 0 gives "charaFrame_3_1_0". Characters and gallery both use this form, and
// only the prefix given at registration keeps their names apart.
std::string celName(int sheet, int row, int cel) {
    return "charaFrame_" + std::to_string(sheet) + "_" + std::to_string(row) + "_" + std::to_string(cel);
}

}  // namespace

// The span views a constant table, so it stays valid for the whole run and needs no registration
// first.
std::span<const MenuFrameArea> menuWindowFrameAreas() { return kWindowFrames; }

std::span<const MenuFrameArea> menuGlyphFrameAreas() { return kGlyphFrames; }

void registerMenuSpriteFrames() {
    registerFromPictures(menuPictures(), menuFrameSpecs(), "menu/");
    registerMenuCursorFrames();
}

// Can be called alone by a screen that needs just the cursor frames. They share the "menu/" prefix
// with the atlas, so a name used in both lists would keep whichever frame was registered first.
void registerMenuCursorFrames() {
    static const std::vector<PictureSource> kPictures = {{true, "cursor"}};
    static const std::vector<FrameSpec> kSpecs = [] {
        std::vector<FrameSpec> specs;
        // Index 0 is the one picture in the list above.
        addNamed(specs, kCursorFrames, 0);
        return specs;
    }();
    registerFromPictures(kPictures, kSpecs, "menu/");
}

void registerCharaFrames() {
    static const std::vector<PictureSource> kPictures = [] {
        std::vector<PictureSource> pictures;
        // Pictures are added in character order, which lets the character number serve as the
        // source index below.
        for (const char* stem : charaAnimeSheets) pictures.push_back({false, std::string("Extension/") + stem + ".png"});
        return pictures;
    }();
    static const std::vector<FrameSpec> kSpecs = [] {
        std::vector<FrameSpec> specs;
        for (int c = 0; c < 7; ++c) {
            for (int r = 0; r < 3; ++r) {
                for (int i = 0; i < charaAnimeFrameCounts[c][r]; ++i) {
                    // Cells are 48 texels square, with cels going right and rows going down: cel 5
                    // of row 2 starts at (240, 96).
                    specs.push_back({celName(c, r, i), c, Rect(48.0f * i, 48.0f * r, 48, 48)});
                }
            }
        }
        return specs;
    }();
    registerFromPictures(kPictures, kSpecs, "charaAnimeFrame/");
}

void registerGallerySpriteFrames() {
    static const std::vector<PictureSource> kPictures = [] {
        std::vector<PictureSource> pictures;
        for (const char* stem : galleryCharaSheets) pictures.push_back({false, std::string("Extension/") + stem + ".png"});
        // The longest path, such as "illust/gr_015.png", takes 17 characters and the terminator,
        // well within the buffer.
        char path[32];
        for (int n = 0; n < 16; ++n) {
            std::snprintf(path, sizeof path, "illust/gr_%03d.png", n);
            pictures.push_back({false, path});
        }
        pictures.push_back({false, "Extension/gallery_banner.png"});
        for (int n = 1; n <= 19; ++n) {
            std::snprintf(path, sizeof path, "ending/ed%02d.png", n);
            pictures.push_back({false, path});
        }
        return pictures;
    }();
    static const std::vector<FrameSpec> kSpecs = [] {
        std::vector<FrameSpec> specs;
        // Runs in step with the picture list above: 0 to 11 are the sheets, 12 to 27 the
        // illustrations, 28 the banner and 29 to 47 the endings. A picture inserted there without
        // its frames here would shift every later frame onto the wrong picture.
        int source = 0;
        for (int g = 0; g < 12; ++g, ++source) {
            const float s = static_cast<float>(galleryCharaCellSizes[g]);
            for (int r = 0; r < 2; ++r) {
                for (int i = 0; i < galleryCharaFrameCounts[g][r]; ++i) {
                    // On sheet 10, with cells of 72, the second cel of the second row starts at
                    // (72, 72).
                    specs.push_back({celName(g, r, i), source, Rect(s * i, s * r, s, s)});
                }
            }
        }
        for (int n = 0; n < 16; ++n, ++source) specs.push_back({numbered("illust_", n), source, Rect(0, 0, 960, 640)});
        // The banner takes index 28 and the increment leaves 29 for the first ending picture.
        specs.push_back({"gallery_banner", source++, Rect(0, 0, 960, 68)});
        for (int n = 1; n <= 19; ++n, ++source) specs.push_back({numbered("ed_", n), source, Rect(0, 0, 960, 640)});
        return specs;
    }();
    registerFromPictures(kPictures, kSpecs, "gallery/");
}
