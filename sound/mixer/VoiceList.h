// A fixed-capacity list of voices whose new entries go to the front, so a
// walk from the head visits the newest voice first. Node indices never
// move; entries are only unlinked by the thread that walks the list.
#pragma once

#include "sound/engine/support/Memory.h"

namespace TAVO::Sd::Driver::Core {

template <class V>
class VoiceList {
public:
    VoiceList() = default;
    ~VoiceList() { Free(); }
    VoiceList(const VoiceList&) = delete;
    VoiceList& operator=(const VoiceList&) = delete;

    // 0, or -1 for a capacity below 1 or without memory.
    int Initialize(int capacity) {
        Free();
        if (capacity <= 0) {
            return -1;
        }
        nodes_ = CreateArray<Node>(static_cast<size_t>(capacity), 1);
        if (nodes_ == nullptr) {
            return -1;
        }
        capacity_ = capacity;
        for (int i = 0; i < capacity; ++i) {
            nodes_[i].next = i + 1 < capacity ? i + 1 : -1;
        }
        freeHead_ = 0;
        head_ = -1;
        count_ = 0;
        return 0;
    }

    void Free() {
        DestroyArray(nodes_, static_cast<size_t>(capacity_));
        nodes_ = nullptr;
        capacity_ = count_ = 0;
        head_ = freeHead_ = -1;
    }

    // The node index, or -1 when the list is full.
    int PushFront(V* voice) {
        if (freeHead_ < 0) {
            return -1;
        }
        const int i = freeHead_;
        Node& node = nodes_[i];
        freeHead_ = node.next;
        node.voice = voice;
        node.prev = -1;
        node.next = head_;
        if (head_ >= 0) {
            nodes_[head_].prev = i;
        }
        head_ = i;
        ++count_;
        return i;
    }

    void Remove(int i) {
        if (i < 0 || i >= capacity_ || nodes_[i].voice == nullptr) {
            return;
        }
        Node& node = nodes_[i];
        if (node.prev >= 0) {
            nodes_[node.prev].next = node.next;
        } else {
            head_ = node.next;
        }
        if (node.next >= 0) {
            nodes_[node.next].prev = node.prev;
        }
        node.voice = nullptr;
        node.prev = -1;
        node.next = freeHead_;
        freeHead_ = i;
        --count_;
    }

    int Head() const { return head_; }
    int Next(int i) const { return i >= 0 && i < capacity_ ? nodes_[i].next : -1; }
    V* Get(int i) const { return i >= 0 && i < capacity_ ? nodes_[i].voice : nullptr; }
    int GetCount() const { return count_; }
    int GetCapacity() const { return capacity_; }

private:
    struct Node {
        V* voice = nullptr;
        int prev = -1;
        int next = -1;
    };

    Node* nodes_ = nullptr;
    int capacity_ = 0;
    int count_ = 0;
    int head_ = -1;
    int freeHead_ = -1;
};

}  // namespace TAVO::Sd::Driver::Core
