#pragma once

// Base of every listener. Listeners are owned (retained) by the dispatcher
// once added.

#include <cstddef>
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
    // The place a listener the dispatcher holds has nowhere in its list yet
    // (added during a dispatch).
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);

    Type _type;
    std::string _customName;
    Node* _node = nullptr;
    // The other listeners of _node, in the node's own list.
    EventListener* _nodePrevious = nullptr;
    EventListener* _nodeNext = nullptr;
    int _fixedPriority = 0;
    // When it was added: orders listeners of one priority, and keeps a
    // listener added during a dispatch out of that dispatch.
    unsigned long long _order = 0;
    // Its index in the dispatcher's list, or kNoSlot.
    size_t _slot = kNoSlot;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
    // The dispatcher holds (has retained) it: registered, or removed during
    // a dispatch and not yet let go.
    bool _held = false;
    // Removed during a dispatch: let go once the dispatch ends.
    bool _releaseQueued = false;

protected:
    void setCustomName(const std::string& name) { _customName = name; }
    const std::string& getCustomName() const { return _customName; }
};

}  // namespace cocos2d
