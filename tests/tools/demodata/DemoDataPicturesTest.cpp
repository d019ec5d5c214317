// The demo's pictures are drawn, not stand-ins: none is crossed by the
// placeholder's diagonal, each keeps the size its scene cuts it at, every
// frame a scene cuts from a sheet has something drawn where it is cut, and
// the cells of one sheet that stand for different things look different.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/renderer/Image.h"
#include "tests/support/ScratchFolder.h"
#include "tools/demodata/DemoData.h"
#include "ui/widgets/MenuSpriteFrames.h"

namespace {

namespace fs = std::filesystem;

// The pixels of a picture, rows top to bottom.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    // The pixels of the box, row by row.
    std::vector<uint8_t> box(int x, int y, int w, int h) const {
        std::vector<uint8_t> out;
        for (int row = y; row < y + h; ++row) out.insert(out.end(), at(x, row), at(x + w, row));
        return out;
    }
};

// The demo data is written once for the whole suite.
class DemoDataPicturesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<testsupport::ScratchFolder>();
        std::string error;
        written = writeDemoData(folder->path(), &error);
        ASSERT_TRUE(written) << error;
    }
    static void TearDownTestSuite() { folder.reset(); }

    static DecodedPicture decode(const std::vector<uint8_t>& png) {
        cocos2d::Image image;
        DecodedPicture picture;
        if (!image.initWithImageData(png.data(), static_cast<ssize_t>(png.size()))) return picture;
        picture.width = image.getWidth();
        picture.height = image.getHeight();
        picture.rgba.assign(image.getData(), image.getData() + image.getDataLen());
        return picture;
    }
    static DecodedPicture picture(const std::string& file) { return decode(folder->read(file)); }

    static inline std::unique_ptr<testsupport::ScratchFolder> folder;
    static inline bool written = false;
};

// The placeholder's mark: every pixel of its falling diagonal is the same
// light grey.
bool crossedByPlaceholderDiagonal(const DecodedPicture& p) {
    if (p.width == 0 || p.height == 0) return false;
    for (int x = 0; x < p.width; ++x) {
        const uint8_t* px = p.at(x, x * p.height / p.width);
        if (px[0] != 230 || px[1] != 230 || px[2] != 230 || px[3] != 255) return false;
    }
    return true;
}

TEST_F(DemoDataPicturesTest, NoPictureIsAPlaceholder) {
    ASSERT_TRUE(written);
    // Pictures written under several names (one per language, the gallery's
    // sketches) are decoded once.
    std::map<std::vector<uint8_t>, std::string> seen;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder->path())) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        const std::string name = fs::relative(entry.path(), folder->path()).string();
        seen.emplace(folder->read(name), name);
    }
    ASSERT_GT(seen.size(), 20u);
    for (const auto& [bytes, name] : seen) {
        const DecodedPicture p = decode(bytes);
        ASSERT_GT(p.width, 0) << name << " decodes";
        EXPECT_FALSE(crossedByPlaceholderDiagonal(p)) << name;
    }
}

TEST_F(DemoDataPicturesTest, PicturesKeepTheSizesTheirScenesCut) {
    ASSERT_TRUE(written);
    struct Size {
        const char* file;
        int width, height;
    };
    const Size cases[] = {
        {"Extension/shop_win.png", 492, 300},
        {"Extension/number.png", 360, 60},
        {"Extension/softkeyicon.png", 256, 256},
        {"Extension/softkeywindow.png", 800, 360},
        {"tvlogo.png", 256, 128},
        // The right choice piece is cut from rows 238 to 476.
        {"Extension/battle_mode.png", 512, 476},
        {"Extension/gallery_banner.png", 960, 68},
        {"illust/gr_000.png", 960, 640},
        {"ending/ed01.png", 960, 640},
        {"Localize/en/png/battle_interface.png", 272, 322},
        {"illust/023.png", 512, 384},
        {"illust/031.png", 512, 384},
        {"Localize/de/png/ending_logo.png", 512, 384},
    };
    for (const Size& c : cases) {
        const DecodedPicture p = picture(c.file);
        EXPECT_EQ(p.width, c.width) << c.file;
        EXPECT_EQ(p.height, c.height) << c.file;
    }
}

