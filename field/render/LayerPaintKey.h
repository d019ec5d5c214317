// What a layer target was last painted from. The frame drawing paints a
// layer target again only when the key of this frame differs from the one
// it was painted with: while the layer's place, the part of the target the
// window shows, the chips, the pictures, the palettes and the animation
// step are all the same, the target already holds the right picture.
#pragma once

struct LayerPaintKey {
    bool painted = false;  // false: the target holds no picture a key can vouch for
    int x = 0;             // where the layer lands in the target (points)
    int yPrime = 0;
    int shownX0 = 0;       // the part of the target the window shows (target points)
    int shownY0 = 0;
    int shownX1 = 0;
    int shownY1 = 0;
    int mapId = 0;
    int viewHeight = 0;
    int pictureX = 0;      // where the map's extension picture lands
    int variant = 0;       // the paletted look, the hidden chip or the cut: what else picks the drawing
    unsigned animStep = 0;     // steps of the background animation timers
    unsigned palettes = 0;     // colour changes of the palette textures
    unsigned textures = 0;     // builds of the layer textures
    unsigned pictures = 0;     // fills of the stage's full-colour pictures

    bool operator==(const LayerPaintKey&) const = default;
};
