#include "engine/VideoPlayer.h"

#include <cstdio>

#include "engine/Create.h"
#include "engine/LogOnce.h"
#include "engine/Scheduler.h"

namespace cocos2d {
namespace experimental {
namespace ui {

namespace {

const std::string kFinishKey = "VideoPlayer.finish";

}  // namespace

VideoPlayer* VideoPlayer::create() { return createWithInit<VideoPlayer>(); }

VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::init() { return cocos2d::ui::Widget::init(); }

void VideoPlayer::play() {
    logOnce("info: VideoPlayer: no video decoder in this build; movies are skipped");
    Scheduler* scheduler = getScheduler();
    scheduler->unschedule(kFinishKey, this);
    _playing = true;
    // Paused until the player enters a running scene; the node's resume then
    // lets it fire in the next update step.
    scheduler->schedule([this](float) { finish(); }, this, 0.0f, 0, 0.0f, !isRunning(), kFinishKey);
}

void VideoPlayer::stop() {
    getScheduler()->unschedule(kFinishKey, this);
    if (!_playing) return;
    _playing = false;
    send(EventType::STOPPED);
}

void VideoPlayer::finish() {
    if (!_playing) return;
    _playing = false;
    send(EventType::COMPLETED);
}

void VideoPlayer::send(EventType type) {
    if (!_callback) return;
    // The listener may remove the player: keep it alive until it returns.
    retain();
    const ccVideoPlayerCallback callback = _callback;
    callback(this, type);
    release();
}

}  // namespace ui
}  // namespace experimental
}  // namespace cocos2d
