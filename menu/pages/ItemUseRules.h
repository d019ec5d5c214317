#pragma once

#include <cstdint>
#include <vector>

class CommonData;

// The rules of using an item from the item pages: the effect of an item on
// each front party slot, the test that refuses a use which would change
// nothing, and applying the effect.
namespace nsItemUse {

constexpr int kFrontSlots = 3;
// Use flags: what an effect record gives (one bit per field of ItemEffect).
constexpr int kUseHp = 0x01;
constexpr int kUseMp = 0x02;
constexpr int kUseCapsule1 = 0x04;
constexpr int kUseCapsule2 = 0x08;
constexpr int kUseCapsule3 = 0x10;
// Target modes: one member, or the whole front party.
constexpr int kTargetOne = 1;
constexpr int kTargetParty = 3;

// What an item gives one front party slot.
struct ItemEffect {
    int32_t hp = 0;
    int32_t mp = 0;
    int32_t capsule1 = 0;
    int32_t capsule2 = 0;
    int32_t capsule3 = 0;
};

// The effects of the item, one record per front party slot 0-2 (an empty
// slot keeps zeros). randomValue is the generator's next value, read only
// by the random restore.
void computeItemEffects(const CommonData& common, int32_t id, ItemEffect out[kFrontSlots], int randomValue);
// The same with the process-wide generator.
void computeItemEffects(const CommonData& common, int32_t id, ItemEffect out[kFrontSlots]);
// The capsule the item is (1-3) by party slot 0's record; 0 for none.
int capsuleKindOf(const CommonData& common, int32_t id);

int useFlagsOf(const ItemEffect& effect);
// The use flags of member 'target': the record of the member's own slot.
int useFlagsForTarget(const CommonData& common, const ItemEffect effects[kFrontSlots], int target);
// Whole party for a menu record whose target mode's low 7 bits are 1.
int targetModeOf(const CommonData& common, int32_t id);

// The front party slot (0-2) of member index 'member' (the member-th
// occupied slot); -1 when there is no such member.
int frontSlotOfMember(const CommonData& common, int member);
int frontMemberCount(const CommonData& common);

// Whether the use would change anything for its targets (every front member
// in the party mode, member 'target' otherwise).
bool itemUseHelps(const CommonData& common, int mode, int target, const ItemEffect effects[kFrontSlots], int flags);

// One pass: for each targeted member the field chosen by the lowest set bit
// of flags is changed by the member's own slot record; the result has one
// entry per member, the nominal amount or -1 for a member not touched.
std::vector<int> applyItemEffectPass(CommonData& common, int flags, int mode, int target,
                                     const ItemEffect effects[kFrontSlots]);
// Pass 1 with flags; flags of exactly HP and MP add a second pass for MP.
std::vector<std::vector<int>> applyItemEffects(CommonData& common, int mode, int target,
                                               const ItemEffect effects[kFrontSlots], int flags);

}  // namespace nsItemUse
