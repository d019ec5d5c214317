#include "sound/engine/Audio.h"
#include "sound/output/AudioRenderer.h"
#include "sound/output/OutputDriver.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SmallEngineSettings.h"
#include "tests/support/SoundConfigWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/Thread.h"

namespace {

using namespace TAVO::Sd;

// A process that ends by exit() while the engine runs (its render thread
// waiting for the device, its update thread between passes) ends, and ends
// cleanly: the engine is shut down before the static destructors run.
// Once on SDL's dummy output (a real callback thread), once on the software
// device that stands in when no output opens.
TEST(ExitWithMixerRunningTest, ProcessEndsWithTheEngineRunning) {
    const char* drivers[] = {"dummy", "no-such-driver"};
    for (const char* driver : drivers) {
        SCOPED_TRACE(driver);
        const testsupport::ChildEnd end = testsupport::runInChildProcess([driver] {
            setenv("SDL_AUDIODRIVER", driver, 1);
            Driver::WASAPI::ResetDeviceFactory();
            static std::vector<uint8_t> config = soundfixture::MinimalConfig({4});
            if (Audio::Create(soundfixture::SmallEngineSettings(config)) != 0) {
                std::_Exit(3);
            }
            const Driver::WASAPI::AudioRenderer* renderer = Driver::WASAPI::GetRenderer(1);
            if (renderer == nullptr) {
                std::_Exit(4);
            }
            platform::thread::sleepMs(50);  // a few periods mixed; the threads are at their waits
        });
        ASSERT_TRUE(end.ended) << "the process hung at exit";
        EXPECT_TRUE(end.exited) << "the process died at exit";
        EXPECT_EQ(end.exitCode, 0);
    }
}

}  // namespace
