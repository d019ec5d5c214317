// The attract movie's lamps as a picture of it shows them: the five lamp
// posts of the demo's landscape along the river, each head burning yellow
// once lit and grey before. Header-only.
#pragma once

#include "tools/demodata/DemoCanvasScenery.h"

namespace testsupport {

// Whether a pixel's red, green and blue are a lit lamp's yellow: bright,
// warm and far redder than blue, which no unlit head, sky or meadow is.
inline bool lampHeadBurns(const unsigned char* rgb) {
    return rgb[0] > 200 && rgb[1] > 150 && rgb[2] < 170 && rgb[0] - rgb[2] > 60;
}

// The lamps whose heads burn in a picture of width x height pixels showing
// a movie drawn at movieWidth x movieHeight (scaled to fill the picture).
// pixel(x, y) gives the red, green and blue bytes of the picture's pixel
// (x, y) from its top left.
template <typename Pixel>
int movieLampsLit(int movieWidth, int movieHeight, int width, int height, Pixel pixel) {
    const DemoSceneryPlaces places = sceneryPlaces(movieWidth, movieHeight);
    int lit = 0;
    for (int k = 0; k < kSceneryLampPosts; ++k) {
        lit += lampHeadBurns(pixel(places.lampX[k] * width / movieWidth, places.lampTop * height / movieHeight));
    }
    return lit;
}

}  // namespace testsupport
