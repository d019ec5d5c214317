/*
 * Shows a one-row page on which decide and cancel give the same result.
 */
#include "menu/GalleryNodeSoundTop.h"

#include "engine/Create.h"

GalleryNodeSoundTop* GalleryNodeSoundTop::create() {
    return cocos2d::createWithInit<GalleryNodeSoundTop>(std::vector<std::string>{"Back"}, 0);
}

void GalleryNodeSoundTop::onDecide(int) { report(4); }
