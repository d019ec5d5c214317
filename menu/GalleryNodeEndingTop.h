// The gallery's ending list: the 19 endings, then the back item. Deciding an
// ending the player has reached makes it the chosen ending and reports 3; an
// ending not reached plays the refusal sound and reports nothing; the back
// item and cancel report 4.
#pragma once

#include "menu/GalleryListPage.h"

// The ending (0-18, a row of endingTable) last chosen in the ending list.
extern int galleryEndingIndex;

class GalleryNodeEndingTop : public GalleryListPage {
public:
    // firstItem: the ending to select first.
    static GalleryNodeEndingTop* create(int firstItem);
    void onDecide(int item) override;
};

// True when the settings record of the running game holds one of the
// endings that unlock entry n of endingTable.
bool isGalleryEndingReached(int n);
