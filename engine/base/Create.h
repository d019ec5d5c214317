#pragma once

// Two-step creation: allocate, init(args...), autorelease; null when init fails.

#include <new>
#include <utility>

namespace cocos2d {

template <class T, class... Args>
T* createWithInit(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object != nullptr && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace cocos2d

// static T* create() for classes whose init() takes no arguments.
#define CREATE_FUNC(T)                                 \
    static T* create() {                               \
        T* object = new (std::nothrow) T();            \
        if (object != nullptr && object->init()) {     \
            object->autorelease();                     \
            return object;                             \
        }                                              \
        delete object;                                 \
        return nullptr;                                \
    }