TEST_F(DemoDataPicturesTest, EveryCutFrameHasItsPictureWhereItIsCut) {
    ASSERT_TRUE(written);
    // A frame the scene cuts: its middle and a point just inside each
    // corner's rounding are drawn (not clear).
    struct Frame {
        const char* file;
        const char* what;
        int x, y, w, h;
    };
    const Frame cases[] = {
        {"Extension/shop_win.png", "party frame", 266, 0, 156, 124},
        {"Extension/shop_win.png", "price frame", 0, 0, 266, 260},
        {"Extension/shop_win.png", "count frame", 266, 124, 226, 176},
        {"Extension/shop_win.png", "digit frame", 422, 0, 70, 76},
        {"Extension/battle_mode.png", "left choice piece", 0, 0, 512, 238},
        {"Extension/battle_mode.png", "right choice piece", 200, 238, 312, 238},
        {"Extension/battle_mode.png", "title band's left half", 0, 238, 188, 72},
        {"Extension/battle_mode.png", "title band's right half", 0, 310, 188, 72},
        {"Localize/en/png/battle_interface.png", "half frame", 0, 272, 92, 50},
        // The name entry cuts its icons in points: 128 texels a side.
        {"Extension/softkeyicon.png", "keyboard button", 0, 0, 128, 128},
        {"Extension/softkeyicon.png", "keyboard button pressed", 128, 0, 128, 128},
        {"Extension/softkeyicon.png", "backspace key", 0, 128, 128, 128},
        // The battle lists' Return, normal and pressed.
        {"Extension/return.png", "battle Return", 361, 122, 83, 83},
        {"Extension/return.png", "battle Return pressed", 361, 209, 83, 83},
    };
    for (const Frame& c : cases) {
        const DecodedPicture p = picture(c.file);
        ASSERT_GE(p.width, c.x + c.w) << c.file;
        ASSERT_GE(p.height, c.y + c.h) << c.file;
        const int inset = 8;
        const int points[5][2] = {{c.x + c.w / 2, c.y + c.h / 2},
                                  {c.x + inset, c.y + inset},
                                  {c.x + c.w - 1 - inset, c.y + inset},
                                  {c.x + inset, c.y + c.h - 1 - inset},
                                  {c.x + c.w - 1 - inset, c.y + c.h - 1 - inset}};
        for (const auto& [x, y] : points) EXPECT_GT(p.at(x, y)[3], 0) << c.what << " at " << x << ", " << y;
    }
}

TEST_F(DemoDataPicturesTest, RowFramesAreRimsTheRowColourShowsThrough) {
    ASSERT_TRUE(written);
    // The battle's command and list rows lay their frame over the row's own
    // colour (grey, or pale yellow under the cursor): the frames of the
    // battle interface picture are drawn at their edges and clear inside.
    struct Rim {
        const char* what;
        int x, y, w, h;
    };
    const Rim cases[] = {{"row frame under the cursor (the lists' row frame)", 0, 156, 136, 68},
                         {"row frame away from the cursor", 136, 156, 136, 68}};
    const DecodedPicture p = picture("Localize/en/png/battle_interface.png");
    for (const Rim& c : cases) {
        ASSERT_GE(p.width, c.x + c.w) << c.what;
        EXPECT_EQ(p.at(c.x + c.w / 2, c.y + c.h / 2)[3], 0) << c.what << ": its middle";
        const int edges[4][2] = {{c.x + 1, c.y + c.h / 2},
                                 {c.x + c.w - 2, c.y + c.h / 2},
                                 {c.x + c.w / 2, c.y + 1},
                                 {c.x + c.w / 2, c.y + c.h - 2}};
        for (const auto& [x, y] : edges) EXPECT_GT(p.at(x, y)[3], 0) << c.what << ": its edge at " << x << ", " << y;
    }
}

