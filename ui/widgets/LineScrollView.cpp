#include "ui/widgets/LineScrollView.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/renderer/Renderer.h"

namespace {

// Points a line may reach past the view's edge and still count as inside
// it: the rounding left by the positions' sums.
constexpr float kEdgeSlack = 0.01f;

}  // namespace

LineScrollView* LineScrollView::create() {
    auto* view = new (std::nothrow) LineScrollView();
    if (view != nullptr && view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

void LineScrollView::setLines(float lineHeight, float firstLineTop) {
    _lineHeight = lineHeight;
    _firstLineTop = firstLineTop;
}

cocos2d::Rect LineScrollView::wholeLinesShown() const {
    const cocos2d::Size& view = getContentSize();
    if (!(_lineHeight > 0.0f)) return cocos2d::Rect(0, 0, view.width, view.height);
    // Line k (from 0) spans top - (k + 1) * height to top - k * height.
    const float top = getInnerContainerPosition().y + _firstLineTop;
    const float first = std::max(0.0f, std::ceil((top - view.height - kEdgeSlack) / _lineHeight));
    const float pastLast = std::floor((top + kEdgeSlack) / _lineHeight);
    if (!(pastLast > first)) return cocos2d::Rect();
    const float upper = std::min(view.height, top - first * _lineHeight);
    const float lower = std::max(0.0f, top - pastLast * _lineHeight);
    return cocos2d::Rect(0, lower, view.width, std::max(0.0f, upper - lower));
}

void LineScrollView::visit(cocos2d::Renderer* renderer, const cocos2d::AffineTransform& parentTransform) {
    if (!_visible || !(_lineHeight > 0.0f)) {
        ScrollView::visit(renderer, parentTransform);
        return;
    }
    const cocos2d::AffineTransform transform = parentTransform.isIdentity()
                                                   ? getNodeToParentAffineTransform()
                                                   : parentTransform * getNodeToParentAffineTransform();
    // The view's own clip, pushed inside this one, keeps to it.
    renderer->pushScissor(transform.applyToRect(wholeLinesShown()));
    ScrollView::visit(renderer, parentTransform);
    renderer->popScissor();
}
