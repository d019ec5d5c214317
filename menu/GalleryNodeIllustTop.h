// The gallery's illustration list. For now it holds only its back item:
// deciding it or cancelling reports 4.
#pragma once

#include "menu/GalleryListPage.h"

class GalleryNodeIllustTop : public GalleryListPage {
public:
    // selection: the picture item to select first (there is none yet).
    static GalleryNodeIllustTop* create(int selection);
    void onDecide(int item) override;
};
