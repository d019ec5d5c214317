/*
 * Maps class names to creating functions and calls the one asked for.
 */
#include "engine/base/ObjectFactory.h"

namespace cocos2d {

ObjectFactory* ObjectFactory::getInstance() {
    static ObjectFactory instance;
    return &instance;
}

void ObjectFactory::registerType(const TypeInfo& type) {
    // createObject calls _fun unchecked, so an empty function must not be stored.
    if (type._class.empty() || !type._fun) return;
    _types[type._class] = type;
}

Ref* ObjectFactory::createObject(const std::string& name) {
    auto it = _types.find(name);
    if (it == _types.end()) return nullptr;
    return it->second._fun();
}

}  // namespace cocos2d
