#include "menu/nameentry/SoftKeyboard.h"

#include <utility>

#include "core/Utf16Text.h"
#include "engine/base/StringUtils.h"
#include "menu/nameentry/NameEntryRules.h"
#include "menu/nameentry/SoftKeyTable.h"
#include "ui/input/PadButton.h"

namespace nsNameEntry {

namespace {

// Key grid: the first key's place, the step between keys and the gap
// between the two blocks of five columns.
constexpr float kNameSoftKeyOriginX = 40.0f;
constexpr float kNameSoftKeyOriginY = -156.0f;
constexpr float kNameSoftKeyStepX = 34.0f;
constexpr float kNameSoftKeyStepY = 21.0f;
constexpr float kNameSoftBlockGapX = 16.0f;
constexpr int kNameSoftBlockColumns = 5;

constexpr int kNameSoftLastColumn = kSoftKeyColumns - 1;
constexpr int kNameSoftLastRow = kSoftKeyRows - 1;

// Language indices with the kana pages.
constexpr int kNameSoftJapanese = 0;
constexpr int kNameSoftSimplifiedChinese = 6;
constexpr int kNameSoftTraditionalChinese = 7;
constexpr int kNameSoftKorean = 8;
constexpr int kNameSoftLatinPage = 0;
constexpr int kNameSoftHiraganaPage = 1;

// Face-button key events in assignment order (A, B, Y, X).
constexpr int kNameSoftFaceButtonEvents[4] = {5, 6, 9, 10};
constexpr int kNameSoftDefaultCancelEvent = 6;

}  // namespace

cocos2d::Vec2 softKeyPosition(int column, int row) {
    return cocos2d::Vec2(
        kNameSoftKeyOriginX + kNameSoftKeyStepX * column + kNameSoftBlockGapX * (column / kNameSoftBlockColumns),
        kNameSoftKeyOriginY - kNameSoftKeyStepY * row);
}

bool moveSoftKeyCursor(int& column, int& row, uint32_t repeated, uint32_t pressed) {
    const int startColumn = column;
    const int startRow = row;
    if ((repeated & PadButton::kLeft) && column > 0) --column;
    if ((repeated & PadButton::kRight) && column < kNameSoftLastColumn) ++column;
    if ((repeated & PadButton::kUp) && row > 0) --row;
    if ((repeated & PadButton::kDown) && row < kNameSoftLastRow) ++row;
    if ((pressed & PadButton::kLeft) && startColumn == 0) column = kNameSoftLastColumn;
    if ((pressed & PadButton::kRight) && startColumn == kNameSoftLastColumn) column = 0;
    if ((pressed & PadButton::kUp) && startRow == 0) row = kNameSoftLastRow;
    if ((pressed & PadButton::kDown) && startRow == kNameSoftLastRow) row = 0;
    return column != startColumn || row != startRow;
}

int softKeyPageFor(int language, int pageKeyRow) {
    const bool hasKana = language == kNameSoftJapanese || language == kNameSoftSimplifiedChinese ||
                         language == kNameSoftTraditionalChinese || language == kNameSoftKorean;
    if (!hasKana || pageKeyRow < 0 || pageKeyRow >= kPageKeyRows) return kNameSoftLatinPage;
    return pageKeyRow;
}

int firstSoftKeyPage(int language) {
    return language == kNameSoftJapanese ? kNameSoftHiraganaPage : kNameSoftLatinPage;
}

SoftKeyAppend appendSoftKeyText(const std::string& field, const std::string& keyText) {
    std::u16string units;
    if (!cocos2d::StringUtils::UTF8ToUTF16(field, units)) return {};
    const int count = static_cast<int>(units.size());
    // A key without text adds nothing and so counts nothing: the name is
    // only full when it holds five units.
    if (count >= kMaxNameUnits || keyText.empty()) return {std::nullopt, count};
    std::string added = field + keyText;
    const int total = static_cast<int>(utf16Length(added));
    return {std::move(added), total};
}

std::optional<std::string> eraseLastSoftKeyUnit(const std::string& field) {
    std::u16string units;
    if (!cocos2d::StringUtils::UTF8ToUTF16(field, units) || units.empty()) return std::nullopt;
    // The prefix one unit shorter leaves out a pair it would cut: the last
    // character goes whole.
    return utf16Prefix(field, static_cast<unsigned>(units.size() - 1));
}

int softKeyCancelEvent(const int32_t padAssignments[4]) {
    for (int i = 0; i < 4; ++i) {
        if (padAssignments[i] & PadButton::kCancel) return kNameSoftFaceButtonEvents[i];
    }
    return kNameSoftDefaultCancelEvent;
}

}  // namespace nsNameEntry
