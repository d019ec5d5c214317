// The movie back end on Debian's libav libraries: a decoding thread fills a
// small queue of pictures and feeds the movie's own audio device; the main
// thread shows the picture that is due by the sound's clock (the wall clock
// when the movie has no sound or the sound has run dry). Under a movie clock
// of the caller's (a fixed-step run) the main thread waits for the decoder
// to reach the clock's time, so every run shows the same pictures.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "engine/base/LogOnce.h"
#include "engine/video/MovieAudioOutput.h"
#include "engine/video/MovieDecoder.h"
#include "engine/video/MoviePictureQueue.h"
#include "engine/video/VideoBackend.h"

namespace cocos2d {
namespace experimental {
namespace ui {

namespace {

// Memory the queued pictures of one movie may take, and the bounds on their
// number (shown, being filled and waiting, together).
constexpr size_t kMovieQueueBytes = 32u << 20;
constexpr size_t kMovieFewestPictures = 3;
constexpr size_t kMovieMostPictures = 6;
// A picture is shown this much before its time, so that rounded time stamps
// do not put it a frame late.
constexpr double kMovieEarlySlack = 0.005;
// How long stopping waits for the decoding thread before leaving it to end
// on its own.
constexpr auto kMovieStopWait = std::chrono::milliseconds(2000);
// How long a frame under the caller's clock waits for the decoder to reach
// the clock's time; a decoder that takes longer is taken for stuck, and the
// rest of the movie shows its pictures as they come.
constexpr auto kMovieDecoderWait = std::chrono::milliseconds(5000);

struct MovieSession {
    std::atomic<bool> stop{false};
    std::unique_ptr<MovieDecoder> decoder;
    std::unique_ptr<MoviePictureQueue> pictures;
    MovieAudioOutput audio;
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool failed = false;
    std::string failure;
    double endTime = 0.0;
};

class LibavVideoBackend final : public VideoBackend {
public:
    explicit LibavVideoBackend(VideoClock clock) : clock_(std::move(clock)) {}
    ~LibavVideoBackend() override { stop(); }

    bool start(const std::string& path, std::string* reason) override;
    VideoBackendState update(const VideoPicture** picture, std::string* reason) override;
    void setPaused(bool paused) override;
    void stop() override;

private:
    // What the decoding thread has reported, read under the session's lock.
    struct DecoderReport {
        bool finished = false;
        bool failed = false;
        std::string failure;
        double endTime = 0.0;
    };
    DecoderReport decoderReport() const;
    double wallSeconds() const;
    double now();
    // The caller's clock times the pictures exactly while the decoder keeps
    // up; in the background the movie's sound is paused and may hold the
    // decoder, so pictures are then shown as they come.
    bool waitsForDecoder() const { return clock_ && !paused_ && !decoderStuck_; }
    std::unique_ptr<VideoPicture> takeDueOnceDecoded(double time);

