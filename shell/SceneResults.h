// Where the translated game modes (the field, the world map and the special
// events) hand the results that end them: the scene flow, or a receiver put
// in its place by whoever runs a mode without the scene flow behind it (the
// tests, the benchmarks).
#pragma once

#include <functional>

using SceneResultReceiver = std::function<void(int result)>;

// Puts receiver in the scene flow's place; an empty one puts the scene flow
// back. Main thread only.
void setSceneResultReceiver(SceneResultReceiver receiver);

// Hands result to the receiver when one is set, else to SceneFlow::advance.
void reportSceneResult(int result);
