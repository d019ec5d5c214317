#pragma once

// The full-screen movie player. play() resolves the file through the search
// paths and hands it to the video back end, which decodes it on a thread of
// its own; every frame the picture that is due is shown in one reused
// texture, letterboxed to its aspect ratio over a black backdrop. Events
// (PLAYING, PAUSED, STOPPED, COMPLETED) arrive on the main thread in the
// update step of a frame. A missing file or one that cannot be played writes
// one line naming the file and the reason (once a run, however often it is
// tried) and completes in the next frame.
// Going to the background pauses picture and sound; destroying the player
// (or removing it with cleanup) stops playback and drops pending reports.

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Widget.h"
#include "engine/video/VideoBackend.h"

namespace cocos2d {
class LayerColor;
class Sprite;
class Texture2D;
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
    // Full screen: the picture covers the visible area rather than the
    // player's content rectangle.
    void setFullScreenEnabled(bool enabled) { _fullScreen = enabled; }
    bool isFullScreenEnabled() const { return _fullScreen; }

    // Replaces the previous listener.
    void addEventListener(const ccVideoPlayerCallback& callback) { _callback = callback; }

    void play();
    // Ends playback; STOPPED is reported when it was playing.
    void stop();
    bool isPlaying() const { return _playing; }

    void cleanup() override;

    // The movie clock of the next play(); an empty one (the default) runs
    // the movie by its sound and the wall clock. Under a clock of the
    // caller's every frame shows the picture due at its time (see VideoClock).
    void setClock(VideoClock clock) { _clock = std::move(clock); }
    // The node showing the picture (its texture, position and size), and the
    // movie time of the picture shown (-1 before the first).
    Sprite* getPictureNode() const { return _picture; }
    double getShownTime() const { return _shownTime; }

    VideoPlayer() = default;
    ~VideoPlayer() override;

private:
    void frameUpdate();
    // The line saying why the file does not play, once per file and reason a run.
    void reportRefusal(const std::string& reason) const;
    void show(const VideoPicture& picture);
    void layoutPicture();
    void setPaused(bool paused);
    void endPlayback();
    void finish();
    void send(EventType type);

    std::string _fileName;
    bool _keepAspectRatio = false;
    bool _fullScreen = false;
    bool _playing = false;
    bool _announced = false;
    bool _paused = false;
    ccVideoPlayerCallback _callback;
    VideoClock _clock;  // empty: sound and wall clock
    std::unique_ptr<VideoBackend> _backend;
    Texture2D* _texture = nullptr;
    Sprite* _picture = nullptr;
    LayerColor* _backdrop = nullptr;
    float _aspectRatio = 1.0f;
    double _shownTime = -1.0;
};

}  // namespace ui
}  // namespace experimental
}  // namespace cocos2d
