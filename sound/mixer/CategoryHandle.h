// Operations on a category of the configuration, queued for the update thread.
#pragma once

#include <cstdint>

namespace TAVO::Sd {

// Addresses a category of the configuration (word 0 = category index).
class CategoryHandle {
public:
    explicit CategoryHandle(int index = -1) : index_(index) {}
    int GetIndex() const { return index_; }

    int Stop(float fadeTime) const;
    int Pause(float fadeTime) const;
    int Resume(float fadeTime) const;
    int SetFirstParam(float value, float time) const;
    int SetFlagsA(uint8_t a, uint8_t b) const;
    int SetFlagsB(uint8_t a, uint8_t b) const;

private:
    int index_;
};

}  // namespace TAVO::Sd
