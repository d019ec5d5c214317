// The two party members behind the leader: each stands near the leader and,
// once the leader has moved away, walks after it along its trail in
// straight legs; when the party boards a carrier each walks onto the
// leader's cell and counts itself aboard, and when the party leaves it
// reappears at the carrier. While a location event runs, the member runs
// its own event script.
#include <cstdint>

#include "core/map/Work20000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/runtime/WordMath.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldModes.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectMotion.h"
#include "world/party/WorldFollower.h"
#include "world/party/WorldLeaving.h"
#include "world/party/WorldPartyAddresses.h"
#include "world/party/WorldPlayerMoves.h"
#include "world/script/WorldScriptAddresses.h"
#include "world/script/WorldScriptRun.h"

namespace {

// Riding states the follower acts on.
constexpr uint32_t kPfOnFoot = 0;
constexpr uint32_t kPfBoarding = 4;
constexpr uint32_t kPfLeaving = 5;
// Bit 7 of the riding byte plays no part in choosing the riding state, but partyFollower compares
// the whole byte with its copy, so a change of that bit alone also resets the member's state.
constexpr uint32_t kPfRidingMask = 0x7F;
constexpr uint32_t kPfKindCarrier = 2;
constexpr uint32_t kPfKindSecond = 3;
constexpr uint32_t kPfEmptySlot = 0x80;
// Walking states (plus 4 x the probe state: 4..6 run the member's script).
constexpr uint32_t kPfSetUp = 0;
constexpr uint32_t kPfWaiting = 1;
constexpr uint32_t kPfHorizontalLeg = 2;
constexpr uint32_t kPfVerticalLeg = 3;
constexpr uint32_t kPfScriptStart = 4;
constexpr uint32_t kPfScriptRun = 5;
constexpr uint32_t kPfScriptDone = 6;
constexpr uint32_t kPfProbeStride = 4;
// The states that select steps 5 and 6 while the probe state is 1.
constexpr uint32_t kPfScriptRunState = kPfScriptRun - kPfProbeStride;
// Stored as 2: with the probe state at 1, onFoot computes 2 + 4 x 1 = 6, the finished step.
constexpr uint32_t kPfScriptDoneState = kPfScriptDone - kPfProbeStride;
// Boarding states.
constexpr uint32_t kPfBoardPlan = 0;
constexpr uint32_t kPfBoardHorizontal = 1;
constexpr uint32_t kPfBoardVertical = 2;
constexpr uint32_t kPfAboard = 3;
// A follower keeps still this many steps after a plan before it plans again.
constexpr uint32_t kPfPlanPause = 8;
// Low three bits of a pixel position: zero on the 8-pixel grid, so 488 is on it and 490 is not.
constexpr uint32_t kPfGridMask = 0x07;
// Plan bits: 0x20 vertical first, 0x10 horizontal first, low nibble legs.
constexpr uint32_t kPfVerticalFirst = 0x20;
constexpr uint32_t kPfHorizontalFirst = 0x10;
constexpr uint32_t kPfLegCount = 0x0F;
// Sprite priority and sprite word by map and party slot.
constexpr uint32_t kPfHighPriorityMap = 501;
constexpr uint32_t kPfHighPriorityAttr = 0xB0;
constexpr uint32_t kPfNormalAttr = 0xA0;
constexpr uint32_t kPfFirstSlotPalette = 0x0A;
constexpr uint32_t kPfSecondSlotPalette = 0x0C;
constexpr uint32_t kPfFirstSlotSpriteByte = 32;
constexpr uint32_t kPfSecondSlotSpriteByte = 64;
constexpr uint32_t kPfSpriteByte = 0x10;
constexpr uint32_t kPfFacingMask = 0x03;
constexpr uint32_t kPfWalkSet = 0x80;
// Idle: after 240 idle steps the member's idle animation starts and the
// counter is held at 254.
constexpr uint32_t kPfIdleLimit = 240;
constexpr uint32_t kPfIdleHeld = 254;
constexpr int32_t kPfFirstSlotIdleAnimation = 163;
constexpr int32_t kPfSecondSlotIdleAnimation = 164;
// The member's event script lies in the world event script's bank.
constexpr uint32_t kPfScriptBank = 1;
// Walking legs: moveObject's pair-tracker form on foot, the plain form
// while boarding.
constexpr int kPfWalkMotion = 2;
constexpr int kPfBoardMotion = 0;
constexpr int kPfSpeed = 1;
constexpr int kPfWalkLimit = 2;
constexpr int kPfBoardLimit = 3;

// One follower's work for a single step. partyFollower builds it afresh, so whatever must last
// from step to step lives in the object's record, the image cells or the world's pair trackers,
// not in this class.
class FollowerStep {
public:
    explicit FollowerStep(WorldImpl& world) : w(world), x(world.currentObject()) {}

