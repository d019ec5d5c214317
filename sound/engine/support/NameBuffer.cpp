/*
 * Keeps name buffers on two singly linked lists, used and free, and moves nodes between them under
 * one lock. Acquire() reuses a free node before it creates one, so the pool grows to the largest
 * number of names held at once and shrinks only in Finalize(). Callers see just the character
 * array, and Release() finds its node by that address.
 */
#include "sound/engine/support/NameBuffer.h"

#include "platform/Locks.h"
#include "sound/engine/support/Memory.h"

#include <cstring>

namespace TAVO::Sd {

struct NameBuffer::NODE : VonaObject<0, 4> {
    char buffer[kSize] = {};
    NODE* next = nullptr;
};

namespace {

// A local static is constructed on the first call, so the lock is ready even for callers that run
// during static initialization.
platform::thread::CriticalSection& nameLock() {
    static platform::thread::CriticalSection lock;
    return lock;
}

NameBuffer::NODE* gUsed = nullptr;
NameBuffer::NODE* gFreeNodes = nullptr;

int countNodes(const NameBuffer::NODE* node) {
    int count = 0;
    for (; node != nullptr; node = node->next) {
        ++count;
    }
    return count;
}

void deleteAll(NameBuffer::NODE*& head) {
    while (head != nullptr) {
        NameBuffer::NODE* next = head->next;
        DestroyObject(head);
        head = next;
    }
}

}  // namespace

char* NameBuffer::Acquire(const char* text) {
    if (text == nullptr) {
        return nullptr;
    }
    const size_t length = strnlen(text, kSize);
    if (length >= kSize) {
        return nullptr;
    }
    platform::thread::ScopedCriticalSection guard(nameLock());
    NODE* node = gFreeNodes;
    if (node != nullptr) {
        gFreeNodes = node->next;
    } else {
        node = CreateObject<NODE>();
        if (node == nullptr) {
            return nullptr;
        }
    }
    std::memcpy(node->buffer, text, length);
    node->buffer[length] = '\0';
    node->next = gUsed;
    gUsed = node;
    return node->buffer;
}

void NameBuffer::Release(const char* buffer) {
    if (buffer == nullptr) {
        return;
    }
    platform::thread::ScopedCriticalSection guard(nameLock());
    NODE** link = &gUsed;
    // Searches by address, not by text, as two buffers may hold the same name. link points at the
    // pointer that leads to the node, so the first node needs no special case when it is unlinked.
    while (*link != nullptr && (*link)->buffer != buffer) {
        link = &(*link)->next;
    }
    NODE* node = *link;
    if (node == nullptr) {
        return;
    }
    *link = node->next;
    std::memset(node->buffer, 0, kSize);
    node->next = gFreeNodes;
    gFreeNodes = node;
}

void NameBuffer::Finalize() {
    platform::thread::ScopedCriticalSection guard(nameLock());
    // Buffers still in use go too, so no caller may hold one past this point.
    deleteAll(gUsed);
    deleteAll(gFreeNodes);
}

int NameBuffer::GetUsedCount() {
    platform::thread::ScopedCriticalSection guard(nameLock());
    return countNodes(gUsed);
}

int NameBuffer::GetFreeCount() {
    platform::thread::ScopedCriticalSection guard(nameLock());
    return countNodes(gFreeNodes);
}

}  // namespace TAVO::Sd
