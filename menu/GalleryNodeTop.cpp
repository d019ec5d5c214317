#include "menu/GalleryNodeTop.h"

#include <new>

GalleryNodeTop* GalleryNodeTop::create(int firstItem) {
    auto* page = new (std::nothrow) GalleryNodeTop();
    if (page != nullptr && page->initList({"Movies", "Illustrations", "Sound test", "Endings", "Back"}, firstItem)) {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

void GalleryNodeTop::onDecide(int item) {
    if (item >= 0 && item < kItems) report(item);
}
