/*
 * Checks that the registration calls fill the shared sprite frame cache with the expected names,
 * rectangles and textures. The fixture lends the cached textures, each test writes the picture
 * files it wants found, then calls a registration function and looks frames up by name. Expected
 * rectangles are written in texels while the cache holds points, so the lookup helper converts
 * before comparing. The tests also cover repeated registration, pictures that turn up late, and
 * the first name past the end of numbered runs.
 */
#include "ui/widgets/MenuSpriteFrames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/AutoreleasePool.h"
#include "tests/support/PngBuilder.h"
#include "tests/ui/UiFixtures.h"

namespace {

using cocos2d::Rect;

// Pictures that the menu registration reads from files. A test has to write them before it
// registers, because a frame whose picture is absent is left out.
const char* const kMenuFiles[] = {
    "Extension/atricon.png", "Extension/background.png", "Extension/chara.png",         "Extension/face.png",
    "Extension/icon_01.png", "Extension/micon.png",      "Extension/softkeywindow.png", "Localize/ja/png/opemanual.png",
};
// Pictures the menu registration takes from the UI texture cache. They are lent as textures, so no
// file is written for them.
const char* const kMenuCached[] = {"button", "chricon", "menu_win", "return", "imgTech", "yazirushi", "cursor"};

class MenuSpriteFramesTest : public uitest::MenuToolkitTest {
protected:
    // The base fixture comes up first, then each cached name gets a texture of its own. Separate
    // textures let a test tell by pointer which picture a frame was cut from.
    void SetUp() override {
        MenuToolkitTest::SetUp();
        for (const char* name : kMenuCached) lendUiTexture(name, uitest::makeTexture(8, 8));
    }

