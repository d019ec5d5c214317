// Releasing what a special-event scene holds: the textures, render targets,
// sprites and program states it retained, and the field map drawing (chip
// store and layer set) some events borrow. One place, so that every event
// lets go the same way on unload and in its destructor.
#pragma once

#include <cstddef>
#include <memory>

struct FieldChipStore;
class FieldLayerSet;

namespace eventdraw {

// Drops the scene's hold on a retained object and clears the pointer; a
// null pointer is left as it is.
template <class Held>
void releaseHeld(Held*& held) {
    if (held != nullptr) held->release();
    held = nullptr;
}

// The same for each pointer of a fixed set (render targets, backdrops).
template <class Held, std::size_t N>
void releaseHeld(Held* (&held)[N]) {
    for (Held*& one : held) releaseHeld(one);
}

// Releases the layer set's textures, then drops the set and the chip store
// it was built from.
void releaseFieldDrawing(std::unique_ptr<FieldLayerSet>& layerSet, std::unique_ptr<FieldChipStore>& chipStore);

}  // namespace eventdraw
