/*
 * Passes pictures from the decoding thread to the one that shows them, and the emptied buffers
 * back for reuse. A buffer is acquired, filled and pushed, taken once its time has come, and
 * recycled. One mutex guards the ring, the free list and the end mark, and one condition variable
 * serves all waits. The number of buffers made is capped, so a slow viewer makes the decoder wait.
 */
#include "engine/video/MoviePictureQueue.h"

#include <algorithm>

namespace cocos2d {
namespace experimental {
namespace ui {

// At least two, so that one can be filled while the other is on show.
MoviePictureQueue::MoviePictureQueue(size_t total) : total_(std::max<size_t>(total, 2)) {
    queued_.resize(total_);
    free_.reserve(total_);
}

void MoviePictureQueue::queueBack(std::unique_ptr<VideoPicture> picture) {
    if (queuedCount_ == queued_.size()) {
        // More pictures than were handed out: room for them, oldest first.
        std::vector<std::unique_ptr<VideoPicture>> larger(queued_.size() * 2);
        // Straightens the ring: of 4 slots with the oldest in slot 3, slots 3, 0, 1, 2 move to 0,
        // 1, 2, 3.
        for (size_t i = 0; i < queuedCount_; ++i) larger[i] = std::move(queued_[(queuedFirst_ + i) % queued_.size()]);
        queued_ = std::move(larger);
        queuedFirst_ = 0;
    }
    queued_[(queuedFirst_ + queuedCount_) % queued_.size()] = std::move(picture);
    ++queuedCount_;
}

std::unique_ptr<VideoPicture> MoviePictureQueue::queuePopFront() {
    std::unique_ptr<VideoPicture> picture = std::move(queued_[queuedFirst_]);
    queuedFirst_ = (queuedFirst_ + 1) % queued_.size();
    --queuedCount_;
    return picture;
}

std::unique_ptr<VideoPicture> MoviePictureQueue::acquire(const std::atomic<bool>& stop) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return stop.load() || !free_.empty() || created_ < total_; });
    if (stop.load()) return nullptr;
    if (!free_.empty()) {
        std::unique_ptr<VideoPicture> picture = std::move(free_.back());
        free_.pop_back();
        return picture;
    }
    ++created_;
    return std::make_unique<VideoPicture>();
}

void MoviePictureQueue::push(std::unique_ptr<VideoPicture> picture) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queueBack(std::move(picture));
    }
    changed_.notify_all();
}

// Set stop before calling. Passing through the lock keeps the notice from falling between a
// waiter's test of stop and its sleep, where it would be lost.
void MoviePictureQueue::wake() {
    { std::lock_guard<std::mutex> lock(mutex_); }
    changed_.notify_all();
}

void MoviePictureQueue::markEnded() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ended_ = true;
    }
    changed_.notify_all();
}

// The caller holds the lock. With 1.00, 1.04 and 1.08 queued and a time of 1.05, 1.00 goes to the
// free list, 1.04 is due and 1.08 stays.
bool MoviePictureQueue::moveDue(double time, std::unique_ptr<VideoPicture>* due) {
    bool moved = false;
    while (!queueEmpty() && queueFront().time <= time) {
        if (*due) free_.push_back(std::move(*due));
        *due = queuePopFront();
        moved = true;
    }
    return moved;
}

std::unique_ptr<VideoPicture> MoviePictureQueue::takeDue(double time) {
    std::unique_ptr<VideoPicture> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        moveDue(time, &due);
    }
    changed_.notify_all();
    return due;
}

std::unique_ptr<VideoPicture> MoviePictureQueue::takeDueOnceKnown(double time, std::chrono::milliseconds limit,
                                                                   bool* known) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::unique_ptr<VideoPicture> due;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // A picture left in the queue is later than time: the one due is known.
        if (moveDue(time, &due)) changed_.notify_all();
        *known = !queueEmpty() || ended_;
        if (*known) break;
        // On timeout known stays false, yet due may hold a picture: a later one might still have
        // replaced it.
        if (!changed_.wait_until(lock, deadline, [this] { return !queueEmpty() || ended_; })) break;
    }
    return due;
}

void MoviePictureQueue::recycle(std::unique_ptr<VideoPicture> picture) {
    if (!picture) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        free_.push_back(std::move(picture));
    }
    changed_.notify_all();
}

bool MoviePictureQueue::empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queueEmpty();
}

}  // namespace ui
}  // namespace experimental
}  // namespace cocos2d
