// Line effects of the special events: the console's transfer channels set
// up from a list, and the line-scatter wipe.
#include "core/state/GameWork.h"
#include "engine/base/LogOnce.h"
#include "engine/base/StringUtils.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventImpl.h"
#include "sound/game/SoundPort.h"

using namespace specialevent;

namespace {

// The console has eight channels (0x2300-0x237F); a list fills at most these.
constexpr int kMaxChannels = 8;
constexpr uint32_t kListEnd = 0xFF;
constexpr uint32_t kListEntryBytes = 5;

// The title demo's wipe on this map fades the demo's music out.
constexpr int kDemoWipeMap = 0x1F0;
constexpr uint8_t kDemoFadeCommand = soundcmd::kFadeMusic;
constexpr uint8_t kDemoFadeLevel = 0x78;

}  // namespace

void SpecialEventImpl::setupLineEffects(uint32_t list) {
    uint32_t at = bankBase(kListBank) + (list & 0xFFFF);
    for (int k = 0; k < kMaxChannels; ++k) {
        if (rd8(at) == kListEnd) return;
        const uint32_t channel = kTransferChannels + kChannelStride * static_cast<uint32_t>(k);
        for (uint32_t i = 0; i < 6; ++i) wr8(channel + i, rd8(at + i));
        wr16(channel + 7, rd16(at + 4));
        at += kListEntryBytes;
    }
    if (rd8(at) != kListEnd) {
        cocos2d::logOnce(cocos2d::StringUtils::format(
            "special event: line-effect list at 0x%04X has no end within %d channels", list & 0xFFFF, kMaxChannels));
    }
}

void SpecialEventImpl::startLineScatter(int direction, int kind) {
    if (direction == 0) {
        lineScatter.type = 0;
        lineScatter.finished = 0;
        return;
    }
    // Growing from the left edge (types 1, 2) or shrinking back (3, 4); the
    // world map's wipe uses the same record and rule.
    if (direction == 1) lineScatterInit(lineScatter, kind == 2 ? 2 : 1);
    else lineScatterInit(lineScatter, kind == 2 ? 4 : 3);
    SoundPort* port = soundPort();
    if (gameWork != nullptr && gameWork->commonData.demoActive != 0 && gameWork->playData.mapId == kDemoWipeMap &&
        port != nullptr) {
        port->soundPortCommand = SoundPortCommand{kDemoFadeCommand, kDemoFadeLevel, 0, 0};
        processSoundPortCommand();
    }
}
