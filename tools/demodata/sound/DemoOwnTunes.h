// The demo's own tunes: the music the groups write for the places and
// scenes where it plays, each with the title the gallery's tune box shows
// for it. The tune box gives an air of its own to every track whose music
// is none of these, so what it writes follows from this list alone.
#pragma once

#include "app/ClockMode.h"
#include "app/extras/GalleryScene.h"
#include "battle/event/BattleEventStart.h"
#include "battle/flow/BattleOutro.h"
#include "tools/demodata/DemoEnding.h"
#include "tools/demodata/field/DemoFord.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/sound/DemoSoundBank.h"
#include "tools/demodata/world/DemoWorldIsland.h"

namespace demosound {

struct OwnTune {
    int music;
    const char* title;
};

// One row a tune, in the order the demo game plays them; looked up by music.
inline constexpr OwnTune kOwnTunes[] = {
    {ClockMode::kTitleMusic, "Meridian"},
    {kCottageMusic, "Wick Cottage"},
    {demofield::kLanternRowMusic, "Lantern Row"},
    {bevent::kOrdinaryBattleMusic, "The Bramble Mite"},
    {bflow::kEscapeMusic, "The Party Falls"},
    {demoworld::kWorldMusic, "The Island Road"},
    {demoford::kFordMusic, "Cinder Ford"},
    {demoford::kRaceMusic, "The Ferryman's Race"},
    {demoending::kEndingMusic, "The Lamps Are Lit"},
    {demoending::kStaffRollMusic, "The Lamplighters' March"},
    {GalleryScene::kGalleryMusic, "The Gallery"},
    {GalleryScene::kEndingMusic, "Endings Remembered"},
};

// The tune of `music` among the demo's own, or null.
constexpr const OwnTune* ownTune(int music) {
    for (const OwnTune& tune : kOwnTunes) {
        if (tune.music == music) return &tune;
    }
    return nullptr;
}

}  // namespace demosound
