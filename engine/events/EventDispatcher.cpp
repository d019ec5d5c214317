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
    const auto& children = node->getChildren();
    ssize_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberNodes(children[i], generation, counter, mark);
    }
    mark(node, generation, counter++);
    for (; i < children.size(); ++i) numberNodes(children[i], generation, counter, mark);
}

}  // namespace

EventDispatcher::EventDispatcher() {
    _listeners.reserve(64);
    _scratch.resize(4);
    for (auto& s : _scratch) s.reserve(64);
}

EventDispatcher::~EventDispatcher() {
    for (EventListener* l : _listeners) {
        l->_registered = false;
        l->release();
    }
    for (EventListener* l : _pending) {
        l->_registered = false;
        l->release();
    }
}

void EventDispatcher::addListener(EventListener* listener) {
    listener->retain();
    listener->_registered = true;
    listener->_order = ++_orderCounter;
    if (_depth > 0) _pending.push_back(listener);
    else _listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (listener == nullptr || node == nullptr) return;
    if (listener->_registered || !listener->checkAvailable()) {
        std::fprintf(stderr, "EventDispatcher: listener refused (already added or incomplete)\n");
        return;
    }
    listener->_node = node;
    listener->_fixedPriority = 0;
    listener->_paused = !node->isRunning();
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (listener == nullptr) return;
    if (listener->_registered || !listener->checkAvailable()) {
        std::fprintf(stderr, "EventDispatcher: listener refused (already added or incomplete)\n");
        return;
    }
    listener->_node = nullptr;
    listener->_fixedPriority = fixedPriority;
    listener->_paused = false;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    if (listener == nullptr || !listener->checkAvailable()) return nullptr;
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener == nullptr || !listener->_registered) return;
    listener->_registered = false;
    listener->_node = nullptr;
    _needsPurge = true;
    if (_depth == 0) finishDispatch();
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    ++_depth;
    for (auto* list : {&_listeners, &_pending}) {
        for (EventListener* l : *list) {
            if (l->_type == type) removeEventListener(l);
        }
    }
    --_depth;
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
    for (auto* list : {&_listeners, &_pending}) {
        for (EventListener* l : *list) {
            if (l->_registered && l->_node == node) removeEventListener(l);
        }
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

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    for (auto* list : {&_listeners, &_pending}) {
        for (EventListener* l : *list) {
            if (l->_node == node) l->_paused = true;
        }
    }
    if (recursive) {
        for (Node* child : node->getChildren()) pauseEventListenersForTarget(child, true);
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    for (auto* list : {&_listeners, &_pending}) {
        for (EventListener* l : *list) {
            if (l->_node == node) l->_paused = false;
        }
    }
    if (recursive) {
        for (Node* child : node->getChildren()) resumeEventListenersForTarget(child, true);
    }
}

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
        return listener->_customName == static_cast<const EventCustom*>(event)->getEventName();
    }
    return true;
}

void EventDispatcher::assignSceneOrder() {
    ++_generation;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene == nullptr) return;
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
    if (sceneGraph) assignSceneOrder();
    const unsigned int gen = _generation;
    // Group 0: fixed < 0; group 1: scene graph, topmost first; group 2: fixed >= 0.
    auto key = [gen](const EventListener* l) -> long long {
        if (l->_node != nullptr) {
            const long long order = l->_node->_eventOrderGeneration == gen ? l->_node->_eventOrder : 0;
            return -order;
        }
        return l->_fixedPriority;
    };
    auto group = [](const EventListener* l) { return l->_node != nullptr ? 1 : (l->_fixedPriority < 0 ? 0 : 2); };
    std::stable_sort(out.begin(), out.end(), [&](const EventListener* a, const EventListener* b) {
        const int ga = group(a);
        const int gb = group(b);
        if (ga != gb) return ga < gb;
        return key(a) < key(b);
    });
}

bool EventDispatcher::deliver(EventListener* listener, Event* event) {
    if (!listener->_registered || listener->_paused || !listener->_enabled) return false;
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

void EventDispatcher::dispatchTouch(EventTouch* event, std::vector<EventListener*>& listeners) {
    const EventTouch::EventCode code = event->getEventCode();
    for (Touch* touch : event->getTouches()) {
        for (EventListener* base : listeners) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            if (!l->_registered || l->_paused || !l->_enabled) continue;
            event->_currentTarget = l->_node;
            bool swallowed = false;
            if (code == EventTouch::EventCode::BEGAN) {
                if (l->onTouchBegan && l->onTouchBegan(touch, event)) {
                    if (l->_registered) l->claim(touch);
                    swallowed = l->_swallow;
                }
            } else if (l->claims(touch)) {
                touch->retain();
                if (code == EventTouch::EventCode::MOVED) {
                    if (l->onTouchMoved) l->onTouchMoved(touch, event);
                } else {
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
    ++_depth;
    {
        std::vector<EventListener*> listeners;
        listeners.swap(_scratch[depth]);
        collect(event, listeners);
        for (EventListener* l : listeners) l->retain();
        if (event->getType() == Event::Type::TOUCH) {
            dispatchTouch(static_cast<EventTouch*>(event), listeners);
        } else {
            for (EventListener* l : listeners) {
                deliver(l, event);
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

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::finishDispatch() {
    if (!_pending.empty()) {
        _listeners.insert(_listeners.end(), _pending.begin(), _pending.end());
        _pending.clear();
    }
    if (!_needsPurge) return;
    _needsPurge = false;
    std::vector<EventListener*> removed;
    auto gone = [&](EventListener* l) {
        if (l->_registered) return false;
        removed.push_back(l);
        return true;
    };
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(), gone), _listeners.end());
    // Releasing may destroy listeners whose callbacks own other objects.
    ++_depth;
    for (EventListener* l : removed) l->release();
    --_depth;
    if (_depth == 0 && (_needsPurge || !_pending.empty())) finishDispatch();
}

}  // namespace cocos2d
