// The power of one frequency in a stretch of sampled sound (Goertzel's
// filter), for tests that listen for a note or a tone. Header-only.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace testsupport {

// Power at `frequency` hertz of samples from..from + count (cut at the end
// of the samples) taken `rate` times a second.
template <typename Sample>
double frequencyPower(const std::vector<Sample>& samples, size_t from, size_t count, double frequency, double rate) {
    const double c = 2.0 * std::cos(2.0 * M_PI * frequency / rate);
    double s1 = 0.0;
    double s2 = 0.0;
    for (size_t n = from; n < from + count && n < samples.size(); ++n) {
        const double s0 = samples[n] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

}  // namespace testsupport
