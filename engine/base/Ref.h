#pragma once

// Reference-counted base of every engine object. release() to zero deletes at
// once; autorelease() queues one release for the end of the frame.

namespace cocos2d {

class Ref {
public:
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

protected:
    Ref();

private:
    unsigned int _referenceCount = 1;
};

// Retains/releases an optional pointer; assigns b to a.
template <typename T>
inline void safeAssign(T*& slot, T* value) {
    if (slot == value) return;
    if (value != nullptr) value->retain();
    if (slot != nullptr) slot->release();
    slot = value;
}

}  // namespace cocos2d

#define CC_SAFE_RETAIN(p) \
    do {                  \
        if (p) (p)->retain(); \
    } while (0)
#define CC_SAFE_RELEASE(p) \
    do {                   \
        if (p) (p)->release(); \
    } while (0)
#define CC_SAFE_RELEASE_NULL(p) \
    do {                        \
        if (p) {                \
            (p)->release();     \
            (p) = nullptr;      \
        }                       \
    } while (0)
