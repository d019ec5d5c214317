/*
 * Registers listeners, picks and sorts the ones that match an event, and calls them synchronously.
 * One retain covers a listener from its first add until letGo, and scene-graph listeners are also
 * threaded on a list in their node. While _depth is above 0, additions wait in _pending and
 * removals in _removed, so the main list keeps its shape under running loops; finishDispatch
 * settles both when the depth is back to 0. Each dispatch works on its own sorted snapshot, and
 * flags and order numbers are checked again before a callback runs.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <cstdio>

#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/ThreadCheck.h"
#include "engine/events/Controller.h"
#include "engine/events/EventController.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerController.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"

namespace cocos2d {

namespace {

// Mouse events have no case of their own and map to UNKNOWN.
EventListener::Type listenerTypeFor(const Event* event) {
    switch (event->getType()) {
        case Event::Type::TOUCH: return EventListener::Type::TOUCH_ONE_BY_ONE;
        case Event::Type::KEYBOARD: return EventListener::Type::KEYBOARD;
        case Event::Type::GAME_CONTROLLER: return EventListener::Type::GAME_CONTROLLER;
        case Event::Type::CUSTOM: return EventListener::Type::CUSTOM;
        default: return EventListener::Type::UNKNOWN;
    }
}

// Draw order: children below 0, the node, then the rest.
void numberNodes(Node* node, unsigned int generation, unsigned int& counter,
                 void (*mark)(Node*, unsigned int, unsigned int)) {
    // Relies on the children being sorted by local z order, since the first loop stops at the
    // first one that is not negative. A node with children at -1 and 2 numbers them 1 and 3 and
    // itself 2.
    const auto& children = node->getChildren();
    ssize_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberNodes(children[i], generation, counter, mark);
    }
    mark(node, generation, counter++);
    for (; i < children.size(); ++i) numberNodes(children[i], generation, counter, mark);
}

}  // namespace

// Room the lists start with: more than a busy scene holds.
constexpr size_t kListenersReserved = 64;
// Dispatches nested inside one another that have their scratch list ready.
constexpr size_t kScratchDepths = 4;

EventDispatcher::EventDispatcher() {
    _listeners.reserve(kListenersReserved);
    _pending.reserve(kListenersReserved);
    _removed.reserve(kListenersReserved);
    _scratch.resize(kScratchDepths);
    for (auto& s : _scratch) s.reserve(kListenersReserved);
}

EventDispatcher::~EventDispatcher() {
    for (auto* list : {&_listeners, &_pending}) {
        for (EventListener* l : *list) {
            // Nodes may outlive the dispatcher, so their lists must not keep pointers to listeners
            // released here.
            unlinkFromNode(l);
            l->_registered = false;
            l->_held = false;
            l->_slot = EventListener::kNoSlot;
            l->release();
        }
    }
}

// Pushes at the head, so a node's list runs from newest to oldest. The double links let
// unlinkFromNode take a listener out without a search.
void EventDispatcher::linkToNode(EventListener* listener, Node* node) {
    listener->_node = node;
    listener->_nodePrevious = nullptr;
    listener->_nodeNext = node->_eventListeners;
    if (node->_eventListeners != nullptr) node->_eventListeners->_nodePrevious = listener;
    node->_eventListeners = listener;
}

void EventDispatcher::unlinkFromNode(EventListener* listener) {
    Node* node = listener->_node;
    // Fixed-priority listeners have no node and nothing to unlink.
    if (node == nullptr) return;
    if (listener->_nodePrevious != nullptr) listener->_nodePrevious->_nodeNext = listener->_nodeNext;
    else node->_eventListeners = listener->_nodeNext;
    if (listener->_nodeNext != nullptr) listener->_nodeNext->_nodePrevious = listener->_nodePrevious;
    listener->_nodePrevious = listener->_nodeNext = nullptr;
    listener->_node = nullptr;
}

void EventDispatcher::addListener(EventListener* listener, Node* node) {
    listener->_registered = true;
    // Taken anew on every add, even for a listener that is still held: this is what keeps one
    // removed and added again during a dispatch out of the current event.
    listener->_order = ++_orderCounter;
    if (node != nullptr) linkToNode(listener, node);
    // Removed earlier in the running dispatch and not let go yet: it keeps
    // its place and the hold it has.
    if (listener->_held) return;
    listener->retain();
    listener->_held = true;
    // _slot stays kNoSlot until finishDispatch moves the listener over. Appending to _listeners
    // now could invalidate a loop that is walking it.
    if (_depth > 0) {
        _pending.push_back(listener);
    } else {
        listener->_slot = _listeners.size();
        _listeners.push_back(listener);
    }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (listener == nullptr || node == nullptr) return;
    // A listener can be registered only once, as it has a single node, a single slot and a single
    // pair of links.
    if (listener->_registered || !listener->checkAvailable()) {
        std::fprintf(stderr, "EventDispatcher: listener refused (already added or incomplete)\n");
        return;
    }
    listener->_fixedPriority = 0;
    // A listener added to a node that is not running starts paused and receives nothing until
    // resumeEventListenersForTarget clears the flag.
    listener->_paused = !node->isRunning();
    addListener(listener, node);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (listener == nullptr) return;
    if (listener->_registered || !listener->checkAvailable()) {
        std::fprintf(stderr, "EventDispatcher: listener refused (already added or incomplete)\n");
        return;
    }
    listener->_fixedPriority = fixedPriority;
    listener->_paused = false;
    addListener(listener, nullptr);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    if (listener == nullptr || !listener->checkAvailable()) return nullptr;
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::letGo(EventListener* listener) {
    // With slots 0 to 4 in use, letting go of slot 1 moves the listener at 4 into 1 and shrinks
    // the list to four. When the listener is itself the last one, the assignments hit its own
    // entry, which is why its slot is reset only after the pop.
    const size_t slot = listener->_slot;
    if (slot != EventListener::kNoSlot) {
        EventListener* last = _listeners.back();
        _listeners[slot] = last;
        last->_slot = slot;
        _listeners.pop_back();
        listener->_slot = EventListener::kNoSlot;
    }
    listener->_held = false;
    listener->_releaseQueued = false;
    // Releasing may destroy listeners whose callbacks own other objects,
    // which may remove or add listeners in turn: they wait for the end.
    ++_depth;
    listener->release();
    --_depth;
}

// Clearing _registered takes effect at once, even in a dispatch that already has the listener in
// its snapshot. Only the release is put off while something runs.
void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener == nullptr || !listener->_registered) return;
    listener->_registered = false;
    unlinkFromNode(listener);
    if (listener->_type == EventListener::Type::TOUCH_ONE_BY_ONE) {
        // A removed touch listener gives up its touches, so it does not resume them if it is added
        // again later.
        static_cast<EventListenerTouchOneByOne*>(listener)->unclaimAll();
    }
    if (_depth > 0) {
        // The running dispatch may still hold it in its list.
        if (!listener->_releaseQueued) {
            listener->_releaseQueued = true;
            _removed.push_back(listener);
        }
        return;
    }
    letGo(listener);
    // The release in letGo may itself have queued additions or removals, which are settled here.
    finishDispatch();
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    // With the depth raised, removeEventListener only marks and queues, so neither list changes
    // while it is being walked. _pending is searched too, for listeners added earlier in a running
    // dispatch.
    ++_depth;
    for (auto* list : {&_listeners, &_pending}) {
        for (EventListener* l : *list) {
            if (l->_type == type) removeEventListener(l);
        }
    }
    --_depth;
    // Inside an outer dispatch the depth is still above 0 and the queued releases wait for that
    // dispatch to end.
    if (_depth == 0) finishDispatch();
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    ++_depth;  // keep the lists stable while marking
    for (auto* list : {&_listeners, &_pending}) {
        for (EventListener* l : *list) {
            if (l->_type == EventListener::Type::CUSTOM && l->_customName == eventName) removeEventListener(l);
        }
    }
    --_depth;
    if (_depth == 0) finishDispatch();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (node == nullptr) return;
    ++_depth;
    // Oldest first: the node's list starts at its newest.
    EventListener* oldest = node->_eventListeners;
    while (oldest != nullptr && oldest->_nodeNext != nullptr) oldest = oldest->_nodeNext;
    while (oldest != nullptr) {
        // Read before the removal, which clears the listener's links.
        EventListener* newer = oldest->_nodePrevious;
        removeEventListener(oldest);
        oldest = newer;
    }
    --_depth;
    if (recursive) {
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
    }
    if (_depth == 0) finishDispatch();
}

void EventDispatcher::removeAllEventListeners() {
    ++_depth;
    for (auto* list : {&_listeners, &_pending}) {
        for (EventListener* l : *list) removeEventListener(l);
    }
    --_depth;
    if (_depth == 0) finishDispatch();
}

// The flag is tested again just before each callback, so pausing during a dispatch also silences
// listeners whose turn has not come yet.
void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    for (EventListener* l = node->_eventListeners; l != nullptr; l = l->_nodeNext) l->_paused = true;
    if (recursive) {
        for (Node* child : node->getChildren()) pauseEventListenersForTarget(child, true);
    }
}

// A listener that was paused when a running dispatch took its snapshot is not in it, so resuming
// counts from the next event on.
void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    for (EventListener* l = node->_eventListeners; l != nullptr; l = l->_nodeNext) l->_paused = false;
    if (recursive) {
        for (Node* child : node->getChildren()) resumeEventListenersForTarget(child, true);
    }
}

// Disabled and paused listeners count as well.
bool EventDispatcher::hasEventListener(EventListener::Type type) const {
    for (const EventListener* l : _listeners) {
        if (l->_registered && l->_type == type) return true;
    }
    return false;
}

bool EventDispatcher::matches(const EventListener* listener, const Event* event) const {
    if (!listener->_registered || !listener->_enabled || listener->_paused) return false;
    if (listener->_type != listenerTypeFor(event)) return false;
    if (listener->_type == EventListener::Type::CUSTOM) {
        // The cast is sound because the type check above lets a CUSTOM listener through only for a
        // CUSTOM event.
        return listener->_customName == static_cast<const EventCustom*>(event)->getEventName();
    }
    return true;
}

void EventDispatcher::assignSceneOrder() {
    // A new generation makes all earlier numbers stale without visiting the nodes that hold them,
    // including nodes that have left the scene. With no running scene, every node is stale.
    ++_generation;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene == nullptr) return;
    // Starts at 1 so that 0 is left for nodes outside the running scene.
    unsigned int counter = 1;
    numberNodes(scene, _generation, counter, [](Node* n, unsigned int gen, unsigned int order) {
        n->_eventOrder = order;
        n->_eventOrderGeneration = gen;
    });
}

void EventDispatcher::collect(const Event* event, std::vector<EventListener*>& out) {
    out.clear();
    bool sceneGraph = false;
    for (EventListener* l : _listeners) {
        if (!matches(l, event)) continue;
        out.push_back(l);
        if (l->_node != nullptr) sceneGraph = true;
    }
    // The walk over the whole scene is skipped when only fixed-priority listeners matched.
    if (sceneGraph) assignSceneOrder();
    const unsigned int gen = _generation;
    // Group 0: fixed < 0; group 1: scene graph, topmost first; group 2: fixed >= 0.
    auto key = [gen](const EventListener* l) -> long long {
        if (l->_node != nullptr) {
            // Negated so that the node drawn last sorts first: orders 7 and 3 give keys -7 and -3.
            // A stale node gets 0 and comes after every node of the running scene.
            const long long order = l->_node->_eventOrderGeneration == gen ? l->_node->_eventOrder : 0;
            return -order;
        }
        return l->_fixedPriority;
    };
    auto group = [](const EventListener* l) { return l->_node != nullptr ? 1 : (l->_fixedPriority < 0 ? 0 : 2); };
    // The list is in no order of its own: ties go to the listener added first.
    std::sort(out.begin(), out.end(), [&](const EventListener* a, const EventListener* b) {
        const int ga = group(a);
        const int gb = group(b);
        if (ga != gb) return ga < gb;
        const long long ka = key(a);
        const long long kb = key(b);
        if (ka != kb) return ka < kb;
        return a->_order < b->_order;
    });
}

// addedBy: the last order number given when the dispatch began; a listener
// added (or added again) since then has nothing of this event.
bool EventDispatcher::deliver(EventListener* listener, Event* event, unsigned long long addedBy) {
    // Repeats checks made by collect, since an earlier callback of this event may have removed,
    // paused, disabled or re-added the listener.
    if (!listener->_registered || listener->_paused || !listener->_enabled || listener->_order > addedBy) return false;
    event->_currentTarget = listener->_node;
    switch (listener->_type) {
        case EventListener::Type::KEYBOARD: {
            auto* l = static_cast<EventListenerKeyboard*>(listener);
            auto* e = static_cast<EventKeyboard*>(event);
            if (e->isPressed()) {
                if (l->onKeyPressed) l->onKeyPressed(e->getKeyCode(), event);
            } else if (l->onKeyReleased) {
                l->onKeyReleased(e->getKeyCode(), event);
            }
            break;
        }
        case EventListener::Type::GAME_CONTROLLER: {
            auto* l = static_cast<EventListenerController*>(listener);
            auto* e = static_cast<EventController*>(event);
            Controller* c = e->getController();
            switch (e->getControllerEventType()) {
                case EventController::ControllerEventType::CONNECTION:
                    if (e->isConnected()) {
                        if (l->onConnected) l->onConnected(c, event);
                    } else if (l->onDisconnected) {
                        l->onDisconnected(c, event);
                    }
                    break;
                case EventController::ControllerEventType::BUTTON_STATUS_CHANGED:
                    // Press or release is decided by the controller's stored status, not by the
                    // event.
                    if (c->getKeyStatus(e->getKeyCode()).isPressed) {
                        if (l->onKeyDown) l->onKeyDown(c, e->getKeyCode(), event);
                    } else if (l->onKeyUp) {
                        l->onKeyUp(c, e->getKeyCode(), event);
                    }
                    break;
                case EventController::ControllerEventType::AXIS_STATUS_CHANGED:
                    if (l->onAxisEvent) l->onAxisEvent(c, e->getKeyCode(), event);
                    break;
            }
            break;
        }
        case EventListener::Type::CUSTOM: {
            auto* l = static_cast<EventListenerCustom*>(listener);
            if (l->_callback) l->_callback(static_cast<EventCustom*>(event));
            break;
        }
        default: break;
    }
    return true;
}

void EventDispatcher::dispatchTouch(EventTouch* event, std::vector<EventListener*>& listeners,
                                    unsigned long long addedBy) {
    const EventTouch::EventCode code = event->getEventCode();
    // Each touch goes through the listeners separately, so one swallowed touch does not hide the
    // others in the same event.
    for (Touch* touch : event->getTouches()) {
        for (EventListener* base : listeners) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            if (!l->_registered || l->_paused || !l->_enabled || l->_order > addedBy) continue;
            event->_currentTarget = l->_node;
            bool swallowed = false;
            if (code == EventTouch::EventCode::BEGAN) {
                if (l->onTouchBegan && l->onTouchBegan(touch, event)) {
                    // The callback may have removed its own listener; claiming then would leave a
                    // touch on a listener that is no longer registered.
                    if (l->_registered) l->claim(touch);
                    // Swallowing ends the round for this touch only, and only if the listener
                    // accepted it.
                    swallowed = l->_swallow;
                }
            } else if (l->claims(touch)) {
                // Keeps the touch alive through the unclaim and the callback, whatever references
                // those drop.
                touch->retain();
                if (code == EventTouch::EventCode::MOVED) {
                    if (l->onTouchMoved) l->onTouchMoved(touch, event);
                } else {
                    // Given up before the callback, so the claim is already gone if the callback
                    // removes the listener or dispatches again.
                    l->unclaim(touch);
                    if (code == EventTouch::EventCode::ENDED) {
                        if (l->onTouchEnded) l->onTouchEnded(touch, event);
                    } else if (l->onTouchCancelled) {
                        l->onTouchCancelled(touch, event);
                    }
                }
                touch->release();
                swallowed = l->_swallow;
            }
            if (swallowed || event->isStopped()) break;
        }
        if (event->isStopped()) break;
    }
}

void EventDispatcher::dispatchEvent(Event* event) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!_enabled || event == nullptr) return;
    if (static_cast<size_t>(_depth) >= _scratch.size()) _scratch.resize(static_cast<size_t>(_depth) + 1);
    const size_t depth = static_cast<size_t>(_depth);
    // If the counter stands at 12, a listener added by a callback gets 13 and is passed over for
    // this event.
    const unsigned long long addedBy = _orderCounter;
    ++_depth;
    {
        std::vector<EventListener*> listeners;
        // The list is moved out of _scratch because a nested dispatch may resize _scratch and
        // relocate its elements. Swapping it back at the end keeps its capacity for the next
        // dispatch at this depth.
        listeners.swap(_scratch[depth]);
        collect(event, listeners);
        // Holds every listener in the snapshot until the loop is over, so the pointers stay valid
        // whatever the callbacks release.
        for (EventListener* l : listeners) l->retain();
        if (event->getType() == Event::Type::TOUCH) {
            dispatchTouch(static_cast<EventTouch*>(event), listeners, addedBy);
        } else {
            for (EventListener* l : listeners) {
                deliver(l, event, addedBy);
                if (event->isStopped()) break;
            }
        }
        event->_currentTarget = nullptr;
        for (EventListener* l : listeners) l->release();
        listeners.clear();
        listeners.swap(_scratch[depth]);
    }
    --_depth;
    if (_depth == 0) finishDispatch();
}

// The event lives on the stack and delivery is synchronous: userData need only last for this call,
// and listeners must not keep the event pointer.
void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

// Once no dispatch runs: the listeners added meanwhile take their places
// and the ones removed are let go (letting go may add or remove more).
void EventDispatcher::finishDispatch() {
    if (_depth != 0) return;
    // Repeats because a release can add listeners to _pending after it was emptied.
    while (!_pending.empty() || !_removed.empty()) {
        for (EventListener* l : _pending) {
            // Pending listeners get their slot first, even those already removed again, so that
            // letGo can find them in the main list.
            l->_slot = _listeners.size();
            _listeners.push_back(l);
        }
        _pending.clear();
        // Letting go adds to _removed: by index, to the end.
        for (size_t i = 0; i < _removed.size(); ++i) {
            EventListener* l = _removed[i];
            // Cleared before letGo, so a listener that was added again can be queued afresh if a
            // later release in this loop removes it.
            l->_releaseQueued = false;
            // Added again since it was removed: it stays.
            if (!l->_registered) letGo(l);
        }
        _removed.clear();
    }
}

}  // namespace cocos2d
