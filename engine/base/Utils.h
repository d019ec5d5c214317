#pragma once

// Test helpers of the GL back end: read pixels back into an Image (rows top
// to bottom, RGBA, as the picture appears). Null without the GL back end.

namespace cocos2d {

class Image;
class RenderTexture;

namespace utils {

// The frame buffer (the whole window). Into `into`, when given, reusing the
// memory of its pixels; else into a new autoreleased picture.
Image* readFrame(Image* into = nullptr);
// A render target's contents, upright. Into `into`, when given, reusing
// the memory of its pixels (a test that reads a target every frame keeps
// one picture); else into a new autoreleased picture.
Image* readTarget(RenderTexture* target, Image* into = nullptr);

}  // namespace utils
}  // namespace cocos2d
