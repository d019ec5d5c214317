// The gallery's sound test. For now it holds only its back item: deciding it
// or cancelling reports 4.
#pragma once

#include "menu/GalleryListPage.h"

class GalleryNodeSoundTop : public GalleryListPage {
public:
    static GalleryNodeSoundTop* create();
    void onDecide(int item) override;
};
