/*
 * Shows a one-row page whose only item leaves it; the selection argument is ignored.
 */
#include "menu/GalleryNodeIllustTop.h"

#include "engine/Create.h"

GalleryNodeIllustTop* GalleryNodeIllustTop::create(int) {
    return cocos2d::createWithInit<GalleryNodeIllustTop>(std::vector<std::string>{"Back"}, 0);
}

void GalleryNodeIllustTop::onDecide(int) { report(4); }
