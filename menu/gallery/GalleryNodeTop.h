// The gallery's category page: five tiles (movies, illustrations, sound
// test, endings, back) in a two-column grid. The first four stay grey and
// refuse until an ending has been reached; an open tile carries animated
// character figures, and the focused tile's figures play their active loop.
// Choosing a tile reports its index; cancel reports 4 (back).
#pragma once

#include <array>
#include <vector>

#include "ui/menu/InputManager.h"
#include "ui/menu/MenuNodeBase.h"

namespace nsMenu {
class CharaAnime;
class CustomButton;
class StatusBar;
}  // namespace nsMenu

class GalleryNodeTop : public nsMenu::MenuNodeBase {
public:
    static constexpr int kCategoryCount = 5;
    static constexpr int kBackCategory = 4;

    struct Category {
        int helpLine = -1;  // line of message file extra; -1 no help
        bool enabled = false;
    };

    // initialFocus: the category focused when the page is built (0-4).
    static GalleryNodeTop* create(int initialFocus);
    using nsMenu::MenuNodeBase::init;
    bool init(int focus);
    ~GalleryNodeTop() override;

    void onEnter() override;
    void onExit() override;

    // Builds the tiles, their figures, the focus grid and the manager.
    void buildCategories(int focus);
    // The manager's events; public so that tests can drive the page.
    void onInput(nsMenu::nsInput::EventType type, int id);
    // Shows help line n (empty for n < 0) when it differs from the one shown.
    void setHelpLine(int n);
    // The figures of category k play their active loop, all others idle.
    void animateFigures(int k);
    // The focused category, or -1 before the page is built.
    int getFocusedItem() const;

    int helpLine = -1;
    int initialFocus = 0;
    nsMenu::StatusBar* statusBar = nullptr;
    std::array<std::vector<nsMenu::CharaAnime*>, kCategoryCount> figures;
    std::array<Category, kCategoryCount> categories;
    std::array<nsMenu::CustomButton*, kCategoryCount> buttons{};
    nsMenu::nsInput::Manager* manager = nullptr;

private:
    // Help line of category k: its own, or the locked line while it is shut.
    int helpLineOf(int k) const;
    void report(int result);
};

// True when any ending has been reached in the settings of the running game:
// the condition that opens the first four categories.
bool isGalleryUnlocked();
