// Which colour rule and which screen set-up each battle event id (0-138)
// takes; ids past the tables take the default of each.
#pragma once

#include <cstdint>

namespace evscreen {

constexpr int kEventIds = 139;

// The colour effect of an event frame (bevent::applyEventColorMath).
enum class ColourRule : uint8_t {
    Default,            // flash colour from the colour byte while no window is set
    LineColours,        // per-line colours
    DarkenLevel,        // darkening level from the colour byte while the event runs
    BrightIntensity,    // flash colour from the colour byte, intensity raised by 16
    ColourCycle,        // cycling colour subtracted from every palette row
    ForceColourMath,    // colour math forced once asked
    Nothing,
    FixedPurple,        // flash colour 0x7C84
    ForceMathOnce,      // colour math forced on the first frame, then trimmed
    RawByte,            // the colour byte itself, grey of its intensity
    ForceUnlessHeld,    // colour math forced unless the display shadow holds it
    RawIntensity,       // flash colour of the raw intensity per selected component
    ForceKeep,          // as ForceUnlessHeld, kept once forced
    LevelFromByte,      // brightness level from a full colour byte
    BlueWhenWindowed,   // blue while window setting 5 is set, else black
    White,
};

// The screen switches of an event frame beyond the common ones
// (bevent::configureEventScreen).
enum class ScreenRule : uint8_t {
    None,
    SampledLineWindow,   // window-mode-3 line spans scaled from 192 lines
    OffOrSecondWindow,
    SecondPairFlag,
    MainWindowOnly,
    DarkenedLayers,
    BothWindowsEnabled,
    StoreMask,
    ClearMaskLayer0,
    PointsGate,
    ColourCycleWhite,
    LevelWindows,
    MaskWhenMathLayer0,
    TilingMode1,
    PointQuad,
    MaskOrSilhouette,
    ColourWindowBand,
    SubScreenMode0,
    TilingMode2NoMath,
    SubScreenBySubLayers,
    SecondWindowOnly,
    MaskAndSecondPair,
    LineOverlay,
    RepeatedEvent,
    PlacedLayerFlash,
    Silhouette,
    TilingMode2,
    TilingMode3,
    FadeLayers,
    MainBandTiling,
    BlendFlag,
    AllButFirstWindow,
    SilhouetteWhenMath,
    SubScreenTiling,
    BlendNoMath,
    DoubleFlags,
    SpecialBlend,
    ForcedSubScreen,
    TilingMode4,
    IntensityMask,
    MaskWhenColourWindow,
    SecondWindowTiling,
    SubScreenMathLayers,
    MaskUnlessHeld,
    OverlayTiling,
    MathControl2,
    RedWhenMath,
    OverlayMathControl,
    LightQuad,
    MathLayers68,
    LineScroll,
    WindowsWhenDifference,
    LevelBands,
    ColourWindowRed,
    TilingMode2Invert,
    OverlayBand,
    WindowsInLineMode,
    UnscaledLineWindow,
    LayersAndWindows,
    BrightOverlay,
    WhiteNoMath,
    ScrollBoth,
    ScrollY,
};

ColourRule colourRule(int eventId);
ScreenRule screenRule(int eventId);

}  // namespace evscreen
