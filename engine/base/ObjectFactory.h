#pragma once

// Creates objects by class name.

#include <functional>
#include <string>
#include <unordered_map>

namespace cocos2d {

class Ref;

class ObjectFactory {
public:
    struct TypeInfo {
        TypeInfo() = default;
        // fun returns an autoreleased object (as a create() function does).
        TypeInfo(const std::string& name, const std::function<Ref*()>& fun) : _class(name), _fun(fun) {}
        std::string _class;
        std::function<Ref*()> _fun;
    };

    // A function-local static: safe during static initialisation.
    static ObjectFactory* getInstance();
    void registerType(const TypeInfo& type);
    // The registered function's object, or null for an unknown name.
    Ref* createObject(const std::string& name);

private:
    ObjectFactory() = default;
    std::unordered_map<std::string, TypeInfo> _types;
};

}  // namespace cocos2d
