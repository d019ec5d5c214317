/*
 * Builds configuration images in memory, loads them and checks the bus graph, the external
 * parameters, the zero-one mappings and the effects that come out. Build assembles the chunks and
 * hands them to BuildFrom, which loads the configuration first, then the external parameters and
 * last the graph. The tests then reach the graph through its static accessors and read back
 * voices, sends and effects, while LogCapture shows the warnings. Changes made through presets or
 * parameters are followed by an update call before the result is read. TearDown takes things down
 * in the reverse order and expects no engine allocation to be left.
 */
#include "sound/engine/EngineConfig.h"
#include "sound/engine/formats/ConfigFile.h"
#include "sound/mixer/BusGraph.h"
#include "sound/mixer/Core.h"
#include "sound/mixer/CoreVoiceInterfaces.h"
#include "sound/mixer/ExternalParameters.h"
#include "sound/mixer/effects/Compressor.h"
#include "sound/mixer/effects/Effect.h"
#include "sound/output/OutputDriver.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/support/SoundConfigWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace TAVO::Sd;
using namespace TAVO::Sd::Driver;
using soundfixture::Bytes;
using soundfixture::ByteVector;
namespace WASAPI = TAVO::Sd::Driver::WASAPI;

using soundfixture::BusRecordWithEffects;

// Builds one 16-byte element: bus at +2, slot or send at +3, preset at +4. The preset is masked to
// a byte, so the special values survive as two's complement: -1 is stored as 255 and -2 as 254.
ByteVector Element(int bus, int slotOrSend, int preset) {
    return Bytes(16).U8(2, static_cast<unsigned>(bus)).U8(3, static_cast<unsigned>(slotOrSend)).U8(4, static_cast<unsigned>(preset & 0xFF));
}

// Pack 0 (version 2): effect elements plus one bus element.
ByteVector Pack(const std::vector<ByteVector>& effects, int bus, int send, float gain) {
    ByteVector pack = soundfixture::EffectPresetPackRecord(2, "night", effects);
    // The offset of the bus element is the size of the record before it grows, so it has to be
    // taken here. The 16 bytes added below start exactly at that offset.
    const size_t at = pack.size();
    Bytes full(at + 16);
    full.Raw(0, pack);
    // The header needs both the count of bus elements at +6 and their offset at +8. The element
    // itself carries the bus, the send index and the gain that the send shall reach.
    full.U16(6, 1).U16(8, static_cast<unsigned>(at)).U8(at + 2, static_cast<unsigned>(bus)).U8(at + 3, static_cast<unsigned>(send & 0xFF)).F32(at + 4, gain);
    return full;
}

class BusGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The memory hooks and the device factory have to be in place before Build, because
        // creating the graph already allocates and opens its output through them.
        mixtest::UseEngineMemory();
        WASAPI::SetDeviceFactory(factory_.Make());
    }
    void TearDown() override {
        BusGraph::DestroyInstance();
        UnloadExternalParameters();
        UnloadConfig();
        WASAPI::ResetDeviceFactory();
        // Checked last: a block still held by the graph, the parameters or the configuration would
        // count as live if this came before their teardown.
        EXPECT_EQ(soundtest::Hooks::live.load(), 0);
    }

    // Without buses of its own a test gets the five records below, where several are wrong on
    // purpose. The sends are pairs of target bus and level, and the last list holds effect types.
    // Chunks in extra go behind the category and bus chunks.
    void Build(const std::vector<soundfixture::Chunk>& extra = {}, const std::vector<ByteVector>& buses = {}) {
        std::vector<soundfixture::Chunk> chunks = {
            {"ctgr", soundfixture::TableChunk({soundfixture::CategoryRecord(4)})},
            {"bus ", soundfixture::TableChunk(!buses.empty() ? buses : std::vector<ByteVector>{
                         BusRecordWithEffects(0, -1, 0.8f, {}, {}),
                         BusRecordWithEffects(1, 0, 0.5f, {}, {3, 5, 6, 3, 5}),  // one effect too many
                         BusRecordWithEffects(2, -1, 1.0f, {{0, 0.25f}, {1, 0.75f}}, {}),
                         BusRecordWithEffects(9, 0, 1.0f, {}, {}),              // outside the graph
                         BusRecordWithEffects(3, 4, 0.5f, {{1, 0.5f}}, {}),     // bus 4 is never built
                     })},
        };
        chunks.insert(chunks.end(), extra.begin(), extra.end());
        BuildFrom(soundfixture::ConfigFileBytes(chunks));
    }
    // Each ASSERT leaves only this function when it fails, not the test that called it, so a
    // failure here is followed by further ones in the test body.
    void BuildFrom(const ByteVector& config) {
        // The bytes are kept in a member, so the buffer given to LoadConfig stays valid until
        // after TearDown, even when the caller passed a temporary.
        config_ = config;
        ASSERT_EQ(LoadConfig(config_.data(), config_.size()), 0);
        ASSERT_EQ(LoadExternalParameters(), 0);
        ASSERT_EQ(BusGraph::CreateInstance(), 0);
        MixerSettings settings;
        settings.sourceVoiceCount = 2;
        ASSERT_EQ(BusGraph::GetInstance()->Initialize(settings), 0);
    }

    // Reads the level from the voice and not from the graph, so it shows what Update has really
    // passed on.
    static float SendLevel(int bus, int send) {
        Core::SendEntry entry;
        EXPECT_EQ(BusGraph::GetBusVoice(bus)->GetOutput(send, &entry), 0);
        return entry.level;
    }

    mixtest::CaptureFactory factory_;
    ByteVector config_;
};

