#pragma once

// The full-screen movie player. This build has no video decoder: play()
// writes one line naming the file it skips and reports COMPLETED on the main
// thread in the next frame's update step, so a movie scene moves on as if the
// movie had ended. Destroying the player (or removing it with cleanup) drops
// the pending report.

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace cocos2d {
namespace experimental {
namespace ui {

class VideoPlayer : public cocos2d::ui::Widget {
public:
    enum class EventType { PLAYING = 0, PAUSED = 1, STOPPED = 2, COMPLETED = 3 };
    using ccVideoPlayerCallback = std::function<void(Ref*, EventType)>;

    static VideoPlayer* create();
    bool init() override;

    // Relative to the search paths.
    void setFileName(const std::string& path) { _fileName = path; }
    const std::string& getFileName() const { return _fileName; }

    void setKeepAspectRatioEnabled(bool enabled) { _keepAspectRatio = enabled; }
    bool isKeepAspectRatioEnabled() const { return _keepAspectRatio; }
    void setFullScreenEnabled(bool enabled) { _fullScreen = enabled; }
    bool isFullScreenEnabled() const { return _fullScreen; }

    // Replaces the previous listener.
    void addEventListener(const ccVideoPlayerCallback& callback) { _callback = callback; }

    void play();
    // Cancels a pending completion; STOPPED is reported when it was playing.
    void stop();
    bool isPlaying() const { return _playing; }

    VideoPlayer() = default;
    ~VideoPlayer() override;

private:
    void finish();
    void send(EventType type);

    std::string _fileName;
    bool _keepAspectRatio = false;
    bool _fullScreen = false;
    bool _playing = false;
    ccVideoPlayerCallback _callback;
};

}  // namespace ui
}  // namespace experimental
}  // namespace cocos2d
