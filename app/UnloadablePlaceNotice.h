// The way back from a field map or a world whose data file is missing. The
// field and the world run on with nothing to show (a black screen every key
// is lost on) and say which file they miss; this overlay of their scenes
// reads that, stops them, names the file in the game's message box with the
// key hint, and takes the next key (or click) back to the title. During the
// title's in-engine demo it goes back to the title at once.
#pragma once

namespace cocos2d {
class Node;
class Scene;
}  // namespace cocos2d

// The overlay of the field and world scenes (a SceneOverlayBuilder); null
// for a scene that holds neither.
cocos2d::Node* createUnloadablePlaceNotice(cocos2d::Scene* scene);
