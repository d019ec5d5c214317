/*
 * Declares the base of everything placed in the scene tree. A parent holds its children in a
 * sorted list, while a child points back without owning, so removing a node may destroy it unless
 * someone else retains it. Setters store a node's own values; displayed colours and the local
 * matrix are derived from them and kept up to date by the protected helpers. Subclasses mostly
 * override init, onEnter, onExit, update, draw and updateColor, and must call the base onEnter and
 * onExit, because these maintain the running flag that the parent's loops wait for.
 */
#pragma once

// The scene-graph node: children ordered by local z then arrival, transform
// (position, anchor, scale, rotation), colour and opacity with cascade,
// enter/exit, per-frame update and actions.

#include <string>

#include "engine/base/AffineTransform.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/base/Vector.h"

namespace cocos2d {

class Action;
class ActionManager;
class EventDispatcher;
class EventListener;
class Renderer;
class Scheduler;

class Node : public Ref {
public:
    // The tag of a node that was never given one, so a search for it finds the first untagged
    // child.
    static const int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();

    // Children.
    virtual void addChild(Node* child);
    // A negative z draws the child behind this node, zero or more in front of it. Equal values
    // draw in the order of adding.
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    // Pass false for cleanup to keep the child's actions, schedules and listeners for a later
    // re-add; they stay paused meanwhile.
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    // Changing this list directly bypasses the parent pointers, the z order and the enter and exit
    // calls; use the add and remove methods for that.
    virtual Vector<Node*>& getChildren() { return _children; }
    virtual const Vector<Node*>& getChildren() const { return _children; }
    virtual ssize_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }

    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }

    // Geometry.
    virtual void setPosition(const Vec2& position);
    virtual void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // Gives the x scale only: after setScale(2, 3) it returns 2.
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }

    // Colour and opacity.
    virtual void setColor(const Color3B& color);
    // The node's own colour as set, without the tint of its ancestors; the displayed colour
    // includes it.
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void setOpacity(GLubyte opacity);
    GLubyte getOpacity() const { return _realOpacity; }
    GLubyte getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    // Takes the parent's displayed colour, not the node's own, and passes the result on to the
    // children only while cascading is enabled.
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void updateDisplayedOpacity(GLubyte parentOpacity);
    virtual void setOpacityModifyRGB(bool) {}
    virtual bool isOpacityModifyRGB() const { return false; }

    // Transforms.
    Rect getBoundingBox() const;
    const AffineTransform& getNodeToParentAffineTransform() const;
    AffineTransform getNodeToWorldAffineTransform() const;
    Mat4 getNodeToParentTransform() const { return Mat4(getNodeToParentAffineTransform()); }
    Mat4 getNodeToWorldTransform() const { return Mat4(getNodeToWorldAffineTransform()); }
    Mat4 getWorldToNodeTransform() const { return Mat4(getNodeToWorldAffineTransform().inverse()); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;

    // Life cycle.
    virtual void onEnter();
    virtual void onExit();
    // True from the end of onEnter, when the children have already entered, until the start of
    // onExit.
    bool isRunning() const { return _running; }
    // Stops actions, unschedules callbacks, removes listeners; recursively.
    virtual void cleanup();
    void pause();
    void resume();

    // Per-frame update.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    // Actions.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    ssize_t getNumberOfRunningActions() const;

    // Drawing. visit() draws the node and its subtree at once into the
    // current target, with the node's own transform as if it had no parent.
    virtual void visit();
    // Uses parentTransform as the space the node sits in; parents pass their own full transform
    // down here.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform);
    virtual void draw(Renderer* renderer, const AffineTransform& transform);

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

protected:
    Node();
    // Protected, so a plain Node cannot be put on the stack or deleted from outside; it ends when
    // its last reference is released.
    ~Node() override;

    void insertChild(Node* child, int z);
    // The index is looked up again after the handlers have run, so it need not stay valid during
    // the call.
    void detachChild(Node* child, ssize_t index, bool cleanup);
    void updateCascadeColor();
    void updateCascadeOpacity();
    void disableCascadeColor();
    void disableCascadeOpacity();
    // Code that writes a geometry field without a setter must call this, or the old cached matrix
    // stays in use.
    void markTransformDirty() { _transformDirty = true; }
    // Draws the children behind the node, the node, then the rest, with
    // transform as the node's own.
    void drawSubtree(Renderer* renderer, const AffineTransform& transform);
    // Called after the displayed colour or opacity changed.
    virtual void updateColor() {}

    // Not retained, as the parent already holds the child and a second reference would form a
    // cycle. It is cleared on detaching and when the parent is destroyed.
    Node* _parent = nullptr;
    // Sorted by z, then by arrival. insertChild keeps this order, and drawing and child searches
    // follow it.
    Vector<Node*> _children;
    int _localZOrder = 0;
    unsigned long long _orderOfArrival = 0;
    int _tag = INVALID_TAG;
    std::string _name;

    Vec2 _position;
    Vec2 _anchorPoint;
    // Content size times anchor, refreshed by the setters of both.
    Vec2 _anchorPointInPoints;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    // In degrees, clockwise on screen.
    float _rotation = 0.0f;
    bool _visible = true;
    bool _ignoreAnchorPointForPosition = false;
    bool _running = false;
    bool _cascadeColorEnabled = false;
    bool _cascadeOpacityEnabled = false;
    bool _updateScheduled = false;

    // The real values are what the setters stored; the displayed ones are those multiplied by the
    // parent's when it cascades. Keeping both lets a tint be lifted without losing the node's own
    // colour.
    Color3B _realColor{255, 255, 255};
    Color3B _displayedColor{255, 255, 255};
    GLubyte _realOpacity = 255;
    GLubyte _displayedOpacity = 255;

    // Mutable so that the const getter can rebuild it when needed. It holds this node's geometry
    // alone, so moving a parent does not make it stale.
    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;

private:
    friend class EventDispatcher;
    // Position in the running scene's draw order, valid for one dispatch.
    unsigned int _eventOrder = 0;
    unsigned int _eventOrderGeneration = 0;
    // The newest of the listeners added for this node (each links to the
    // next older one), so that its listeners are found without a search.
    EventListener* _eventListeners = nullptr;
};

}  // namespace cocos2d
