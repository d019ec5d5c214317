#include "menu/GalleryNodeIllustTop.h"

#include <new>

GalleryNodeIllustTop* GalleryNodeIllustTop::create(int) {
    auto* page = new (std::nothrow) GalleryNodeIllustTop();
    if (page != nullptr && page->initList({"Back"}, 0)) {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

void GalleryNodeIllustTop::onDecide(int) { report(4); }
