/*
 * Lists the endings by label and title and lets only reached ones be chosen. Rows follow
 * endingTable's order, so an item number is also a table row, and the back item comes right after
 * the last ending. The choice is left in galleryEndingIndex for whoever handles the result.
 */
#include "menu/GalleryNodeEndingTop.h"

#include <string>
#include <vector>

#include "core/GameWork.h"
#include "core/MsgData.h"
#include "core/StaticTables.h"

#include "engine/Create.h"

int galleryEndingIndex = 0;

namespace {

constexpr int kEndingTextSlot = 15;  // "msg/ex_ending.txt"

}  // namespace

bool isGalleryEndingReached(int n) {
    if (n < 0 || n >= kEndingCount || gameWork == nullptr) return false;
    // One shared bit is enough: a mask of 6 matches a record of 2, since 2 & 6 is 2.
    const uint32_t reached = static_cast<uint32_t>(gameWork->commonData.configData.endingsReached);
    return (reached & endingTable[n].mask) != 0;
}

GalleryNodeEndingTop* GalleryNodeEndingTop::create(int firstItem) {
    std::vector<std::string> texts;
    for (const EndingEntry& ending : endingTable) {
        std::string title = msgData != nullptr ? msgData->getText(kEndingTextSlot, ending.titleLine) : std::string();
        texts.push_back(std::string(ending.label) + " " + title);
    }
    texts.emplace_back("Back");
    return cocos2d::createWithInit<GalleryNodeEndingTop>(texts, firstItem);
}

void GalleryNodeEndingTop::onDecide(int item) {
    if (item < 0 || item >= kEndingCount) {
        report(4);
        return;
    }
    if (!isGalleryEndingReached(item)) {
        playGalleryRefusalSound();
        return;
    }
    // The index is stored before reporting, because the result callback runs inside report and may
    // read it.
    galleryEndingIndex = item;
    report(3);
}
