/*
 * Plays a special event's sprite animation from counters kept in the caller's record. Selecting
 * sets the animation, frame and delay; each later step draws first, then counts the delay down or
 * moves to the next frame. Both go through one lookup that rejects a missing character, a bad
 * index or an animation without cels.
 */
#include "event/engine/CelAnimationState.h"

#include "field/objects/CharacterAnime.h"

namespace {

// The special events draw into a render texture as high as the console screen.
constexpr int kCelScreenHeight = 192;

const CharacterAnime::Animation* currentAnimation(const CelAnimationState& state) {
    const CharacterAnime* c = state.character;
    if (c == nullptr || state.animation < 0 || state.animation >= static_cast<int>(c->animations.size())) {
        return nullptr;
    }
    const CharacterAnime::Animation& a = c->animations[static_cast<size_t>(state.animation)];
    return a.cel.empty() ? nullptr : &a;
}

// A frameCount of zero or beyond the stored cels falls back to the stored number. The result is at
// least 1, since currentAnimation rejects empty animations.
int frameCountOf(const CharacterAnime::Animation& a) {
    const int stored = static_cast<int>(a.cel.size());
    return a.frameCount > 0 && a.frameCount < stored ? a.frameCount : stored;
}

int holdOf(const CharacterAnime::Animation& a, int frame) {
    return frame >= 0 && frame < static_cast<int>(a.holdFrames.size()) ? a.holdFrames[static_cast<size_t>(frame)] : 0;
}

int offsetOf(const std::vector<int>& values, int frame) {
    return frame >= 0 && frame < static_cast<int>(values.size()) ? values[static_cast<size_t>(frame)] : 0;
}

}  // namespace

void selectCelAnimation(CelAnimationState& state, int n) {
    if (state.celMode != 0) {
        state.celMode = 0;
        state.companion = CelAnimationState::kNoCompanion;
    } else if (n == state.currentId) {
        return;
    }
    state.currentId = n;
    // An n out of range still becomes currentId, but the old animation and frame stay and only the
    // delay is reloaded.
    if (state.character != nullptr && n >= 0 && n < state.character->animationCount &&
        n < static_cast<int>(state.character->animations.size())) {
        state.animation = n;
        state.frame = 0;
    }
    if (const CharacterAnime::Animation* a = currentAnimation(state)) state.delay = holdOf(*a, state.frame);
}

void drawCelAnimationStep(CelAnimationState& state, int opacity) {
    if (state.visible == 0) return;
    CharacterAnime* c = state.character;
    const CharacterAnime::Animation* a = currentAnimation(state);
    if (c == nullptr || a == nullptr) return;
    const int count = frameCountOf(*a);
    if (state.frame < 0 || state.frame >= count) state.frame = count - 1;

    // The fixed cel replaces only the picture: offsets and timing still follow the animation's
    // frame.
    c->currentCel = state.celMode == CelAnimationState::kFixedCelMode ? state.fixedCel
                                                                      : a->cel[static_cast<size_t>(state.frame)];
    c->visible = state.visible != 0;
    c->x = offsetOf(a->offsetX, state.frame) + state.offsetX;
    c->y = offsetOf(a->offsetY, state.frame) + state.offsetY;
    c->drawCel(0, kCelScreenHeight, true, false, nullptr, opacity, false);

    if (state.hold != 0) return;
    if (state.delay > 0) {
        --state.delay;
        return;
    }
    ++state.frame;
    // Without a loop the last frame stays on.
    if (state.frame >= count) state.frame = a->loop != 0 ? 0 : count - 1;
    // This step's draw is already done, so a hold of 3 stores 2 and the new frame is drawn three
    // times.
    state.delay = holdOf(*a, state.frame) - 1;
}
