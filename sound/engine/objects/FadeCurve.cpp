/*
 * Maps fade progress t to a level by one of six fixed curves, each rising from 0 at t = 0 to 1 at
 * t = 1; t is not clamped.
 */
#include "sound/engine/objects/FadeCurve.h"

#include <cmath>

namespace TAVO::Sd {

float EvaluateFadeCurve(int type, float t) {
    switch (type) {
    case 0:
        return t;
    case 1: {
        const float u = 1.0f - t * t;
        return 1.0f - u * u * u;
    }
    case 2: {
        const float u = 1.0f - t;
        return 1.0f - u * u;
    }
    case 3:
        return t * t;
    case 4:
        return std::exp2(t) - 1.0f;
    case 5:
        return 2.0f - std::exp2(1.0f - t);
    default:
        return 0.0f;
    }
}

}  // namespace TAVO::Sd
