/*
 * Plays a movie by polling a back end once a frame from a scheduled update and copying each new
 * picture into a single texture that a child sprite shows. play() resets what an earlier movie
 * left, opens the file and schedules either the frame update or, when the file is refused, a
 * single call that completes. The frame update announces PLAYING, shows the picture due and
 * finishes on any state other than Playing. Stopping, finishing and cleanup share one teardown
 * that sends no event, so each caller decides what the listener hears.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/2d/LayerColor.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Create.h"
#include "engine/base/Director.h"
#include "engine/base/LogOnce.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventType.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/video/VideoLetterbox.h"

namespace cocos2d {
namespace experimental {
namespace ui {

namespace {

// Both timers have the player as target, so the key is what tells them apart when one is
// unscheduled.
const std::string kFinishKey = "VideoPlayer.finish";
const std::string kFrameKey = "VideoPlayer.frame";

}  // namespace

VideoPlayer* VideoPlayer::create() { return createWithInit<VideoPlayer>(); }

VideoPlayer::~VideoPlayer() {
    if (_backend) _backend->stop();
    if (_texture != nullptr) _texture->release();
}

bool VideoPlayer::init() {
    if (!cocos2d::ui::Widget::init()) return false;
    _backdrop = LayerColor::create(Color4B(0, 0, 0, 255));
    _picture = Sprite::create();
    // Created with new, so the player holds this reference itself and gives it back in the
    // destructor.
    _texture = new (std::nothrow) Texture2D();
    if (_backdrop == nullptr || _picture == nullptr || _texture == nullptr) return false;
    _backdrop->setVisible(false);
    _picture->setVisible(false);
    // Decoded pictures are opaque: they replace what lies under them.
    _picture->setBlendFunc(BlendFunc::DISABLE);
    addChild(_backdrop, -1);
    addChild(_picture, 0);
    return true;
}

void VideoPlayer::play() {
    Scheduler* scheduler = getScheduler();
    // A movie still running is dropped here without a STOPPED event. Its timers go first, so they
    // cannot fire for the new one.
    scheduler->unschedule(kFinishKey, this);
    scheduler->unschedule(kFrameKey, this);
    if (_backend) _backend->stop();
    _backend.reset();
    _playing = true;
    _announced = false;
    _paused = false;
    _picture->setVisible(false);
    _shownTime = -1.0;

    std::string reason = "file not found";
    const std::string path = FileUtils::getInstance()->fullPathForFilename(_fileName);
    if (!path.empty()) {
        _backend = createVideoBackend(_clock);
        // Dropping the refused back end leaves one test below for a missing file and for one that
        // does not start.
        if (!_backend->start(path, &reason)) _backend.reset();
    }
    // Paused until the player enters a running scene; the node's resume then
    // lets the updates run from the next frame on.
    if (!_backend) {
        reportRefusal(reason);
        // Zero repeats make this a single call from the scheduler, so play() has returned before
        // the listener gets COMPLETED.
        scheduler->schedule([this](float) { finish(); }, this, 0.0f, 0, 0.0f, !isRunning(), kFinishKey);
        return;
    }
    _backdrop->setContentSize(getContentSize());
    _backdrop->setVisible(true);
    scheduler->schedule([this](float) { frameUpdate(); }, this, 0.0f, !isRunning(), kFrameKey);
    EventDispatcher* dispatcher = getEventDispatcher();
    // The listeners of an earlier play() are still registered, since ending a movie does not
    // remove them; without this they would pile up with each replay.
    dispatcher->removeEventListenersForTarget(this);
    dispatcher->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create(EVENT_COME_TO_BACKGROUND, [this](EventCustom*) { setPaused(true); }), this);
    dispatcher->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create(EVENT_COME_TO_FOREGROUND, [this](EventCustom*) { setPaused(false); }), this);
}

void VideoPlayer::frameUpdate() {
    if (!_backend || !_playing) return;
    // PLAYING waits for the first update, so a listener set just after play() still hears it.
    if (!_announced) {
        _announced = true;
        send(EventType::PLAYING);
        if (!_backend || !_playing) return;  // the listener stopped it
    }
    const VideoPicture* picture = nullptr;
    std::string reason;
    const VideoBackendState state = _backend->update(&picture, &reason);
    // Shown before the state is looked at, so a picture that arrives together with Ended still
    // reaches the screen.
    if (picture != nullptr) show(*picture);
    if (state == VideoBackendState::Failed) reportRefusal(reason);
    if (state != VideoBackendState::Playing) finish();
}

void VideoPlayer::reportRefusal(const std::string& reason) const {
    // The title starts its movie again each time it comes back: one line a
    // file says why, not one per attempt.
    logOnce("VideoPlayer: " + _fileName + ": " + reason);
}

void VideoPlayer::show(const VideoPicture& picture) {
    // Compared before initWithData, which gives the texture the new picture's size.
    const bool resized = picture.width != _texture->getPixelsWide() || picture.height != _texture->getPixelsHigh();
    const Size pixels(static_cast<float>(picture.width), static_cast<float>(picture.height));
    if (!_texture->initWithData(picture.rgba.data(), static_cast<ssize_t>(picture.rgba.size()),
                                Texture2D::PixelFormat::RGBA8888, picture.width, picture.height, pixels)) {
        return;
    }
    _shownTime = picture.time;
    // Pictures of the same shape only replace the texture's contents. Full-screen and aspect
    // settings changed meanwhile take effect at the next layout.
    if (resized || !_picture->isVisible() || picture.aspectRatio != _aspectRatio) {
        _aspectRatio = picture.aspectRatio;
        _picture->setTexture(_texture);
        _picture->setTextureRect(Rect(Vec2::ZERO, _texture->getContentSize()));
        layoutPicture();
        _picture->setVisible(true);
    }
}

void VideoPlayer::layoutPicture() {
    Rect box(Vec2::ZERO, getContentSize());
    if (_fullScreen) {
        Director* director = Director::getInstance();
        box = Rect(convertToNodeSpace(director->getVisibleOrigin()), director->getVisibleSize());
    }
    _backdrop->setPosition(box.origin);
    _backdrop->setContentSize(box.size);
    // With the ratio kept, a 960 x 640 box and a 16:9 picture give 960 x 540 placed 50 up. A 1280
    // x 720 sprite is then scaled by 0.75 both ways, and the backdrop shows.
    const Rect shown = letterboxRect(box, _aspectRatio, _keepAspectRatio);
    const Size& size = _picture->getContentSize();
    if (size.width <= 0.0f || size.height <= 0.0f) return;
    // Bars are drawn only where the picture leaves them.
    _backdrop->setVisible(shown.size.width < box.size.width || shown.size.height < box.size.height);
    _picture->setAnchorPoint(Vec2(0.5f, 0.5f));
    _picture->setPosition(Vec2(shown.getMidX(), shown.getMidY()));
    _picture->setScaleX(shown.size.width / size.width);
    _picture->setScaleY(shown.size.height / size.height);
}

void VideoPlayer::setPaused(bool paused) {
    // A repeated background or foreground event changes nothing and sends nothing; so does one
    // that comes after the movie ended.
    if (!_backend || !_playing || paused == _paused) return;
    _paused = paused;
    _backend->setPaused(paused);
    send(paused ? EventType::PAUSED : EventType::PLAYING);
}

void VideoPlayer::endPlayback() {
    Scheduler* scheduler = getScheduler();
    scheduler->unschedule(kFinishKey, this);
    scheduler->unschedule(kFrameKey, this);
    if (_backend) _backend->stop();
    _backend.reset();
    _playing = false;
}

void VideoPlayer::stop() {
    // Read first because endPlayback clears it; a second stop() therefore reports nothing.
    const bool wasPlaying = _playing;
    endPlayback();
    _backdrop->setVisible(false);
    _picture->setVisible(false);
    if (wasPlaying) send(EventType::STOPPED);
}

void VideoPlayer::cleanup() {
    endPlayback();
    cocos2d::ui::Widget::cleanup();
}

// Unlike stop(), this leaves the last picture visible. Playback is torn down before the event goes
// out, so a listener may call play() from COMPLETED without its new movie being ended here.
void VideoPlayer::finish() {
    if (!_playing) return;
    endPlayback();
    send(EventType::COMPLETED);
}

void VideoPlayer::send(EventType type) {
    if (!_callback) return;
    // The listener may remove the player: keep it alive until it returns.
    retain();
    // A copy, because the listener may call addEventListener and so replace the function that is
    // still running.
    const ccVideoPlayerCallback callback = _callback;
    callback(this, type);
    release();
}

}  // namespace ui
}  // namespace experimental
}  // namespace cocos2d
