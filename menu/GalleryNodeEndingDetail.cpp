/*
 * Offers the choice to watch the ending picked earlier or go back; create's argument is unused,
 * since the choice is held in galleryEndingIndex.
 */
#include "menu/GalleryNodeEndingDetail.h"

#include "engine/Create.h"

GalleryNodeEndingDetail* GalleryNodeEndingDetail::create(int) {
    return cocos2d::createWithInit<GalleryNodeEndingDetail>(std::vector<std::string>{"Watch", "Back"}, 0);
}

void GalleryNodeEndingDetail::onDecide(int item) { report(item == 0 ? 3 : 4); }