    uint32_t byte(uint32_t field) const { return w.rd8(worldobj::fieldAddress(x, field)); }
    uint32_t word(uint32_t field) const { return w.rd16(worldobj::fieldAddress(x, field)); }
    void setByte(uint32_t field, uint32_t v) { w.wr8(worldobj::fieldAddress(x, field), v); }
    void setWord(uint32_t field, uint32_t v) { w.wr16(worldobj::fieldAddress(x, field), v); }
    uint32_t slot() const { return byte(worldobj::kMemberIndex); }
    uint32_t state() const { return byte(worldobj::kState); }
    void setState(uint32_t s) { setByte(worldobj::kState, s); }

    // The walk animation of the member with the facing it has.
    void walkAnimation() {
        // startWalkAnimation gets the character through this scratch byte, so the write has to
        // come first.
        w.wr8(worldimage::kScratch0, w.rd8(worldparty::kMemberCharacters + slot()));
        worldplayer::startWalkAnimation(w);
    }
    // Clears the walking bit and keeps the direction bits, so the member stops facing the way it
    // last walked.
    void standStill() {
        setByte(worldobj::kFacing, byte(worldobj::kFacing) & ~kPfWalkSet);
        walkAnimation();
    }
    // The facing is derived from the velocity, so a leg or diagonal step must have been started
    // before this is called.
    void faceAndAnimate() {
        worldfollow::facingFromVelocity(w);
        worldfollow::refreshWalkAnimation(w);
    }

    // Finds the tracker this object already owns, or else claims a free one, marked by a negative
    // object number. Null means both searches failed, and plan() then falls back to straight legs.
    WorldImpl::PairTracker* diagonalSlot() {
        for (WorldImpl::PairTracker& t : w.pairTrackers) {
            if (t.object == static_cast<int32_t>(x)) return &t;
        }
        // Free trackers are looked at only after the whole array has been searched for this
        // object; claiming during the first pass could give one object two trackers.
        for (WorldImpl::PairTracker& t : w.pairTrackers) {
            if (t.object < 0) {
                t.object = static_cast<int32_t>(x);
                return &t;
            }
        }
        return nullptr;
    }
    // Switches the diagonal off but leaves the tracker owned by this object, so the next
    // diagonalSlot() finds it again.
    void straightLegs() {
        for (WorldImpl::PairTracker& t : w.pairTrackers) {
            if (t.object == static_cast<int32_t>(x)) t.active = 0;
        }
    }

