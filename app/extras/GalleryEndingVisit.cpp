/*
 * Puts a CommonData into the state from which one ending can play. prepareGalleryEndingVisit goes
 * from a row of endingTable to its title line, and from that line to a row of the visit table,
 * which supplies progress, variables, party and map. The reset comes before the lookup, so common
 * has already lost its earlier state when the function returns false.
 */
#include "app/extras/GalleryEndingVisit.h"

#include "core/MsgData.h"
#include "core/NameShortForm.h"
#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "core/tables/StaticTables.h"

namespace {

constexpr int E = PlayData::kEmptySlot;
constexpr int kGalleryMap = 82;
using namespace galleryendingvisitplaces;  // the places of this file, in core/map/
constexpr size_t kVisitClearLength = 0x10;
constexpr int kPlayerTextSlot = 56;  // "msg/player.txt"
constexpr int kDefaultNames = 8;

// The visits by title line of message file ex_ending.
constexpr GalleryEndingVisit kGalleryEndingVisits[] = {
    {28, 15, {{-1, 0}}, {0, 1, 2, E}, 82},
    {29, 40, {{84, 8}, {85, 132}, {86, 2}}, {0, 1, E, E}, 82},
    {30, 51, {{-1, 0}}, {0, 1, 2, E}, 82},
    {31, 84, {{-1, 0}}, {0, 1, 2, E}, 82},
    {32, 105, {{-1, 0}}, {0, 1, 2, E}, 82},
    {33, 120, {{-1, 0}}, {0, 1, 2, E}, 82},
    {34, 135, {{-1, 0}}, {0, 4, 2, E}, 82},
    {35, 144, {{320, 3}, {-1, 0}}, {0, 1, 2, E}, 82},
    {36, 174, {{-1, 0}}, {0, 1, 2, E}, 82},
    {37, 165, {{-1, 0}}, {0, 1, 2, E}, 82},
    {38, 212, {{-1, 0}}, {0, 1, 2, E}, 593},
    {39, 215, {{-1, 0}}, {0, 1, 2, 6}, 82},
    {40, 215, {{-1, 0}}, {0, 1, 2, E}, 82},
    {41, 215, {{109, 128}, {-1, 0}}, {0, 1, 2, 6}, 82},
    {42, 215, {{109, 128}, {-1, 0}}, {0, 1, 2, E}, 82},
    {43, 215, {{-1, 0}}, {1, 2, 3, 6}, 82},
    {44, 215, {{-1, 0}}, {1, 2, 3, E}, 82},
    {45, 215, {{109, 128}, {-1, 0}}, {1, 2, 3, 6}, 82},
    {46, 215, {{109, 128}, {-1, 0}}, {1, 2, 3, E}, 82},
};

}  // namespace

const GalleryEndingVisit* findGalleryEndingVisit(int titleLine) {
    // The title line is the only unique key: several endings share the story progress 215 and
    // differ in party or variables.
    for (const GalleryEndingVisit& visit : kGalleryEndingVisits) {
        if (visit.titleLine == titleLine) return &visit;
    }
    return nullptr;
}

bool prepareGalleryEndingVisit(CommonData& common, MemoryImage* image, int endingIndex) {
    common.initNewGame();
    if (image != nullptr) image->fill(kVisitClearStart, 0, kVisitClearLength);
    PlayData* play = common.playData;
    if (play == nullptr) return false;
    // Every place is emptied here because the visit fills only the first four.
    for (int32_t& slot : play->partyOrder) slot = PlayData::kEmptySlot;
    play->mapId = kGalleryMap;
    // The range test must precede the read of endingTable. On failure the new game stays on map 82
    // with no party.
    if (endingIndex < 0 || endingIndex >= kEndingCount) return false;
    const GalleryEndingVisit* visit = findGalleryEndingVisit(endingTable[endingIndex].titleLine);
    if (visit == nullptr) return false;
    play->vars[0] = visit->storyProgress;
    for (const auto& var : visit->extraVars) {
        if (var[0] < 0) break;
        // Indexes past the variable array are skipped rather than written.
        if (var[0] < PlayData::kVars) play->vars[var[0]] = var[1];
    }
    for (int i = 0; i < 4; ++i) play->partyOrder[i] = visit->party[i];
    play->mapId = visit->mapId;
    play->entryX = 0;
    play->entryY = 0;
    const std::string first = msgData != nullptr ? msgData->getLineAt(kPlayerTextSlot, 0) : std::string();
    const std::string second = msgData != nullptr ? msgData->getLineAt(kPlayerTextSlot, 1) : std::string();
    for (int n = 0; n < kDefaultNames; ++n) {
        common.names.names[n] = msgData != nullptr ? msgData->getLineAt(kPlayerTextSlot, n) : std::string();
    }
    // Entries 8 and 9 hold short forms made from default names 0 and 1, so they must be rebuilt
    // with the full names to match them.
    common.names.names[8] = makeNameShortForm(0, first);
    common.names.names[9] = makeNameShortForm(1, second);
    return true;
}
