// The face through which the HCA mixer voice feeds one input: the engine
// voice of an HCA material that plays through the shared mixer.
#pragma once

#include <cstdint>

namespace TAVO::Sd::Hca {
struct HCADecoder;
}

namespace TAVO::Sd::Driver::Hca {

class IHCAMixerVoiceInputVoice {
public:
    virtual ~IHCAMixerVoiceInputVoice() = default;
    // The input's decoder, null when it decodes no HCA material.
    virtual ::TAVO::Sd::Hca::HCADecoder* GetDecoder() = 0;
    // Makes sure the decoder holds a block or has reached its region's end;
    // true when the input has ended and is to be dropped.
    virtual bool FeedDecoder(int32_t flags) = 0;
};

}  // namespace TAVO::Sd::Driver::Hca