    void onFoot();
    void setUp();
    void waiting();
    void plan();
    void idle();
    void walkLeg(bool horizontal);
    void boarding();
    void boardLeg(bool horizontal);
    void leaving();

private:
    WorldImpl& w;
    uint32_t x;
};

// Puts the member on the party's position, at rest. The age of 0 matters: onFoot calls waiting()
// straight afterwards, and an age below 8 sends it to idle() instead of planning at once.
void FollowerStep::setUp() {
    using namespace worldparty;
    setState(kPfWaiting);
    const bool highPriority = w.rd16(worldimage::kMapNumber) == kPfHighPriorityMap;
    const bool first = slot() == 1;
    // Slot 1 on map 501 gets 0xB0 + 0x0A = 0xBA; the other follower on another map gets 0xA0 +
    // 0x0C = 0xAC.
    setByte(worldobj::kSpriteAttr, (highPriority ? kPfHighPriorityAttr : kPfNormalAttr) +
                                       (first ? kPfFirstSlotPalette : kPfSecondSlotPalette));
    setByte(kPfSpriteByte, first ? kPfFirstSlotSpriteByte : kPfSecondSlotSpriteByte);
    setWord(worldobj::kPosXFraction, 0);
    setWord(worldobj::kPosX, w.rd16(kPartyX));
    setWord(worldobj::kPosYFraction, 0);
    setWord(worldobj::kPosY, w.rd16(kPartyY));
    setWord(worldobj::kVelXFraction, 0);
    setWord(worldobj::kVelX, 0);
    setWord(worldobj::kVelYFraction, 0);
    setWord(worldobj::kVelY, 0);
    setWord(worldobj::kAge, 0);
    setByte(worldobj::kPrevFacing, w.rd8(kPartyEntryFacing) & kPfFacingMask);
    walkAnimation();
}

// Picks a target from the trail, works out the distance and the legs, then starts either a
// diagonal or the first straight leg. The calls build on each other: target, delta, legs, and then
// the velocity that the facing and the tracker are taken from.
void FollowerStep::plan() {
    worldfollow::targetFromTrail(w);
    worldfollow::computeTargetDelta(w);
    worldfollow::planFollowerLegs(w);
    const uint32_t legs = byte(worldobj::kLegs);
    WorldImpl::PairTracker* tracker = diagonalSlot();
    // A diagonal cut only where both L-routes to the target are free.
    const bool diagonal = tracker != nullptr && word(worldobj::kDeltaX) != 0 && word(worldobj::kDeltaY) != 0 &&
                          w.rd8(worldparty::kRouteBits) == 0;
    if (diagonal) {
        worldfollow::startDiagonalStep(w);
    } else if ((legs & kPfVerticalFirst) == 0) {
        worldfollow::startHorizontalLeg(w);
    } else {
        worldfollow::startVerticalLeg(w);
    }
    faceAndAnimate();
    if (diagonal) {
        // Read after startDiagonalStep has run, and sign-extended, so that a velocity word of
        // 0xFFFF counts as -1 and not 65535.
        tracker->velocityX = signed16(word(worldobj::kVelX));
        tracker->velocityY = signed16(word(worldobj::kVelY));
        tracker->stepCount = 0;
        tracker->active = 1;
    } else {
        straightLegs();
    }
    setWord(worldobj::kAge, 0);
    // The state names the axis whose arrival walkLeg tests, for a diagonal too. It comes from bit
    // 0x10, while the straight leg above was chosen by bit 0x20.
    setState((legs & kPfHorizontalFirst) != 0 ? kPfHorizontalLeg : kPfVerticalLeg);
}

// Advances this slot's idle counter by one. Counts 1 to 239 stand the member still, 240 starts the
// idle animation, and from then on the counter is held at 254.
void FollowerStep::idle() {
    using namespace worldparty;
    const uint32_t counterAt = kIdleCounters + slot();
    const uint32_t count = (w.rd8(counterAt) + 1) & 0xFF;
    // Tested for equality so that the animation starts once. A held counter of 254 gives 255 on
    // the next step, takes the branch below and is put back to 254, so it does not wrap to 0 and
    // start over.
    if (count == kPfIdleLimit) {
        w.lengthReg() = slot() == 1 ? kPfFirstSlotIdleAnimation : kPfSecondSlotIdleAnimation;
        worldscript::startObjectAnimation(w);
        w.wr8(counterAt, kPfIdleHeld);
    } else if (count > kPfIdleLimit) {
        w.wr8(counterAt, kPfIdleHeld);  // the idle animation keeps running
    } else {
        w.wr8(counterAt, count);
        // Done only below the limit, since standing still restarts the walk animation and would
        // replace the idle one.
        standStill();
    }
}

void FollowerStep::waiting() {
    if (word(worldobj::kAge) < kPfPlanPause) {
        idle();
        return;
    }
    // The two followers use different proximity tests: slot 1 the small one, slot 2 the large one.
    // Either answers in the carry, and a clear carry lets the member plan a walk.
    if ((slot() & 1) != 0) {
        worldfollow::leaderNearSmall(w);
    } else {
        worldfollow::leaderNearLarge(w);
    }
    if (!w.carry()) {
        plan();
        return;
    }
    // The leader is still near: the pause starts again, so the proximity test is not repeated
    // until the age is back at 8.
    setWord(worldobj::kAge, 0);
    idle();
}

// Moves along one axis until the target is reached, then turns onto the other axis or stops.
// Arrival is tested before moving, so it is noticed on the step after the last pixel.
void FollowerStep::walkLeg(bool horizontal) {
    const uint32_t position = horizontal ? worldobj::kPosX : worldobj::kPosY;
    const uint32_t target = horizontal ? worldobj::kTargetX : worldobj::kTargetY;
    // Once the plan is 8 steps old, a grid point on this axis ends it even short of the target.
    // The age is left as it is, so waiting() goes directly to the proximity test and can plan anew
    // towards the leader's newer trail within this same step.
    if (word(worldobj::kAge) >= kPfPlanPause && (word(position) & kPfGridMask) == 0) {
        setState(kPfWaiting);
        waiting();
        return;
    }
    if (word(position) != word(target)) {
        worldmove::moveObject(w, kPfWalkMotion, kPfSpeed, kPfWalkLimit);
        worldmove::wrapObjectPosition(w);
        return;
    }
    const uint32_t legs = byte(worldobj::kLegs);
    // Takes one leg off the low nibble and keeps the order bits: 0x22 becomes 0x21, with one leg
    // left. The mask confines the subtraction to the nibble, so a count of 0 would turn into 15.
    const uint32_t left = ((legs & kPfLegCount) - 1) & kPfLegCount;
    setByte(worldobj::kLegs, (legs & ~kPfLegCount) | left);
    // A diagonal ends when the tested axis arrives; what remains on the other axis is walked as a
    // straight leg.
    straightLegs();
    if (left != 0) {
        if (horizontal) {
            setState(kPfVerticalLeg);
            worldfollow::startVerticalLeg(w);
        } else {
            setState(kPfHorizontalLeg);
            worldfollow::startHorizontalLeg(w);
        }
        faceAndAnimate();
    } else {
        setState(kPfWaiting);
        standStill();
    }
}

void FollowerStep::onFoot() {
    using namespace worldparty;
    const uint32_t mode = w.rd8(worldimage::kWorldMode);
    if (mode != kWorldModeLoaded && mode != kWorldModeWalk) {
        standStill();
        // A 16-bit write starting at slot 1's counter, so it clears slot 2's as well.
        w.wr16(kIdleCounters + 1, 0);
        worldscript::runAnimationScript(w);
        return;
    }
    // State and probe state combine into one step number: state 1 is step 1 while the probe state
    // is 0, but step 5 while it is 1.
    const uint32_t step = state() + kPfProbeStride * w.rd8(kProbeState);
    switch (step) {
    case kPfSetUp:
        setUp();
        waiting();
        break;
    case kPfWaiting: waiting(); break;
    case kPfHorizontalLeg: walkLeg(true); break;
    case kPfVerticalLeg: walkLeg(false); break;
    case kPfScriptStart: {
        // classifyLocation zeroes these script words when an event cell fires, so the member stays
        // on this step, doing nothing, until an address for its slot appears.
        const uint32_t script = w.rd16(kMemberScripts + 2 * slot());
        if (script != 0) {
            setWord(worldobj::kScriptAddress, script);
            setByte(worldobj::kScriptBank, kPfScriptBank);
            setByte(worldobj::kStepCounter, 0);
            setState(kPfScriptRunState);
            worldscript::runObjectScript(w);
            // The carry of this first run is dropped; the script's end is taken from the carry in
            // the step below.
            w.setCarry(false);
        }
        return;
    }
    case kPfScriptRun:
    case kPfScriptDone: {
        bool ended = false;
        if (step == kPfScriptRun) {
            worldscript::runObjectScript(w);
            // Kept in a local because publishPartyPosition runs before the carry is handed back.
            ended = w.carry();
            if (ended) setState(kPfScriptDoneState);
        }
        worldfollow::publishPartyPosition(w);
        // The script's end is this step's carry (the object loop keeps the
        // follower and ends the frame's first step).
        w.setCarry(ended);
        return;
    }
    default: return;
    }
    worldscript::runAnimationScript(w);
    worldfollow::publishPartyPosition(w);
}

// The boarding counterpart of walkLeg: the same leg counting, but no planning anew halfway and no
// diagonal. The end of the last leg is checked against the party's present position.
void FollowerStep::boardLeg(bool horizontal) {
    using namespace worldparty;
    const uint32_t position = horizontal ? worldobj::kPosX : worldobj::kPosY;
    const uint32_t target = horizontal ? worldobj::kTargetX : worldobj::kTargetY;
    if (word(position) != word(target)) {
        worldmove::moveObject(w, kPfBoardMotion, kPfSpeed, kPfBoardLimit);
        worldmove::wrapObjectPosition(w);
        return;
    }
    const uint32_t legs = byte(worldobj::kLegs);
    const uint32_t left = ((legs & kPfLegCount) - 1) & kPfLegCount;
    setByte(worldobj::kLegs, (legs & ~kPfLegCount) | left);
    if (left != 0) {
        if (horizontal) {
            setState(kPfBoardVertical);
            worldfollow::startVerticalLeg(w);
        } else {
            setState(kPfBoardHorizontal);
            worldfollow::startHorizontalLeg(w);
        }
        faceAndAnimate();
        return;
    }
    // The target was fixed when the legs were planned and the party position may have changed
    // since. If they differ, the state goes back to planning instead of counting the member
    // aboard.
    if (word(worldobj::kPosX) == w.rd16(kPartyX) && word(worldobj::kPosY) == w.rd16(kPartyY)) {
        const uint32_t kind = w.rd8(kBoardedKind);
        const uint32_t status = kind == kPfKindCarrier ? kCarrierStatus : kind == kPfKindSecond ? kSecondStatus : 0;
        // Counts the member into bits 0-1 of the status byte, the count that worldleave::countOff
        // later lowers. It happens once per boarding because state 3 makes boarding() return
        // early.
        if (status != 0) w.wr8(status, (w.rd8(status) + 1) & 0xFF);
        setState(kPfAboard);
        return;
    }
    setState(kPfBoardPlan);
    standStill();
}

void FollowerStep::boarding() {
    switch (state()) {
    case kPfBoardPlan: {
        worldfollow::targetLeaderCell(w);
        worldfollow::computeTargetDelta(w);
        worldfollow::planFollowerLegs(w);
        const uint32_t legs = byte(worldobj::kLegs);
        if ((legs & kPfVerticalFirst) == 0) {
            worldfollow::startHorizontalLeg(w);
        } else {
            worldfollow::startVerticalLeg(w);
        }
        faceAndAnimate();
        setWord(worldobj::kAge, 0);
        // This step only plans; the first pixel is moved by boardLeg on the next one.
        setState((legs & kPfHorizontalFirst) != 0 ? kPfBoardHorizontal : kPfBoardVertical);
        break;
    }
    case kPfBoardHorizontal: boardLeg(true); break;
    case kPfBoardVertical: boardLeg(false); break;
    default: return;  // aboard: not drawn
    }
    // boardLeg may have just put the member aboard, in which case it is neither animated nor
    // published from this step on.
    if (state() == kPfAboard) return;
    worldscript::runAnimationScript(w);
    worldfollow::publishPartyPosition(w);
}

void FollowerStep::leaving() {
    using namespace worldparty;
    const uint32_t kind = w.rd8(kBoardedKind);
    if (kind != kPfKindCarrier && kind != kPfKindSecond) return;
    const bool carrier = kind == kPfKindCarrier;
    // Back to state 0, so that the first step on foot goes through setUp again.
    setState(kPfSetUp);
    setWord(worldobj::kPosX, w.rd16(carrier ? kCarrierPosX : kSecondX));
    setWord(worldobj::kPosY, w.rd16(carrier ? kCarrierPosY : kSecondY));
    // The riding state stays "leaving" until every member is off, so this
    // runs on every step until then: the member counts itself off once.
    worldleave::countOff(w, slot(), carrier ? kCarrierStatus : kSecondStatus);
}

}  // namespace

