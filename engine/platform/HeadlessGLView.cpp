/*
 * Creates a view that has no window: the caller gives its frame size and receives it autoreleased.
 */
#include "engine/platform/HeadlessGLView.h"

#include <new>

namespace cocos2d {

HeadlessGLView* HeadlessGLView::create(const Size& frameSize) {
    auto* view = new (std::nothrow) HeadlessGLView();
    if (view == nullptr) return nullptr;
    view->setFrameSize(frameSize.width, frameSize.height);
    view->autorelease();
    return view;
}

}  // namespace cocos2d
