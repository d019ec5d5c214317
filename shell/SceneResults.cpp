/*
 * Passes a mode's result to one replaceable receiver, which starts empty, so results reach the
 * scene flow until one is set.
 */
#include "shell/SceneResults.h"

#include <utility>

#include "shell/SceneFlow.h"

namespace {

SceneResultReceiver& sceneResultReceiver() {
    static SceneResultReceiver receiver;
    return receiver;
}

}  // namespace

void setSceneResultReceiver(SceneResultReceiver receiver) { sceneResultReceiver() = std::move(receiver); }

void reportSceneResult(int result) {
    if (sceneResultReceiver()) {
        sceneResultReceiver()(result);
        return;
    }
    SceneFlow::advance(result);
}
