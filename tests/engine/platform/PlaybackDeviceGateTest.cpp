// The gate before the default playback device: shut by a failed open while
// the system lists no playback device, opened again by an announcement.
#include <gtest/gtest.h>

#include "engine/platform/PlaybackDeviceGate.h"

using cocos2d::PlaybackDeviceGate;

TEST(PlaybackDeviceGateTest, AFailedOpenShutsItOnlyWhenNoDeviceIsListedNorAnnounced) {
    struct Case {
        const char* what;
        int listed;                  // playback devices listed when the open failed
        bool announcedDuringOpen;    // a device announced while the open ran
        bool mayOpenAfter;
    };
    const Case cases[] = {
        {"no sound card", 0, false, false},
        {"a listed card that would not open (busy)", 1, false, true},
        {"the listing unknown (audio not running)", -1, false, true},
        {"a card plugged in while the open failed", 0, true, true},
    };
    for (const Case& c : cases) {
        PlaybackDeviceGate gate;
        EXPECT_TRUE(gate.mayOpen()) << c.what << ": open before any try";
        const uint64_t seen = gate.announcements();
        if (c.announcedDuringOpen) gate.deviceAnnounced();
        gate.openFailed(seen, c.listed);
        EXPECT_EQ(gate.mayOpen(), c.mayOpenAfter) << c.what;
    }
}

TEST(PlaybackDeviceGateTest, AnAnnouncedDeviceOpensItUntilTheNextFailureWithNoneListed) {
    PlaybackDeviceGate gate;
    gate.openFailed(gate.announcements(), 0);
    ASSERT_FALSE(gate.mayOpen());
    gate.openFailed(gate.announcements(), 0);
    EXPECT_FALSE(gate.mayOpen()) << "stays shut";
    gate.deviceAnnounced();
    EXPECT_TRUE(gate.mayOpen()) << "a device was plugged in";
    // The announced device went again before it was opened.
    gate.openFailed(gate.announcements(), 0);
    EXPECT_FALSE(gate.mayOpen());
}
