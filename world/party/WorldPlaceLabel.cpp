// The place label's text and place: the world logic leaves a place number
// in the image; once per drawn frame the label names that place, or hides
// when there is none. The text is made only when the place changes, so a
// drawn frame allocates nothing.
#include <string>

#include "core/MsgData.h"
#include "core/map/Work2F000.h"
#include "core/state/GameWork.h"
#include "world/WorldImpl.h"
#include "world/map/WorldMapPort.h"
#include "world/party/WorldLocation.h"

namespace {

using namespace worldplacelabelplaces;  // the places of this file, in core/map/
// Message slot of "w_map", the place names of the world map.
constexpr int kPlPlaceNameSlot = 70;
// Points below the top of the visible area: place 76 sits lower than the rest.
constexpr int kPlLowPlace = 76;
constexpr float kPlLowDrop = 234.0f;
constexpr float kPlDrop = 141.0f;

// Name tags a place name may hold and the stored name that replaces each.
struct PlNameTag {
    const char* tag;
    int name;
};
constexpr PlNameTag kPlNameTags[] = {
    {"<NAME_VDL>", 0},
    {"<NAME_LUC>", 2},
    {"<NAME_MAG>", 6},
    {"<NAME_AYL>", 5},
};

}  // namespace

std::string worldplace::placeNameText(const WorldImpl& w, int place) {
    if (msgData == nullptr) return {};
    std::string text = msgData->getText(kPlPlaceNameSlot, place);
    for (const PlNameTag& t : kPlNameTags) {
        // Only the first occurrence of each tag is replaced.
        const std::string tag = t.tag;
        const size_t at = text.find(tag);
        if (at == std::string::npos) continue;
        const std::string name = w.gameWork != nullptr ? w.gameWork->commonData.getName(t.name) : std::string();
        text.replace(at, tag.size(), name);
    }
    return text;
}

void worldplace::updatePlaceLabel(WorldImpl& w) {
    if (w.worldMap == nullptr) return;
    const int place = static_cast<int>(w.rd8(kPlPlaceNumber));
    if (place == 0) {
        w.worldMap->setPlaceLabel(false, 0.0f, w.placeLabelText);
        return;
    }
    if (place != w.placeLabelPlace) {
        w.placeLabelPlace = place;
        w.placeLabelText = worldplace::placeNameText(w, place);
    }
    w.worldMap->setPlaceLabel(true, place == kPlLowPlace ? kPlLowDrop : kPlDrop, w.placeLabelText);
}
