/*
 * Evaluates a curve given as 16-byte points sorted by x. The value is clamped to 0..1, a binary
 * search finds the last point at or before it, and the fade shape stored in that point blends its
 * y towards the next one's.
 */
#include "sound/engine/formats/PointCurve.h"

#include "sound/engine/objects/FadeCurve.h"

#include <cmath>

namespace TAVO::Sd {

namespace {

constexpr size_t kPointBytes = 16;

}  // namespace

float EvaluatePoints(const RecordView& points, int storedCount, float value, PointLayout layout) {
    // Only the points that lie whole inside the file count.
    const int count = points.CountInside(0, storedCount, kPointBytes);
    if (count <= 0) {
        return 0.0f;
    }
    if (!(value >= 0.0f)) {
        value = 0.0f;  // also catches NaN
    } else if (value > 1.0f) {
        value = 1.0f;
    }
    auto x = [&](int i) { return points.F32(kPointBytes * static_cast<size_t>(i) + layout.x); };
    auto y = [&](int i) { return points.F32(kPointBytes * static_cast<size_t>(i) + layout.y); };
    int low = 0;
    int high = count - 1;
    int middle = 0;
    while (low <= high) {
        middle = (low + high) / 2;
        const float xm = x(middle);
        if (xm == value) {
            break;
        }
        if (xm < value) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    int chosen = middle;
    // The search can stop one point too far. With x at 0, 0.5 and 1, a value of 0.7 ends on index
    // 2, and the step back makes it index 1.
    if (value < x(middle) && middle > 0) {
        chosen = middle - 1;
    }
    // At or past the last point there is no next one to blend towards, so its y holds.
    if (chosen >= count - 1) {
        return y(count - 1);
    }
    const float x0 = x(chosen);
    const float x1 = x(chosen + 1);
    const float y0 = y(chosen);
    const float y1 = y(chosen + 1);
    if (!(x1 > x0)) {
        return y0;  // points out of order or doubled: no slope to follow
    }
    const int shape = points.U8(kPointBytes * static_cast<size_t>(chosen) + layout.shape);
    const float t = (value - x0) / (x1 - x0);
    return y0 + EvaluateFadeCurve(shape, t) * (y1 - y0);
}

}  // namespace TAVO::Sd
