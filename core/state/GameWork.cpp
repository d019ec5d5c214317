#include "core/state/GameWork.h"

#include "core/MsgData.h"
#include "core/TextReplace.h"
#include "engine/base/LogOnce.h"

GameWork* gameWork = nullptr;

namespace {

constexpr int kMapMessageSlot = 34;  // message file "map": the location names

// Location values of the map-message table: the line is the value less one.
// 255 marks a map without a place name; 0 is an unset row, which is also
// what a map past the end of the table (say from a damaged save) reads as.
constexpr int kNoLocation = 255;
constexpr int kUnsetLocation = 0;
constexpr int kMapMessageLocationColumn = 1;

// Maps 65-70 and 73 take location 21 once the story has renamed their place.
constexpr int kRenamedFirstMap = 65;
constexpr int kRenamedLastMap = 70;
constexpr int kRenamedExtraMap = 73;
constexpr int kRenamedVariable = 419;
constexpr int32_t kRenamedBit = 0x40;
constexpr int kRenamedLocation = 21;

// Some places keep a placeholder name (line 93) until a progress flag in word
// 61 of the common block says the party has learned theirs.
constexpr int kProgressWord = 61;
constexpr int kUnknownPlaceLine = 93;
constexpr struct { int line; int32_t bit; } kNamedAfterProgress[] = {
    {29, 0x01}, {44, 0x20}, {50, 0x02}, {76, 0x08}, {84, 0x10}, {92, 0x04}};

// The name tags a location name may hold, in the order they are replaced,
// and the stored name each takes.
constexpr struct {
    const char* tag;
    int name;
} kLocationNameTags[] = {{"<NAME_VDL>", 0}, {"<NAME_LUC>", 2}, {"<NAME_MAG>", 6}};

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
    int value = map >= 0 ? commonData.menuTables.mapMessages.row(static_cast<size_t>(map))[kMapMessageLocationColumn]
                         : kUnsetLocation;
    const bool renamedMap = (map >= kRenamedFirstMap && map <= kRenamedLastMap) || map == kRenamedExtraMap;
    if (renamedMap && (playData.vars[kRenamedVariable] & kRenamedBit)) value = kRenamedLocation;
    if (value == kNoLocation || value == kUnsetLocation || !msgData) return {};
    int line = value - 1;
    const int32_t progress = commonData.commonBlock[kProgressWord];
    for (const auto& n : kNamedAfterProgress) {
        if (line == n.line && !(progress & n.bit)) line = kUnknownPlaceLine;
    }
    std::string text = msgData->getText(kMapMessageSlot, line);
    if (!keepLineBreaks) eraseAll(text, "\\");
    // A name holding a later name's tag has that tag expanded too; names of
    // a damaged save could multiply the text that way, so it stops at the
    // limit.
    bool whole = true;
    for (const auto& tag : kLocationNameTags) {
        whole = replaceAllWithin(text, tag.tag, commonData.getName(tag.name), kMessageTextLimit) && whole;
    }
    if (!whole) {
        cocos2d::logOnce("location name: line " + std::to_string(line) + " grew past " +
                         std::to_string(kMessageTextLimit) + " bytes as its name tags were expanded; it is cut there");
    }
    return text;
}
