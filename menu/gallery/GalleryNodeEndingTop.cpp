/*
 * Fills the shared list page with the rows of endingTable and hides the titles of endings not
 * reached yet. The reached set is a bit field in the game's settings, tested against each row's
 * mask. A choice is passed on through the global galleryEndingIndex, written before the result is
 * reported, so that the receiver finds the new ending there.
 */
#include "menu/gallery/GalleryNodeEndingTop.h"

#include "core/state/GameWork.h"
#include "core/tables/StaticTables.h"
#include "engine/base/Create.h"
#include "menu/gallery/GalleryPageKit.h"
#include "shell/GalleryPageParts.h"

int galleryEndingIndex = 0;

namespace {

constexpr int kEndingListHelpLine = 64;  // line of message file extra
// The title shown for an ending not reached yet.
constexpr const char* kLockedEndingTitle = "???";

}  // namespace

bool isEndingReachedIn(uint32_t reached, int n) {
    if (n < 0 || n >= kEndingCount) return false;
    // One shared bit is enough: a reached set of 6 matches mask 4 but not mask 8.
    return (reached & endingTable[n].mask) != 0;
}

bool isGalleryEndingReached(int n) {
    if (gameWork == nullptr) return false;
    return isEndingReachedIn(static_cast<uint32_t>(gameWork->commonData.configData.endingsReached), n);
}

GalleryNodeEndingTop* GalleryNodeEndingTop::create(int first) {
    return cocos2d::createWithInit<GalleryNodeEndingTop>(first);
}

GalleryListPage::ListStyle GalleryNodeEndingTop::listStyle() const {
    ListStyle style;
    style.helpLine = kEndingListHelpLine;
    style.tapChoosesAtOnce = true;
    style.dragMovesFocus = false;
    style.scrollToInitialFocus = true;
    return style;
}

// The shared index is brought in line with this page's selection before the list is built.
void GalleryNodeEndingTop::buildPage() {
    galleryEndingIndex = selection;
    GalleryListPage::buildPage();
}

std::vector<GalleryListPage::Row> GalleryNodeEndingTop::listRows() const {
    std::vector<Row> rows;
    for (int i = 0; i < kEndingCount; ++i) {
        rows.push_back({endingTable[i].label, isGalleryEndingReached(i) ? getEndingTitle(i) : kLockedEndingTitle});
    }
    return rows;
}

// Handles decide itself because the base would spend a tap on an unfocused row on moving the
// focus. A negative id goes on to onRowChosen, where it counts as not reached and is refused.
void GalleryNodeEndingTop::onInput(nsMenu::nsInput::EventType type, int id) {
    if (type != nsMenu::nsInput::EventType::Decide) {
        GalleryListPage::onInput(type, id);
        return;
    }
    // Focused or not, a decided entry is chosen at once.
    if (id >= getRowCount()) {
        playGalleryCursorSound();
        report(kBackResult);
        return;
    }
    onRowChosen(id);
}

void GalleryNodeEndingTop::onRowChosen(int row) {
    // Checked before the index is written, so a locked or out-of-range row leaves
    // galleryEndingIndex as it was.
    if (!isGalleryEndingReached(row)) {
        playGalleryRefusalSound();
        return;
    }
    playGalleryCursorSound();
    galleryEndingIndex = row;
    report(kDetailResult);
}
