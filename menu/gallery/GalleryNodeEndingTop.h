// The gallery's ending list: the 19 endings of endingTable. A reached ending
// shows its title, any other "???". Choosing a reached ending (a tap chooses
// at once) makes it galleryEndingIndex and reports 3; a locked one plays the
// refusal sound; the back tile and cancel report 4. A drag of the list never
// moves the focus.
#pragma once

#include <cstdint>

#include "menu/gallery/GalleryListPage.h"

// The ending (row of endingTable, 0-18) the gallery is dealing with: the
// list's selection when built and the ending last chosen; read by the ending
// detail and the gallery host.
extern int galleryEndingIndex;

class GalleryNodeEndingTop : public GalleryListPage {
public:
    // The result of a chosen ending.
    static constexpr int kDetailResult = 3;

    // selection: the ending focused (and scrolled into view) when built.
    static GalleryNodeEndingTop* create(int selection);

    void onInput(nsMenu::nsInput::EventType type, int id) override;


protected:
    ListStyle listStyle() const override;
    std::vector<Row> listRows() const override;
    int initialFocus() const override { return selection; }
    void onRowChosen(int row) override;
    void buildPage() override;
};

// True when the ending set reached has a bit of row n's mask (false for a
// row outside endingTable).
bool isEndingReachedIn(uint32_t reached, int n);
// The same with the ending set of the running game's settings.
bool isGalleryEndingReached(int n);
