#include "core/state/GameWork.h"

#include "core/MsgData.h"

GameWork* gameWork = nullptr;

namespace {

constexpr int kMapMessageSlot = 34;

void replaceAll(std::string& text, const std::string& tag, const std::string& with) {
    for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + with.size())) {
        text.replace(at, tag.size(), with);
    }
}

}  // namespace

GameWork::GameWork()
    : commonData(&playData, &optionData, &sharedStateData, &fieldScrollData, &worldData) {
    fieldScrollData.clear();
    sharedStateData.clearHead();
    optionData.clear();
    worldData.clear();
    playData.vars[84] |= 0x80;
    playData.partyOrder[0] = 0;
    playData.partyOrder[1] = PlayData::kEmptySlot;
    playData.partyOrder[2] = PlayData::kEmptySlot;
    // The sound port is built with the sound control, in its reset state.
}

std::string GameWork::getLocationName(bool keepLineBreaks) const {
    const int map = playData.mapId;
    int value = map >= 0 ? commonData.menuTables.mapMessages.row(static_cast<size_t>(map))[1] : 0;
    if (((map >= 65 && map <= 70) || map == 73) && (playData.vars[419] & 0x40)) value = 21;
    int line = value == 255 ? 255 : value - 1;
    const int32_t progress = commonData.commonBlock[61];
    const struct { int line; int32_t bit; } needs[] = {{29, 0x01}, {44, 0x20}, {50, 0x02}, {76, 0x08}, {84, 0x10}, {92, 0x04}};
    for (const auto& n : needs) {
        if (line == n.line && !(progress & n.bit)) line = 93;
    }
    if (line == 255 || !msgData) return {};
    std::string text = msgData->getText(kMapMessageSlot, line);
    if (!keepLineBreaks) replaceAll(text, "\\", "");
    replaceAll(text, "<NAME_VDL>", commonData.getName(0));
    replaceAll(text, "<NAME_LUC>", commonData.getName(2));
    replaceAll(text, "<NAME_MAG>", commonData.getName(6));
    return text;
}
