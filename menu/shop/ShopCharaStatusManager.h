// The shop's party strip: one cell per member, the three active members
// first (party order), then the reserve; seven places, empty ones left
// blank. The item page asks it to preview the focused item on everyone.
#pragma once

#include <array>
#include <cstdint>

#include "engine/2d/Node.h"

namespace nsShop {

class CharaStatus;

inline constexpr int kShopStripPlaces = 7;

class CharaStatusManager : public cocos2d::Node {
public:
    // Null on failure.
    static CharaStatusManager* create(bool classic);
    bool initStrip(bool classic);

    // Every cell without preview, with the current values.
    void reset();
    // Every member's cell previews itemId; the members who wear it are marked.
    void previewItem(int32_t itemId);

    // The character numbers of the places in order, -1 for an empty place.
    static std::array<int, kShopStripPlaces> memberOrder();

    bool classic = false;
    std::array<int, kShopStripPlaces> members{};
    std::array<CharaStatus*, kShopStripPlaces> cells{};
};

}  // namespace nsShop