TEST_F(BusGraphTest, BuildsBusesSendsAndBypassedEffectsAndSkipsWhatDoesNotFit) {
    soundtest::LogCapture log;
    Build();
    BusGraph& graph = *BusGraph::GetInstance();
    // The graph covers buses 0 to 4. Bus 4 is inside it but has no record, while 5, 9 and -1 are
    // outside, and the checks below treat these cases apart.
    EXPECT_EQ(graph.GetBusCount(), 5);
    Core::ICoreSubmixVoice* master = BusGraph::GetMasterVoice(1);
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->GetType(), Core::ICoreVoice::kTypeMaster);
    EXPECT_EQ(BusGraph::GetMasterVoice(2), nullptr);
    EXPECT_EQ(BusGraph::GetMasterVoice(3), nullptr);

    // Without an output bus the aux sends come first.
    Core::ICoreSubmixVoice* aux = BusGraph::GetBusVoice(2);
    // Bus 2 has output bus -1, which takes no entry, so its two aux sends are outputs 0 and 1 in
    // the order of the record. The one to bus 0 arrives at the master voice.
    ASSERT_EQ(aux->GetOutputCount(), 2);
    Core::SendEntry entry;
    aux->GetOutput(0, &entry);
    EXPECT_EQ(entry.voice, master);
    EXPECT_FLOAT_EQ(entry.level, 0.25f);
    aux->GetOutput(1, &entry);
    EXPECT_EQ(entry.voice, BusGraph::GetBusVoice(1));
    EXPECT_FLOAT_EQ(entry.level, 0.75f);

    // Four effects at most, each bypassed.
    const int types[4] = {3, 5, 6, 3};
    for (int slot = 0; slot < 4; ++slot) {
        Effect* effect = BusGraph::GetBusEffect(1, slot);
        ASSERT_NE(effect, nullptr) << slot;
        EXPECT_EQ(effect->GetType(), types[slot]);
        EXPECT_EQ(effect->bypass, 1);
    }
    EXPECT_EQ(BusGraph::GetBusEffect(1, 4), nullptr);
    EXPECT_EQ(BusGraph::GetBusEffect(5, 0), nullptr);
    EXPECT_TRUE(log.Contains("bus 1 lists more than 4 effects"));
    EXPECT_TRUE(log.Contains("names bus 9 outside the graph"));
    EXPECT_TRUE(log.Contains("bus 3 sends to bus 4 that is not built before it"));
    EXPECT_EQ(BusGraph::GetBusVoice(3)->GetOutputCount(), 1);  // only its aux send to bus 1

    // Indexes outside the graph fall back to the master with a warning.
    EXPECT_EQ(BusGraph::GetBusVoice(5), master);
    EXPECT_EQ(BusGraph::GetBusVoice(-1), master);
    EXPECT_TRUE(log.Contains("[vona][!warn!]bus access overrun! use master bus"));
    EXPECT_EQ(BusGraph::GetBusVoice(4), master);  // a bus without a record
}

