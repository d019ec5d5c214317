// Floods the sound engine log's repeat limit with lines from the input, any
// mix of causes, levels and pauses: however they come, no span of a window
// holds more written lines (counts included) than the bound, every line is
// written or counted exactly once (the counts still owed handed out at the
// flush), and every count holds lines, names one of them and never says it
// holds more causes than it tells apart.
//
// The input: three bytes a line. The first is the pause before it, its low
// seven bits in milliseconds, or in tenths of a second when its top bit is
// set. The other two name its cause, one of 16,384 (their low 14 bits),
// and its level: an error when the second byte's top bit is set, else a
// warning.
#include "sound/engine/Log.h"
#include "sound/engine/LogRepeatLimit.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using TAVO::Sd::LogRepeatLimit;

namespace {

constexpr size_t kLineBytes = 3;
// The pause byte: its value bits, and the bit that makes them tenths.
constexpr uint8_t kPauseValue = 0x7F;
constexpr uint8_t kPauseInTenths = 0x80;
constexpr int64_t kTenthMs = 100;
// The cause bytes: the bits of the cause, and the level's bit.
constexpr int kCauseBits = 0x3FFF;
constexpr uint8_t kErrorBit = 0x80;
constexpr int kBound = LogRepeatLimit::kLinesInAnyWindow;
// Letters of a cause's name: no digit nor hex letter, which the key would
// take for a number.
constexpr char kNameLetters[] = "ghijklmnopqrstuvwxyz";
constexpr int kNameLetterCount = sizeof kNameLetters - 1;
constexpr int kNameLength = 4;

// Large (the shown causes' memory): kept between inputs, each input
// ending with a flush that forgets everything.
LogRepeatLimit gLimit;

// The times of the last kBound lines written, oldest first from gOldest.
int64_t gTimes[kBound];
int gOldest = 0;
int gCount = 0;

void written(int64_t nowMs) {
    if (gCount == kBound) {
        if (nowMs - gTimes[gOldest] < LogRepeatLimit::kWindowMs) std::abort();
        gOldest = (gOldest + 1) % kBound;
        --gCount;
    }
    gTimes[(gOldest + gCount) % kBound] = nowMs;
    ++gCount;
}

void check(const LogRepeatLimit::Count& count) {
    if (count.lines <= 0 || count.example == nullptr) std::abort();
    if (count.others ? count.causes < 1 || count.causes > LogRepeatLimit::kOtherCausesCounted
                     : count.causes != 1 || count.moreCauses) {
        std::abort();
    }
}

std::string textOf(int cause) {
    std::string text = "fault in ";
    for (int letter = 0; letter < kNameLength; ++letter, cause /= kNameLetterCount) {
        text += kNameLetters[cause % kNameLetterCount];
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gOldest = 0;
    gCount = 0;
    int64_t nowMs = 0;
    int64_t lines = 0;
    int64_t accounted = 0;
    for (size_t at = 0; at + kLineBytes <= size; at += kLineBytes) {
        const int64_t pause = data[at] & kPauseValue;
        nowMs += (data[at] & kPauseInTenths) != 0 ? pause * kTenthMs : pause;
        const int level = (data[at + 1] & kErrorBit) != 0 ? TAVO::Sd::kLogError : TAVO::Sd::kLogWarn;
        const std::string text = textOf(((data[at + 1] << 8) | data[at + 2]) & kCauseBits);
        const LogRepeatLimit::Verdict verdict =
            gLimit.Admit(LogRepeatLimit::CauseOf(level, text), level, text, nowMs);
        ++lines;
        if (verdict.counts < 0 || verdict.counts > LogRepeatLimit::kCountsBeforeALine) std::abort();
        for (int k = 0; k < verdict.counts; ++k) {
            check(verdict.due[k]);
            accounted += verdict.due[k].lines;
            written(nowMs);
        }
        if (verdict.written) {
            ++accounted;
            written(nowMs);
        }
    }
    gLimit.Flush([&accounted](const LogRepeatLimit::Count& count) {
        check(count);
        accounted += count.lines;
    });
    if (accounted != lines) std::abort();
    return 0;
}
