// A first-in first-out queue of fixed capacity over one node array.
#pragma once

#include "sound/engine/support/Memory.h"

#include <cstdint>

namespace TAVO::Sd {

// Each node of an initialized queue is on one of two chains, free or queued, and both use the same
// next index with -1 as the end. Push and Pop only move nodes between them, so nothing is
// allocated after Initialize. There is no lock here; callers on several threads must provide one.
template <int N, class T>
class FixedQueue {
public:
    // Negative like -1, so a test for below 0 catches both failures.
    static constexpr int kNoCapacity = static_cast<int>(0xF0000000U);

    FixedQueue() = default;
    ~FixedQueue() { Free(); }
    FixedQueue(const FixedQueue&) = delete;
    FixedQueue& operator=(const FixedQueue&) = delete;

    // 0; kNoCapacity for a capacity of 0; -1 when memory could not be had.
    int Initialize(int capacity) {
        // Queued values are dropped even when the new capacity is then refused.
        Free();
        if (capacity <= 0) {
            return kNoCapacity;
        }
        nodes_ = CreateArray<Node>(static_cast<size_t>(capacity), N);
        if (nodes_ == nullptr) {
            return -1;
        }
        capacity_ = capacity;
        for (int i = 0; i < capacity; ++i) {
            // A capacity of 3 links 0 to 1, 1 to 2, and 2 to -1.
            nodes_[i].next = i + 1 < capacity ? i + 1 : -1;
        }
        freeHead_ = 0;
        head_ = tail_ = -1;
        count_ = 0;
        return 0;
    }

    void Free() {
        // Needs the old capacity, so the counts are reset only afterwards.
        DestroyArray(nodes_, static_cast<size_t>(capacity_));
        nodes_ = nullptr;
        capacity_ = count_ = 0;
        freeHead_ = head_ = tail_ = -1;
    }

    // Appends at the tail; false when no node is free.
    bool Push(const T& value) {
        if (freeHead_ < 0) {
            return false;
        }
        const int i = freeHead_;
        freeHead_ = nodes_[i].next;
        nodes_[i].value = value;
        nodes_[i].next = -1;
        if (tail_ >= 0) {
            nodes_[tail_].next = i;
        } else {
            head_ = i;
        }
        tail_ = i;
        ++count_;
        return true;
    }

    // Takes the head; false when empty.
    bool Pop(T& out) {
        if (head_ < 0) {
            return false;
        }
        const int i = head_;
        out = nodes_[i].value;
        head_ = nodes_[i].next;
        // Without this the next Push would link behind a freed node and leave head_ at -1.
        if (head_ < 0) {
            tail_ = -1;
        }
        // Drops what the value holds now, not when the node is next used.
        nodes_[i].value = T{};
        // The freed node is reused first: with capacity 2, after two pushes and a Pop, the next
        // Push takes node 0 and links it behind node 1.
        nodes_[i].next = freeHead_;
        freeHead_ = i;
        --count_;
        return true;
    }

    bool IsEmpty() const { return count_ == 0; }
    int GetCount() const { return count_; }
    int GetCapacity() const { return capacity_; }

private:
    struct Node {
        T value{};
        int next = -1;
    };
    Node* nodes_ = nullptr;
    int capacity_ = 0;
    int count_ = 0;
    int freeHead_ = -1;
    int head_ = -1;
    int tail_ = -1;
};

}  // namespace TAVO::Sd
