#pragma once

#include "engine/platform/GLView.h"

namespace cocos2d {

// Test: a view without a window, with a settable frame size. Swapping does
// nothing; end() marks it closing.
class HeadlessGLView : public GLView {
public:
    static HeadlessGLView* create(const Size& frameSize);

    void end() override { _closing = true; }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override { ++_swaps; }
    int getSwapCount() const { return _swaps; }

private:
    int _swaps = 0;
};

}  // namespace cocos2d
