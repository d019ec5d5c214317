#pragma once

// Delivers events synchronously: fixed-priority listeners below 0, then
// scene-graph listeners from the topmost node down (reverse draw order of the
// running scene), then fixed-priority listeners above 0. Listeners of nodes
// that are not running are paused. Adding or removing listeners during a
// dispatch is safe: removed ones receive nothing more, added ones nothing of
// the current event. Adding and removing one listener costs the same
// however many others there are.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"

namespace cocos2d {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;

class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // Fixed priority 1; never paused by scenes.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForType(EventListener::Type type);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool hasEventListener(EventListener::Type type) const;
    size_t getListenerCount() const { return _listeners.size() + _pending.size(); }

private:
    void addListener(EventListener* listener, Node* node);
    void collect(const Event* event, std::vector<EventListener*>& out);
    void assignSceneOrder();
    bool deliver(EventListener* listener, Event* event, unsigned long long addedBy);
    void dispatchTouch(EventTouch* event, std::vector<EventListener*>& listeners, unsigned long long addedBy);
    void finishDispatch();
    bool matches(const EventListener* listener, const Event* event) const;
    // Takes the listener out of the list (by swapping the last one into its
    // place) and releases it.
    void letGo(EventListener* listener);
    static void linkToNode(EventListener* listener, Node* node);
    static void unlinkFromNode(EventListener* listener);

    // Every listener held, in no particular order: each knows its index.
    std::vector<EventListener*> _listeners;
    std::vector<EventListener*> _pending;  // added during a dispatch
    std::vector<EventListener*> _removed;  // removed during a dispatch, let go after it
    std::vector<std::vector<EventListener*>> _scratch;
    int _depth = 0;
    bool _enabled = true;
    unsigned long long _orderCounter = 0;
    unsigned int _generation = 0;
};

}  // namespace cocos2d
