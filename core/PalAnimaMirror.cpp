// The mirror of the animated background colours into the palettes that the
// third map layer's pixels use.
#include "core/PalAnimaMirror.h"

#include "core/state/CommonData.h"

namespace {

constexpr int kMirrorOutputBank = 2;
constexpr int kMirrorRunColours = 4;
// Output colours 20, 24 and 28 start the runs copied to 176, 192 and 208.
constexpr int kMirrorRuns[3][2] = {{20, 176}, {24, 192}, {28, 208}};

}  // namespace

void mirrorPalAnimaColours(CommonData& common) {
    if (common.palAnimaTablesLoaded == 0) return;
    cocos2d::Color4B* output = common.paletteBanks[kMirrorOutputBank];
    for (const auto& run : kMirrorRuns) {
        for (int i = 0; i < kMirrorRunColours; ++i) output[run[1] + i] = output[run[0] + i];
    }
}
