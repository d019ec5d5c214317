/*
 * Builds the gallery's category tiles from two constant tables indexed by category and handles the
 * input on them. onEnter adds the status bar and calls buildCategories, which settles which tiles
 * are open, makes buttons and figures and connects the input manager to onInput. From then on a
 * focus change updates the help line and the figure loops together, while a decide on an open,
 * focused tile or a cancel ends in report. onExit drops the nodes and the pointers to them, so the
 * next onEnter builds the tiles afresh.
 */
#include "menu/gallery/GalleryNodeTop.h"

#include <memory>

#include "core/state/GameWork.h"
#include "engine/base/Create.h"
#include "engine/label/Label.h"
#include "menu/gallery/GalleryPageKit.h"
#include "shell/GalleryPageParts.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/party/CharaAnime.h"

namespace {

// Help line of a category while no ending has been reached.
constexpr int kGalleryLockedHelpLine = 73;
// Gallery animation of a figure: 0 idle loop, 1 active loop.
constexpr int kTopFigureIdle = 0;
constexpr int kTopFigureActive = 1;

// Centres are in the coordinates of content, with y falling down the page. The tiles meet without
// gaps: the upper row is centred at -111 and 106 high, so it ends at -164, where the row centred
// at -217 begins; that one ends at -270, the top of the back tile.
struct GalleryTileSpec {
    int labelSlot;
    int labelLine;
    cocos2d::Vec2 centre;
    cocos2d::Size size;
    int helpLine;  // -1: no help
};

// Tiles by category: movies, illustrations, sound test, endings, back.
constexpr GalleryTileSpec kGalleryTiles[GalleryNodeTop::kCategoryCount] = {
    {kGalleryExtraSlot, 67, {120, -111}, {240, 106}, 74},
    {kGalleryExtraSlot, 69, {360, -111}, {240, 106}, 75},
    {kGalleryExtraSlot, 68, {120, -217}, {240, 106}, 76},
    {kGalleryExtraSlot, 15, {360, -217}, {240, 106}, 77},
    {kGalleryCommonSlot, kGalleryBackLine, {240, -290}, {160, 40}, -1},
};

// A character figure on a tile: gallery character, scale, offset from the
// tile's centre.
struct GalleryFigureSpec {
    int chara;
    float scale;
    float dx;
    float dy;
};

constexpr int kGalleryMaxFigures = 3;
struct GalleryTileFigures {
    // Loops must stop at count: the entries past it are zero-filled, and 0 is a real character,
    // shown on the endings tile.
    int count;
    GalleryFigureSpec figures[kGalleryMaxFigures];
};

// Figures by category (the back tile has none).
constexpr GalleryTileFigures kGalleryTileFigures[GalleryNodeTop::kCategoryCount] = {
    {3, {{1, 1.2f, -68, 0}, {5, 1.2f, 62, 0}, {7, 0.9f, 88, -8}}},
    {2, {{4, 1.2f, -48, 0}, {6, 1.2f, 48, 0}, {}}},
    {3, {{10, 0.9f, -58, 0}, {2, 1.2f, 60, 0}, {3, 1.2f, 94, 0}}},
    {3, {{0, 1.2f, -54, 0}, {9, 0.9f, 54, -4}, {11, 0.9f, 84, -4}}},
    {0, {}},
};

}  // namespace

// Any non-zero endingsReached opens the gallery; without a gameWork it counts as locked.
bool isGalleryUnlocked() { return gameWork != nullptr && gameWork->commonData.configData.endingsReached != 0; }

GalleryNodeTop* GalleryNodeTop::create(int focus) { return cocos2d::createWithInit<GalleryNodeTop>(focus); }

// Only remembers the focus. The tiles wait for onEnter, so each entry reads the unlock state anew.
bool GalleryNodeTop::init(int focus) {
    if (!MenuNodeBase::init()) return false;
    initialFocus = focus;
    return true;
}

// The lists hold plain pointers. The figures belong to their buttons as child nodes, so clearing a
// list destroys none of them.
GalleryNodeTop::~GalleryNodeTop() {
    for (auto& list : figures) list.clear();
}

void GalleryNodeTop::onEnter() {
    MenuNodeBase::onEnter();
    statusBar = addGalleryStatusBar(content);
    buildCategories(initialFocus);
}

// The pointers are cleared along with the nodes they name. With manager null, onInput ignores
// events and getFocusedItem returns -1 until the page is built again.
void GalleryNodeTop::onExit() {
    MenuNodeBase::onExit();
    manager = nullptr;
    statusBar = nullptr;
    buttons.fill(nullptr);
    for (auto& list : figures) list.clear();
    if (content != nullptr) content->removeAllChildren();
}

// The back tile is enabled in every build, so it keeps its own -1 and shows no help even while the
// other tiles show the locked line.
int GalleryNodeTop::helpLineOf(int k) const {
    if (k < 0 || k >= kCategoryCount) return -1;
    return categories[k].enabled ? categories[k].helpLine : kGalleryLockedHelpLine;
}

