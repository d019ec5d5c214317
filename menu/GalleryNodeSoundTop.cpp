#include "menu/GalleryNodeSoundTop.h"

#include <new>

GalleryNodeSoundTop* GalleryNodeSoundTop::create() {
    auto* page = new (std::nothrow) GalleryNodeSoundTop();
    if (page != nullptr && page->initList({"Back"}, 0)) {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

void GalleryNodeSoundTop::onDecide(int) { report(4); }
