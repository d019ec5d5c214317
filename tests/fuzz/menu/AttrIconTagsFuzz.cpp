// Attribute-icon tags on arbitrary bytes: the replacement ends, leaves no
// tag behind, records icons with an element 0-3 in ascending order, and each
// icon's offset starts two ideographic spaces of the final text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "menu/pages/AttrIconTags.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

size_t countOf(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    const auto out = nsItemList::replaceAttrIconTags(line);
    const std::string room = "\xE3\x80\x80\xE3\x80\x80";
    for (const char* tag : {"<ICON_FIRE>", "<ICON_WATER>", "<ICON_SHADOW>", "<ICON_LIGHT>"}) {
        require(out.text.find(tag) == std::string::npos);
    }
    // Each replacement shortens the line by tag length minus six bytes.
    require(out.text.size() <= line.size());
    require(countOf(out.text, room) >= out.icons.size());
    for (size_t i = 0; i < out.icons.size(); ++i) {
        require(out.icons[i].second >= 0 && out.icons[i].second <= 3);
        require(out.text.compare(out.icons[i].first, room.size(), room) == 0);
        if (i > 0) require(out.icons[i - 1].first + room.size() <= out.icons[i].first);
    }
    return 0;
}
