// Name entry rules on arbitrary bytes: the confirmed name, the field merge
// and the soft keyboard's append and erase always leave UTF-8 within the
// five-unit limit, with the cursor inside the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Utf16Text.h"
#include "engine/base/StringUtils.h"
#include "menu/nameentry/NameEditCore.h"
#include "menu/nameentry/NameEntryRules.h"
#include "menu/nameentry/SoftKeyboard.h"

namespace {

bool isUtf8(const std::string& text) {
    std::u16string units;
    return cocos2d::StringUtils::UTF8ToUTF16(text, units);
}

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Byte 0 the cursor, byte 1 the keys; the rest split at the first zero
    // byte into the edited text and the hidden field's string.
    const int cursor = size > 0 ? data[0] % 12 : 0;
    const uint8_t keys = size > 1 ? data[1] : 0;
    std::string rest(reinterpret_cast<const char*>(data) + (size > 2 ? 2 : size), size > 2 ? size - 2 : 0);
    const size_t split = rest.find('\0');
    std::string text = rest.substr(0, split);
    const std::string field = split == std::string::npos ? std::string() : rest.substr(split + 1);

    const std::string stored = nsNameEntry::completeName(0, rest);
    require(isUtf8(stored) && utf16Length(stored) <= nsNameEntry::kMaxNameUnits);
    require(nsNameEntry::cleanNameText(rest).size() <= rest.size());

    // The edited text is always a name the field applied before.
    text = utf16Substr(text, 0, nsNameEntry::kMaxNameUnits);
    nsNameEntry::NameEditState state{text, cursor};
    const nsNameEntry::NameEditKeys pressed{(keys & 1) != 0, (keys & 2) != 0, (keys & 4) != 0};
    for (int frame = 0; frame < 3; ++frame) {
        nsNameEntry::stepNameEdit(state, field, frame == 0 ? pressed : nsNameEntry::NameEditKeys{}, {});
        require(isUtf8(state.text) && utf16Length(state.text) <= nsNameEntry::kMaxNameUnits);
        require(state.cursor >= 0 && state.cursor <= static_cast<int>(utf16Length(state.text)));
    }

    const nsNameEntry::SoftKeyAppend added = nsNameEntry::appendSoftKeyText(field, "A");
    if (added.text) require(isUtf8(*added.text) && utf16Length(*added.text) <= nsNameEntry::kMaxNameUnits);
    if (const auto erased = nsNameEntry::eraseLastSoftKeyUnit(field)) require(isUtf8(*erased));
    return 0;
}
