// A list of fixed capacity over one node array: node indices never change,
// so they serve as the slot indices of handles. Nodes are either on the free
// list or on the used list (in order of addition). No lock of its own.
#pragma once

#include "sound/engine/support/Memory.h"

namespace TAVO::Sd {

template <int N, class T>
class FixedList {
public:
    struct Node {
        int prev = -1;
        int next = -1;
        int index = -1;
        unsigned flags = 0;  // bit 0: in use
        T value{};
    };

    FixedList() = default;
    ~FixedList() { Free(); }
    FixedList(const FixedList&) = delete;
    FixedList& operator=(const FixedList&) = delete;

    // 0, or -1 for a capacity of 0 or when memory could not be had.
    int Initialize(int capacity) {
        Free();
        if (capacity <= 0) {
            return -1;
        }
        nodes_ = CreateArray<Node>(static_cast<size_t>(capacity), N);
        if (nodes_ == nullptr) {
            return -1;
        }
        capacity_ = capacity;
        Clear();
        return 0;
    }

    void Free() {
        DestroyArray(nodes_, static_cast<size_t>(capacity_));
        nodes_ = nullptr;
        capacity_ = 0;
        usedCount_ = 0;
        freeHead_ = usedHead_ = usedTail_ = -1;
    }

    // Every node back on the free list, in index order.
    void Clear() {
        for (int i = 0; i < capacity_; ++i) {
            nodes_[i].index = i;
            nodes_[i].flags = 0;
            nodes_[i].prev = -1;
            nodes_[i].next = i + 1 < capacity_ ? i + 1 : -1;
            nodes_[i].value = T{};
        }
        freeHead_ = capacity_ > 0 ? 0 : -1;
        usedHead_ = usedTail_ = -1;
        usedCount_ = 0;
    }

    // Takes a free node, appends it to the used list; its index or -1.
    int Add(const T& value) {
        if (freeHead_ < 0) {
            return -1;
        }
        const int i = freeHead_;
        Node& node = nodes_[i];
        freeHead_ = node.next;
        node.flags |= 1U;
        node.value = value;
        node.prev = usedTail_;
        node.next = -1;
        if (usedTail_ >= 0) {
            nodes_[usedTail_].next = i;
        } else {
            usedHead_ = i;
        }
        usedTail_ = i;
        ++usedCount_;
        return i;
    }

    // 0, or -1 when i is out of range or not in use.
    int Remove(int i) {
        if (!IsUsed(i)) {
            return -1;
        }
        Node& node = nodes_[i];
        if (node.prev >= 0) {
            nodes_[node.prev].next = node.next;
        } else {
            usedHead_ = node.next;
        }
        if (node.next >= 0) {
            nodes_[node.next].prev = node.prev;
        } else {
            usedTail_ = node.prev;
        }
        node.flags &= ~1U;
        node.value = T{};
        node.prev = -1;
        node.next = freeHead_;
        freeHead_ = i;
        --usedCount_;
        return 0;
    }

    int SetValue(int i, const T& value) {
        if (!IsUsed(i)) {
            return -1;
        }
        nodes_[i].value = value;
        return 0;
    }

    bool IsUsed(int i) const { return i >= 0 && i < capacity_ && (nodes_[i].flags & 1U) != 0; }
    // The value of a used node, else a default value.
    T Get(int i) const { return IsUsed(i) ? nodes_[i].value : T{}; }
    int Head() const { return usedHead_; }
    int Next(int i) const { return i >= 0 && i < capacity_ ? nodes_[i].next : -1; }
    int GetCapacity() const { return capacity_; }
    int GetUsedCount() const { return usedCount_; }

private:
    Node* nodes_ = nullptr;
    int capacity_ = 0;
    int usedCount_ = 0;
    int freeHead_ = -1;
    int usedHead_ = -1;
    int usedTail_ = -1;
};

}  // namespace TAVO::Sd
