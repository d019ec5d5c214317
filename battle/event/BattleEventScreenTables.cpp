// The per-event rule tables of the event colour effect and the event
// screen set-up, indexed by battle event id 0-138.
#include "battle/event/BattleEventScreenTables.h"

namespace evscreen {

namespace {

// Colour rule of each event id.
constexpr ColourRule kColourRules[kEventIds] = {
    ColourRule::Default, ColourRule::Default, ColourRule::Default, ColourRule::LineColours,  // 0-3
    ColourRule::LineColours, ColourRule::Default, ColourRule::Default, ColourRule::Default,  // 4-7
    ColourRule::DarkenLevel, ColourRule::Default, ColourRule::BrightIntensity, ColourRule::Default,  // 8-11
    ColourRule::Default, ColourRule::Default, ColourRule::Default, ColourRule::Default,  // 12-15
    ColourRule::Default, ColourRule::Default, ColourRule::Default, ColourRule::ColourCycle,  // 16-19
    ColourRule::Default, ColourRule::ForceColourMath, ColourRule::Nothing, ColourRule::Default,  // 20-23
    ColourRule::Default, ColourRule::Default, ColourRule::FixedPurple, ColourRule::Default,  // 24-27
    ColourRule::BrightIntensity, ColourRule::ForceMathOnce, ColourRule::RawByte, ColourRule::ForceUnlessHeld,  // 28-31
    ColourRule::Default, ColourRule::Default, ColourRule::Default, ColourRule::Nothing,  // 32-35
    ColourRule::BrightIntensity, ColourRule::Default, ColourRule::Nothing, ColourRule::Default,  // 36-39
    ColourRule::Default, ColourRule::Default, ColourRule::Default, ColourRule::Default,  // 40-43
    ColourRule::Default, ColourRule::ForceMathOnce, ColourRule::Default, ColourRule::Default,  // 44-47
    ColourRule::Default, ColourRule::Default, ColourRule::Default, ColourRule::Default,  // 48-51
    ColourRule::Default, ColourRule::ForceMathOnce, ColourRule::Default, ColourRule::LineColours,  // 52-55
    ColourRule::Default, ColourRule::Default, ColourRule::LineColours, ColourRule::Default,  // 56-59
    ColourRule::Default, ColourRule::Default, ColourRule::Default, ColourRule::RawIntensity,  // 60-63
    ColourRule::Default, ColourRule::Default, ColourRule::ForceKeep, ColourRule::Default,  // 64-67
    ColourRule::Default, ColourRule::Default, ColourRule::LevelFromByte, ColourRule::Nothing,  // 68-71
    ColourRule::Default, ColourRule::Default, ColourRule::Default, ColourRule::Default,  // 72-75
    ColourRule::Default, ColourRule::Default, ColourRule::Default, ColourRule::Default,  // 76-79
    ColourRule::Default, ColourRule::Default, ColourRule::Default, ColourRule::Default,  // 80-83
    ColourRule::Default, ColourRule::Default, ColourRule::Default, ColourRule::BlueWhenWindowed,  // 84-87
    ColourRule::Default, ColourRule::FixedPurple, ColourRule::Default, ColourRule::ForceMathOnce,  // 88-91
    ColourRule::Default, ColourRule::Default, ColourRule::Default, ColourRule::Default,  // 92-95
    ColourRule::Nothing, ColourRule::Default, ColourRule::Default, ColourRule::Default,  // 96-99
    ColourRule::Default, ColourRule::Default, ColourRule::Default, ColourRule::Default,  // 100-103
    ColourRule::Default, ColourRule::Default, ColourRule::Default, ColourRule::BrightIntensity,  // 104-107
    ColourRule::Default, ColourRule::Default, ColourRule::Default, ColourRule::Default,  // 108-111
    ColourRule::Default, ColourRule::Default, ColourRule::Nothing, ColourRule::Default,  // 112-115
    ColourRule::LineColours, ColourRule::Default, ColourRule::ForceColourMath, ColourRule::Default,  // 116-119
    ColourRule::Default, ColourRule::Default, ColourRule::Default, ColourRule::Default,  // 120-123
    ColourRule::Default, ColourRule::Default, ColourRule::Default, ColourRule::Default,  // 124-127
    ColourRule::ForceMathOnce, ColourRule::Default, ColourRule::White, ColourRule::Default,  // 128-131
    ColourRule::Nothing, ColourRule::Default, ColourRule::Default, ColourRule::Default,  // 132-135
    ColourRule::Nothing, ColourRule::Nothing, ColourRule::Nothing,  // 136-138
};

// Screen set-up of each event id.
constexpr ScreenRule kScreenRules[kEventIds] = {
    ScreenRule::SampledLineWindow, ScreenRule::OffOrSecondWindow, ScreenRule::SecondPairFlag, ScreenRule::MainWindowOnly,  // 0-3
    ScreenRule::None, ScreenRule::None, ScreenRule::None, ScreenRule::None,  // 4-7
    ScreenRule::DarkenedLayers, ScreenRule::BothWindowsEnabled, ScreenRule::StoreMask, ScreenRule::None,  // 8-11
    ScreenRule::None, ScreenRule::ClearMaskLayer0, ScreenRule::None, ScreenRule::None,  // 12-15
    ScreenRule::None, ScreenRule::PointsGate, ScreenRule::None, ScreenRule::ColourCycleWhite,  // 16-19
    ScreenRule::None, ScreenRule::LevelWindows, ScreenRule::MaskWhenMathLayer0, ScreenRule::TilingMode1,  // 20-23
    ScreenRule::PointQuad, ScreenRule::None, ScreenRule::MaskOrSilhouette, ScreenRule::None,  // 24-27
    ScreenRule::ColourWindowBand, ScreenRule::SubScreenMode0, ScreenRule::TilingMode2NoMath, ScreenRule::SubScreenBySubLayers,  // 28-31
    ScreenRule::None, ScreenRule::SecondWindowOnly, ScreenRule::MaskAndSecondPair, ScreenRule::LineOverlay,  // 32-35
    ScreenRule::None, ScreenRule::RepeatedEvent, ScreenRule::PlacedLayerFlash, ScreenRule::None,  // 36-39
    ScreenRule::Silhouette, ScreenRule::TilingMode1, ScreenRule::None, ScreenRule::TilingMode2,  // 40-43
    ScreenRule::None, ScreenRule::None, ScreenRule::TilingMode3, ScreenRule::FadeLayers,  // 44-47
    ScreenRule::None, ScreenRule::TilingMode1, ScreenRule::None, ScreenRule::None,  // 48-51
    ScreenRule::MainBandTiling, ScreenRule::SubScreenMode0, ScreenRule::BlendFlag, ScreenRule::AllButFirstWindow,  // 52-55
    ScreenRule::None, ScreenRule::SilhouetteWhenMath, ScreenRule::SubScreenTiling, ScreenRule::None,  // 56-59
    ScreenRule::BlendNoMath, ScreenRule::TilingMode2, ScreenRule::None, ScreenRule::DoubleFlags,  // 60-63
    ScreenRule::None, ScreenRule::SpecialBlend, ScreenRule::ForcedSubScreen, ScreenRule::None,  // 64-67
    ScreenRule::None, ScreenRule::None, ScreenRule::None, ScreenRule::TilingMode4,  // 68-71
    ScreenRule::IntensityMask, ScreenRule::None, ScreenRule::None, ScreenRule::None,  // 72-75
    ScreenRule::None, ScreenRule::None, ScreenRule::None, ScreenRule::None,  // 76-79
    ScreenRule::None, ScreenRule::None, ScreenRule::None, ScreenRule::None,  // 80-83
    ScreenRule::None, ScreenRule::SecondWindowOnly, ScreenRule::None, ScreenRule::MaskWhenColourWindow,  // 84-87
    ScreenRule::Silhouette, ScreenRule::MaskOrSilhouette, ScreenRule::SecondWindowTiling, ScreenRule::SubScreenMathLayers,  // 88-91
    ScreenRule::None, ScreenRule::None, ScreenRule::None, ScreenRule::None,  // 92-95
    ScreenRule::MaskUnlessHeld, ScreenRule::OverlayTiling, ScreenRule::MathControl2, ScreenRule::RedWhenMath,  // 96-99
    ScreenRule::OverlayMathControl, ScreenRule::LightQuad, ScreenRule::MathLayers68, ScreenRule::None,  // 100-103
    ScreenRule::None, ScreenRule::LineScroll, ScreenRule::WindowsWhenDifference, ScreenRule::LevelBands,  // 104-107
    ScreenRule::SubScreenMode0, ScreenRule::ColourWindowRed, ScreenRule::None, ScreenRule::None,  // 108-111
    ScreenRule::TilingMode2Invert, ScreenRule::None, ScreenRule::OverlayBand, ScreenRule::None,  // 112-115
    ScreenRule::WindowsInLineMode, ScreenRule::None, ScreenRule::UnscaledLineWindow, ScreenRule::None,  // 116-119
    ScreenRule::None, ScreenRule::PointQuad, ScreenRule::LayersAndWindows, ScreenRule::None,  // 120-123
    ScreenRule::None, ScreenRule::None, ScreenRule::None, ScreenRule::None,  // 124-127
    ScreenRule::None, ScreenRule::BrightOverlay, ScreenRule::WhiteNoMath, ScreenRule::None,  // 128-131
    ScreenRule::None, ScreenRule::None, ScreenRule::None, ScreenRule::None,  // 132-135
    ScreenRule::ScrollBoth, ScreenRule::ScrollBoth, ScreenRule::ScrollY,  // 136-138
};

}  // namespace

// Looks the id up by position, so an entry's place in the table is its event id and inserting one
// in the middle would shift the rule of each later event. The row comments give the ids to check
// against. An entry left off the end would not stop the build: the remaining elements are
// zero-initialised, which is ColourRule::Default, the first enumerator. Too many entries do not
// compile. Keep Default first in the enum for that reason, and change kEventIds together with both
// tables.
ColourRule colourRule(int eventId) {
    // The lower bound is tested first and the upper bound is exclusive, so 0 and 138 are read from
    // the table while -1 and 139 give Default without touching it. Default is a working rule of
    // its own, not an absence of one; events that should have no colour effect carry
    // ColourRule::Nothing explicitly. For example, id 26 gives FixedPurple, id 38 gives Nothing
    // and id 200 gives Default. A caller that wants no effect for an unknown id therefore has to
    // check the range itself.
    return eventId >= 0 && eventId < kEventIds ? kColourRules[eventId] : ColourRule::Default;
}

// Answers which screen set-up an event takes, independently of its colour rule: event 130 has
// White in one table and WhiteNoMath in the other, while event 38 has Nothing as colour rule but
// PlacedLayerFlash as screen rule. The value returned is where configureEventScreen starts, not
// always the case it ends in. Event 136, for instance, gives ScrollBoth, which that function turns
// into ScrollY after moving the first axis. A new enumerator needs a case there, or it behaves
// like None.
ScreenRule screenRule(int eventId) {
    // An id outside 0-138 gives None, which has no case in either switch of configureEventScreen
    // and so leaves the common switches alone. Unlike the colour fallback, this one really adds
    // nothing. configureEventScreen already returns for such ids before calling, using its own
    // limit of 138, so the check here protects the array read for other callers and for a limit
    // that no longer matches. None is also the zero value, so entries missing at the end of the
    // table would read as None.
    return eventId >= 0 && eventId < kEventIds ? kScreenRules[eventId] : ScreenRule::None;
}

}  // namespace evscreen
