/*
 * Checks the animated character widget, which pairs a still picture with one sprite that is
 * created on first play and then reused. SetUp registers small stand-alone rectangles under the
 * names the widget looks up, so no picture files are needed. Tests call play or playGallery, step
 * whole frames, and compare the rectangle shown with the one registered for the expected cel.
 * Timing matters: samples are taken mid-cel, and they assume the animation has just been started.
 * Bad numbers, missing frames and removal during play are covered as well.
 */
#include "ui/widgets/party/CharaAnime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/transforms/Animation.h"
#include "engine/renderer/Texture2D.h"
#include "tests/ui/UiFixtures.h"
#include "ui/widgets/MenuSpriteFrames.h"

namespace {

using nsMenu::CharaAnime;

// 0.3 s a cel at 60 frames a second.
constexpr int kFramesPerCel = 18;

// Every cel gets a rectangle of its own on one shared sheet, so the sprite's
// texture rectangle tells which cel it shows.
class CharaAnimeTest : public uitest::MenuToolkitTest {
protected:
    // Registers seven still pictures, the party cels and the gallery cels of twelve characters.
    // The loops use the same count tables as the real registration, so the set of names follows
    // those tables. The base fixture and the sheet have to exist before the first frame is added.
    void SetUp() override {
        MenuToolkitTest::SetUp();
        sheet = uitest::makeTexture(1024, 1024);
        for (int c = 0; c < 7; ++c) addFrame("menu/SubChara" + std::to_string(c));
        for (int c = 0; c < 7; ++c) {
            for (int r = 0; r < 3; ++r) {
                for (int i = 0; i < charaAnimeFrameCounts[c][r]; ++i) addFrame(partyCel(c, r, i));
            }
        }
        for (int g = 0; g < 12; ++g) {
            for (int r = 0; r < 2; ++r) {
                for (int i = 0; i < galleryCharaFrameCounts[g][r]; ++i) addFrame(galleryCel(g, r, i));
            }
        }
    }

    // Must spell the name exactly as the widget looks it up: character, row, cel.
    static std::string partyCel(int c, int r, int i) {
        return "charaAnimeFrame/charaFrame_" + std::to_string(c) + "_" + std::to_string(r) + "_" + std::to_string(i);
    }
    static std::string galleryCel(int g, int r, int i) {
        return "gallery/charaFrame_" + std::to_string(g) + "_" + std::to_string(r) + "_" + std::to_string(i);
    }

    // A frame 8 x 8 points at the next free place on the sheet.
    void addFrame(const std::string& name) {
        // Fills the sheet in rows of 64 frames: number 65 goes to column 1 of row 1, at (8, 8). No
        // two frames share a place, which is what lets a rectangle identify a cel.
        const float x = static_cast<float>((next % 64) * 8);
        const float y = static_cast<float>((next / 64) * 8);
        ++next;
        cocos2d::SpriteFrameCache::getInstance()->addSpriteFrame(
            cocos2d::SpriteFrame::createWithTexture(sheet, cocos2d::Rect(x, y, 8, 8)), name);
    }

    // An unknown name gives an empty rectangle, not a crash, so a comparison with a real 8 x 8 cel
    // fails cleanly.
    static cocos2d::Rect rectOf(const std::string& name) {
        cocos2d::SpriteFrame* frame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        return frame != nullptr ? frame->getRect() : cocos2d::Rect();
    }

    // Whether the animated sprite shows the frame named name.
    static bool shows(const CharaAnime* widget, const std::string& name) {
        const cocos2d::Sprite* sprite = widget->getAnimSprite();
        return sprite != nullptr && sprite->getTextureRect().equals(rectOf(name));
    }

    // The cels shown over count cel times, sampled in the middle of each cel.
    static std::vector<cocos2d::Rect> sampleCels(const CharaAnime* widget, int count) {
        std::vector<cocos2d::Rect> shown;
        // Moves 9 frames in, then 18 at a time, so samples fall at frames 9, 27, 45 and so on.
        // Sampling at 18 or 36 would land on a cel change, where rounding of the time decides
        // which cel is seen.
        frame(kFramesPerCel / 2);
        for (int k = 0; k < count; ++k) {
            shown.push_back(widget->getAnimSprite()->getTextureRect());
            frame(kFramesPerCel);
        }
        return shown;
    }

