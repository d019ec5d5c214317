// The node that draws its children into one picture and shows it magnified
// with the sharp filter, in the suite's 256 x 256 window (two window pixels
// a point): a one-texel line keeps its ink and sharp edges wherever it
// lands, at several magnifications; the node draws straight into the
// window where the filter has nothing to keep; the picture is made once
// and again only when a larger one is needed; it starts from the node's
// clear colour; and the window paints it again only where it changed, and
// keeps it at rest under what moves over it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/2d/RenderTexture.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SharpScaledNode.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/base/Utils.h"
#include "engine/renderer/GLBackend.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "tests/engine/gl/GLFixture.h"
#include "tests/support/LineInk.h"

// A namespace of its own: the suite's sources are compiled together.
namespace sharpscaledtest {

using namespace cocos2d;
using enginetest::Rgba;

constexpr int kWindowPixels = 256;
constexpr float kPixelsPerPoint = 2.0f;
constexpr int kLineTexels = 16;  // the line's picture: 16 x 16 texels (8 x 8 points)
constexpr int kLineColumn = 7;   // its one white column on black
constexpr float kLinePoints = 8.0f;
constexpr float kNodeY = 20.0f;
constexpr int kPlaces = 16;             // places of the node, a fraction of a point apart
constexpr float kPlaceStep = 0.137f;    // points
constexpr double kInkSlack = 0.03;      // of the texel's width on the window
const testsupport::InkColours kWhiteOnBlack{0, 0, 255, 2};
constexpr int kShown = 50;  // a line narrower than a pixel still lights a pixel this much

class SharpScaledNodeGLTest : public enginetest::GLTest {
protected:
    // The scene: a node at (x, kNodeY) holding the line's picture at its
    // origin, shown in the next frame.
    SharpScaledNode* showLine(float scale) {
        std::vector<unsigned char> texels(static_cast<size_t>(kLineTexels) * kLineTexels * 4, 0);
        for (int y = 0; y < kLineTexels; ++y) {
            for (int x = 0; x < kLineTexels; ++x) {
                unsigned char* p = &texels[(static_cast<size_t>(y) * kLineTexels + x) * 4];
                p[0] = p[1] = p[2] = x == kLineColumn ? 255 : 0;
                p[3] = 255;
            }
        }
        auto* texture = new Texture2D();
        texture->initWithData(texels.data(), static_cast<ssize_t>(texels.size()), Texture2D::PixelFormat::RGBA8888,
                              kLineTexels, kLineTexels, Size(kLineTexels, kLineTexels));
        texture->autorelease();
        Sprite* line = Sprite::createWithTexture(texture);
        line->setAnchorPoint(Vec2::ZERO);
        SharpScaledNode* node = SharpScaledNode::create();
        node->addChild(line);
        node->setScale(scale);
        Scene* scene = Scene::create();
        scene->addChild(node);
        Director* d = Director::getInstance();
        d->setClearColor(Color4F(0, 0, 0, 1));
        d->runWithScene(scene);
        return node;
    }
    // The window after a frame of the node at x.
    Image* frameWithNodeAt(SharpScaledNode* node, float x) {
        node->setPosition(x, kNodeY);
        Director::getInstance()->drawScene(1.0f / 60);
        return utils::readFrame();
    }
    void TearDown() override {
        Director::getInstance()->purgeDirector();
        GLTest::TearDown();
    }
};

TEST_F(SharpScaledNodeGLTest, AOneTexelLineKeepsItsInkAndSharpEdgesWhereverItLands) {
    for (float scale : {1.3f, 2.6f, 3.75f}) {
        SCOPED_TRACE(scale);
        SharpScaledNode* node = showLine(scale);
        // The node shows texels of half a point at the window's two pixels
        // a point: a texel spans `scale` window pixels.
        const double width = scale;
        for (int k = 0; k < kPlaces; ++k) {
            const float x = 10.0f + kPlaceStep * static_cast<float>(k);
            Image* frame = frameWithNodeAt(node, x);
            ASSERT_NE(frame, nullptr);
            ASSERT_NE(node->getPicture(), nullptr) << "the line is drawn through the picture";
            const int row = kWindowPixels - static_cast<int>((kNodeY + kLinePoints * scale / 2.0f) * kPixelsPerPoint);
            const int near = static_cast<int>((x + kLinePoints * scale / 2.0f) * kPixelsPerPoint);
            const testsupport::LineInk line = testsupport::measureLine(frame->getData(), frame->getDataLen(),
                                                                       frame->getWidth(), frame->getHeight(), true,
                                                                       row, near, kWhiteOnBlack);
            ASSERT_TRUE(line.found) << "place " << k;
            EXPECT_NEAR(line.ink, width, width * kInkSlack) << "place " << k << " at " << line.first;
            EXPECT_LE(line.blendedBefore, 1) << "place " << k;
            EXPECT_LE(line.blendedAfter, 1) << "place " << k;
            EXPECT_EQ(line.blendedWithin, 0) << "place " << k;
        }
    }
}

TEST_F(SharpScaledNodeGLTest, WhereTheFilterHasNothingToKeepTheChildrenDrawStraightIntoTheWindow) {
    struct Case {
        const char* name;
        float scale;
        float rotation;
    };
    const Case cases[] = {
        {"a texel below a window pixel", 0.8f, 0.0f},
        {"turned", 2.0f, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SharpScaledNode* node = showLine(c.scale);
        node->setRotation(c.rotation);
        Image* frame = frameWithNodeAt(node, 60.0f);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(node->getPicture(), nullptr);
        bool white = false;
        for (int i = 0; i + 3 < static_cast<int>(frame->getDataLen()) && !white; i += 4) {
            white = frame->getData()[i] > kShown;
        }
        EXPECT_TRUE(white) << "the line is shown";
    }
}

TEST_F(SharpScaledNodeGLTest, ThePictureIsMadeOnceAndAgainOnlyWhenALargerOneIsNeeded) {
    SharpScaledNode* node = showLine(2.6f);
    frameWithNodeAt(node, 10.0f);
    ASSERT_NE(node->getPicture(), nullptr);
    const int first = node->getPicture()->getTargetId();
    for (int k = 0; k < 4; ++k) {
        frameWithNodeAt(node, 10.0f + kPlaceStep * static_cast<float>(k));
        EXPECT_EQ(node->getPicture()->getTargetId(), first) << "frame " << k;
    }
    // A smaller scale shows more of the node's points: a larger picture...
    node->setScale(1.3f);
    frameWithNodeAt(node, 10.0f);
    const int larger = node->getPicture()->getTargetId();
    EXPECT_NE(larger, first);
    // ...which serves the larger scale again as it is.
    node->setScale(2.6f);
    frameWithNodeAt(node, 10.0f);
    EXPECT_EQ(node->getPicture()->getTargetId(), larger);
}

TEST_F(SharpScaledNodeGLTest, ThePictureStartsFromTheClearColour) {
    SharpScaledNode* node = showLine(2.0f);
    node->setClearColor(Color4F(0.0f, 0.0f, 64.0f / 255.0f, 1.0f));
    Image* frame = frameWithNodeAt(node, 10.0f);
    ASSERT_NE(frame, nullptr);
    // Beside the line's picture, and over its black.
    expectNear(at(frame, 200, 40), {0, 0, 64, 255}, 1, "beside the picture");
    expectNear(at(frame, 24, kWindowPixels - 44), {0, 0, 0, 255}, 1, "the picture's black");
}

// The window's frames around a sharp picture: what changed in the picture
// is painted again in the window there alone, and the picture at rest is
// kept under what moves over it, as plain layers are.
constexpr Rgba kGreenGround{0, 255, 0, 255};
constexpr float kGroundScale = 1.5f;
constexpr float kGroundPoints = 100.0f;

class SharpPictureFramesGLTest : public enginetest::GLTest {
protected:
    struct Shown {
        bool shown = false;
        int draws = 0;  // GPU draws the frame took
    };
    // One frame, cleared to opaque black, as the director runs it.
    Shown frame(Node* scene) {
        Renderer* renderer = Director::getInstance()->getRenderer();
        auto* gl = dynamic_cast<GLBackend*>(renderer->getBackend());
        if (gl == nullptr) return {};
        renderer->flush();
        gl->resetDrawCallCount();
        renderer->beginFrame(Color4F(0, 0, 0, 1));
        scene->visit(renderer, AffineTransform::IDENTITY);
        Shown result;
        result.shown = renderer->endFrame();
        if (result.shown) view->swapBuffers();
        result.draws = gl->getDrawCallCount();
        return result;
    }
    // A square of a colour, side points wide, its lower left at (x, y).
    static Sprite* square(Texture2D* texture, float x, float y, float side) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setAnchorPoint(Vec2::ZERO);
        s->setContentSize(Size(side, side));
        s->setPosition(x, y);
        return s;
    }
    // A scene of a green ground magnified sharply (its points at 1.5 window
    // points) over the whole window.
    static Node* groundScene(SharpScaledNode** ground) {
        Node* scene = Node::create();
        SharpScaledNode* node = SharpScaledNode::create();
        node->setScale(kGroundScale);
        scene->addChild(node);
        node->addChild(square(solidTexture(8, 8, kGreenGround), 0, 0, kGroundPoints));
        *ground = node;
        return scene;
    }
    static Rgba framePoint(float x, float y) {
        Image* img = utils::readFrame();
        if (img == nullptr) return {-1, -1, -1, -1};
        return at(img, static_cast<int>(x * kPixelsPerPoint), img->getHeight() - 1 - static_cast<int>(y * kPixelsPerPoint));
    }
};

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

TEST_F(SharpPictureFramesGLTest, AChangeInThePictureIsPaintedAgainThereAlone) {
    // The ground with a red square moving in it; a blue square over the
    // window far from it.
    SharpScaledNode* node = nullptr;
    Node* scene = groundScene(&node);
    Sprite* mover = square(solidTexture(8, 8, kRed), 8, 8, 4);
    node->addChild(mover);
    scene->addChild(square(solidTexture(8, 8, kBlue), 100, 100, 8));
    Shown last;
    for (int step = 0; step < 4; ++step) {
        mover->setPosition(8.0f + 4.0f * static_cast<float>(step), 8.0f);
        last = frame(scene);
    }
    EXPECT_TRUE(last.shown);
    // In the picture: the ground and the mover where it moved; in the
    // window: the picture where it changed. Not the far square.
    EXPECT_EQ(last.draws, 3);
    expectNear(framePoint(21.0f * kGroundScale, 9.0f * kGroundScale), kRed, 0, "the mover");
    expectNear(framePoint(17.0f * kGroundScale, 9.0f * kGroundScale), kGreenGround, 0, "where it was");
    expectNear(framePoint(101, 101), kBlue, 0, "the far square, kept as it was");
}

TEST_F(SharpPictureFramesGLTest, APictureAtRestIsKeptUnderWhatMovesOverIt) {
    SharpScaledNode* node = nullptr;
    Node* scene = groundScene(&node);
    ASSERT_NE(node, nullptr);
    Sprite* mover = square(solidTexture(8, 8, kRed), 8, 8, 4);
    scene->addChild(mover);
    Shown last;
    for (int step = 0; step < 5; ++step) {
        mover->setPosition(8.0f + 4.0f * static_cast<float>(step), 8.0f);
        last = frame(scene);
    }
    EXPECT_TRUE(last.shown);
    EXPECT_EQ(last.draws, 1) << "the mover alone: the magnified picture is kept";
    expectNear(framePoint(25, 9), kRed, 0, "the mover");
    expectNear(framePoint(21, 9), kGreenGround, 0, "where it was");
}

}  // namespace sharpscaledtest