void GalleryNodeTop::buildCategories(int focus) {
    const bool unlocked = isGalleryUnlocked();
    for (int k = 0; k < kCategoryCount; ++k) {
        categories[k].helpLine = kGalleryTiles[k].helpLine;
        categories[k].enabled = k == kBackCategory || unlocked;
        // The figures are appended further down, so a list left from an earlier build would keep
        // pointers to old nodes.
        figures[k].clear();
    }
    for (int k = 0; k < kCategoryCount; ++k) {
        const GalleryTileSpec& tile = kGalleryTiles[k];
        const cocos2d::Color3B colour = categories[k].enabled ? cocos2d::Color3B::WHITE : cocos2d::Color3B::GRAY;
        nsMenu::CustomButton* button = createGalleryButton(tile.size, tile.size.height / 2);
        // Stored even when null, so that an index into buttons stays a category number.
        buttons[k] = button;
        if (button == nullptr) continue;
        if (cocos2d::Node* window = createSoftKeyWindow(tile.size, colour)) {
            // The tile's top-left corner, counted from the lower-left corner of the button.
            window->setPosition(cocos2d::Vec2(0, tile.size.height));
            button->normalNode->addChild(window);
        }
        button->setPosition(tile.centre);
        content->addChild(button);
        // Children are placed from the button's lower-left corner although the button itself is
        // anchored in the middle. For a 240 by 106 tile the middle is (120, 53), and a figure with
        // dx -68 lands at (52, 53).
        const cocos2d::Vec2 middle(tile.size.width / 2, tile.size.height / 2);
        if (cocos2d::Label* label = createGalleryLabel(galleryText(tile.labelSlot, tile.labelLine), middle,
                                                       cocos2d::Vec2(0.5f, 0.5f))) {
            label->setColor(colour);
            button->addChild(label);
        }
        // Locked tiles and the back tile keep an empty figure list, which animateFigures passes
        // over.
        if (k == kBackCategory || !categories[k].enabled) continue;
        const GalleryTileFigures& set = kGalleryTileFigures[k];
        for (int f = 0; f < set.count; ++f) {
            const GalleryFigureSpec& spec = set.figures[f];
            nsMenu::CharaAnime* figure = nsMenu::CharaAnime::createGallery(spec.chara);
            if (figure == nullptr) continue;
            figure->setCharaScale(spec.scale);
            figure->setPosition(middle + cocos2d::Vec2(spec.dx, spec.dy));
            button->addChild(figure);
            figures[k].push_back(figure);
        }
    }

    auto states = std::make_unique<nsStateMachine::StateContainer>();
    // The buttons go in by category order; onInput relies on this when it takes an event's id as
    // an index into categories and buttons.
    nsMenu::linkGridFocusStates(*states, std::vector<nsMenu::CustomButton*>(buttons.begin(), buttons.end()));
    manager = nsMenu::nsInput::Manager::create();
    if (manager == nullptr) return;
    manager->setStates(std::move(states));
    manager->setFocus(focus);
    // Finger, help line and figures are set by hand for the starting focus. The callback is
    // connected only afterwards, so this setup plays no cursor sound through onInput.
    if (focus >= 0 && focus < kCategoryCount) showGalleryFocus(buttons[focus]);
    setHelpLine(helpLineOf(focus));
    animateFigures(focus);
    manager->setCallback([this](nsMenu::nsInput::EventType type, int id) { onInput(type, id); });
    content->addChild(manager);
}

void GalleryNodeTop::onInput(nsMenu::nsInput::EventType type, int id) {
    using nsMenu::nsInput::EventType;
    // Applies to cancel as well, which needs an id in range although it does not use it.
    if (id < 0 || id >= kCategoryCount || manager == nullptr) return;
    switch (type) {
    case EventType::FocusMoved:
        playGalleryCursorSound();
        setHelpLine(helpLineOf(id));
        animateFigures(id);
        break;
    case EventType::Decide:
        if (id == manager->getFocus()) {
            // A locked tile can hold the focus and show its help line, but choosing it only plays
            // the refusal sound and reports nothing.
            if (!categories[id].enabled) {
                playGalleryRefusalSound();
                return;
            }
            playGalleryCursorSound();
            report(id);
            return;
        }
        // A tap on a tile without the focus only moves the focus there.
        playGalleryCursorSound();
        manager->setFocus(id);
        setHelpLine(helpLineOf(id));
        showGalleryFocus(buttons[id]);
        animateFigures(id);
        break;
    case EventType::Cancel:
        playGalleryCursorSound();
        report(kBackCategory);
        break;
    default:
        break;
    }
}

void GalleryNodeTop::setHelpLine(int n) {
    if (n != helpLine && statusBar != nullptr) {
        statusBar->setMessage(n < 0 ? std::string() : galleryText(kGalleryExtraSlot, n), false);
    }
    helpLine = n;
}

void GalleryNodeTop::animateFigures(int k) {
    for (int i = 0; i < kCategoryCount; ++i) {
        for (nsMenu::CharaAnime* figure : figures[i]) figure->playGallery(i == k ? kTopFigureActive : kTopFigureIdle);
    }
}

int GalleryNodeTop::getFocusedItem() const { return manager != nullptr ? manager->getFocus() : -1; }

// The callback belongs to the owner, which may close the page in answer, so onInput does nothing
// more after calling this.
void GalleryNodeTop::report(int result) {
    if (resultCallback) resultCallback(result);
}
