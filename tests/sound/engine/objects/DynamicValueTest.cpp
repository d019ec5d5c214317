#include "sound/engine/objects/DynamicValue.h"
#include "tests/support/SoundConfigWriter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace TAVO::Sd;

TEST(FadeCurveTest, ShapesAtQuarterHalfAndEnds) {
    const struct {
        int type;
        float t, expected;
    } cases[] = {
        {0, 0.25f, 0.25f}, {1, 0.5f, 1.0f - 0.421875f}, {2, 0.5f, 0.75f}, {3, 0.5f, 0.25f},
        {4, 0.5f, std::sqrt(2.0f) - 1.0f}, {5, 0.5f, 2.0f - std::sqrt(2.0f)}, {6, 0.5f, 0.0f}, {-1, 1.0f, 0.0f},
        {1, 1.0f, 1.0f}, {4, 1.0f, 1.0f}, {5, 0.0f, 0.0f}, {5, 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(EvaluateFadeCurve(c.type, c.t), c.expected, 1e-6) << c.type << " " << c.t;
    }
}

TEST(DynamicValueTest, FadesRetargetsAndJumps) {
    DynamicValue<0> value;
    EXPECT_EQ(value.GetValue(), 0.0f);
    value.Reset(1.0f);
    EXPECT_EQ(value.GetValue(), 1.0f);

    // Duration 0 reads the target at once and completes in the next advance.
    value.SetTarget(0.5f, 0.0f, 0, false);
    EXPECT_EQ(value.GetValue(), 0.5f);
    EXPECT_EQ(value.active, 1);
    value.Advance(0.01f);
    EXPECT_EQ(value.active, 0);

    value.SetTarget(1.5f, 1.0f, 0, false);
    value.Advance(0.5f);
    EXPECT_FLOAT_EQ(value.GetValue(), 1.0f);
    value.SetTarget(0.0f, 1.0f, 0, false);  // no jump: starts where the fade stood
    EXPECT_FLOAT_EQ(value.GetValue(), 1.0f);
    value.Advance(0.5f);
    EXPECT_FLOAT_EQ(value.GetValue(), 0.5f);
    value.SetTarget(2.0f, 1.0f, 0, true);   // jump: starts from the previous target
    EXPECT_FLOAT_EQ(value.GetValue(), 0.0f);
    value.Advance(2.0f);
    EXPECT_EQ(value.elapsed, 1.0f);
    EXPECT_EQ(value.active, 0);
    EXPECT_EQ(value.GetValue(), 2.0f);

    // An unknown curve sits at the start until the fade ends.
    value.SetTarget(4.0f, 1.0f, 9, false);
    value.Advance(0.9f);
    EXPECT_EQ(value.GetValue(), 2.0f);
    value.Advance(0.1f);
    EXPECT_EQ(value.GetValue(), 4.0f);
}

TEST(DynamicValueTest, RateModeOnlyLengthensFades) {
    DynamicValue<0> value;
    value.Reset(-1.0f);
    value.rateMode = 1;
    value.upRate = -5.0f;  // the absolute value is used
    value.downRate = 5.0f;
    value.SetTarget(1.0f, 0.1f, 0, false);
    EXPECT_FLOAT_EQ(value.duration, 0.4f);
    value.Advance(0.4f);
    value.SetTarget(0.0f, 2.0f, 0, false);
    EXPECT_FLOAT_EQ(value.duration, 2.0f);
    value.Advance(2.0f);
    value.SetTarget(0.0f, 0.0f, 0, false);
    EXPECT_EQ(value.duration, 0.0f);

    // A zero rate limits nothing: the fade keeps its own length.
    value.upRate = 0.0f;
    value.SetTarget(3.0f, 0.5f, 0, false);
    EXPECT_FLOAT_EQ(value.duration, 0.5f);
    value.Advance(0.5f);
    EXPECT_EQ(value.GetValue(), 3.0f);
}

TEST(DynamicValueTest, ConfigurationCurveMirrorsFadeOuts) {
    using namespace soundfixture;
    ByteVector bytes = ConfigFileBytes({{"curv", TableChunk({CurveRecord({{0, 0, 3}, {1, 1, 0}})})}});
    const ConfigFile::File file(bytes.data(), bytes.size());
    const ConfigFile::Curve curve = file.GetCurveChunk().Get(0);
    ASSERT_FALSE(curve.IsNull());

    CurvedDynamicValue<0> fadeIn, fadeOut;
    fadeIn.Reset(0.0f);
    fadeOut.Reset(1.0f);
    fadeIn.SetTarget(1.0f, 1.0f, curve, false);
    fadeOut.SetTarget(0.0f, 1.0f, curve, false);
    for (int step = 0; step <= 4; ++step) {
        // The fade-out at time t passes the level the fade-in had at 1 - t.
        CurvedDynamicValue<0> probe = fadeIn;
        probe.elapsed = 1.0f - fadeOut.elapsed;
        EXPECT_NEAR(fadeOut.GetValue(), probe.GetValue(), 1e-6) << step;
        fadeIn.Advance(0.25f);
        fadeOut.Advance(0.25f);
    }
    CurvedDynamicValue<0> plain;
    plain.Reset(0.0f);
    plain.SetTarget(1.0f, 1.0f, ConfigFile::Curve(), false);
    plain.Advance(0.5f);
    EXPECT_FLOAT_EQ(plain.GetValue(), 0.5f);  // no configuration curve: linear
}

}  // namespace
