#pragma once

// One 256 x 256 pixel window for the whole suite (design 128 x 128 points at
// content scale 2), pixel reads with a tolerance.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/2d/RenderTexture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/Utils.h"
#include "engine/platform/GLViewImpl.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"

namespace enginetest {

struct Rgba {
    int r, g, b, a;
};

class GLTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        cocos2d::Director::destroyInstance();
        cocos2d::Director* d = cocos2d::Director::getInstance();
        d->setContentScaleFactor(2.0f);
        view = cocos2d::GLViewImpl::createWithRect("engine gl test", cocos2d::Rect(0, 0, 256, 256));
        ASSERT_NE(view, nullptr) << "no display: run under xvfb-run";
        view->retain();
        view->setDesignResolutionSize(128, 128, cocos2d::ResolutionPolicy::SHOW_ALL);
        d->setOpenGLView(view);
        d->setFixedFrameStep(true);
    }
    static void TearDownTestSuite() {
        cocos2d::Director::destroyInstance();
        if (view != nullptr) view->release();
        view = nullptr;
    }
    void TearDown() override { cocos2d::AutoreleasePool::getInstance()->clear(); }

    // A texture of w x h pixels, every pixel c, from data (straight alpha).
    static cocos2d::Texture2D* solidTexture(int w, int h, Rgba c) {
        std::vector<unsigned char> px(static_cast<size_t>(w * h * 4));
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = static_cast<unsigned char>(c.r);
            px[i + 1] = static_cast<unsigned char>(c.g);
            px[i + 2] = static_cast<unsigned char>(c.b);
            px[i + 3] = static_cast<unsigned char>(c.a);
        }
        auto* t = new cocos2d::Texture2D();
        t->initWithData(px.data(), static_cast<ssize_t>(px.size()), cocos2d::Texture2D::PixelFormat::RGBA8888, w, h,
                        cocos2d::Size(static_cast<float>(w), static_cast<float>(h)));
        t->autorelease();
        return t;
    }
    // Pixel of an image read back (x, y in pixels from the top-left).
    static Rgba at(cocos2d::Image* img, int x, int y) {
        const unsigned char* p = img->getData() + (static_cast<size_t>(y) * img->getWidth() + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixel of a target at a point (y up, points), read back upright.
    static Rgba targetAt(cocos2d::RenderTexture* rt, float x, float y) {
        cocos2d::Image* img = cocos2d::utils::readTarget(rt);
        EXPECT_NE(img, nullptr);
        if (img == nullptr) return {-1, -1, -1, -1};
        const int px = static_cast<int>(x * 2);
        const int py = img->getHeight() - 1 - static_cast<int>(y * 2);
        return at(img, px, py);
    }
    static void expectNear(Rgba got, Rgba want, int tolerance, const char* what) {
        EXPECT_LE(std::abs(got.r - want.r), tolerance) << what << " r=" << got.r << " want " << want.r;
        EXPECT_LE(std::abs(got.g - want.g), tolerance) << what << " g=" << got.g << " want " << want.g;
        EXPECT_LE(std::abs(got.b - want.b), tolerance) << what << " b=" << got.b << " want " << want.b;
        EXPECT_LE(std::abs(got.a - want.a), tolerance) << what << " a=" << got.a << " want " << want.a;
    }

    static inline cocos2d::GLViewImpl* view = nullptr;
};

}  // namespace enginetest
