/*
 * Counts references and deletes an object when its count reaches zero, at once through release or
 * later when clear drains the pool.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/ThreadCheck.h"

namespace cocos2d {

Ref::Ref() { ENGINE_ASSERT_MAIN_THREAD(); }

Ref::~Ref() = default;

void Ref::retain() {
    assert(_referenceCount > 0);
    ++_referenceCount;
}

void Ref::release() {
    assert(_referenceCount > 0);
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    ENGINE_ASSERT_MAIN_THREAD();
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

AutoreleasePool::AutoreleasePool() { _objects.reserve(4096); }

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::clear() {
    while (!_objects.empty()) {
        // A release can run a destructor that autoreleases more objects. The swap sends those to
        // the now empty _objects, not the list being walked, and the outer loop runs until none
        // are left.
        _draining.swap(_objects);
        for (Ref* object : _draining) object->release();
        _draining.clear();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    for (const Ref* o : _objects) {
        if (o == object) return true;
    }
    return false;
}

}  // namespace cocos2d