    // Writes a 4 x 4 picture of 4 bytes a pixel, 64 bytes in all. That is far smaller than most
    // expected rectangles, such as 1680 x 720 for the background, so those sizes must come from
    // the registration's own tables and not from the picture.
    void writePicture(const std::string& path) {
        files.folder.write(path, testsupport::makeRgbaPng(4, 4, std::vector<uint8_t>(4 * 4 * 4, 0x80)));
    }
    // Gives null for a name that is not registered; the tests rely on this to check absent frames.
    static cocos2d::SpriteFrame* frame(const std::string& name) {
        return cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    // The frame's rectangle in texels.
    static Rect texels(cocos2d::SpriteFrame* f) {
        // The frame keeps points and one point is 2 texels, so both origin and size are doubled: a
        // stored width of 0.5 becomes 1 texel.
        const Rect& r = f->getRect();
        return Rect(r.origin.x * 2, r.origin.y * 2, r.size.width * 2, r.size.height * 2);
    }
    // A failed ASSERT here leaves only this helper, so the calling loop goes on to the next name.
    // The null checks must come before the rectangle is read.
    static void expectFrame(const std::string& name, const Rect& expected) {
        cocos2d::SpriteFrame* f = frame(name);
        ASSERT_NE(f, nullptr) << name;
        ASSERT_NE(f->getTexture(), nullptr) << name;
        uitest::expectRect(texels(f), expected, name);
    }
};

// The files are written before registration, since the pictures are looked up during that call.
TEST_F(MenuSpriteFramesTest, MenuAtlasFrames) {
    for (const char* path : kMenuFiles) writePicture(path);
    registerMenuSpriteFrames();

    // The rows sample the ends of numbered runs and the places where a pattern changes. Faces sit
    // four to a row in steps of 96 x 88, so Face6 is column 2 of row 1: 2 * 96 = 192, 88. Item
    // icons 1 to 12 step by 32 from zero, so icon 12 is at 11 * 32 = 352, while icon 13 starts a
    // row of 48-texel icons at y 64. SubChara4 breaks its run of 48-texel steps: it starts at 193
    // and is 47 wide.
    const struct {
        const char* name;
        Rect texels;
    } cases[] = {
        {"menu/Win1", Rect(0, 0, 200, 72)},
        {"menu/Win4Top", Rect(1, 338, 198, 8)},
        {"menu/CharaStatusFrame", Rect(200, 136, 300, 166)},
        {"menu/Win5", Rect(200, 136, 300, 166)},
        {"menu/WWin4", Rect(380, 0, 128, 64)},
        {"menu/Background", Rect(0, 0, 1680, 720)},
        {"menu/Face0", Rect(0, 0, 94, 86)},
        {"menu/Face6", Rect(192, 88, 94, 86)},
        {"menu/Face7", Rect(288, 88, 94, 86)},
        {"menu/SubChara3", Rect(144, 0, 48, 72)},
        {"menu/SubChara4", Rect(193, 0, 47, 72)},
        {"menu/SubChara6", Rect(288, 0, 48, 72)},
        {"menu/chricon6", Rect(192, 0, 32, 32)},
        {"menu/MenuIcon2", Rect(88, 0, 44, 44)},
        {"menu/ReturnPressed", Rect(0, 0, 50, 54)},
        {"menu/ArrowDown", Rect(144, 0, 32, 34)},
        {"menu/AttrIcon5", Rect(32, 32, 32, 32)},
        {"menu/ITEM_ICON_00", Rect(0, 0, 1, 1)},
        {"menu/ITEM_ICON_12", Rect(352, 0, 32, 32)},
        {"menu/ITEM_ICON_13", Rect(0, 64, 48, 48)},
        {"menu/ITEM_ICON_18", Rect(240, 64, 48, 48)},
        {"menu/ITEM_ICON_20", Rect(312, 64, 24, 24)},
        {"menu/ITEM_ICON_01D", Rect(0, 32, 32, 32)},
        {"menu/ITEM_ICON_12D", Rect(352, 32, 32, 32)},
        {"menu/WazaNinzuuUnselected2", Rect(80, 45, 80, 43)},
        {"menu/upArrowPressed", Rect(98.5f, 24.5f, 47, 23)},
        {"menu/finger", Rect(110, 66, 32, 24)},
        {"menu/KeyEnter", Rect(128, 32, 64, 32)},
        {"menu/MouseArrow", Rect(128, 160, 32, 32)},
        {"menu/NameInputCursor", Rect(430, 42, 30, 44)},
        {"menu/softkeywindowBottom", Rect(0, 348, 800, 12)},
        {"menu/CursorG", Rect(0, 0, 18, 18)},
        {"menu/ScrollArea", Rect(48, 0, 20, 18)},
        {"menu/ScrollBox", Rect(68, 0, 16, 12)},
        {"menu/Separator", Rect(0, 24, 6, 6)},
        {"menu/White", Rect(8, 24, 6, 6)},
    };
    for (const auto& c : cases) expectFrame(c.name, c.texels);
    // The numbered names are each one past the end of their run, and the last name lacks the
    // "menu/" prefix, so a loop that runs too far or a dropped prefix shows up here.
    for (const char* absent : {"menu/SubChara7", "menu/Face8", "menu/ITEM_ICON_21", "menu/ITEM_ICON_13D", "Win1"}) {
        EXPECT_EQ(frame(absent), nullptr) << absent;
    }
    // Cached pictures are used as they are; 1 point is 2 texels.
    EXPECT_EQ(frame("menu/Win1")->getTexture(), getUiTexture("menu_win"));
    EXPECT_EQ(frame("menu/VBtnFrame")->getTexture(), getUiTexture("button"));
    EXPECT_EQ(frame("menu/CursorG")->getTexture(), getUiTexture("cursor"));
    // A single texel is half a point, so the size must stay fractional and not be rounded to a
    // whole point.
    EXPECT_FLOAT_EQ(frame("menu/ITEM_ICON_00")->getOriginalSize().width, 0.5f);
    // These two come from different files, so they must not share a texture.
    EXPECT_NE(frame("menu/Face0")->getTexture(), frame("menu/SubChara0")->getTexture());
}

TEST_F(MenuSpriteFramesTest, RepeatedRegistrationKeepsTheFirstFramesAndReadsNothing) {
    for (const char* path : kMenuFiles) writePicture(path);
    cocos2d::AutoreleasePool* pool = cocos2d::AutoreleasePool::getInstance();
    // Emptied first, so that whatever the pool holds afterwards was put there by the registration
    // alone.
    pool->clear();
    registerMenuSpriteFrames();
    EXPECT_GT(pool->size(), 0u);  // pictures read and decoded the first time
    // One frame from a file and one from a cached texture, so both sources are checked for being
    // kept.
    cocos2d::SpriteFrame* face = frame("menu/Face3");
    cocos2d::SpriteFrame* cursor = frame("menu/CursorG");
    // The frames outlive this because the cache holds its own reference to them. The pool must be
    // empty again for the second count to mean anything.
    pool->clear();

    registerMenuSpriteFrames();
    EXPECT_EQ(pool->size(), 0u);  // no picture read, no frame made
    EXPECT_EQ(frame("menu/Face3"), face);
    EXPECT_EQ(frame("menu/CursorG"), cursor);
}

TEST_F(MenuSpriteFramesTest, MissingPicturesLeaveTheirFramesOutUntilTheyAppear) {
    for (const char* path : kMenuFiles) {
        if (std::string(path) != "Extension/face.png") writePicture(path);
    }
    // Replaces the texture lent in SetUp with none, which makes a cached picture missing in the
    // same way as an unwritten file.
    lendUiTexture("cursor", nullptr);
    registerMenuSpriteFrames();
    EXPECT_EQ(frame("menu/Face0"), nullptr);
    EXPECT_EQ(frame("menu/CursorG"), nullptr);
    // Kept to show later that the second run fills the gaps without replacing frames that were
    // already there.
    cocos2d::SpriteFrame* portrait = frame("menu/SubChara0");
    ASSERT_NE(portrait, nullptr);

    // Only the face picture is added, so the second registration has to try again for frames that
    // failed before.
    writePicture("Extension/face.png");
    registerMenuSpriteFrames();
    EXPECT_NE(frame("menu/Face0"), nullptr);
    EXPECT_EQ(frame("menu/SubChara0"), portrait);
}

TEST_F(MenuSpriteFramesTest, CharacterCels) {
    for (const char* stem : charaAnimeSheets) writePicture(std::string("Extension/") + stem + ".png");
    registerCharaFrames();
    int registered = 0;
    for (int c = 0; c < 7; ++c) {
        // Row 2 has six cels for each of the seven characters; only rows 0 and 1 vary in length.
        EXPECT_EQ(charaAnimeFrameCounts[c][2], 6);
        for (int r = 0; r < 3; ++r) {
            // Runs one step past the count on purpose: the extra index must have no frame.
            for (int i = 0; i <= charaAnimeFrameCounts[c][r]; ++i) {
                const std::string name = "charaAnimeFrame/charaFrame_" + std::to_string(c) + "_" +
                                         std::to_string(r) + "_" + std::to_string(i);
                if (i == charaAnimeFrameCounts[c][r]) {
                    EXPECT_EQ(frame(name), nullptr) << name;
                } else {
                    // Cels lie on a 48-texel grid with the cel number across and the row down, so
                    // row 2, cel 5 is at 240, 96.
                    expectFrame(name, Rect(48.0f * i, 48.0f * r, 48, 48));
                    ++registered;
                }
            }
        }
    }
    // Row 2 gives 7 * 6 = 42 of these and rows 0 and 1 the other 30. The fixed total catches a
    // change in the count table that the loop above would simply follow.
    EXPECT_EQ(registered, 72);
    // Character 3 has a single cel in row 0, the shortest row checked by name.
    EXPECT_NE(frame("charaAnimeFrame/charaFrame_3_0_0"), nullptr);
    EXPECT_EQ(frame("charaAnimeFrame/charaFrame_3_0_1"), nullptr);
    EXPECT_NE(frame("charaAnimeFrame/charaFrame_1_0_0")->getTexture(),
              frame("charaAnimeFrame/charaFrame_0_0_0")->getTexture());
}

TEST_F(MenuSpriteFramesTest, GalleryFrames) {
    for (const char* stem : galleryCharaSheets) writePicture(std::string("Extension/") + stem + ".png");
    char path[32];
    // File numbers are padded to three digits here and to two for the endings, while the frame
    // names carry plain numbers: ed01.png becomes "gallery/ed_1".
    for (int n = 0; n < 16; ++n) {
        std::snprintf(path, sizeof path, "illust/gr_%03d.png", n);
        writePicture(path);
    }
    writePicture("Extension/gallery_banner.png");
    // Endings count from 1 to 19, unlike the illustrations, which count from 0 to 15.
    for (int n = 1; n <= 19; ++n) {
        std::snprintf(path, sizeof path, "ending/ed%02d.png", n);
        writePicture(path);
    }
    registerGallerySpriteFrames();

    // The cel size depends on the character: 48 texels for 0 and 1, 24 for 8, and 72 for 10 and
    // 11. Row and cel are multiplied by that size, so character 10, row 1, cel 2 is at 2 * 72 =
    // 144, 72.
    const struct {
        const char* name;
        Rect texels;
    } present[] = {
        {"gallery/charaFrame_0_1_1", Rect(48, 48, 48, 48)},
        {"gallery/charaFrame_1_0_5", Rect(240, 0, 48, 48)},
        {"gallery/charaFrame_8_0_1", Rect(24, 0, 24, 24)},
        {"gallery/charaFrame_8_1_1", Rect(24, 24, 24, 24)},
        {"gallery/charaFrame_10_1_2", Rect(144, 72, 72, 72)},
        {"gallery/charaFrame_11_0_0", Rect(0, 0, 72, 72)},
        {"gallery/illust_0", Rect(0, 0, 960, 640)},
        {"gallery/illust_15", Rect(0, 0, 960, 640)},
        {"gallery/gallery_banner", Rect(0, 0, 960, 68)},
        {"gallery/ed_1", Rect(0, 0, 960, 640)},
        {"gallery/ed_19", Rect(0, 0, 960, 640)},
    };
    for (const auto& c : present) expectFrame(c.name, c.texels);
    // Covers numbers just outside each run, a padded number, a character past 11, and cels past
    // the end of short rows.
    for (const char* absent : {"gallery/ed_0", "gallery/ed_20", "gallery/ed_01", "gallery/illust_16",
                               "gallery/charaFrame_8_0_2", "gallery/charaFrame_12_0_0", "gallery/charaFrame_11_0_2"}) {
        EXPECT_EQ(frame(absent), nullptr) << absent;
    }
    // The endings share one rectangle, so only the texture shows that each frame has its own
    // picture.
    EXPECT_NE(frame("gallery/ed_1")->getTexture(), frame("gallery/ed_2")->getTexture());
}

}  // namespace
