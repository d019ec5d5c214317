/*
 * Builds the rows of the settings screens by pairing captions from the message store with the
 * getters and setters of ConfigAccessor. ConfigCaptions reads the texts, standardRow and
 * classicEntry assemble one row each, and the three builders place the rows on pages by fixed
 * position. A value is an index into its row's captions, so the order of the line numbers in a
 * builder decides which text belongs to which value. Without a message store the same rows come
 * out with empty texts. No stored value is read into current here; that is left to a later reload.
 */
#include "menu/settings/ConfigOptionLists.h"

#include <memory>
#include <string>
#include <utility>

#include "core/MsgData.h"
#include "menu/MenuMessageSlots.h"
#include "menu/settings/ConfigAccessors.h"
#include "menu/settings/ConfigDisplayRows.h"
#include "menu/settings/ConfigMessageSlots.h"

namespace nsMenu {

namespace {

// Caption lines of the option values in the "small" file.
constexpr int kSpeedCaptionFirst = 40;  // eight speeds, 40 (fastest) to 47
constexpr int kSpeedCount = 8;

// Reads captions from the message store: whole lines or the text after the
// first comma; empty without a store.
struct ConfigCaptions {
    // Borrowed, not owned. It is needed just while a builder runs, since the rows keep their own
    // strings.
    const MsgData* msg;
    std::string line(int slot, int n) const { return msg != nullptr ? msg->getLine(slot, n) : std::string(); }
    std::string text(int slot, int n) const { return msg != nullptr ? msg->getText(slot, n) : std::string(); }
    std::vector<std::string> texts(int slot, std::initializer_list<int> lines) const {
        std::vector<std::string> out;
        for (int n : lines) out.push_back(text(slot, n));
        return out;
    }
    std::vector<std::string> speeds() const {
        std::vector<std::string> out;
        for (int i = 0; i < kSpeedCount; ++i) out.push_back(text(kSmallMessages, kSpeedCaptionFirst + i));
        return out;
    }
};

// "0%" to "100%" in steps of 10.
std::vector<std::string> volumeCaptions() {
    // The index counts steps, not percent: index 3 reads "30%". The volume accessors take the same
    // index, so both depend on the same step size.
    std::vector<std::string> out;
    for (int i = 0; i < kVolumeStepCount; ++i) out.push_back(std::to_string(i * kVolumeStepPercent) + "%");
    return out;
}

// Takes its arguments by value and moves them into the row. current keeps its default 0 until
// reloadOptionValue reads the getter.
ConfigOptionRow standardRow(RowKind kind, std::string label, std::string description, std::vector<std::string> values,
                            ConfigAccessor accessor) {
    ConfigOptionRow row;
    row.kind = kind;
    row.label = std::move(label);
    row.description = std::move(description);
    row.values = std::move(values);
    row.getValue = std::move(accessor.get);
    row.setValue = std::move(accessor.set);
    return row;
}

// The classic counterpart of standardRow, with a list of help texts in place of one: either one
// per value, in value order, or a single one for the whole row.
ConfigOptionEntry classicEntry(std::string label, std::vector<std::string> descriptions,
                               std::vector<std::string> values, ConfigAccessor accessor) {
    ConfigOptionEntry entry;
    entry.label = std::move(label);
    entry.descriptions = std::move(descriptions);
    entry.values = std::move(values);
    entry.getValue = std::move(accessor.get);
    entry.setValue = std::move(accessor.set);
    return entry;
}

// A row that opens a page instead of holding a value.
ConfigAccessor actionAccessor() { return {[]() { return 0; }, [](int) {}}; }

// The standard controls row keeps its value only in the row: 0 pad page, 1 keyboard page.
ConfigAccessor subPageAccessor() {
    // Getter and setter share one int on the heap, so copies of the row made later still see the
    // same value. It lives as long as one of the two functions does, and a newly built list starts
    // again at 0.
    auto value = std::make_shared<int>(0);
    return {[value]() { return *value; }, [value](int index) { *value = index; }};
}

// The pad and keyboard rows, shared by the in-game and the title lists.
void addControlsActionRows(const ConfigCaptions& c, std::vector<ConfigOptionEntry>& rows) {
    // With no captions the row has no value to show: reloadOptionValue gives it current -1, which
    // must not be used as an index.
    rows.push_back(classicEntry(c.text(kMenuMessages, 182), {c.line(kMenuMessages, 203)}, {}, actionAccessor()));
    rows.push_back(classicEntry(c.text(kMenuMessages, 183), {c.line(kMenuMessages, 204)}, {}, actionAccessor()));
}

}  // namespace

// The page and row positions are the screen's layout. Rows of kind Buttons and SubPage have two
// value buttons and so need exactly two captions; a Stepper row takes any number.
std::vector<std::vector<ConfigOptionRow>> buildStandardConfigPages(const MsgData* msg, const ConfigTargets& targets) {
    const ConfigCaptions c{msg};
    // Holds targets by reference, which is fine because the lambda is used only during this call.
    auto setting = [&targets](ConfigSetting s) { return makeConfigAccessor(s, targets); };
    // The four pages exist before the first row is added, so the fixed indexes below are valid.
    std::vector<std::vector<ConfigOptionRow>> pages(4);
    pages[0].push_back(standardRow(RowKind::Buttons, c.line(kMenuMessages, 90), c.line(kMenuMessages, 143),
                                   c.texts(kSmallMessages, {5, 6}), setting(ConfigSetting::BattleMode)));
    pages[0].push_back(standardRow(RowKind::Stepper, c.line(kMenuMessages, 91), c.line(kMenuMessages, 144),
                                   c.speeds(), setting(ConfigSetting::BattleSpeed)));
    pages[0].push_back(standardRow(RowKind::Stepper, c.line(kMenuMessages, 92), c.line(kMenuMessages, 145),
                                   c.speeds(), setting(ConfigSetting::MessageSpeed)));
    pages[1].push_back(standardRow(RowKind::Stepper, c.line(kMenuMessages, 93), c.line(kMenuMessages, 146),
                                   c.texts(kSmallMessages, {9, 10, 11, 8}), setting(ConfigSetting::CursorMemory)));
    pages[1].push_back(standardRow(RowKind::Buttons, c.line(kMenuMessages, 94), c.line(kMenuMessages, 147),
                                   c.texts(kSmallMessages, {7, 8}), setting(ConfigSetting::GaugeOption)));
    // The labels of the two volume rows are literals and therefore appear even without a message
    // store.
    pages[2].push_back(standardRow(RowKind::Stepper, "BGM", c.line(kMenuMessages, 195), volumeCaptions(),
                                   setting(ConfigSetting::BgmVolume)));
    pages[2].push_back(standardRow(RowKind::Stepper, "SE", c.line(kMenuMessages, 196), volumeCaptions(),
                                   setting(ConfigSetting::SeVolume)));
    pages[2].push_back(standardRow(RowKind::Buttons, c.text(kSmallMessages, 49), c.text(kStartMessages, 79),
                                   c.texts(kSmallMessages, {50, 51}), setting(ConfigSetting::GraphicMode)));
    pages[3].push_back(standardRow(RowKind::Stepper, c.text(kSystemMessages, 26), c.text(kSystemMessages, 27),
                                   c.texts(kSystemMessages, {28, 29}), setting(ConfigSetting::InterfaceStyle)));
    pages[3].push_back(standardRow(RowKind::Stepper, c.line(kMenuMessages, 99), c.line(kMenuMessages, 160),
                                   c.texts(kSmallMessages, {34, 33}), setting(ConfigSetting::MoveMode)));
    // The two values use the same texts that label the pad and keyboard rows of the classic lists.
    pages[3].push_back(standardRow(RowKind::SubPage, c.line(kOpeManualMessages, 17), c.line(kMenuMessages, 201),
                                   c.texts(kMenuMessages, {182, 183}), subPageAccessor()));
    return pages;
}

// Builds categories and pages as parallel lists: the page of category n is pages[n]. A category
// with rows therefore has to stand before the reset and quit categories.
ClassicConfigList buildClassicInGameConfigList(const MsgData* msg, const ConfigTargets& targets) {
    const ConfigCaptions c{msg};
    auto setting = [&targets](ConfigSetting s) { return makeConfigAccessor(s, targets); };
    // Whole lines of the menu file as help texts: two numbers give one text per value, a single
    // number one text for the row.
    auto menuLines = [&c](std::initializer_list<int> lines) {
        std::vector<std::string> out;
        for (int n : lines) out.push_back(c.line(kMenuMessages, n));
        return out;
    };
    ClassicConfigList list;
    // Pairs of menu lines, title then description, for battle, sound, graphics, controls and
    // reset. Only the first names its type; the others take it from there.
    for (auto [title, description] : {std::pair{178, 191}, {179, 194}, {180, 197}, {181, 201}, {97, 207}}) {
        list.categories.push_back({c.line(kMenuMessages, title), c.line(kMenuMessages, description)});
    }
    // The quit category stands apart from the loop because its title comes from the resolution
    // file.
    list.categories.push_back({c.line(kResolutionMessages, 4), c.line(kMenuMessages, 211)});
    // Battle, sound, graphics and controls have rows; reset and quit are actions.
    constexpr size_t kInGameRowCategories = 4;
    // Six categories but four pages: indexes 4 and 5 have no page, so a category index must be
    // checked before it is used on pages.
    list.pages.resize(kInGameRowCategories);

    // A reference into list.pages, valid because pages is not resized again after this point.
    auto& battle = list.pages[0];
    battle.push_back(classicEntry(c.line(kMenuMessages, 90), menuLines({192, 193}), c.texts(kSmallMessages, {5, 6}),
                                  setting(ConfigSetting::BattleMode)));
    battle.push_back(
        classicEntry(c.line(kMenuMessages, 91), menuLines({144}), c.speeds(), setting(ConfigSetting::BattleSpeed)));
    battle.push_back(
        classicEntry(c.line(kMenuMessages, 92), menuLines({145}), c.speeds(), setting(ConfigSetting::MessageSpeed)));
    battle.push_back(classicEntry(c.line(kMenuMessages, 93), menuLines({146}), c.texts(kSmallMessages, {9, 10, 11, 8}),
                                  setting(ConfigSetting::CursorMemory)));
    battle.push_back(classicEntry(c.line(kMenuMessages, 94), menuLines({147}), c.texts(kSmallMessages, {7, 8}),
                                  setting(ConfigSetting::GaugeOption)));

    auto& sound = list.pages[1];
    sound.push_back(classicEntry("BGM", menuLines({195}), volumeCaptions(), setting(ConfigSetting::BgmVolume)));
    sound.push_back(classicEntry("SE", menuLines({196}), volumeCaptions(), setting(ConfigSetting::SeVolume)));

    list.pages[2].push_back(classicEntry(c.text(kSmallMessages, 49), menuLines({199, 198}),
                                         c.texts(kSmallMessages, {50, 51}), setting(ConfigSetting::GraphicMode)));

    auto& controls = list.pages[3];
    controls.push_back(classicEntry(c.text(kSystemMessages, 26), c.texts(kStartMessages, {85, 84}),
                                    c.texts(kSystemMessages, {28, 29}), setting(ConfigSetting::InterfaceStyle)));
    controls.push_back(classicEntry(c.line(kMenuMessages, 99), menuLines({160}), c.texts(kSmallMessages, {34, 33}),
                                    setting(ConfigSetting::MoveMode)));
    // After the two rows above, pad and keyboard land on rows 2 and 3, as kClassicPadRow and
    // kClassicKeyboardRow state. A row inserted before them has to move those constants too.
    addControlsActionRows(c, controls);
    // The controls category comes just before the reset and quit categories.
    list.controlsCategory = static_cast<int>(list.categories.size()) - 3;
    // With six categories controlsCategory is 6 - 3 = 3, the index of the page filled last.
    return list;
}

// Needs no targets: the display rows have their own accessors and the remaining rows are actions.
ClassicConfigList buildClassicTitleConfigList(const MsgData* msg) {
    const ConfigCaptions c{msg};
    ClassicConfigList list;
    list.categories = {
        {c.line(kMenuMessages, 188), c.line(kMenuMessages, 219)},
        {c.line(kMenuMessages, 181), c.line(kMenuMessages, 201)},
        {c.line(kMenuMessages, 190), std::string()},
        {c.line(kMenuMessages, 216), std::string()},
    };
    // Display, controls and licences have rows; leaving is an action.
    constexpr size_t kTitleRowCategories = 3;
    // The fourth category, leaving, has no page, so index 3 is not valid on pages.
    list.pages.resize(kTitleRowCategories);

    auto& display = list.pages[0];
    display.push_back(classicEntry(c.line(kMenuMessages, 220), {c.line(kMenuMessages, 221)}, screenModeCaptions(),
                                   screenModeAccessor()));
    // One sorted list serves both the captions and the accessor, so that both go by the same
    // order.
    const std::vector<ResolutionEntry> sorted = getSortedResolutionList();
    // The "not set" caption takes place 0, which puts the caption of sorted[i] at i + 1. The
    // resolution list window relies on this shift when it reads its row texts.
    std::vector<std::string> sizes = {c.line(kResolutionMessages, 2)};
    const std::string sizeFormat = c.line(kResolutionMessages, 3);
    for (const ResolutionEntry& entry : sorted) sizes.push_back(resolutionCaption(sizeFormat, entry));
    display.push_back(
        classicEntry(c.line(kMenuMessages, 189), {c.line(kMenuMessages, 209)}, sizes, resolutionAccessor(sorted)));

    // Here the pad and keyboard rows are rows 0 and 1, not 2 and 3 as in the in-game list.
    addControlsActionRows(c, list.pages[1]);
    // The label keeps its two %d places for whoever displays it to fill in. The single empty
    // caption gives the row one value, so a reload leaves current at 0 and not at -1.
    list.pages[2].push_back(classicEntry(c.line(kMenuMessages, 190) + " %d/%d", {std::string()}, {std::string()},
                                         actionAccessor()));
    // The controls category comes just before the licence and leave categories.
    list.controlsCategory = static_cast<int>(list.categories.size()) - 3;
    // With four categories controlsCategory is 4 - 3 = 1.
    return list;
}

}  // namespace nsMenu
