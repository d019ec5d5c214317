/*
 * Turns a flat table of ints into per-animation frame lists, or derives one single-frame animation
 * per cell when there is no table. The tableless form takes its count from the sheet, so the sheet
 * has to be loaded first.
 */
#include "field/objects/CharacterAnime.h"

namespace {

constexpr int kAnimeFrameInts = 4;  // cel, hold frames, offset x, offset y

}  // namespace

// The animation table outlives the textures; only setAnimations replaces it.
void CharacterAnime::unload() { Character::unload(); }

void CharacterAnime::setAnimations(const int* table, size_t count) {
    animations.clear();
    animationCount = 0;
    if (table == nullptr) {
        animationCount = sheet.cellCount;
        animations.resize(static_cast<size_t>(animationCount));
        for (int i = 0; i < animationCount; ++i) {
            Animation& a = animations[static_cast<size_t>(i)];
            a.frameCount = 1;
            a.cel.assign(1, i);
            a.holdFrames.assign(1, 1);
            a.offsetX.assign(1, 0);
            a.offsetY.assign(1, 0);
        }
        return;
    }
    size_t at = 0;
    auto next = [&](int* out) {
        if (at >= count) return false;
        *out = table[at++];
        return true;
    };
    int wanted = 0;
    // An empty table or a count of 0 or less leaves no animations.
    if (!next(&wanted) || wanted <= 0) return;
    for (int i = 0; i < wanted; ++i) {
        Animation a;
        int frames = 0;
        if (!next(&a.loop) || !next(&frames)) break;
        // A frame count beyond what the table still holds is cut to it.
        const size_t available = (count - at) / kAnimeFrameInts;
        // A negative count becomes 0. A claim of 5 frames with 9 ints left is cut to 9 / 4 = 2.
        frames = frames < 0 ? 0 : (static_cast<size_t>(frames) > available ? static_cast<int>(available) : frames);
        a.frameCount = frames;
        for (int f = 0; f < frames; ++f) {
            a.cel.push_back(table[at]);
            a.holdFrames.push_back(table[at + 1]);
            a.offsetX.push_back(table[at + 2]);
            a.offsetY.push_back(table[at + 3]);
            at += kAnimeFrameInts;
        }
        animations.push_back(a);
    }
    // Counts what was read, which can be fewer than wanted.
    animationCount = static_cast<int>(animations.size());
}
