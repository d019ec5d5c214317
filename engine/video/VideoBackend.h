#pragma once

// The seam between the full-screen movie player and what decodes its files.
// The player owns one back end per movie and drives it from the main thread;
// the back end may decode on threads of its own.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
namespace experimental {
namespace ui {

// One decoded picture: RGBA rows, top row first.
struct VideoPicture {
    int width = 0;
    int height = 0;
    float aspectRatio = 1.0f;  // shown width over height (pixel shape included)
    double time = 0.0;         // seconds from the start of the movie
    std::vector<uint8_t> rgba;
};

enum class VideoBackendState { Playing, Ended, Failed };

// Seconds of movie time. Empty: the back end runs on the sound it plays, or
// on the wall clock when there is none. A run at fixed steps (a benchmark,
// a test) gives its own: each frame then shows the picture due at the
// clock's time, waiting for the decoder if it lags, so every run shows the
// same pictures.
using VideoClock = std::function<double()>;

class VideoBackend {
public:
    virtual ~VideoBackend() = default;
    // Opens the file at path (already resolved) and starts playback. False,
    // with the reason for the log line, when the file cannot be played.
    virtual bool start(const std::string& path, std::string* reason) = 0;
    // Main thread, once a frame. Sets *picture to the picture due now when it
    // differs from the one shown (null otherwise); reason is set on Failed.
    virtual VideoBackendState update(const VideoPicture** picture, std::string* reason) = 0;
    virtual void setPaused(bool paused) = 0;
    // Ends decoding and sound within a bounded wait. Safe to call twice.
    virtual void stop() = 0;
};

// The back end this build plays movies with.
std::unique_ptr<VideoBackend> createVideoBackend(const VideoClock& clock);

}  // namespace ui
}  // namespace experimental
}  // namespace cocos2d
