// The headless engine the special events' fuzz targets run and draw on:
// started afresh once a process with the scene flow's results dropped, a
// screen kept for the whole process, and what one input's drawing left
// (the recording back end's draws, the autoreleased objects) let go after
// it. Header-only.
#pragma once

#include <cstdlib>

#include "engine/2d/RenderTexture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "shell/SceneResults.h"

namespace eventfuzz {

// A fresh headless engine whose events report their results to no one.
inline void startHeadlessEngine() {
    cocos2d::Director::destroyInstance();
    setSceneResultReceiver([](int) {});
}

// A render target of that size on a fresh headless engine, kept for the
// whole process.
inline cocos2d::RenderTexture* keptScreen(int width, int height) {
    startHeadlessEngine();
    cocos2d::RenderTexture* target = cocos2d::RenderTexture::create(width, height);
    if (target == nullptr) std::abort();
    target->retain();
    return target;
}

// After an input: the draws it recorded and the objects it autoreleased go.
inline void dropInputDrawing() {
    auto* recorder = static_cast<cocos2d::RecordingBackend*>(cocos2d::Director::getInstance()->getRenderer()->getBackend());
    recorder->clearRecords();
    cocos2d::AutoreleasePool::getInstance()->clear();
}

}  // namespace eventfuzz
