// The 257-bucket hash table through which managers find their objects by
// number; objects carry their own links (no allocation), and lookups move
// the found entry to the front of its bucket.
#pragma once

namespace TAVO::Sd {

class IHashObject;

struct HashLink {
    int bucket = -1;  // -1 while not in a table
    IHashObject* prev = nullptr;
    IHashObject* next = nullptr;
};

class IHashObject {
public:
    virtual ~IHashObject() = default;
    virtual int GetHashKey() const = 0;
    virtual HashLink& GetHashLink() = 0;
};

class HashTable {
public:
    static constexpr int kBucketCount = 257;

    static int BucketOf(long long key);
    void Clear();
    void Insert(IHashObject* object);  // at the head of its bucket
    void Remove(IHashObject* object);  // ignored when not in this table
    void MoveToFront(IHashObject* object);
    IHashObject* Head(int bucket) const;

private:
    IHashObject* heads_[kBucketCount] = {};
};

}  // namespace TAVO::Sd
