/*
 * Keeps the node tree and carries state through it. Children stay sorted by z as they are
 * inserted, and drawing relies on that order to put negative z behind the node. Geometry setters
 * only mark the local matrix dirty; it is rebuilt on the next read, and world matrices are
 * multiplied up the parent chain on demand. Colour and opacity are pushed down to children when
 * they change. Entering and leaving the running scene recurse through the children and resume or
 * pause the node's schedules, actions and listeners, which cleanup() removes for good.
 */
#include "engine/2d/Node.h"

#include <cmath>
#include <cstdio>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/base/ThreadCheck.h"
#include "engine/events/EventDispatcher.h"
#include "engine/renderer/Renderer.h"

namespace cocos2d {

namespace {
// Shared by all nodes and incremented before use, so the first insertion gets 1 and 0 marks a node
// that was never inserted.
unsigned long long gArrivalCounter = 0;
// Pi / 180.
constexpr float kDegToRad = 0.017453292519943295f;
}  // namespace

Node::Node() = default;

Node::~Node() {
    // A child that someone else still retains outlives this node and must not keep a pointer to
    // it.
    for (Node* child : _children) child->_parent = nullptr;
    _children.clear();
    Director* director = Director::getInstanceIfExists();
    // The director may already be gone when the last nodes die; then there is nothing to
    // unregister from.
    if (director != nullptr) {
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this, false);
    }
}

Node* Node::create() {
    Node* node = new (std::nothrow) Node();
    if (node != nullptr && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool Node::init() { return true; }

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }
ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }
EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

// ---------------------------------------------------------------- children

void Node::addChild(Node* child) { addChild(child, child != nullptr ? child->_localZOrder : 0); }

// Keeps the tag the child already has. A null child is passed on and ignored by the next overload.
void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child != nullptr ? child->_tag : INVALID_TAG);
}

// The other overloads end here. A child that already has a parent is refused with a message, so it
// must be detached before it can move. Colour and opacity are passed down before onEnter, so an
// enter handler sees the displayed values. If this node is not running yet, the child enters
// later, from this node's own onEnter.
void Node::addChild(Node* child, int localZOrder, int tag) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (child == nullptr || child == this) return;
    if (child->_parent != nullptr) {
        std::fprintf(stderr, "Node: addChild of a node that already has a parent\n");
        return;
    }
    child->_tag = tag;
    insertChild(child, localZOrder);
    child->_parent = this;
    if (_cascadeColorEnabled) child->updateDisplayedColor(_displayedColor);
    if (_cascadeOpacityEnabled) child->updateDisplayedOpacity(_displayedOpacity);
    if (_running && !child->_running) child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child == nullptr) return;
    child->_name = name;
    addChild(child, localZOrder, child->_tag);
}

// Changes only the list, the z and the arrival number; the callers see to _parent and make sure
// the child is not in the list already. With z values -1, 0, 0, 5, a new child of z 0 steps back
// past the 5 and lands at index 3, after its equals.
void Node::insertChild(Node* child, int z) {
    // After every child of a lower or equal z: children stay sorted by
    // (z, arrival) at all times.
    child->_localZOrder = z;
    child->_orderOfArrival = ++gArrivalCounter;
    ssize_t pos = _children.size();
    while (pos > 0 && _children[pos - 1]->_localZOrder > z) --pos;
    _children.insert(pos, child);
}

// An unchanged z returns early and keeps the place among equal siblings; a new z puts the node
// after the siblings that share it. The move runs no onExit or onEnter.
void Node::setLocalZOrder(int z) {
    if (z == _localZOrder) return;
    if (_parent == nullptr) {
        _localZOrder = z;
        return;
    }
    Node* parent = _parent;
    ssize_t index = parent->_children.getIndex(this);
    // The parent's list may hold the only reference, which erase gives up before the node is
    // inserted again.
    retain();
    parent->_children.erase(index);
    parent->insertChild(this, z);
    release();
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent != nullptr) _parent->removeChild(this, cleanup);
}

// A node that is not a direct child is ignored.
void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr) return;
    ssize_t index = _children.getIndex(child);
    if (index >= 0) detachChild(child, index, cleanup);
}

void Node::detachChild(Node* child, ssize_t index, bool cleanup) {
    ENGINE_ASSERT_MAIN_THREAD();
    // Keeps the child alive through its handlers and past the erase below, even if the list held
    // the last reference.
    child->retain();
    // Exit and cleanup run while the child is still attached, so its handlers can still reach the
    // parent.
    if (child->_running) child->onExit();
    if (cleanup) child->cleanup();
    // onExit/cleanup may have rearranged the children.
    index = _children.getIndex(child);
    // A negative index means a handler has already removed the child, so there is nothing left to
    // detach.
    if (index >= 0) {
        child->_parent = nullptr;
        _children.erase(index);
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (child != nullptr) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    Node* child = getChildByName(name);
    if (child != nullptr) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // In child order; an exit handler may remove other children meanwhile.
    Vector<Node*> children = _children;
    // The copy keeps the loop steady while the real list shrinks. A child that a handler has
    // already removed no longer points here and is skipped; one added meanwhile is not in the copy
    // and stays.
    for (Node* child : children) {
        if (child->_parent == this) detachChild(child, _children.getIndex(child), cleanup);
    }
}

// Searches direct children only and returns the first match in list order, so the lowest z wins
// among duplicates.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children) {
        if (child->_name == name) return child;
    }
    return nullptr;
}

