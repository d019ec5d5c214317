/*
 * Lists the illustrations and opens the chosen one in a viewer laid over the list. The list's
 * manager sits on managerStack; openViewer pushes a second manager above it and closeViewer pops
 * that one again. While the viewer is open, the back tile and the list's touch scrolling are
 * switched off. The picture, the button and the manager of the viewer are children of content, and
 * their pointers are reset on closing and on exit.
 */
#include "menu/gallery/GalleryNodeIllustTop.h"

#include <memory>
#include <string>

#include "core/tables/StaticTables.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Create.h"
#include "engine/base/Director.h"
#include "menu/gallery/GalleryPageKit.h"
#include "ui/menu/FocusableState.h"
#include "ui/widgets/CustomButton.h"

namespace {

constexpr int kIllustHelpLine = 78;  // line of message file extra
// The picture's top-left corner in the content node.
const cocos2d::Vec2 kIllustPictureAt(0, -26);
// The viewer's one focus state.
constexpr int kViewerCloseId = 0;

}  // namespace

GalleryNodeIllustTop* GalleryNodeIllustTop::create(int first) {
    return cocos2d::createWithInit<GalleryNodeIllustTop>(first);
}

GalleryListPage::ListStyle GalleryNodeIllustTop::listStyle() const {
    ListStyle style;
    style.helpLine = kIllustHelpLine;
    style.managerOnStack = true;
    return style;
}

std::vector<GalleryListPage::Row> GalleryNodeIllustTop::listRows() const {
    std::vector<Row> rows;
    for (const GalleryIllustEntry& illust : galleryIllustTable) {
        // The left box shows the number stored in the table, not the row's index.
        rows.push_back({std::to_string(illust.number), galleryText(kGalleryIllustSlot, illust.titleLine)});
    }
    return rows;
}

void GalleryNodeIllustTop::onRowChosen(int row) { openViewer(row); }

void GalleryNodeIllustTop::openViewer(int row) {
    // galleryIllustTable is indexed by row below, so the range is checked first; a viewer already
    // open is left as it is.
    if (row < 0 || row >= kGalleryIllustCount || isViewerOpen()) return;
    // A missing picture does not stop the viewer: its button and manager are still set up, so that
    // it can be closed.
    viewerPicture = cocos2d::Sprite::createWithSpriteFrameName(std::string("gallery/") + galleryIllustTable[row].name);
    if (viewerPicture != nullptr) {
        viewerPicture->setAnchorPoint(cocos2d::Vec2(0, 1));
        viewerPicture->setPosition(kIllustPictureAt);
        content->addChild(viewerPicture);
    }

    // A transparent button over the whole window: any tap closes the viewer
    // and reaches nothing under it.
    const cocos2d::Size window = cocos2d::Director::getInstance()->getWinSize();
    // The height is corrected by the content node's place: if its y equals its own height, the two
    // cancel out and the button is exactly as high as the window.
    const cocos2d::Size size(window.width,
                             window.height + content->getPositionY() - content->getContentSize().height);
    viewerButton = createGalleryButton(size, 0.0f);
    if (viewerButton != nullptr) {
        viewerButton->setFocusHighlight(nullptr);
        viewerButton->setAnchorPoint(cocos2d::Vec2(0, 0));
        // Cancels the offsets of the page and its content node, which would otherwise shift the
        // button's lower-left corner.
        viewerButton->setPosition(-content->getPosition() - getPosition());
        content->addChild(viewerButton);
    }

    auto states = std::make_unique<nsStateMachine::StateContainer>();
    states->emplace(kViewerCloseId, std::make_unique<nsMenu::FocusableState>(viewerButton));
    viewerManager = nsMenu::nsInput::Manager::create();
    // closeViewer takes back the picture and the button. The stack is not touched, since nothing
    // has been pushed yet.
    if (viewerManager == nullptr) {
        closeViewer();
        return;
    }
    viewerManager->setStates(std::move(states));
    viewerManager->setFocus(kViewerCloseId);
    viewerManager->setCallback(
        [this](nsMenu::nsInput::EventType type, int id) { onViewerInput(type, id); });

    // Held off while the viewer is up; closeViewer turns both on again.
    if (backButton != nullptr) backButton->setEnabled(false);
    if (listView != nullptr) listView->setTouchEnabled(false);
    content->addChild(viewerManager);
    managerStack->push(viewerManager);
}

void GalleryNodeIllustTop::onViewerInput(nsMenu::nsInput::EventType type, int) {
    using nsMenu::nsInput::EventType;
    if (type != EventType::Decide && type != EventType::Cancel) return;
    playGalleryCursorSound();
    closeViewer();
}

// Also undoes a half-built viewer, so each part is checked for null.
void GalleryNodeIllustTop::closeViewer() {
    if (viewerPicture != nullptr) {
        viewerPicture->removeFromParent();
        viewerPicture = nullptr;
    }
    // Popped before the manager is removed from its parent below, so that the stack does not keep
    // a removed node. The comparison keeps the list's own manager from being popped by mistake.
    if (viewerManager != nullptr && managerStack->top() == viewerManager) managerStack->pop();
    if (backButton != nullptr) backButton->setEnabled(true);
    if (listView != nullptr) listView->setTouchEnabled(true);
    if (viewerButton != nullptr) {
        viewerButton->removeFromParent();
        viewerButton = nullptr;
    }
    if (viewerManager != nullptr) {
        viewerManager->removeFromParent();
        viewerManager = nullptr;
    }
}

void GalleryNodeIllustTop::onExit() {
    // The managers are children of the content node, which goes now: the
    // stack lets go of them without resuming any.
    while (managerStack->size() > 0) managerStack->pop();
    viewerPicture = nullptr;
    viewerButton = nullptr;
    viewerManager = nullptr;
    // Comes last because it removes the children of content, the viewer's nodes among them; that
    // is why the pointers above are just cleared.
    GalleryListPage::onExit();
}
