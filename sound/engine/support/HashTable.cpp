/*
 * Threads objects onto doubly linked bucket chains through the HashLink inside each object, so the
 * table holds only the heads and owns nothing. Insert() reads the key once and stores the bucket
 * in the link; Remove() and MoveToFront() go by that stored bucket, not by the key. An object must
 * be removed before it is destroyed, or its neighbours keep pointing at it.
 */
#include "sound/engine/support/HashTable.h"

namespace TAVO::Sd {

int HashTable::BucketOf(long long key) {
    // The remainder takes the sign of key, so a negative one is shifted up: -1 becomes 256, while
    // -257 gives 0.
    const long long bucket = key % kBucketCount;
    return static_cast<int>(bucket < 0 ? bucket + kBucketCount : bucket);
}

void HashTable::Clear() {
    for (IHashObject*& head : heads_) {
        head = nullptr;
    }
}

void HashTable::Insert(IHashObject* object) {
    if (object == nullptr || object->GetHashLink().bucket >= 0) {
        return;
    }
    const int bucket = BucketOf(object->GetHashKey());
    HashLink& link = object->GetHashLink();
    link.bucket = bucket;
    link.prev = nullptr;
    link.next = heads_[bucket];
    if (heads_[bucket] != nullptr) {
        heads_[bucket]->GetHashLink().prev = object;
    }
    heads_[bucket] = object;
}

void HashTable::Remove(IHashObject* object) {
    if (object == nullptr) {
        return;
    }
    HashLink& link = object->GetHashLink();
    if (link.bucket < 0 || link.bucket >= kBucketCount) {
        return;
    }
    if (link.prev != nullptr) {
        link.prev->GetHashLink().next = link.next;
    } else if (heads_[link.bucket] == object) {
        heads_[link.bucket] = link.next;
    } else {
        return;  // not in this table
    }
    if (link.next != nullptr) {
        link.next->GetHashLink().prev = link.prev;
    }
    link = HashLink{};
}

void HashTable::MoveToFront(IHashObject* object) {
    if (object == nullptr || object->GetHashLink().bucket < 0 || heads_[object->GetHashLink().bucket] == object) {
        return;
    }
    Remove(object);
    Insert(object);
}

IHashObject* HashTable::Head(int bucket) const {
    return bucket >= 0 && bucket < kBucketCount ? heads_[bucket] : nullptr;
}

}  // namespace TAVO::Sd