TEST_F(BusGraphTest, ABusCountPastItsChunkBuildsOnlyTheBusesTheChunkHolds) {
    // The bus chunk's count (+4) claims 65,535 buses where one record is
    // stored: taken at its word it asked for a submix block of every bus,
    // half a gigabyte.
    ByteVector config = soundfixture::ConfigFileBytes({{"ctgr", soundfixture::TableChunk({soundfixture::CategoryRecord(4)})},
                                                       {"bus ", soundfixture::PackedChunk({soundfixture::BusRecord(0, 1, 0, "")})}});
    // Used only to find the chunk. Data() points into config, so the difference of the two
    // pointers is an index that can be patched in place.
    const ConfigFile::File file(config.data(), config.size());
    const size_t count = static_cast<size_t>(file.FindChunk("bus ").Data() - config.data()) + 4;
    config[count] = 0xFF;
    config[count + 1] = 0xFF;
    BuildFrom(config);
    EXPECT_EQ(BusGraph::GetInstance()->GetBusCount(), 2);
    // A bus that was not built would fall back to the master voice, so a different voice proves
    // that the stored record became a bus.
    EXPECT_NE(BusGraph::GetBusVoice(1), BusGraph::GetMasterVoice(1));
    // No submix room beyond the one bus record.
    Core::ICoreSubmixVoice* extra = nullptr;
    EXPECT_EQ(Core::CreateSubmixVoice(&extra, nullptr, 0, nullptr, 0), -1);
}

TEST_F(BusGraphTest, PresetPacksFadeSendsAndSetBypassAndResetRestoresTheConfiguration) {
    soundtest::LogCapture log;
    // Slots 0, 1 and 2 of bus 1 get one preset value of each kind: -1, a real preset and -2. The
    // element for bus 7 names a bus outside the graph and must not make the pack fail. The bus
    // element moves send 1 of bus 2 to 0.25.
    const ByteVector pack = Pack({Element(1, 0, -1), Element(1, 1, 0), Element(1, 2, -2), Element(7, 0, 0),
                                  Element(1, 3, 0)},
                                 2, 1, 0.25f);
    Build({{"epsp", soundfixture::TableChunk({pack})}});
    BusGraph& graph = *BusGraph::GetInstance();
    // Building leaves the effects bypassed. Opening slots 0 and 2 by hand makes the results
    // differ: -1 has to close slot 0 again, while -2 has to leave slot 2 open.
    BusGraph::GetBusEffect(1, 0)->bypass = 0;
    BusGraph::GetBusEffect(1, 2)->bypass = 0;

    // Only pack 0 exists. The refused number must leave the current pack at -1, as it was before
    // any preset was set.
    EXPECT_EQ(graph.SetEffectPreset(1, 0.0f), -1);
    EXPECT_TRUE(log.Contains("set effect preset number invalid [1]"));
    EXPECT_EQ(graph.GetCurrentPack(), -1);

    ASSERT_EQ(graph.SetEffectPreset(0, 1.0f), 0);
    EXPECT_EQ(graph.GetCurrentPack(), 0);
    EXPECT_TRUE(log.Contains("set effect preset [night][fade:1.000000]"));
    EXPECT_EQ(BusGraph::GetBusEffect(1, 0)->bypass, 1);  // -1 bypasses
    EXPECT_EQ(BusGraph::GetBusEffect(1, 1)->bypass, 0);  // a preset opens it
    EXPECT_EQ(BusGraph::GetBusEffect(1, 2)->bypass, 0);  // -2 leaves it
    graph.Update(0.5f);
    EXPECT_NEAR(SendLevel(2, 1), 0.5f, 1e-5f);  // halfway from 0.75 to 0.25
    // The two updates add up to 1.1 s of a 1 s fade, so the level has to stop at the target and
    // not run past it.
    graph.Update(0.6f);
    EXPECT_FLOAT_EQ(SendLevel(2, 1), 0.25f);

    // Preset -1 goes back to the configured send levels and bypasses the effects, including those
    // opened by hand. The levels reach the voices with the next Update. The current pack stays 0
    // and does not return to -1.
    ASSERT_EQ(graph.SetEffectPreset(-1, 0.0f), 0);
    graph.Update(0.01f);
    EXPECT_FLOAT_EQ(SendLevel(2, 1), 0.75f);
    EXPECT_FLOAT_EQ(SendLevel(2, 0), 0.25f);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(BusGraph::GetBusEffect(1, slot)->bypass, 1) << slot;
    }
    EXPECT_EQ(graph.GetCurrentPack(), 0);
}