    // Puts the widget in the running scene. Null is passed on unchanged, so the caller can check
    // it.
    CharaAnime* addWidget(int chara) {
        CharaAnime* widget = CharaAnime::create(chara);
        if (widget != nullptr) scene->addChild(widget);
        return widget;
    }

    cocos2d::Texture2D* sheet = nullptr;
    // Number of frames placed so far, which also picks the next free place on the sheet.
    int next = 0;
};

TEST_F(CharaAnimeTest, ANewWidgetShowsOnlyItsStillPicture) {
    CharaAnime* widget = addWidget(2);
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(widget->getIcon(), nullptr);
    EXPECT_TRUE(widget->getIcon()->isVisible());
    EXPECT_TRUE(widget->getIcon()->getTextureRect().equals(rectOf("menu/SubChara2")));
    EXPECT_EQ(widget->getIcon()->getAnchorPoint(), cocos2d::Vec2(0.5f, 0.5f));
    // Nearest filtering keeps the pixel art sharp when it is scaled up.
    EXPECT_EQ(widget->getIcon()->getTexture()->getTexParameters().magFilter, static_cast<GLuint>(GL_NEAREST));
    // The animated sprite is not made until something is played, so callers must expect null here.
    EXPECT_EQ(widget->getAnimSprite(), nullptr);
    EXPECT_EQ(widget->getAnimation(), nullptr);
    EXPECT_FLOAT_EQ(widget->getCharaScale(), 1.0f);
}

TEST_F(CharaAnimeTest, RowTwoLoopsSixCelsAtThreeTenthsOfASecondThenThePictureReturns) {
    CharaAnime* widget = addWidget(0);
    // Playing a row hides the still picture and shows the animated sprite in its place.
    widget->play(2);
    ASSERT_NE(widget->getAnimSprite(), nullptr);
    ASSERT_NE(widget->getAnimation(), nullptr);
    EXPECT_EQ(widget->getAnimation()->getFrames().size(), 6);
    EXPECT_FLOAT_EQ(widget->getAnimation()->getDelayPerUnit(), 0.3f);
    EXPECT_FALSE(widget->getIcon()->isVisible());
    EXPECT_TRUE(widget->getAnimSprite()->isVisible());
    EXPECT_EQ(widget->getAnimSprite()->getTexture()->getTexParameters().minFilter, static_cast<GLuint>(GL_NEAREST));

    // Two passes: cels 0-5, then 0-5 again.
    const std::vector<cocos2d::Rect> shown = sampleCels(widget, 12);
    // Twelve samples cover two passes of six, so the wrap from cel 5 back to cel 0 is checked too.
    for (int k = 0; k < 12; ++k) {
        EXPECT_TRUE(shown[k].equals(rectOf(partyCel(0, 2, k % 6)))) << "cel time " << k;
    }

    // Number 3 is not a row but the request to stop: the still picture comes back, and the sprite
    // is hidden but kept for the next play.
    widget->play(3);
    EXPECT_TRUE(widget->getIcon()->isVisible());
    EXPECT_FALSE(widget->getAnimSprite()->isVisible());
    EXPECT_EQ(widget->getAnimation(), nullptr);
    EXPECT_EQ(widget->getAnimSprite()->getNumberOfRunningActions(), 0);
    // The sprite got back the cel it had before the pass.
    EXPECT_TRUE(shows(widget, partyCel(0, 2, 0)));
}

TEST_F(CharaAnimeTest, ASingleCelRowShowsThatCel) {
    CharaAnime* widget = addWidget(3);
    widget->play(0);
    ASSERT_NE(widget->getAnimation(), nullptr);
    EXPECT_EQ(widget->getAnimation()->getFrames().size(), 1);
    // A row of one cel still runs as an animation; it must hold its cel across several cel times
    // without going blank.
    for (const cocos2d::Rect& rect : sampleCels(widget, 3)) EXPECT_TRUE(rect.equals(rectOf(partyCel(3, 0, 0))));
}

TEST_F(CharaAnimeTest, SwitchingAnimationsKeepsOneRunningOnTheSameSprite) {
    CharaAnime* widget = addWidget(1);
    widget->play(0);
    cocos2d::Sprite* sprite = widget->getAnimSprite();
    // Frame 25 lies inside the second cel, since cels change at 18 and 36, so the switch happens
    // in mid-animation.
    frame(25);
    widget->play(1);
    EXPECT_EQ(widget->getAnimSprite(), sprite);
    // The old action has to be stopped first; two running at once would both set the sprite's
    // frame.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1);
    EXPECT_EQ(widget->getAnimation()->getFrames().size(), 3);
    EXPECT_EQ(widget->getChildrenCount(), 2);  // the picture and the one animated sprite
    const std::vector<cocos2d::Rect> shown = sampleCels(widget, 3);
    // The new row starts from its first cel and does not carry on from where the old one was.
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(shown[k].equals(rectOf(partyCel(1, 1, k)))) << k;
}

TEST_F(CharaAnimeTest, ScaleRuleAppliesToThePictureAndToTheSpriteMadeLater) {
    CharaAnime* widget = addWidget(4);
    // Set before any animated sprite exists, so the widget has to remember the scale and apply it
    // when play creates the sprite.
    widget->setCharaScale(1.5f);
    EXPECT_FLOAT_EQ(widget->getIcon()->getScale(), 1.5f);
    widget->play(1);
    cocos2d::Sprite* sprite = widget->getAnimSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), 4.0f);
    // The animated sprite is drawn at twice the widget's scale, 1.5 giving 3 and 1 giving 2, while
    // the still picture takes the scale as it is.
    EXPECT_FLOAT_EQ(sprite->getScale(), 3.0f);
    EXPECT_EQ(sprite->getAnchorPoint(), cocos2d::Vec2(0.5f, 0.5f));

    widget->setCharaScale(1.0f);
    // A later change reaches the existing sprite at once, position included: y goes from 4 at
    // scale 1.5 to 6 at scale 1.
    EXPECT_FLOAT_EQ(sprite->getPositionY(), 6.0f);
    EXPECT_FLOAT_EQ(sprite->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(widget->getIcon()->getScale(), 1.0f);
}

