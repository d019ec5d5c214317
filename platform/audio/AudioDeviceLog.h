// Messages of the audio devices. The platform layer does not know the sound
// engine's log, so the engine connects a sink; without one they are dropped.
#pragma once

namespace platform::audio {

enum AudioLogLevel { kAudioLogInfo = 0, kAudioLogWarn = 1, kAudioLogError = 2 };

class AudioDeviceLog {
public:
    // Receives the finished text without level tag or newline.
    using Sink = void (*)(int level, const char* text);

    // Replaces the sink (null drops every message).
    static void setSink(Sink sink);
    static void write(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
};

}  // namespace platform::audio