TEST_F(BusGraphTest, ExternalParametersJumpOrMoveAtTheirRate) {
    // The second argument selects the behaviour: 0 jumps to a new value at the next update, 1
    // moves there at a rate, here 0.5 per second upwards for "rain".
    Build({{"expr", soundfixture::TableChunk({soundfixture::ExternalParameterRecord("wind", 0, 0.0f, 0.0f),
                                              soundfixture::ExternalParameterRecord("rain", 1, 0.5f, 0.25f),
                                              soundfixture::ExternalParameterRecord("snow", 1, 0.0f, 0.0f)})}});
    EXPECT_EQ(GetExternalParameterCount(), 3);
    // Start values that the parameter cannot have, so the checks below show that the call wrote
    // both outputs.
    float value = -1.0f;
    uint8_t changed = 9;
    EXPECT_EQ(GetExternalParameter("wind", &value, &changed), 0);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(GetExternalParameter("fog", &value, nullptr), -1);
    EXPECT_EQ(GetExternalParameter(nullptr, &value, nullptr), -1);
    EXPECT_EQ(SetExternalParameterValue("fog", 1.0f), -1);

    // Two sets before an update: the second wins, from where the first got.
    ASSERT_EQ(SetExternalParameterValue("wind", 0.3f), 0);
    ASSERT_EQ(SetExternalParameterValue("wind", 0.6f), 0);
    ASSERT_EQ(SetExternalParameterValue("rain", 1.0f), 0);
    ASSERT_EQ(SetExternalParameterValue("snow", 1.0f), 0);  // a zero rate jumps
    UpdateZeroOne(0.5f);
    GetExternalParameter("wind", &value, &changed);
    EXPECT_FLOAT_EQ(value, 0.6f);
    EXPECT_EQ(changed, 1);
    GetExternalParameter("snow", &value, nullptr);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // Rising at 0.5 per second takes two seconds, changed on every update until then.
    GetExternalParameter("rain", &value, &changed);
    // One update of 0.5 s at 0.5 per second gives 0.25. The three in the loop give 0.5, 0.75 and
    // 1.0, and the one that arrives at the target still counts as a change.
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    for (int i = 0; i < 3; ++i) {
        UpdateZeroOne(0.5f);
        GetExternalParameter("rain", &value, &changed);
        EXPECT_EQ(changed, 1) << i;
    }
    EXPECT_FLOAT_EQ(value, 1.0f);
    // The flag describes the last update only: with nothing left to move it falls back to 0, for
    // "wind" as well, which jumped on the first update.
    UpdateZeroOne(0.5f);
    GetExternalParameter("rain", &value, &changed);
    EXPECT_EQ(changed, 0);
    GetExternalParameter("wind", &value, &changed);
    EXPECT_EQ(changed, 0);
}

TEST_F(BusGraphTest, ZeroOneMappingsWarnForTargetsOtherThanEffectParameters) {
    soundtest::LogCapture log;
    const std::vector<soundfixture::CurvePoint> line = {{0.0f, 0.0f, 0}, {1.0f, 1.0f, 0}};
    Build({{"expr", soundfixture::TableChunk({soundfixture::ExternalParameterRecord("wind", 0, 0.0f, 0.0f)})},
           {"zeon", soundfixture::TableChunk({soundfixture::ZeroOneRecord("wind", 0.0f, 1.0f, line, 1),
                                              soundfixture::ZeroOneRecord("wind", 0.0f, 1.0f, line, 3),
                                              soundfixture::ZeroOneRecord("wind", 0.0f, 1.0f, line, 9),
                                              soundfixture::ZeroOneRecord("gust", 0.0f, 1.0f, line, 9)})}});
    // Mappings are evaluated only for a parameter that changed, so this update has to stay silent
    // although the targets are already loaded.
    UpdateZeroOne(0.1f);
    EXPECT_FALSE(log.Contains("no support zeroone"));  // nothing changed yet
    SetExternalParameterValue("wind", 0.5f);
    UpdateZeroOne(0.1f);
    // The texts are compared letter by letter, so the spelling here has to match the logged
    // strings.
    EXPECT_TRUE(log.Contains("[vona][!warn!]no support zeroone targe bus send"));
    EXPECT_TRUE(log.Contains("[vona][!warn!]no support zeroone targe category"));
    EXPECT_TRUE(log.Contains("[vona][!warn!]no support zeroone taget 9"));
}

