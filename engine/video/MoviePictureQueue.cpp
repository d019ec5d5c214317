#include "engine/video/MoviePictureQueue.h"

#include <algorithm>

namespace cocos2d {
namespace experimental {
namespace ui {

MoviePictureQueue::MoviePictureQueue(size_t total) : total_(std::max<size_t>(total, 2)) {}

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
        queued_.push_back(std::move(picture));
    }
    changed_.notify_all();
}

void MoviePictureQueue::wake() {
    { std::lock_guard<std::mutex> lock(mutex_); }
    changed_.notify_all();
}

std::unique_ptr<VideoPicture> MoviePictureQueue::takeDue(double time) {
    std::unique_ptr<VideoPicture> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        while (!queued_.empty() && queued_.front()->time <= time) {
            if (due) free_.push_back(std::move(due));
            due = std::move(queued_.front());
            queued_.pop_front();
        }
    }
    changed_.notify_all();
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
    return queued_.empty();
}

size_t MoviePictureQueue::queued() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queued_.size();
}

bool MoviePictureQueue::waitForQueued(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return queued_.size() >= count; });
}

}  // namespace ui
}  // namespace experimental
}  // namespace cocos2d
