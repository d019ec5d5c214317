// The gallery's illustration list: the 16 pictures of galleryIllustTable.
// Choosing one shows it over the page in a viewer that takes the input (its
// own manager on the page's stack) until decide, a tap anywhere or cancel
// closes it; the list then resumes where it was. The back tile and cancel
// report 4.
#pragma once

#include "menu/gallery/GalleryListPage.h"

namespace cocos2d {
class Sprite;
}

class GalleryNodeIllustTop : public GalleryListPage {
public:
    // selection is ignored: the list always opens on row 0.
    static GalleryNodeIllustTop* create(int selection);

    void onExit() override;

    // Shows the picture of row i with a full-window close button.
    void openViewer(int row);
    // The viewer manager's events.
    void onViewerInput(nsMenu::nsInput::EventType type, int id);
    bool isViewerOpen() const { return viewerPicture != nullptr || viewerManager != nullptr; }

    cocos2d::Sprite* viewerPicture = nullptr;
    nsMenu::CustomButton* viewerButton = nullptr;
    nsMenu::nsInput::Manager* viewerManager = nullptr;

protected:
    ListStyle listStyle() const override;
    std::vector<Row> listRows() const override;
    void onRowChosen(int row) override;

private:
    void closeViewer();
};
