#include "core/NameShortForm.h"

#include <algorithm>

#include "core/MsgData.h"
#include "core/Utf16Text.h"
#include "core/files/FileAccess.h"

namespace {

constexpr int kNameShortPlayerSlot = 56;          // message file "player"
constexpr int kNameShortNicknameSuffixLine = 17;  // the suffix of the kind-1 nickname
constexpr int kNameShortJapanese = 0;
constexpr int kNameShortTwoUnits = 2;    // kind 0: two units of the name ...
constexpr int kNameShortThreeUnits = 3;  // ... or three when the second begins a pair; kind 1: at most three

}  // namespace

std::string makeNameShortForm(int kind, const std::string& name) {
    if (languageIndex != kNameShortJapanese) return name;
    const int length = static_cast<int>(utf16Length(name));
    if (kind == 0) {
        if (utf16PrefixIsWhole(name, std::min(length, kNameShortTwoUnits)).second) {
            return utf16Substr(name, 0, kNameShortTwoUnits);
        }
        return utf16Substr(name, 0, std::min(length, kNameShortThreeUnits));
    }
    if (kind == 1) {
        const std::string suffix =
            msgData ? msgData->getLineAt(kNameShortPlayerSlot, kNameShortNicknameSuffixLine) : std::string();
        return utf16Substr(name, 0, std::min(length, kNameShortThreeUnits)) + suffix;
    }
    return name;
}