TEST_F(BusGraphTest, EffectsAreBuiltByTypeAndACompressorFindsItsSideChainOnAnotherBus) {
    Build({}, {BusRecordWithEffects(0, -1, 1.0f, {}, {}), BusRecordWithEffects(1, 0, 1.0f, {}, {15, 17, 2}), BusRecordWithEffects(2, 0, 1.0f, {}, {4}),
               BusRecordWithEffects(3, 0, 1.0f, {}, {7, 8, 9, 12}), BusRecordWithEffects(4, 0, 1.0f, {}, {16})});
    const struct {
        int bus;
        int slot;
        int type;
    } built[] = {{1, 0, 15}, {1, 1, 17}, {1, 2, 2}, {3, 0, 7}, {3, 1, 8}, {3, 2, 9}, {3, 3, 12}, {4, 0, 16}};
    for (const auto& b : built) {
        ASSERT_NE(BusGraph::GetBusEffect(b.bus, b.slot), nullptr) << b.bus << "," << b.slot;
        EXPECT_EQ(BusGraph::GetBusEffect(b.bus, b.slot)->GetType(), b.type);
    }
    Effect* sideChain = BusGraph::GetBusEffect(2, 0);
    ASSERT_NE(sideChain, nullptr);
    ASSERT_EQ(sideChain->GetType(), Effect::kTypeSideChainInput);

    // The cast is unchecked and holds only because bus 1 lists type 2 in its third slot.
    auto* compressor = static_cast<Compressor*>(BusGraph::GetBusEffect(1, 2));
    // Both values are in decibels: the threshold is about -6.02 dB, a level of 0.5, and an input
    // gain of 6.0206 dB doubles. A key of 0.8 therefore stands at 1.6 in the detector.
    compressor->SetParameter(Compressor::kParamThreshold, 20.0f * std::log10(0.5f), 0.0f);
    compressor->SetParameter(Compressor::kParamInputGain, 6.0206f, 0.0f);
    compressor->SetParameter(Compressor::kParamSideChainBus, 1.0f, 0.0f);  // slot 0 of bus 1: the fader
    compressor->Update(0.0f);
    EXPECT_FALSE(compressor->HasSideChain());
    // Bus 2 has a side chain input in slot 0, so the link is found. It holds as soon as the
    // parameter is set, with no Update in between.
    compressor->SetParameter(Compressor::kParamSideChainBus, 2.0f, 0.0f);
    ASSERT_TRUE(compressor->HasSideChain());

    // The loud key on bus 2 pulls the quiet bus 1 down; keyed, the input
    // gain works on the detector only.
    std::vector<float> key(256 * 8, 0.8f);
    const Core::ProcessBlock keyBlock{key.data(), 256, 8};
    // The key has to be processed before the compressor, which takes its detector level from what
    // the side chain input has seen.
    sideChain->Process(&keyBlock);
    std::vector<float> quiet(256 * 8, 0.1f);
    const Core::ProcessBlock quietBlock{quiet.data(), 256, 8};
    compressor->Process(&quietBlock);
    // Slope 0: E = 0.8 - (1.6 - 0.5) is below zero, so the gain stays 1
    // and the input gain is not applied to the bus.
    EXPECT_FLOAT_EQ(quiet[5], 0.1f);
    compressor->SetParameter(Compressor::kParamSlope, 0.5f, 0.0f);
    compressor->Update(0.0f);
    // Process works in place, so the block is filled again to keep the second result independent
    // of the first.
    std::fill(quiet.begin(), quiet.end(), 0.1f);
    compressor->Process(&quietBlock);
    // E = 0.8 - 0.5 * (1.6 - 0.5) = 0.25, so the gain is 0.25 / 0.8.
    EXPECT_NEAR(quiet[5], 0.1f * 0.25f / 0.8f, 1e-5f);
}

}  // namespace