TEST_F(CharaAnimeTest, GallerySequences) {
    // In the cases for characters 1 and 11 the number picks a row, played left to right. Character
    // 10 returns to cel 0 between its two other cels, giving 0, 1, 0, 2. Character 8 differs:
    // number 0 is a single cel, and number 1 takes cel 1 from each of the two rows.
    const struct {
        int chara, n;
        std::vector<const char*> cels;  // suffixes, in play order
    } cases[] = {
        {8, 0, {"_0_0"}},
        {8, 1, {"_0_1", "_1_1"}},
        {10, 0, {"_0_0", "_0_1", "_0_0", "_0_2"}},
        {10, 1, {"_1_0", "_1_1", "_1_0", "_1_2"}},
        {1, 0, {"_0_0", "_0_1", "_0_2", "_0_3", "_0_4", "_0_5"}},
        {11, 1, {"_1_0", "_1_1"}},
    };
    for (const auto& c : cases) {
        CharaAnime* widget = CharaAnime::createGallery(c.chara);
        ASSERT_NE(widget, nullptr);
        scene->addChild(widget);
        // A gallery widget has no still picture, so nothing is visible until a sequence is played.
        EXPECT_EQ(widget->getIcon(), nullptr);
        widget->playGallery(c.n);
        ASSERT_NE(widget->getAnimSprite(), nullptr);
        EXPECT_TRUE(widget->getAnimSprite()->isVisible());
        const int count = static_cast<int>(c.cels.size());
        EXPECT_EQ(widget->getAnimation()->getFrames().size(), c.cels.size());
        // Sampling twice the length also checks the step from the last cel back to the first.
        const std::vector<cocos2d::Rect> shown = sampleCels(widget, 2 * count);
        for (int k = 0; k < 2 * count; ++k) {
            const std::string name = "gallery/charaFrame_" + std::to_string(c.chara) + c.cels[k % count];
            EXPECT_TRUE(shown[k].equals(rectOf(name))) << c.chara << " " << c.n << " cel time " << k;
        }
        widget->removeFromParent();
    }
}

TEST_F(CharaAnimeTest, AGalleryPlayLeavesThePictureOfAPartyWidgetAlone) {
    CharaAnime* widget = addWidget(2);
    // Unlike play, this does not hide the still picture, so both end up visible on a party widget.
    widget->playGallery(0);
    EXPECT_TRUE(widget->getIcon()->isVisible());
    EXPECT_TRUE(widget->getAnimSprite()->isVisible());
    EXPECT_EQ(widget->getAnimation()->getFrames().size(), 2);
}