// ---------------------------------------------------------------- geometry

void Node::setPosition(const Vec2& position) {
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    // The anchor is a fraction of the content size: (0.5, 0.5) on 200 x 100 gives (100, 50).
    // Setting either one must refresh this product.
    _anchorPointInPoints = Vec2(_contentSize.width * anchor.x, _contentSize.height * anchor.y);
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
    _anchorPointInPoints = Vec2(size.width * _anchorPoint.x, size.height * _anchorPoint.y);
    markTransformDirty();
}

// The single-value and per-axis setters all go through the two-value one, so overriding that one
// catches every scale change.
void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) { setScale(scaleX, _scaleY); }
void Node::setScaleY(float scaleY) { setScale(_scaleX, scaleY); }

void Node::setRotation(float degrees) {
    _rotation = degrees;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

// Rebuilds the matrix only when a setter has marked it dirty. The result refers to the cache, so
// copy it if it must outlast a later geometry change.
const AffineTransform& Node::getNodeToParentAffineTransform() const {
    if (_transformDirty) {
        float x = _position.x;
        float y = _position.y;
        // Moves the pivot so that an unscaled, unrotated node has its bottom-left corner at the
        // position. Scale and rotation still turn about the anchor.
        if (_ignoreAnchorPointForPosition) {
            x += _anchorPointInPoints.x;
            y += _anchorPointInPoints.y;
        }
        float cr = 1.0f;
        float sr = 0.0f;
        if (_rotation != 0.0f) {
            // Positive angles turn clockwise on screen (y up).
            const float rad = -_rotation * kDegToRad;
            cr = std::cos(rad);
            sr = std::sin(rad);
        }
        AffineTransform& t = _transform;
        // Scale applies before rotation. At 90 degrees and scale 1 this gives a = 0, b = -1, c =
        // 1, d = 0, so the node's x axis points down.
        t.a = cr * _scaleX;
        t.b = sr * _scaleX;
        t.c = -sr * _scaleY;
        t.d = cr * _scaleY;
        // Chosen so that the anchor lands on (x, y). With position (100, 50), anchor in points
        // (20, 10), scale 2 and no rotation, tx = 100 - 40 = 60 and ty = 50 - 20 = 30; the anchor
        // then maps to (2 * 20 + 60, 2 * 10 + 30) = (100, 50).
        t.tx = x - (t.a * _anchorPointInPoints.x + t.c * _anchorPointInPoints.y);
        t.ty = y - (t.b * _anchorPointInPoints.x + t.d * _anchorPointInPoints.y);
        _transformDirty = false;
    }
    return _transform;
}

AffineTransform Node::getNodeToWorldAffineTransform() const {
    AffineTransform t = getNodeToParentAffineTransform();
    // Each ancestor multiplies from the left, so the node's own transform applies first and the
    // root's last. The product is not cached and costs one step per ancestor.
    for (const Node* p = _parent; p != nullptr; p = p->_parent) t = p->getNodeToParentAffineTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    // Covers this node's content size only; children that reach outside it do not count.
    return getNodeToParentAffineTransform().applyToRect(Rect(0, 0, _contentSize.width, _contentSize.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getNodeToWorldAffineTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldAffineTransform().apply(nodePoint);
}

// ---------------------------------------------------------------- colour

void Node::setColor(const Color3B& color) {
    _realColor = color;
    updateCascadeColor();
}

void Node::setOpacity(GLubyte opacity) {
    _realOpacity = opacity;
    updateCascadeOpacity();
}

void Node::updateCascadeColor() {
    // White leaves the node's own colour unchanged, which is what a root or a child of a
    // non-cascading parent needs.
    Color3B parentColor = Color3B::WHITE;
    if (_parent != nullptr && _parent->_cascadeColorEnabled) parentColor = _parent->_displayedColor;
    updateDisplayedColor(parentColor);
}

void Node::updateCascadeOpacity() {
    GLubyte parentOpacity = 255;
    if (_parent != nullptr && _parent->_cascadeOpacityEnabled) parentOpacity = _parent->_displayedOpacity;
    updateDisplayedOpacity(parentOpacity);
}

// Multiplies channel by channel, with 255 as one: 200 under a parent of 128 gives 200 * 128 / 255
// = 100. The product is computed as int, so it does not overflow a byte. updateColor runs before
// the children are updated.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor.r = static_cast<GLubyte>(_realColor.r * parentColor.r / 255);
    _displayedColor.g = static_cast<GLubyte>(_realColor.g * parentColor.g / 255);
    _displayedColor.b = static_cast<GLubyte>(_realColor.b * parentColor.b / 255);
    updateColor();
    if (_cascadeColorEnabled) {
        for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
    }
}

void Node::updateDisplayedOpacity(GLubyte parentOpacity) {
    // Rounds down: 128 under a parent of 128 gives 64.
    _displayedOpacity = static_cast<GLubyte>(_realOpacity * parentOpacity / 255);
    updateColor();
    if (_cascadeOpacityEnabled) {
        for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColorEnabled == enabled) return;
    _cascadeColorEnabled = enabled;
    if (enabled) updateCascadeColor();
    else disableCascadeColor();
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacityEnabled == enabled) return;
    _cascadeOpacityEnabled = enabled;
    if (enabled) updateCascadeOpacity();
    else disableCascadeOpacity();
}

// Passing white returns the children to their own colours. This node's displayed colour stays as
// it is, since its parent still tints it.
void Node::disableCascadeColor() {
    for (Node* child : _children) child->updateDisplayedColor(Color3B::WHITE);
}

void Node::disableCascadeOpacity() {
    for (Node* child : _children) child->updateDisplayedOpacity(255);
}

// ---------------------------------------------------------------- life cycle

void Node::onEnter() {
    ENGINE_ASSERT_MAIN_THREAD();
    // An onEnter may add or remove siblings: repeat until every child runs.
    retain();
    // Walks by index because handlers may change the list, and ends after a pass that finds every
    // child running. An override of onEnter must therefore call the base version: a child whose
    // _running stays false would keep this loop going forever.
    for (bool again = true; again;) {
        again = false;
        for (ssize_t i = 0; i < _children.size(); ++i) {
            Node* child = _children[i];
            if (!child->_running) {
                child->onEnter();
                again = true;
            }
        }
    }
    // The node resumes and counts as running only after its children have entered. A child added
    // to it before that is not entered by addChild but picked up by the loop above.
    resume();
    _running = true;
    release();
}

void Node::onExit() {
    ENGINE_ASSERT_MAIN_THREAD();
    retain();
    // The reverse of entering: this node stops first, then its children. With _running already
    // false, a child added by an exit handler is not entered.
    pause();
    _running = false;
    // As in onEnter, an override must call the base version, or a child that stays running would
    // keep this loop from ending.
    for (bool again = true; again;) {
        again = false;
        for (ssize_t i = 0; i < _children.size(); ++i) {
            Node* child = _children[i];
            if (child->_running) {
                child->onExit();
                again = true;
            }
        }
    }
    release();
}

// Leaves _running alone, so it can also be called on a running node. It does not walk the
// children; onExit does that by calling pause for each node it reaches.
void Node::pause() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this, false);
}