TEST_F(DemoDataPicturesTest, CellsOfOneSheetShowDifferentThings) {
    ASSERT_TRUE(written);
    const DecodedPicture keys = picture("Extension/softkeyicon.png");
    ASSERT_EQ(keys.width, 256);
    EXPECT_NE(keys.box(0, 0, 128, 128), keys.box(128, 0, 128, 128)) << "the keyboard button looks pressed when pressed";
    EXPECT_NE(keys.box(0, 0, 128, 128), keys.box(0, 128, 128, 128)) << "the backspace key is a picture of its own";
    // The backspace key: a face lighter than its border, with a dark arrow.
    const uint8_t* face = keys.at(20, 128 + 20);
    const uint8_t* border = keys.at(5, 128 + 64);
    EXPECT_GT(face[0] + face[1] + face[2], border[0] + border[1] + border[2]);
    EXPECT_LT(keys.at(40, 128 + 64)[0], 80) << "the arrow on the key";

    const DecodedPicture digits = picture("Extension/number.png");
    ASSERT_EQ(digits.width, 360);
    for (int a = 0; a < 10; ++a) {
        for (int b = a + 1; b < 10; ++b) {
            EXPECT_NE(digits.box(36 * a, 0, 36, 60), digits.box(36 * b, 0, 36, 60)) << a << " and " << b;
        }
    }

    // Item icons, 32 texels a side from number 1 at the left: a helmet (8)
    // and armour (9) do not wear the characters' weapons (1, 2), and an
    // item (10) is neither.
    const DecodedPicture icons = picture("Extension/icon_01.png");
    auto icon = [&icons](int n) { return icons.box(32 * (n - 1), 0, 32, 32); };
    for (int gear : {8, 9, 10}) {
        for (int weapon : {1, 2}) EXPECT_NE(icon(gear), icon(weapon)) << "icon " << gear << " shows weapon " << weapon;
    }
    EXPECT_NE(icon(8), icon(9)) << "a helmet and armour look alike";

    // The staff roll's pictures follow the light of the day: no two alike,
    // the first a day sky, the last a night sky.
    std::vector<DecodedPicture> roll;
    for (int n = 23; n <= 31; ++n) roll.push_back(picture("illust/0" + std::to_string(n) + ".png"));
    for (size_t i = 1; i < roll.size(); ++i) EXPECT_NE(roll[i - 1].rgba, roll[i].rgba) << "pictures " << i - 1 << ", " << i;
    auto brightness = [](const DecodedPicture& p) {
        const uint8_t* sky = p.at(p.width / 2, 4);
        return sky[0] + sky[1] + sky[2];
    };
    EXPECT_GT(brightness(roll.front()), brightness(roll.back()) + 200);
}

// The gallery's tile figures are pictures of things, not plain discs:
// every cel a sheet cuts is drawn in an outline and at least two colours of
// its own, and a loop of more than one cel moves from its first cel to its
// second.
TEST_F(DemoDataPicturesTest, GalleryFiguresArePicturesThatMove) {
    ASSERT_TRUE(written);
    constexpr size_t kFewestColours = 3;
    for (int chara = 0; chara < 12; ++chara) {
        const std::string file = std::string("Extension/") + galleryCharaSheets[chara] + ".png";
        const DecodedPicture sheet = picture(file);
        const int cell = galleryCharaCellSizes[chara];
        for (int row = 0; row < 2; ++row) {
            ASSERT_GE(sheet.height, cell * (row + 1)) << file;
            for (int cel = 0; cel < galleryCharaFrameCounts[chara][row]; ++cel) {
                ASSERT_GE(sheet.width, cell * (cel + 1)) << file;
                std::set<uint32_t> colours;
                for (int y = row * cell; y < (row + 1) * cell; ++y) {
                    for (int x = cel * cell; x < (cel + 1) * cell; ++x) {
                        const uint8_t* p = sheet.at(x, y);
                        if (p[3] != 0) colours.insert(static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
                    }
                }
                EXPECT_GE(colours.size(), kFewestColours) << file << " row " << row << " cel " << cel;
            }
            if (galleryCharaFrameCounts[chara][row] > 1) {
                EXPECT_NE(sheet.box(0, row * cell, cell, cell), sheet.box(cell, row * cell, cell, cell))
                    << file << " row " << row << " stands still";
            }
        }
    }
}

TEST_F(DemoDataPicturesTest, TheSketchIsALandscape) {
    ASSERT_TRUE(written);
    // Blue sky above, the meadow's green below the middle: a scene, not a
    // flat tint.
    const DecodedPicture sketch = picture("illust/gr_000.png");
    ASSERT_EQ(sketch.width, 960);
    const uint8_t* sky = sketch.at(480, 20);
    EXPECT_GT(sky[2], sky[0] + 60) << "the sky is blue";
    const uint8_t* meadow = sketch.at(20, 460);
    EXPECT_GT(meadow[1], meadow[0]) << "the meadow is green";
    EXPECT_GT(meadow[1], meadow[2]);
    // The banner's middle plate is set off from the band around it.
    const DecodedPicture banner = picture("Extension/gallery_banner.png");
    ASSERT_EQ(banner.width, 960);
    EXPECT_NE(banner.box(470, 30, 20, 8), banner.box(20, 30, 20, 8));
}

}  // namespace