TEST_F(CharaAnimeTest, RequestsOutsideTheTablesChangeNothing) {
    // Unknown numbers on a running animation.
    CharaAnime* widget = addWidget(5);
    widget->play(1);
    cocos2d::Animation* running = widget->getAnimation();
    // Valid numbers are 0 to 3 for play, with 3 meaning stop, and 0 and 1 for playGallery.
    // Anything else must leave the running animation untouched, not stop it.
    for (int n : {-1, 4, 100}) widget->play(n);
    for (int n : {-1, 2, 7}) widget->playGallery(n);
    EXPECT_EQ(widget->getAnimation(), running);
    EXPECT_EQ(widget->getAnimSprite()->getNumberOfRunningActions(), 1);

    // Characters without a party sheet or a picture.
    for (int chara : {-1, 7, 12, 1000}) {
        // Creation succeeds even for an unknown character; the result is an empty widget that
        // ignores play requests, so callers need no special case.
        CharaAnime* odd = addWidget(chara);
        ASSERT_NE(odd, nullptr) << chara;
        EXPECT_EQ(odd->getIcon(), nullptr) << chara;
        for (int n = 0; n < 4; ++n) odd->play(n);
        EXPECT_EQ(odd->getAnimSprite(), nullptr) << chara;
        EXPECT_EQ(odd->getAnimation(), nullptr) << chara;
    }
    // Gallery characters outside 0-11.
    for (int chara : {-5, 12}) {
        CharaAnime* odd = CharaAnime::createGallery(chara);
        ASSERT_NE(odd, nullptr);
        odd->playGallery(0);
        EXPECT_EQ(odd->getAnimSprite(), nullptr);
    }
}

TEST_F(CharaAnimeTest, MissingCelsAreSkippedAndARowWithoutAnyKeepsThePicture) {
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    // Takes cels 0 and 3 out of row 2, leaving four of six, and both cels out of row 0, leaving
    // none.
    cache->removeSpriteFrameByName(partyCel(6, 2, 0));
    cache->removeSpriteFrameByName(partyCel(6, 2, 3));
    cache->removeSpriteFrameByName(partyCel(6, 0, 0));
    cache->removeSpriteFrameByName(partyCel(6, 0, 1));
    CharaAnime* widget = addWidget(6);

    // With nothing to show, the widget must not hide the still picture, or the character would
    // vanish.
    widget->play(0);  // no cel at all
    EXPECT_EQ(widget->getAnimSprite(), nullptr);
    EXPECT_EQ(widget->getAnimation(), nullptr);
    EXPECT_TRUE(widget->getIcon()->isVisible());

    widget->play(2);
    ASSERT_NE(widget->getAnimation(), nullptr);
    EXPECT_EQ(widget->getAnimation()->getFrames().size(), 4);
    EXPECT_TRUE(shows(widget, partyCel(6, 2, 1)));  // made from the first cel found

    // Without the still picture the widget still animates.
    cache->removeSpriteFrameByName("menu/SubChara4");
    // A widget without a still picture must cope with null in both directions: when play would
    // hide the picture and when stopping would show it.
    CharaAnime* noPicture = addWidget(4);
    EXPECT_EQ(noPicture->getIcon(), nullptr);
    noPicture->play(2);
    EXPECT_NE(noPicture->getAnimation(), nullptr);
    noPicture->play(3);
    EXPECT_FALSE(noPicture->getAnimSprite()->isVisible());
}

// The animation ends with the widget: nothing is left running on a freed
// sprite (the address sanitizer sees any use after it).
TEST_F(CharaAnimeTest, RemovingAWidgetWhileItAnimatesIsSafe) {
    // The manager belongs to the director and outlives the widget, so its count can still be read
    // after the removal.
    const cocos2d::ActionManager* actions = director()->getActionManager();
    CharaAnime* widget = addWidget(0);
    widget->play(2);
    frame(5);
    ASSERT_GT(actions->getNumberOfRunningActions(), 0);
    widget->removeFromParent();
    // The count drops at once, without waiting for another frame.
    EXPECT_EQ(actions->getNumberOfRunningActions(), 0);
    // Thirty frames go past the next cel change, so an action left behind would have touched the
    // sprite by then.
    frame(30);
    EXPECT_EQ(actions->getNumberOfRunningActions(), 0);
}

}  // namespace
