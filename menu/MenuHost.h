// What the two hosts of the in-game menu (scene 23) share: one page at a
// time, the top page or a command page; every page result is handled one
// 1/120 s delay after it was reported, so no page is removed inside its own
// input handling. A command page that cannot be built leaves the top page
// where it is.
#pragma once

#include <functional>

#include "engine/2d/Layer.h"

namespace nsMenu {
class MenuNodeBase;
}

class MenuHost : public cocos2d::Layer {
public:
    // The delay before a page result is handled.
    static constexpr float kRelayDelay = 1.0f / 120.0f;

    bool init() override;

    // A new top page with the focus on cursor, its results relayed to
    // onTopCommand; null when it cannot be built.
    nsMenu::MenuNodeBase* showTopPage(int cursor);
    // Puts page in place of the current page (null: none).
    void setPage(cocos2d::Node* page);
    void removePage();
    // Runs handler after kRelayDelay on this host.
    void relay(const std::function<void()>& handler);

    void onTopCommand(int command);
    void onPageResult(int command, int result);

    cocos2d::Node* currentPage = nullptr;

protected:
    virtual nsMenu::MenuNodeBase* createTopPage(int cursor) = 0;
    // The page of command 0-6, set up; null when this build has no page for
    // the command or it cannot be built.
    virtual nsMenu::MenuNodeBase* createCommandPage(int command) = 0;
    virtual void registerFrames();
};
