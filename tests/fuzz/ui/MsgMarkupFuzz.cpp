// Message markup on arbitrary texts, for a pad or a keyboard player:
// expansion and line splitting never read out of bounds, every line gets one flag set and five waits, and the
// reveal helpers agree on line lengths.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/runtime/MemoryImage.h"
#include "core/state/NameData.h"
#include "ui/message/MsgMarkup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::unique_ptr<MemoryImage> image = std::make_unique<MemoryImage>();
    NameData names;
    for (int i = 0; i < 10; ++i) names.names[i] = "<NAME_VDL>" + std::to_string(i);
    // The first bytes pick the party and the assignments, which may hold anything.
    int32_t party[3] = {};
    int32_t assignments[4] = {};
    size_t used = 0;
    for (int32_t& v : party) v = used < size ? data[used++] : 0x80;
    for (int32_t& v : assignments) v = used < size ? data[used++] : 0;
    std::string item = "<ICON>item>";
    MsgMarkupSources sources;
    sources.names = &names;
    sources.partyOrder = party;
    sources.image = image.get();
    sources.padAssignments = assignments;
    sources.itemName = &item;
    // The next byte picks the hand: a keyboard player's key names, which
    // may look like tags themselves.
    if (used < size && (data[used++] & 1) != 0) {
        sources.keyName = [](uint32_t button) { return button == 0x80 ? std::string("<BTN_DASH>") : std::string("Q"); };
    }

    const std::string text(reinterpret_cast<const char*>(data) + used, size - used);
    const MsgLines out = splitMessageLines(expandMessagePlaceholders(text, sources));
    if (out.flags.size() != out.lines.size() || out.waits.size() != out.lines.size()) std::abort();
    for (size_t i = 0; i < out.lines.size(); ++i) {
        if (out.waits[i].size() != static_cast<size_t>(kMsgWaitsPerLine)) std::abort();
        if ((out.flags[i] & ~0x1F) != 0) std::abort();
        const unsigned length = utf16Length(out.lines[i]);
        if (utf16Length(utf16Prefix(out.lines[i], length + 3)) != length) std::abort();
    }
    return 0;
}
