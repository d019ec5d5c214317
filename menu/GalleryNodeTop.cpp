/*
 * Shows the gallery's categories and reports the chosen row's index; the Back row's index, 4,
 * equals the result of cancel, so both leave alike.
 */
#include "menu/GalleryNodeTop.h"

#include "engine/Create.h"

GalleryNodeTop* GalleryNodeTop::create(int firstItem) {
    const std::vector<std::string> texts = {"Movies", "Illustrations", "Sound test", "Endings", "Back"};
    return cocos2d::createWithInit<GalleryNodeTop>(texts, firstItem);
}

void GalleryNodeTop::onDecide(int item) {
    if (item >= 0 && item < kItems) report(item);
}
