#include "menu/GalleryNodeEndingDetail.h"

#include <new>

GalleryNodeEndingDetail* GalleryNodeEndingDetail::create(int) {
    auto* page = new (std::nothrow) GalleryNodeEndingDetail();
    if (page != nullptr && page->initList({"Watch", "Back"}, 0)) {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

void GalleryNodeEndingDetail::onDecide(int item) { report(item == 0 ? 3 : 4); }
