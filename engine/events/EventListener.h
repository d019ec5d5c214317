#pragma once

// Base of every listener. Listeners are owned (retained) by the dispatcher
// once added.

#include <string>

#include "engine/base/Ref.h"

namespace cocos2d {

class Event;
class Node;

class EventListener : public Ref {
public:
    enum class Type { UNKNOWN, TOUCH_ONE_BY_ONE, KEYBOARD, GAME_CONTROLLER, CUSTOM };

    Type getType() const { return _type; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // Whether the listener has the callbacks it needs to be added.
    virtual bool checkAvailable() = 0;
    virtual EventListener* clone() = 0;
    Node* getAssociatedNode() const { return _node; }
    bool isRegistered() const { return _registered; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;
    Type _type;
    std::string _customName;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    unsigned long long _order = 0;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;

protected:
    void setCustomName(const std::string& name) { _customName = name; }
    const std::string& getCustomName() const { return _customName; }
};

}  // namespace cocos2d
