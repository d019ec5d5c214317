// A doubly linked list whose nodes are allocated on demand in category N.
#pragma once

#include "sound/engine/support/Memory.h"

namespace TAVO::Sd {

// Keeps values in insertion order, each copied into a node that the list creates and destroys
// itself. Append() adds at the tail and PopFront() takes from the head, which makes the list a
// queue; Remove() does the unlinking for PopFront() and Clear() too. Nothing here locks, so
// threads sharing a list must serialize their access.
template <int N, class T>
class List {
public:
    struct Node : VonaObject<N, 4> {
        Node* prev = nullptr;
        Node* next = nullptr;
        T value{};
    };

    List() = default;
    ~List() { Clear(); }
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    // 0, or -1 when no node could be allocated.
    int Append(const T& value) {
        // Created before any link changes, so a failed allocation leaves the list as it was.
        Node* node = CreateObject<Node>();
        if (node == nullptr) {
            return -1;
        }
        node->value = value;
        node->prev = tail_;
        if (tail_ != nullptr) {
            tail_->next = node;
        } else {
            head_ = node;
        }
        tail_ = node;
        ++count_;
        return 0;
    }

    // The node must belong to this list and is destroyed here, so a caller walking the list has to
    // read next beforehand.
    void Remove(Node* node) {
        if (node == nullptr) {
            return;
        }
        if (node->prev != nullptr) {
            node->prev->next = node->next;
        } else {
            head_ = node->next;
        }
        if (node->next != nullptr) {
            node->next->prev = node->prev;
        } else {
            tail_ = node->prev;
        }
        --count_;
        DestroyObject(node);
    }

    // Takes the first value; false when empty.
    bool PopFront(T& out) {
        if (head_ == nullptr) {
            return false;
        }
        // Copied out first, since Remove() destroys the node that holds the value.
        out = head_->value;
        Remove(head_);
        return true;
    }

    void Clear() {
        while (head_ != nullptr) {
            Remove(head_);
        }
    }

    Node* Head() const { return head_; }
    int GetCount() const { return count_; }

private:
    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    int count_ = 0;
};

}  // namespace TAVO::Sd
