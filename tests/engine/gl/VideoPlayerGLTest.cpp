// The picture a movie shows, read back from the window: the picture that is
// due fills the letterboxed middle, black bars above and below.

#include <cstdlib>

#include "GLFixture.h"
#include "engine/2d/Scene.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/MovieFixture.h"
#include "tests/support/ScratchFolder.h"

namespace {

using cocos2d::experimental::ui::VideoPlayer;
using enginetest::Rgba;

class VideoPlayerGLTest : public enginetest::GLTest {};

Rgba numberRgba(int index) {
    uint8_t r = 0, g = 0, b = 0;
    moviefixture::numberColour(index, &r, &g, &b);
    return {r, g, b, 255};
}

TEST_F(VideoPlayerGLTest, TheDuePictureFillsTheLetterboxedMiddle) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testsupport::ScratchFolder folder;
    folder.useAsSearchPath(false);
    std::string error;
    // 64 x 48 (4:3) into the 128 x 128 point window: 128 x 96 in the middle.
    ASSERT_TRUE(moviefixture::writeNumberedMovie(folder.path() + "009.dat", {64, 48, 12, 12, 0, true}, &error))
        << error;
    cocos2d::Director* d = cocos2d::Director::getInstance();
    d->setClearColor(cocos2d::Color4F(0.2f, 0.4f, 0.6f, 1));
    cocos2d::Scene* scene = cocos2d::Scene::create();
    d->runWithScene(scene);
    double clock = 0.0;
    VideoPlayer* player = VideoPlayer::create();
    player->setContentSize(d->getVisibleSize());
    player->setAnchorPoint(cocos2d::Vec2(0, 0));
    player->setKeepAspectRatioEnabled(true);
    player->setFullScreenEnabled(true);
    player->setClock([&clock] { return clock; });
    scene->addChild(player);
    player->setFileName("009.dat");
    player->play();

    struct Step {
        double time;
        int picture;
    };
    // The first frame enters the scene and the player starts in the next;
    // from then on the frame the clock reaches a picture's time shows it.
    d->drawScene(1.0f / 60);
    for (const Step& step : {Step{0.0, 0}, Step{0.5, 6}, Step{0.75, 9}}) {
        clock = step.time;
        d->drawScene(1.0f / 60);
        cocos2d::Image* frame = cocos2d::utils::readFrame();
        ASSERT_NE(frame, nullptr);
        expectNear(at(frame, 128, 128), numberRgba(step.picture), 24, "middle");
        expectNear(at(frame, 20, 40), numberRgba(step.picture), 24, "left edge of the picture");
        expectNear(at(frame, 128, 10), {0, 0, 0, 255}, 0, "bar above");
        expectNear(at(frame, 128, 250), {0, 0, 0, 255}, 0, "bar below");
    }
    player->stop();
    d->purgeDirector();
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
