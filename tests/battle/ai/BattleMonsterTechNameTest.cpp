// A monster tech's name put up before the tech runs: the name shows, stays
// 32 frames and then hands the message timer the message-speed time; the
// same name again only counts the message lock up.
#include <gtest/gtest.h>

#include <vector>

#include "battle/BattleImageAddresses.h"
#include "battle/ai/BattleAiActions.h"
#include "core/map/Work2A000.h"
#include "tests/battle/BattleHarness.h"

namespace {

using battletest::BattleHarness;
using Message = battletest::RecordingBattleMenu::Message;

TEST(BattleMonsterTechNameTest, NameStaysThenTheMessageTimerRuns) {
    BattleHarness h;
    MemoryImage& image = h.image();
    h.game().optionData.messageSpeed = 2;
    image.write8(battleimage::kMessageDurations + 2, 90);
    image.write8(battleimage::kTechNameShown, 0xFF);
    image.write8(battleimage::kMessageTimerRunning, 5);
    battleai::showMonsterTechName(*h.battle, 0x23);
    EXPECT_EQ(h.menu->messages, (std::vector<Message>{{14, 0x23}}));
    EXPECT_EQ(h.battle->framesWaited, 33);  // 32 frames, then the routine returns in the next one
    EXPECT_EQ(image.read8(battleimage::kMessageLock), 1);
    EXPECT_EQ(image.read8(battleimage::kMessageMarker), 0x10);
    EXPECT_EQ(image.read8(battleimage::kMessageTimer), 89) << "90 frames, one already counted in the last frame";
    EXPECT_EQ(image.read8(battleimage::kMessageTimerRunning), 1);
    EXPECT_EQ(image.read8(battleimage::kTechNameShown), 0x23);

    // The same name while it is still up: no message and no frame.
    battleai::showMonsterTechName(*h.battle, 0x23);
    EXPECT_EQ(h.menu->messages.size(), 1u);
    EXPECT_EQ(h.battle->framesWaited, 33);
    EXPECT_EQ(image.read8(battleimage::kMessageLock), 2);

    // Another name shows again.
    battleai::showMonsterTechName(*h.battle, 0x24);
    EXPECT_EQ(h.menu->messages.size(), 2u);
    EXPECT_EQ(image.read8(battleimage::kTechNameShown), 0x24);
}

}  // namespace
