#pragma once

// The one pool of pending releases, drained at the end of every frame.

#include <cstddef>
#include <vector>

namespace cocos2d {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every pending object once (objects autoreleased while draining
    // are released in the same drain).
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    AutoreleasePool();
    std::vector<Ref*> _objects;
    std::vector<Ref*> _draining;
};

}  // namespace cocos2d
