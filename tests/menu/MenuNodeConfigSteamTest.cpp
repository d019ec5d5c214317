/*
 * Checks that the settings page reports 0 once when closed by cancel or decide, whether built with
 * fromTitle 0 or 1, and that another key reports nothing.
 */
#include "menu/MenuNodeConfigSteam.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/MenuFixture.h"
#include "ui/PadButton.h"

namespace {

class MenuNodeConfigSteamTest : public menutest::MenuTest {};

TEST_F(MenuNodeConfigSteamTest, ClosingThePageReportsZero) {
    for (uint32_t close : {PadButton::kCancel, PadButton::kDecide}) {
        for (int fromTitle : {0, 1}) {
            auto* page = new nsMenu::MenuNodeConfigSteam(fromTitle);
            ASSERT_TRUE(page->init());
            page->autorelease();
            std::vector<int> results;
            // The callback refers to this round's local list, so the page is removed before the
            // round ends.
            page->resultCallback = [&results](int result) { results.push_back(result); };
            scene->addChild(page);
            EXPECT_EQ(page->getFromTitle(), fromTitle);
            // Lets a frame pass before the first key.
            step();
            press(PadButton::kUp);
            EXPECT_TRUE(results.empty());
            press(close);
            release(close);
            EXPECT_EQ(results, std::vector<int>{0});
            page->removeFromParent();
            step();
        }
    }
}

}  // namespace
