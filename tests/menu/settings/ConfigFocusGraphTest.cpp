/*
 * Tests focus movement and value changes on the standard settings pages as plain functions over a
 * list of rows. Element ids encode row and value: row r starts at 4r + 1, so the sample rows hold
 * 1 and 2, then 5, then 9 and 10, with the bottom buttons at 1001 and 1002. A key maps one id to
 * another, or to -1 for no move. The rest checks page wrapping and the limits on stored values.
 */
#include "menu/settings/ConfigFocusGraph.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using nsMenu::ConfigFocusKey;
using nsMenu::RowKind;

nsMenu::ConfigOptionRow row(RowKind kind, int valueCount, int current) {
    nsMenu::ConfigOptionRow r;
    r.kind = kind;
    r.values.assign(static_cast<size_t>(valueCount), "v");
    r.current = current;
    return r;
}

TEST(ConfigFocusGraphTest, KeysLeadWhereThePageSays) {
    // Row 0 two buttons on value 1, row 1 a stepper, row 2 the sub-page row on value 1.
    const std::vector<nsMenu::ConfigOptionRow> page = {row(RowKind::Buttons, 2, 1), row(RowKind::Stepper, 8, 3),
                                                       row(RowKind::SubPage, 2, 1)};
    // Up from 5 lands on 2 because row 0 has value 1 chosen, yet the sub-page row is entered at 9
    // although its value is 1 as well. Ids that take no focus, such as 0, 6 and 1000, lead
    // nowhere.
    const struct {
        int from;
        ConfigFocusKey key;
        int to;
    } cases[] = {
        {1, ConfigFocusKey::Up, -1},     {1, ConfigFocusKey::Right, 2},    {2, ConfigFocusKey::Left, 1},
        {2, ConfigFocusKey::Right, -1},  {1, ConfigFocusKey::Left, -1},    {2, ConfigFocusKey::Down, 5},
        {5, ConfigFocusKey::Up, 2},      {5, ConfigFocusKey::Down, 9},     {5, ConfigFocusKey::Left, -1},
        {9, ConfigFocusKey::Right, 10},  {10, ConfigFocusKey::Up, 5},      {10, ConfigFocusKey::Down, 1001},
        {1001, ConfigFocusKey::Up, 9},   {1002, ConfigFocusKey::Up, 9},    {1001, ConfigFocusKey::Right, 1002},
        {1002, ConfigFocusKey::Right, -1}, {1002, ConfigFocusKey::Left, 1001}, {1001, ConfigFocusKey::Down, -1},
        {6, ConfigFocusKey::Up, -1},     {0, ConfigFocusKey::Down, -1},    {1000, ConfigFocusKey::Up, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nsMenu::configFocusTarget(page, c.from, c.key), c.to)
            << c.from << " key " << static_cast<int>(c.key);
    }
    // Starts on the chosen value of row 0, 1 + 1 = 2. A leading stepper gives its single id 1, and
    // a page without rows gives the reset button.
    EXPECT_EQ(nsMenu::configFirstFocus(page), 2);
    EXPECT_EQ(nsMenu::configFirstFocus({row(RowKind::Stepper, 8, 3)}), 1);
    EXPECT_EQ(nsMenu::configFirstFocus({}), nsMenu::kConfigResetButtonId);
    EXPECT_EQ(nsMenu::configFocusTarget({}, nsMenu::kConfigResetButtonId, ConfigFocusKey::Up), -1);

    // Clicks on the stepper arrows and the bottom buttons leave the focus alone.
    for (int id : {4, 5}) EXPECT_TRUE(nsMenu::configClickMovesFocus(page, id)) << id;
    for (int id : {6, 7, 1001, 1002, 12}) EXPECT_FALSE(nsMenu::configClickMovesFocus(page, id)) << id;
}

TEST(ConfigFocusGraphTest, ArrivalFollowsTheValueChosenMeanwhile) {
    std::vector<nsMenu::ConfigOptionRow> page = {row(RowKind::Buttons, 2, 0), row(RowKind::Stepper, 8, 0)};
    EXPECT_EQ(nsMenu::configFocusTarget(page, 5, ConfigFocusKey::Up), 1);
    // The target is worked out from current on each call, so nothing has to be rebuilt after a
    // value changes.
    page[0].current = 1;
    EXPECT_EQ(nsMenu::configFocusTarget(page, 5, ConfigFocusKey::Up), 2);
}

TEST(ConfigFocusGraphTest, PagesWrapForAnyNumberOfPresses) {
    // The C++ remainder keeps the sign of a negative index, so -5 with four pages needs a
    // correction from -1 to 3. A page count of 0 must be caught before any division and gives 0.
    const struct {
        int index, shown;
    } cases[] = {{-1, 3}, {4, 0}, {2, 2}, {-5, 3}, {-8, 0}, {9, 1}};
    for (const auto& c : cases) EXPECT_EQ(nsMenu::wrapConfigPage(c.index, 4), c.shown) << c.index;
    EXPECT_EQ(nsMenu::wrapConfigPage(3, 0), 0);
}

TEST(ConfigFocusGraphTest, SetAndStepValuesStayInsideTheList) {
    std::vector<int> stored;
    nsMenu::ConfigOptionRow r = row(RowKind::Stepper, 8, 0);
    r.setValue = [&stored](int v) { stored.push_back(v); };
    EXPECT_FALSE(nsMenu::setOptionValue(r, -1));  // already at the first value
    // 12 is clamped to 7, the last of eight values, and passed on once. Asking for 7 again, or for
    // -1 while at 0, returns false and does not call setValue, which is why stored ends with a
    // single 7.
    EXPECT_TRUE(nsMenu::setOptionValue(r, 12));
    EXPECT_EQ(r.current, 7);
    EXPECT_FALSE(nsMenu::setOptionValue(r, 7));
    EXPECT_EQ(stored, std::vector<int>{7});

    int value = 0;
    ConfigOptionEntry entry;
    entry.values = {"a", "b", "c"};
    entry.getValue = [&value]() { return value; };
    entry.setValue = [&value](int v) { value = v; };
    EXPECT_FALSE(nsMenu::stepEntryValue(entry, -1));
    EXPECT_TRUE(nsMenu::stepEntryValue(entry, 1));
    EXPECT_TRUE(nsMenu::stepEntryValue(entry, 1));
    // Steps stop at the ends instead of wrapping: after 0, 1, 2 a further step is refused.
    EXPECT_FALSE(nsMenu::stepEntryValue(entry, 1));
    EXPECT_EQ(value, 2);
    EXPECT_EQ(entry.current, 2);
    ConfigOptionEntry action;  // an action row has no values to step through
    action.getValue = []() { return 0; };
    action.setValue = [](int) {};
    EXPECT_FALSE(nsMenu::stepEntryValue(action, 1));
    EXPECT_FALSE(nsMenu::stepEntryValue(action, -1));
}

}  // namespace
