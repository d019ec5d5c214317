// Textures and shader programs kept from one window (GL context) to the next
// in the same process: they hold no name of the ended context, draw their
// own picture (with their own shader) in the new one, and releasing them
// never hands a name to a live texture.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>

#include <set>
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/renderer/GLBackend.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Renderer.h"
#include "tests/engine/gl/GLFixture.h"

using namespace cocos2d;
using enginetest::Rgba;

namespace {

class Texture2DGLTest : public enginetest::GLTest {
protected:
    // The suite's window closes and a new one opens, as a second start-up.
    static void relaunch() {
        AutoreleasePool::getInstance()->clear();
        GLTest::TearDownTestSuite();
        GLTest::SetUpTestSuite();
    }

    // The colour an 8 x 8 point target shows with the texture stretched over it.
    static Rgba drawn(Texture2D* texture, GLProgramState* shader = nullptr) {
        RenderTexture* rt = RenderTexture::create(8, 8);
        Sprite* sprite = Sprite::createWithTexture(texture);
        if (shader != nullptr) sprite->setGLProgramState(shader);
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setScaleX(8.0f / sprite->getContentSize().width);
        sprite->setScaleY(8.0f / sprite->getContentSize().height);
        sprite->setBlendFunc(BlendFunc::DISABLE);
        rt->beginWithClear(0, 0, 0, 0);
        sprite->visit();
        rt->end();
        return targetAt(rt, 4, 4);
    }

