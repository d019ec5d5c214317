// The gallery's category page: 0 movies, 1 illustrations, 2 sound test,
// 3 endings, 4 leave. Deciding an item reports its index; cancel reports 4.
#pragma once

#include "menu/GalleryListPage.h"

class GalleryNodeTop : public GalleryListPage {
public:
    static constexpr int kItems = 5;

    // firstItem: the category to focus first.
    static GalleryNodeTop* create(int firstItem);
    void onDecide(int item) override;
};
