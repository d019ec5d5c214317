// The gallery's music in the demo data: a light air of the lamplighter's
// tale under the category page, the films and the sketches, and a slow,
// quiet tune under the stars for the ending list and an ending's page,
// each a looping tune in a music bank of its own.
#include <vector>

#include "app/extras/GalleryScene.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/sound/DemoLoopingTune.h"

namespace demogallerymusic {
namespace {

using demosound::LoopingTune;

// The gallery's air: eighth notes at 100, a turning figure in G that
// climbs to its top in the third bar and comes home in the fourth.
LoopingTune galleryAir() {
    return {GalleryScene::kGalleryMusic,
            100.0f,
            2,
            {67, 71, 74, 71, 72, 71, 69, 67, 69, 72, 76, 72, 74, 72, 71, 69,
             71, 74, 79, 78, 76, 74, 72, 71, 69, 71, 72, 69, 67, 0, 0, 0},
            {43, 48, 40, 50},
            {{1, 1.0}, {2, 0.35}, {3, 0.12}}};
}

// The endings' tune: quarter notes at 66, a falling line in A minor over
// a slow bass, soft as the night after the bell.
LoopingTune endingsTune() {
    return {GalleryScene::kEndingMusic,
            66.0f,
            1,
            {76, 74, 72, 71, 72, 69, 71, 0, 72, 71, 69, 67, 69, 64, 0, 0},
            {45, 41, 43, 45},
            {{1, 1.0}, {2, 0.15}, {4, 0.05}}};
}

}  // namespace
}  // namespace demogallerymusic

bool writeGalleryMusicDemoData(const std::filesystem::path& root, std::string* error) {
    for (const demosound::LoopingTune& tune : {demogallerymusic::galleryAir(), demogallerymusic::endingsTune()}) {
        if (!demosound::writeLoopingTune(root, tune, error)) return false;
    }
    return true;
}
