// The gallery's movie list: the eight movies, then the back item. Deciding a
// movie names it as the next movie scene's file and reports 0; the back item
// and cancel report 4.
#pragma once

#include "menu/GalleryListPage.h"

class GalleryNodeMovieTop : public GalleryListPage {
public:
    static GalleryNodeMovieTop* create(int firstItem);
    void onDecide(int item) override;
};