// Runs one step for the current follower: skips an empty slot, resets the state when the riding
// byte or the probe state differs from its copy, then acts by riding state.
void worldfollow::partyFollower(WorldImpl& w) {
    using namespace worldparty;
    w.setCarry(false);
    FollowerStep f(w);
    if ((w.rd8(kMemberCharacters + f.slot()) & kPfEmptySlot) != 0) return;
    const uint32_t riding = w.rd8(kRidingByte);
    // Rearms the count-off in every riding state but leaving, and does so before the early return
    // below.
    if ((riding & kPfRidingMask) != kPfLeaving) worldleave::clearCountOff(w, f.slot());
    // State numbers mean different things in each riding state: 3 is the vertical leg on foot but
    // aboard while boarding. Keeping the old number would resume in the wrong place.
    if (riding != w.rd8(kRidingByteCopy)) f.setState(0);
    // State 0 is right for either side of the change: it selects set-up with the probe state at 0
    // and the script start, step 4, with it at 1.
    if (w.rd8(kProbeState) != w.rd8(kProbeStateCopy)) {
        f.setState(0);
        return;
    }
    switch (riding & kPfRidingMask) {
    case kPfOnFoot: f.onFoot(); break;
    case kPfBoarding: f.boarding(); break;
    case kPfLeaving: f.leaving(); break;
    default: break;  // riding: not drawn
    }
}