void Node::resume() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this, false);
}

// Leaves _running and the parent links alone. A node removed with cleanup comes back without its
// actions, update or listeners and must set them up again; one removed without it keeps them
// paused until its next onEnter.
void Node::cleanup() {
    stopAllActions();
    getScheduler()->unscheduleAllForTarget(this);
    _updateScheduled = false;
    getEventDispatcher()->removeEventListenersForTarget(this, false);
    for (ssize_t i = 0; i < _children.size(); ++i) _children[i]->cleanup();
}

// ---------------------------------------------------------------- update

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    // A node that is not running schedules its update paused; onEnter resumes it.
    getScheduler()->scheduleUpdate(this, priority, !_running);
    _updateScheduled = true;
}

void Node::unscheduleUpdate() {
    getScheduler()->unscheduleUpdate(this);
    _updateScheduled = false;
}

void Node::update(float) {}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action) {
    if (action == nullptr) return nullptr;
    // Starts paused when the node is not running, so an action can be given to a node before it is
    // added to a scene.
    getActionManager()->addAction(action, this, !_running);
    return action;
}

void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }
void Node::stopActionsByTag(int tag) { getActionManager()->removeAllActionsByTag(tag, this); }
void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }
Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }
ssize_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---------------------------------------------------------------- drawing

void Node::visit() { visit(Director::getInstance()->getRenderer(), AffineTransform::IDENTITY); }

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // Hiding a node hides its whole subtree, since the children are not visited either.
    if (!_visible) return;
    const AffineTransform transform = parentTransform.isIdentity()
                                          ? getNodeToParentAffineTransform()
                                          : parentTransform * getNodeToParentAffineTransform();
    // Something called while drawing may remove this node; the reference holds until its subtree
    // is done.
    retain();
    drawSubtree(renderer, transform);
    release();
}

// Relies on the children being sorted by z. With z values -2, -1, 0, 3 the first loop draws two
// and stops at index 2, then the node draws, then the last loop carries on from that index. Both
// loops check the live size in case the list shrinks while drawing.
void Node::drawSubtree(Renderer* renderer, const AffineTransform& transform) {
    ssize_t i = 0;
    const ssize_t count = _children.size();
    for (; i < count && i < _children.size(); ++i) {
        Node* child = _children[i];
        if (child->_localZOrder >= 0) break;
        child->visit(renderer, transform);
    }
    draw(renderer, transform);
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, transform);
}

void Node::draw(Renderer*, const AffineTransform&) {}

}  // namespace cocos2d
