#pragma once

// The sharp magnifying filter: a texture shown larger than its own size,
// every texel as wide as every other within one window pixel. A window
// pixel that lies within one texel shows that texel as it is; the one
// pixel that straddles the edge between two texels shows the two blended
// by how much of the pixel each covers. Pixel art keeps each of its pixels
// the same width wherever it lands on the window, and moved across the
// window it keeps its ink, where nearest sampling would widen some of its
// pixels by a whole window pixel and linear filtering would blur every
// edge over the width of a texel.
//
// The texture shown must filter linearly (the program picks the place to
// sample so that the linear filter does the blend at an edge).

namespace cocos2d {

class GLProgramState;
class Texture2D;

// A program state of its own for one user (the caller owns one retain),
// since each sets its own texture size and scale; null when the program
// does not build.
GLProgramState* makeSharpScaleProgramState();

// Sets the state to show `texture` with one texel spanning pixelsPerTexelX
// window pixels across and pixelsPerTexelY up. Below one pixel a texel the
// filter is the plain linear one.
void setSharpScale(GLProgramState* state, const Texture2D* texture, float pixelsPerTexelX, float pixelsPerTexelY);

}  // namespace cocos2d