    static Texture2D* kept(Texture2D* texture) {
        texture->retain();
        return texture;
    }
};

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kYellow{255, 255, 0, 255};
constexpr Rgba kCyan{0, 255, 255, 255};
constexpr Rgba kMagenta{255, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

}  // namespace

TEST_F(Texture2DGLTest, TexturesKeptAcrossTwoStartUpsKeepTheirPicturesAndNames) {
    // First start-up: a cached picture, one released later, a target with contents.
    Texture2D* red = kept(solidTexture(4, 4, kRed));
    Texture2D* doomed = kept(solidTexture(4, 4, kBlue));
    RenderTexture* target = RenderTexture::create(8, 8);
    target->retain();
    target->beginWithClear(0, 1, 0, 1);
    target->end();
    expectNear(drawn(red), kRed, 0, "red in the first window");
    expectNear(drawn(doomed), kBlue, 0, "blue in the first window");
    Texture2D* targetTexture = target->getSprite()->getTexture();

    relaunch();
    for (Texture2D* texture : {red, doomed, targetTexture}) {
        EXPECT_EQ(texture->getName(), 0u) << "a name of the ended context";
        EXPECT_EQ(texture->getFramebuffer(), 0u);
    }

    // Second start-up: new textures of the same size and format take names
    // that the first context had handed out too.
    std::vector<Texture2D*> fresh;
    const Rgba colours[] = {kYellow, kCyan, kWhite, kYellow, kCyan, kWhite};
    for (const Rgba& c : colours) fresh.push_back(kept(solidTexture(4, 4, c)));
    expectNear(drawn(red), kRed, 0, "the first window's red in the second");
    expectNear(targetAt(target, 4, 4), kGreen, 0, "the first window's target read in the second");
    expectNear(drawn(targetTexture), kGreen, 0, "the first window's target drawn in the second");

    // Releasing a texture of the first start-up frees no name of the second:
    // a texture made after it takes a name nothing else holds.
    doomed->release();
    Texture2D* magenta = kept(solidTexture(4, 4, kMagenta));
    std::set<GLuint> names;
    std::vector<Texture2D*> live = fresh;
    live.push_back(red);
    live.push_back(magenta);
    live.push_back(targetTexture);
    for (Texture2D* texture : live) {
        EXPECT_NE(texture->getName(), 0u);
        EXPECT_TRUE(names.insert(texture->getName()).second) << "name " << texture->getName() << " held twice";
    }
    expectNear(drawn(magenta), kMagenta, 0, "made after the release");
    expectNear(drawn(red), kRed, 0, "red after the release");
    for (size_t i = 0; i < fresh.size(); ++i) expectNear(drawn(fresh[i]), colours[i], 0, "made in the second window");

    // New data for a texture of the first start-up replaces what it kept.
    const unsigned char grey[4 * 4 * 4] = {};
    ASSERT_TRUE(red->initWithData(grey, sizeof grey, Texture2D::PixelFormat::RGBA8888, 4, 4, Size(4, 4)));
    EXPECT_FALSE(red->hasKeptPixels());
    expectNear(drawn(red), {0, 0, 0, 0}, 0, "replaced data");

    for (Texture2D* texture : live) {
        if (texture != targetTexture) texture->release();
    }
    target->release();
}

TEST_F(Texture2DGLTest, ClosingAnEarlierWindowLeavesTheLaterOneDrawing) {
    Texture2D* red = kept(solidTexture(4, 4, kRed));
    expectNear(drawn(red), kRed, 0, "in the first window");
    GLViewImpl* first = view;

    // A second window opens while the first is still there; the first closes.
    GLViewImpl* second = GLViewImpl::createWithRect("second window", Rect(0, 0, 256, 256));
    ASSERT_NE(second, nullptr);
    second->retain();
    second->setDesignResolutionSize(128, 128, ResolutionPolicy::SHOW_ALL);
    Director::getInstance()->setOpenGLView(second);
    auto* backend = dynamic_cast<GLBackend*>(Director::getInstance()->getRenderer()->getBackend());
    ASSERT_NE(backend, nullptr);
    const unsigned int serial = backend->getSerial();
    AutoreleasePool::getInstance()->clear();
    view = second;
    first->release();

    backend = dynamic_cast<GLBackend*>(Director::getInstance()->getRenderer()->getBackend());
    ASSERT_NE(backend, nullptr) << "the later window's back end ended with the earlier window";
    EXPECT_EQ(backend->getSerial(), serial);
    EXPECT_EQ(SDL_GL_GetCurrentWindow(), second->getWindow());
    expectNear(drawn(red), kRed, 0, "the first window's texture in the second");
    red->release();
}

// A shader program made in the first window draws with its own shader in the
// second, not with the built-in one, and knows its uniforms there.
TEST_F(Texture2DGLTest, ShaderProgramsKeptAcrossTwoStartUpsAreRebuilt) {
    const char* vsh =
        "attribute vec4 a_position; attribute vec4 a_color; attribute vec2 a_texCoord;\n"
        "varying vec2 v_texCoord;\n"
        "void main() { gl_Position = CC_PMatrix * a_position; v_texCoord = a_texCoord; }\n";
    // Swaps red and blue, scaled by a uniform: red pictures come out blue.
    const char* fsh =
        "varying vec2 v_texCoord; uniform float u_gain;\n"
        "void main() { vec4 c = texture2D(CC_Texture0, v_texCoord); gl_FragColor = vec4(c.b, c.g, c.r * u_gain, c.a); }\n";
    GLProgram* program = GLProgram::createWithByteArrays(vsh, fsh);
    ASSERT_NE(program, nullptr);
    program->retain();
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgram(program);
    state->retain();
    state->setUniformFloat("u_gain", 1.0f);
    Texture2D* red = kept(solidTexture(4, 4, kRed));
    expectNear(drawn(red, state), kBlue, 0, "the program in the first window");

    relaunch();
    EXPECT_EQ(program->getProgram(), 0u) << "a name of the ended context";
    EXPECT_TRUE(program->hasUniform("u_gain"));
    EXPECT_FALSE(program->hasUniform("u_missing"));
    expectNear(drawn(red, state), kBlue, 0, "the first window's program in the second");
    EXPECT_NE(program->getProgram(), 0u);
    expectNear(drawn(red), kRed, 0, "the built-in program beside it");

    state->release();
    program->release();
    red->release();
}

// A region update replaces only its texels (row 0 on top), refuses a
// rectangle that leaves the texture, and reaches the picture a texture keeps
// while no window is open.
TEST_F(Texture2DGLTest, ARegionUpdateReplacesOnlyItsTexels) {
    Texture2D* texture = kept(solidTexture(4, 4, kRed));
    const std::vector<unsigned char> blue = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    const std::vector<unsigned char> green = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    // The quarter at texels (2..3, 0..1): the top right.
    ASSERT_TRUE(texture->updateRegion(blue.data(), 2, 0, 2, 2));
    struct Bad {
        const char* name;
        int x, y, w, h;
    };
    for (const Bad& bad : {Bad{"past the right edge", 3, 0, 2, 2}, Bad{"past the bottom", 0, 3, 2, 2},
                           Bad{"left of the texture", -1, 0, 2, 2}, Bad{"empty", 0, 0, 0, 2}}) {
        EXPECT_FALSE(texture->updateRegion(green.data(), bad.x, bad.y, bad.w, bad.h)) << bad.name;
    }
    EXPECT_FALSE(texture->updateRegion(nullptr, 0, 0, 1, 1)) << "no data";

    // Each quarter of the texture stretched over an 8 x 8 target (y up).
    const auto quarters = [&](const char* when, Rgba topLeft, Rgba topRight, Rgba bottomLeft) {
        SCOPED_TRACE(when);
        RenderTexture* rt = RenderTexture::create(8, 8);
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setScale(8.0f / sprite->getContentSize().width);
        sprite->setBlendFunc(BlendFunc::DISABLE);
        rt->beginWithClear(0, 0, 0, 0);
        sprite->visit();
        rt->end();
        expectNear(targetAt(rt, 2, 6), topLeft, 0, "top left");
        expectNear(targetAt(rt, 6, 6), topRight, 0, "top right");
        expectNear(targetAt(rt, 2, 2), bottomLeft, 0, "bottom left");
    };
    quarters("in the first window", kRed, kBlue, kRed);

    RenderTexture* target = RenderTexture::create(4, 4);
    EXPECT_FALSE(target->getSprite()->getTexture()->updateRegion(blue.data(), 0, 0, 2, 2)) << "a render target";

    relaunch();
    // The bottom-left quarter while the texture waits for the next context.
    ASSERT_TRUE(texture->updateRegion(green.data(), 0, 2, 2, 2));
    quarters("in the second window", kRed, kBlue, kGreen);
    texture->release();
}

// An error some earlier GL call left unread is not taken for the upload's
// own: the texture is made and updated, and shows its picture.
TEST_F(Texture2DGLTest, AnErrorLeftByAnEarlierCallDoesNotFailAnUpload) {
    constexpr GLenum kNoSuchCapability = 0xFFFF;  // glEnable flags it GL_INVALID_ENUM
    const std::vector<unsigned char> red = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    const std::vector<unsigned char> white(red.size(), 255);
    auto* texture = new Texture2D();
    glEnable(kNoSuchCapability);
    ASSERT_TRUE(texture->initWithData(red.data(), static_cast<ssize_t>(red.size()), Texture2D::PixelFormat::RGBA8888,
                                      2, 2, Size(2.0f, 2.0f)));
    expectNear(drawn(texture), kRed, 0, "the new texture");
    glEnable(kNoSuchCapability);
    EXPECT_TRUE(texture->updateRegion(white.data(), 0, 0, 2, 2));
    expectNear(drawn(texture), kWhite, 0, "the updated texture");
    texture->release();
}
