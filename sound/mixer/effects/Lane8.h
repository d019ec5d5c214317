// The eight lanes of one frame as two four-float vectors of the compiler's
// generic vector type (SSE registers on x86-64, NEON on ARM, plain floats
// where there is no vector unit), so the effects' per-frame arithmetic runs
// four lanes at a time without target-specific code. Every operation is
// lane by lane in IEEE single precision: an expression gives each lane
// exactly what the same scalar expression would.
#pragma once

namespace TAVO::Sd::Driver {

typedef float Lane4 __attribute__((vector_size(16)));
// The same vector read from or written to any float address (no alignment
// asked, may alias plain floats): one unaligned vector move each.
typedef float Lane4Memory __attribute__((vector_size(16), aligned(4), may_alias));

struct Lane8 {
    Lane4 lo;
    Lane4 hi;

    static Lane8 Load(const float* p) {
        return {*reinterpret_cast<const Lane4Memory*>(p), *reinterpret_cast<const Lane4Memory*>(p + 4)};
    }
    static Lane8 Splat(float s) { return {Lane4{s, s, s, s}, Lane4{s, s, s, s}}; }
    static Lane8 Zero() { return Splat(0.0f); }
    void Store(float* p) const {
        *reinterpret_cast<Lane4Memory*>(p) = lo;
        *reinterpret_cast<Lane4Memory*>(p + 4) = hi;
    }
};

inline Lane8 operator+(Lane8 a, Lane8 b) { return {a.lo + b.lo, a.hi + b.hi}; }
inline Lane8 operator-(Lane8 a, Lane8 b) { return {a.lo - b.lo, a.hi - b.hi}; }
inline Lane8 operator*(Lane8 a, Lane8 b) { return {a.lo * b.lo, a.hi * b.hi}; }
inline Lane8 operator*(Lane8 a, float s) { return a * Lane8::Splat(s); }
inline Lane8 operator*(float s, Lane8 a) { return Lane8::Splat(s) * a; }
inline Lane8& operator+=(Lane8& a, Lane8 b) { return a = a + b; }

// (x + 1) - 1 in every lane: flushes magnitudes too small to matter.
inline Lane8 FlushTiny(Lane8 x) {
    const Lane8 one = Lane8::Splat(1.0f);
    return (x + one) - one;
}

// Lane by lane: `whenSet` where the mask lane is not zero, else `otherwise`
// (a select, no arithmetic).
inline Lane8 SelectLanes(const Lane8& mask, const Lane8& whenSet, const Lane8& otherwise) {
    return {mask.lo != Lane4{} ? whenSet.lo : otherwise.lo, mask.hi != Lane4{} ? whenSet.hi : otherwise.hi};
}

}  // namespace TAVO::Sd::Driver
