/*
 * Keeps one unowned callback pointer in an atomic, which registration replaces and notification
 * reads.
 */
#include "sound/engine/LayerObjects.h"

#include <atomic>

namespace TAVO::Sd::Lay {
namespace {

std::atomic<SoundObjectManagerCallback*> gCallback{nullptr};

}  // namespace

void SetManagerCallback(SoundObjectManagerCallback* callback) {
    gCallback.store(callback);
}

void NotifyManager(int value) {
    // Loaded once, so the pointer tested is the one called even if another thread replaces it.
    if (SoundObjectManagerCallback* callback = gCallback.load()) {
        callback->Notify(value);
    }
}

SoundObject* FindSoundObject(const VonaHandle&) {
    return nullptr;
}

}  // namespace TAVO::Sd::Lay
