// Layer objects (handle type 7). Nothing in this program creates one, so a
// type-7 handle never resolves and the handle operations refuse it; the
// manager callback can still be registered and notified.
#pragma once

#include "sound/engine/VonaHandle.h"

namespace TAVO::Sd::Lay {

class SoundObject;

class SoundObjectManagerCallback {
public:
    virtual ~SoundObjectManagerCallback() = default;
    virtual void Notify(int value) = 0;
};

void SetManagerCallback(SoundObjectManagerCallback* callback);
// Calls the registered callback's notification, when one is registered.
void NotifyManager(int value);
// The layer object a handle names: always null here.
SoundObject* FindSoundObject(const VonaHandle& handle);

}  // namespace TAVO::Sd::Lay
