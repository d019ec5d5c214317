#pragma once

// The bounded hand-over of decoded pictures from the movie's decoding thread
// to the main thread. A fixed number of pictures circulate: the decoder takes
// a free one, fills it and queues it; the main thread takes the one due and
// gives the one it showed back. Buffers are reused, so once every picture has
// been filled at the movie's size no more memory is taken: the queue and the
// free list have room for every picture from the start, so handing a
// picture over allocates nothing on either thread.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/video/VideoBackend.h"

namespace cocos2d {
namespace experimental {
namespace ui {

class MoviePictureQueue {
public:
    // total: pictures in circulation (queued, shown and being filled), at least 2.
    explicit MoviePictureQueue(size_t total);

    // Decoder: a free picture, waiting while all are in use; null once
    // stop is set (wake() ends the wait).
    std::unique_ptr<VideoPicture> acquire(const std::atomic<bool>& stop);
    void push(std::unique_ptr<VideoPicture> picture);
    void wake();
    // Decoding thread, once it has queued its last picture (or given up):
    // no more pictures come.
    void markEnded();

    // Main thread: the newest queued picture whose time is at most time, the
    // older due ones going back to the free list; null when none is due.
    std::unique_ptr<VideoPicture> takeDue(double time);
    // Main thread, under a fixed-step movie clock: takeDue once the picture
    // due is known, that is once a later picture is queued or no more come,
    // so the picture shown at a time is the same however fast the decoder
    // runs. Older due pictures are freed while waiting, so a full queue
    // never holds the decoder up. *known is false when limit passed first
    // (the newest due picture queued by then is returned).
    std::unique_ptr<VideoPicture> takeDueOnceKnown(double time, std::chrono::milliseconds limit, bool* known);
    void recycle(std::unique_ptr<VideoPicture> picture);
    bool empty() const;

private:
    // With mutex_ held: moves the due pictures out of the queue, the newest
    // into *due (which may hold one already), the others to the free list.
    // True when any was moved.
    bool moveDue(double time, std::unique_ptr<VideoPicture>* due);
    // With mutex_ held: the queue as a ring over queued_, oldest first.
    bool queueEmpty() const { return queuedCount_ == 0; }
    VideoPicture& queueFront() { return *queued_[queuedFirst_]; }
    void queueBack(std::unique_ptr<VideoPicture> picture);
    std::unique_ptr<VideoPicture> queuePopFront();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::unique_ptr<VideoPicture>> queued_;  // total_ slots
    size_t queuedFirst_ = 0;
    size_t queuedCount_ = 0;
    std::vector<std::unique_ptr<VideoPicture>> free_;  // room for total_
    size_t total_;
    size_t created_ = 0;
    bool ended_ = false;
};

}  // namespace ui
}  // namespace experimental
}  // namespace cocos2d