    VideoClock clock_;  // empty: the sound and the wall clock
    std::string path_;
    std::shared_ptr<MovieSession> session_;
    std::thread worker_;
    std::unique_ptr<VideoPicture> shown_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::duration pausedTotal_{};
    std::chrono::steady_clock::time_point pausedSince_;
    bool paused_ = false;
    bool decoderStuck_ = false;  // a frame gave up waiting for it
    double lastTime_ = 0.0;
    double syncMovieTime_ = 0.0;  // the sound's time when it last played ...
    double syncWallTime_ = 0.0;   // ... and the wall clock then
};

// Once a run for a file played again and again (the title's movie).
void reportSoundProblem(const std::string& path, const std::string& problem) {
    logOnce("VideoPlayer: " + path + ": sound not played (" + problem + ")");
}

bool LibavVideoBackend::start(const std::string& path, std::string* reason) {
    stop();
    auto session = std::make_shared<MovieSession>();
    session->decoder = MovieDecoder::open(path, &session->stop, reason);
    if (!session->decoder) return false;
    const MovieStreamInfo& info = session->decoder->info();
    const size_t pictureBytes = static_cast<size_t>(info.width) * info.height * 4;
    const size_t pictureCount =
        std::clamp(kMovieQueueBytes / pictureBytes, kMovieFewestPictures, kMovieMostPictures);
    session->pictures = std::make_unique<MoviePictureQueue>(pictureCount);
    if (!info.audioProblem.empty()) reportSoundProblem(path, info.audioProblem);
    if (info.hasAudio) {
        std::string problem;
        if (!session->audio.open(info.audioRate, info.audioChannels, &problem)) reportSoundProblem(path, problem);
    }
    session_ = session;
    path_ = path;
    decoderStuck_ = false;
    started_ = std::chrono::steady_clock::now();
    pausedTotal_ = {};
    paused_ = false;
    lastTime_ = syncMovieTime_ = syncWallTime_ = 0.0;
    worker_ = std::thread([session] {
        std::string failure;
        MovieAudioOutput* audio = session->audio.isOpen() ? &session->audio : nullptr;
        const bool ok = session->decoder->run(*session->pictures, audio, session->stop, &failure);
        std::unique_lock<std::mutex> lock(session->mutex);
        session->finished = true;
        session->failed = !ok;
        session->failure = failure;
        session->endTime = session->decoder->endTime();
        session->done.notify_all();
        lock.unlock();
        // After finished is set: a main thread woken by the end reads it.
        session->pictures->markEnded();
    });
    return true;
}

double LibavVideoBackend::wallSeconds() const {
    const auto end = paused_ ? pausedSince_ : std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - started_ - pausedTotal_).count();
}

double LibavVideoBackend::now() {
    if (clock_) return clock_();
    const double wall = wallSeconds();
    double time = 0.0;
    if (session_->audio.playingTime(&time)) {
        syncMovieTime_ = time;
        syncWallTime_ = wall;
    } else {
        time = syncMovieTime_ + (wall - syncWallTime_);
    }
    lastTime_ = std::max(lastTime_, time);
    return lastTime_;
}

LibavVideoBackend::DecoderReport LibavVideoBackend::decoderReport() const {
    std::lock_guard<std::mutex> lock(session_->mutex);
    return {session_->finished, session_->failed, session_->failure, session_->endTime};
}

std::unique_ptr<VideoPicture> LibavVideoBackend::takeDueOnceDecoded(double time) {
    bool known = false;
    std::unique_ptr<VideoPicture> due = session_->pictures->takeDueOnceKnown(time, kMovieDecoderWait, &known);
    if (!known) {
        decoderStuck_ = true;
        logOnce("VideoPlayer: " + path_ + ": the decoder fell behind the movie clock; pictures shown as they come");
    }
    return due;
}

VideoBackendState LibavVideoBackend::update(const VideoPicture** picture, std::string* reason) {
    *picture = nullptr;
    if (!session_) return VideoBackendState::Ended;
    // When waiting for the decoder, its report is read after the wait, so
    // an end it reached meanwhile counts in this frame.
    const bool waits = waitsForDecoder();
    DecoderReport report;
    if (!waits) report = decoderReport();
    const double time = now();
    std::unique_ptr<VideoPicture> due = waits ? takeDueOnceDecoded(time + kMovieEarlySlack)
                                              : session_->pictures->takeDue(time + kMovieEarlySlack);
    if (waits) report = decoderReport();
    if (report.failed) *reason = report.failure;
    if (due) {
        session_->pictures->recycle(std::move(shown_));
        shown_ = std::move(due);
        *picture = shown_.get();
    }
    // A movie that breaks off ends like one that ends there: what was
    // decoded before the break is shown first.
    if (report.finished && session_->pictures->empty() && time + kMovieEarlySlack >= report.endTime) {
        return report.failed ? VideoBackendState::Failed : VideoBackendState::Ended;
    }
    return VideoBackendState::Playing;
}

void LibavVideoBackend::setPaused(bool paused) {
    if (!session_ || paused == paused_) return;
    if (paused) {
        pausedSince_ = std::chrono::steady_clock::now();
    } else {
        pausedTotal_ += std::chrono::steady_clock::now() - pausedSince_;
    }
    paused_ = paused;
    session_->audio.setPaused(paused);
}

void LibavVideoBackend::stop() {
    if (!session_) return;
    session_->stop.store(true);
    session_->pictures->wake();
    bool ended = false;
    {
        std::unique_lock<std::mutex> lock(session_->mutex);
        ended = session_->done.wait_for(lock, kMovieStopWait, [this] { return session_->finished; });
    }
    if (ended) {
        worker_.join();
    } else {
        // The thread holds the session and ends once libav returns.
        std::fprintf(stderr, "VideoPlayer: the decoding thread did not stop in time; left to end by itself\n");
        worker_.detach();
    }
    session_->audio.close();
    if (shown_) session_->pictures->recycle(std::move(shown_));
    session_.reset();
}

}  // namespace

std::unique_ptr<VideoBackend> createVideoBackend(const VideoClock& clock) {
    return std::make_unique<LibavVideoBackend>(clock);
}

}  // namespace ui
}  // namespace experimental
}  // namespace cocos2d
