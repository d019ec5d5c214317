// A box of a picture of the screen, in the picture's pixels from its top
// left corner, both ends included; a box whose right lies left of its left
// stands for the whole picture.
#pragma once

namespace apptest {

struct PictureBox {
    int left = 0, top = 0, right = -1, bottom = -1;
};

}  // namespace apptest
