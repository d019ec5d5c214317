#include "menu/settings/ConfigCategoryInput.h"

namespace nsMenu {

namespace {

// Category list layout, in points: the first entry's finger line and the
// spacing of the entries; the in-game quit entry sits apart at the bottom.
constexpr float kFingerFirstY = -46.0f;
constexpr float kCategorySpacing = 18.0f;
constexpr float kInGameQuitFingerY = -238.0f;
// Page rows: the first row's finger line and the heights of a row with
// values (label and value) and of an action row.
constexpr float kRowFingerFirstY = -44.0f;
constexpr float kValueRowHeight = 54.0f;
constexpr float kActionRowHeight = 34.0f;
// Page focus ids are 10 x row + widget.
constexpr int kPageIdsPerRow = 10;

}  // namespace

CategoryDecision decideCategoryInput(const CategoryListState& list, nsInput::EventType event, int id,
                                     bool displayChanged) {
    CategoryDecision d;
    if (!list.listActive) return d;
    const int last = list.count - 1;
    switch (event) {
        case nsInput::EventType::Decide:
            d.playSound = true;
            d.entry = id;
            if (id != list.focus) {
                d.action = CategoryAction::ShowCategory;
                d.moveFocus = true;
            } else if (!list.fromTitle && id == last - 1) {
                d.action = CategoryAction::OpenResetDialog;
            } else if (id == last) {
                d.action = list.fromTitle ? CategoryAction::LeaveTitleSettings : CategoryAction::OpenQuitDialog;
            } else {
                d.action = CategoryAction::EnterCategory;
            }
            break;
        case nsInput::EventType::FocusMoved:
            d.playSound = true;
            d.entry = id;
            d.moveFocus = true;
            d.resetLicenceScroll = list.fromTitle;
            d.action = CategoryAction::ShowCategory;
            break;
        case nsInput::EventType::Cancel:
            d.playSound = true;
            d.action = (list.fromTitle && displayChanged) ? CategoryAction::RestartNotice : CategoryAction::ReportLeave;
            return d;
        case nsInput::EventType::OtherKey: break;
    }
    d.refreshFingerAndHelp = true;
    return d;
}

float categoryFingerY(const CategoryListState& list) {
    const int last = list.count - 1;
    if (!list.fromTitle && list.focus == last) return kInGameQuitFingerY;
    float y = kFingerFirstY - kCategorySpacing * static_cast<float>(list.focus);
    const bool setApart = list.fromTitle ? list.focus == last : list.focus == last - 1;
    if (setApart) y -= kCategorySpacing;
    return y;
}

bool rowFingerY(const std::vector<ConfigOptionEntry>& rows, int pageFocus, float& y) {
    if (pageFocus < 0) return false;
    const size_t row = static_cast<size_t>(pageFocus / kPageIdsPerRow);
    if (row >= rows.size()) return false;
    y = kRowFingerFirstY;
    for (size_t i = 0; i < row; ++i) y -= rows[i].values.empty() ? kActionRowHeight : kValueRowHeight;
    return true;
}

}  // namespace nsMenu
