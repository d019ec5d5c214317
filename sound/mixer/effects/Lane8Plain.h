// The eight lanes of one frame as eight plain floats, with the operations of
// Lane8 done lane by lane in a loop: the path for processors without a
// vector unit, and the yardstick the vector path is held to. Each lane gives
// exactly what the same scalar expression would.
#pragma once

namespace TAVO::Sd::Driver {

struct Lane8Plain {
    float lane[8];

    static Lane8Plain Load(const float* p) {
        Lane8Plain v;
        for (int k = 0; k < 8; ++k) {
            v.lane[k] = p[k];
        }
        return v;
    }
    static Lane8Plain Splat(float s) {
        Lane8Plain v;
        for (float& x : v.lane) {
            x = s;
        }
        return v;
    }
    static Lane8Plain Zero() { return Splat(0.0f); }
    void Store(float* p) const {
        for (int k = 0; k < 8; ++k) {
            p[k] = lane[k];
        }
    }
};

template <class Op>
inline Lane8Plain EachLane(const Lane8Plain& a, const Lane8Plain& b, Op op) {
    Lane8Plain r;
    for (int k = 0; k < 8; ++k) {
        r.lane[k] = op(a.lane[k], b.lane[k]);
    }
    return r;
}

inline Lane8Plain operator+(Lane8Plain a, Lane8Plain b) { return EachLane(a, b, [](float x, float y) { return x + y; }); }
inline Lane8Plain operator-(Lane8Plain a, Lane8Plain b) { return EachLane(a, b, [](float x, float y) { return x - y; }); }
inline Lane8Plain operator*(Lane8Plain a, Lane8Plain b) { return EachLane(a, b, [](float x, float y) { return x * y; }); }
inline Lane8Plain operator*(Lane8Plain a, float s) { return a * Lane8Plain::Splat(s); }
inline Lane8Plain operator*(float s, Lane8Plain a) { return Lane8Plain::Splat(s) * a; }
inline Lane8Plain& operator+=(Lane8Plain& a, Lane8Plain b) { return a = a + b; }

inline Lane8Plain FlushTiny(Lane8Plain x) {
    const Lane8Plain one = Lane8Plain::Splat(1.0f);
    return (x + one) - one;
}

// Lane by lane: `whenSet` where the mask lane is not zero, else `otherwise`.
inline Lane8Plain SelectLanes(const Lane8Plain& mask, const Lane8Plain& whenSet, const Lane8Plain& otherwise) {
    Lane8Plain r;
    for (int k = 0; k < 8; ++k) {
        r.lane[k] = mask.lane[k] != 0.0f ? whenSet.lane[k] : otherwise.lane[k];
    }
    return r;
}

}  // namespace TAVO::Sd::Driver
