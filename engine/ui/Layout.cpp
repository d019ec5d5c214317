/*
 * Draws a widget with an optional solid background and optional clipping around the normal node
 * visit. When neither is on, visit passes straight to Node::visit; otherwise it works out the
 * layout's own transform for the scissor and the background, then visits the children. The
 * background layer is made at the first draw that needs it and gets its colour, opacity and size
 * anew on each one.
 */
#include "engine/ui/Layout.h"

#include <cassert>
#include <new>

#include "engine/2d/LayerColor.h"
#include "engine/renderer/Renderer.h"

namespace cocos2d {
namespace ui {

Layout::Layout() { _anchorPoint = Vec2::ZERO; }

Layout* Layout::create() {
    auto* layout = new (std::nothrow) Layout();
    if (layout != nullptr && layout->init()) {
        layout->autorelease();
        return layout;
    }
    delete layout;
    return nullptr;
}

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ZERO);
    ignoreContentAdaptWithSize(false);
    return true;
}

void Layout::insertChildBefore(Node* child, Node* before) {
    if (child == nullptr) return;
    // The index is taken before addChild changes the list. With children A, B, C and before = B,
    // target is 1; the child lands at 3 and is moved to 1, giving A, X, B, C. It takes B's z, so
    // ordering by z does not part them.
    const ssize_t target = before != nullptr ? _children.getIndex(before) : -1;
    const int z = before != nullptr ? before->getLocalZOrder() : child->getLocalZOrder();
    addChild(child, z);
    if (target < 0 || child->getParent() != this) return;
    const ssize_t now = _children.getIndex(child);
    if (now <= target) return;
    // Erasing gives up the list's reference, so an extra one keeps the child alive until it is
    // back in.
    child->retain();
    _children.erase(now);
    _children.insert(target, child);
    child->release();
}

Layout::~Layout() { CC_SAFE_RELEASE(_background); }

void Layout::drawBackground(Renderer* renderer, const AffineTransform& transform) {
    if (_contentSize.width <= 0.0f || _contentSize.height <= 0.0f) return;
    if (_background == nullptr) {
        _background = LayerColor::create();
        if (_background == nullptr) return;
        // Keeps the layer beyond the autorelease pool; the destructor gives this reference back.
        _background->retain();
        _background->setPosition(Vec2::ZERO);
    }
    // The background colour and opacity x the layout's displayed ones.
    _background->setColor(Color3B(static_cast<GLubyte>(_backGroundColor.r * _displayedColor.r / 255),
                                  static_cast<GLubyte>(_backGroundColor.g * _displayedColor.g / 255),
                                  static_cast<GLubyte>(_backGroundColor.b * _displayedColor.b / 255)));
    _background->setOpacity(static_cast<GLubyte>(_backGroundOpacity * _displayedOpacity / 255));
    _background->setContentSize(_contentSize);
    _background->visit(renderer, transform);
}

void Layout::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!_visible) return;
    const bool background = _colorType == BackGroundColorType::SOLID;
    if (!background && !_clippingEnabled) {
        Node::visit(renderer, parentTransform);
        return;
    }
    const AffineTransform transform = parentTransform.isIdentity()
                                          ? getNodeToParentAffineTransform()
                                          : parentTransform * getNodeToParentAffineTransform();
    if (_clippingEnabled) {
#if defined(MERIDIAN_DEBUG)
        assert(transform.b == 0.0f && transform.c == 0.0f && "clipping layouts are never rotated");
#endif
        renderer->pushScissor(transform.applyToRect(Rect(0, 0, _contentSize.width, _contentSize.height)));
    }
    // Comes after pushScissor so the background is clipped too, and before the children so it lies
    // under them.
    if (background) drawBackground(renderer, transform);
    Node::visit(renderer, parentTransform);
    // Tests the flag again, so clipping must not be switched while the children are visited, or
    // push and pop no longer pair up.
    if (_clippingEnabled) renderer->popScissor();
}

}  // namespace ui
}  // namespace cocos2d
