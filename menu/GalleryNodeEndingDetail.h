// The gallery's page of one ending (galleryEndingIndex): item 0 watches it
// (reports 3); the back item and cancel report 4.
#pragma once

#include "menu/GalleryListPage.h"

class GalleryNodeEndingDetail : public GalleryListPage {
public:
    static GalleryNodeEndingDetail* create(int argument);
    void onDecide(int item) override;
};
