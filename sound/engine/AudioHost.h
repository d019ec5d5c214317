// The optional host object of the engine: called before and after every
// update pass, and given every log line.
#pragma once

namespace TAVO::Sd {

class AudioHost {
public:
    virtual ~AudioHost() = default;
    virtual void PreUpdate() {}
    virtual void PostUpdate() {}
    virtual void Log([[maybe_unused]] int level, [[maybe_unused]] const char* text) {}
};

}  // namespace TAVO::Sd
