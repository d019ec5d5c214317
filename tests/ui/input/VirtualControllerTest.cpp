/*
 * Checks the two global pointers that select the current input device and on-screen stick, and
 * what stands in when they are null. Without an active device, currentVirtualController() returns
 * a shared fallback whose held buttons come from the active stick; without an active stick,
 * getActiveVirtualStick() returns a shared null stick. Destroying a device or stick clears the
 * matching global if it points at that object, so neither is left dangling.
 */
#include "ui/input/VirtualController.h"

#include <gtest/gtest.h>

#include "ui/input/InvaildDevice.h"
#include "ui/input/PadButton.h"
#include "ui/input/sticks/NullStick.h"
#include "ui/input/sticks/VirtualStick.h"

namespace {

// A stick that holds a fixed set of bits. It has no destructor of its own, so the clearing of
// activeVirtualStick seen below is done by the base class.
class HeldStick : public VirtualStick {
public:
    explicit HeldStick(uint32_t bits) : bits_(bits) {}
    uint32_t getButtons() const override { return bits_; }
    void setEnabled(bool) override {}
    bool isEnabled() const override { return true; }

private:
    uint32_t bits_;
};

// A device whose held word is always Start, which tells it apart from the fallback.
class FixedDevice : public VirtualController {
public:
    uint32_t getHeld() const override { return PadButton::kStart; }
    uint32_t getPressed() const override { return 0; }
    uint32_t getReleased() const override { return 0; }
    uint32_t getRepeated() const override { return 0; }
    void reset() override {}
};

// The pointers are global and outlive a test, so they are cleared on both sides to keep one test
// from seeing another's device.
class ActivePointersTest : public ::testing::Test {
protected:
    void SetUp() override {
        activeVirtualController = nullptr;
        activeVirtualStick = nullptr;
    }
    void TearDown() override {
        activeVirtualController = nullptr;
        activeVirtualStick = nullptr;
    }
};

TEST_F(ActivePointersTest, FallbackDeviceHoldsOnlyTheActiveStickButtons) {
    EXPECT_EQ(&currentVirtualController(), &invalidDeviceInstance);
    EXPECT_EQ(invalidDeviceInstance.getHeld(), 0u);

    HeldStick stick(PadButton::kLeft | PadButton::kDecide);
    activeVirtualStick = &stick;
    VirtualController& device = currentVirtualController();
    EXPECT_EQ(device.getHeld(), PadButton::kLeft | PadButton::kDecide);
    EXPECT_EQ(device.getPressed(), 0u);
    EXPECT_EQ(device.getReleased(), 0u);
    EXPECT_EQ(device.getRepeated(), 0u);
    EXPECT_TRUE(device.isConnected());
    // The held bits belong to the stick and not to the fallback device, so none of these calls
    // changes them.
    device.reset();
    device.clearRepeat();
    device.setMode(0);
    EXPECT_EQ(device.getHeld(), PadButton::kLeft | PadButton::kDecide);
}

TEST_F(ActivePointersTest, NullStickIsTheSameOnEveryCallAndProducesNothing) {
    VirtualStick* first = getActiveVirtualStick();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(getActiveVirtualStick(), first);
    EXPECT_NE(dynamic_cast<NullStick*>(first), nullptr);
    // The null stick ignores being enabled, so the shared instance stays the same for its next
    // user.
    first->setEnabled(true);
    EXPECT_FALSE(first->isEnabled());
    EXPECT_EQ(first->getButtons(), 0u);
    first->showButtonPanel();
    first->hideButtonPanel();
}

TEST_F(ActivePointersTest, DestroyingClearsOnlyThePointerThatPointsAtIt) {
    {
        FixedDevice active;
        HeldStick activeStick(PadButton::kUp);
        activeVirtualController = &active;
        activeVirtualStick = &activeStick;
        {
            // These two are never made active, so their destruction at the end of the block must
            // leave both globals alone.
            FixedDevice other;
            HeldStick otherStick(PadButton::kDown);
        }
        EXPECT_EQ(activeVirtualController, &active);
        EXPECT_EQ(activeVirtualStick, &activeStick);
        // Start proves that the active device answered: the fallback would have given Up from the
        // active stick.
        EXPECT_EQ(currentVirtualController().getHeld(), PadButton::kStart);
        EXPECT_EQ(getActiveVirtualStick(), &activeStick);
    }
    EXPECT_EQ(activeVirtualController, nullptr);
    EXPECT_EQ(activeVirtualStick, nullptr);
    EXPECT_EQ(&currentVirtualController(), &invalidDeviceInstance);
}

TEST(PadButtonTest, WordUsesThirteenBitsAndNeverTheThreeSpareOnes) {
    // All 16 bits without 0x0004, 0x1000 and 0x2000 leave 0xFFFF - 0x3004 = 0xCFFB, which is 13
    // bits.
    EXPECT_EQ(PadButton::kAll, 0xCFFBu);
    EXPECT_EQ(PadButton::kAll & (0x0004u | 0x1000u | 0x2000u), 0u);
    EXPECT_EQ(__builtin_popcount(PadButton::kAll), 13);
}

}  // namespace
