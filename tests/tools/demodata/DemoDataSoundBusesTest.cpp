// The demo data's sound configuration builds its effect bus: a surround
// reverb and a granular pitch shift on bus 1, which feeds the master.
#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"

#include <gtest/gtest.h>

#include "sound/engine/EngineConfig.h"
#include "sound/mixer/BusGraph.h"
#include "sound/mixer/CoreVoiceInterfaces.h"
#include "sound/mixer/ExternalParameters.h"
#include "sound/mixer/effects/Effect.h"
#include "sound/output/OutputDriver.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/support/ScratchFolder.h"

namespace {

using namespace TAVO::Sd;
using namespace TAVO::Sd::Driver;
namespace WASAPI = TAVO::Sd::Driver::WASAPI;

// Takes the written configuration through the engine's start: load the configuration, then the
// external parameters, then create and initialise the bus graph. Each of these calls must return 0
// before the next one runs, as the checks after them read the built graph.
TEST(DemoDataSoundBusesTest, TheEffectBusHoldsAReverbAndAPitchShift) {
    testsupport::ScratchFolder folder;
    std::string error;
    ASSERT_TRUE(writeDemoData(folder.path(), &error)) << error;
    std::vector<uint8_t> config = folder.read("Sound/vona.config");

    mixtest::UseEngineMemory();
    mixtest::CaptureFactory factory;
    // The device factory is set through a free function while the factory itself is a local of
    // this test, so it is installed before the graph is initialised and reset at the end.
    WASAPI::SetDeviceFactory(factory.Make());
    ASSERT_EQ(LoadConfig(config.data(), config.size()), 0);
    // The sound group's categories are still there.
    EXPECT_FALSE(GetConfigFile().GetCategoryChunk().IsNull());
    ASSERT_EQ(LoadExternalParameters(), 0);
    ASSERT_EQ(BusGraph::CreateInstance(), 0);
    MixerSettings settings;
    settings.sourceVoiceCount = 2;
    ASSERT_EQ(BusGraph::GetInstance()->Initialize(settings), 0);

    EXPECT_EQ(BusGraph::GetInstance()->GetBusCount(), 2);
    // The second argument is the slot on the bus: the reverb must sit in slot 0 and the pitch
    // shift in slot 1, while slot 0 of bus 0 stays empty.
    const Effect* reverb = BusGraph::GetBusEffect(1, 0);
    const Effect* pitch = BusGraph::GetBusEffect(1, 1);
    ASSERT_NE(reverb, nullptr);
    ASSERT_NE(pitch, nullptr);
    EXPECT_EQ(reverb->GetType(), Effect::kTypeSurroundReverb);
    EXPECT_EQ(pitch->GetType(), Effect::kTypeGranularPitchShift);
    EXPECT_EQ(BusGraph::GetBusEffect(0, 0), nullptr);
    Core::SendEntry toMaster;
    ASSERT_EQ(BusGraph::GetBusVoice(1)->GetOutput(0, &toMaster), 0);
    EXPECT_EQ(toMaster.voice, BusGraph::GetMasterVoice(1));

    // Taken down in the reverse order of the setup: graph, parameters, configuration, device
    // factory.
    BusGraph::DestroyInstance();
    UnloadExternalParameters();
    UnloadConfig();
    WASAPI::ResetDeviceFactory();
}

TEST(DemoDataSoundBusesTest, AMissingOrForeignConfigurationIsReported) {
    testsupport::ScratchFolder folder;
    std::string error;
    EXPECT_FALSE(writeSoundBusDemoData(folder.path(), &error));
    EXPECT_NE(error.find("vona.config"), std::string::npos);
    folder.write("Sound/vona.config", std::string("not a configuration"));
    // Emptied so that the next check reads only what the second call reports.
    error.clear();
    EXPECT_FALSE(writeSoundBusDemoData(folder.path(), &error));
    EXPECT_NE(error.find("not a sound engine configuration"), std::string::npos);
}

}  // namespace
