// Piecewise curves over 16-byte points (x, y, shape), shared by the
// zero-one mappings and curves of the configuration and of the banks.
#pragma once

#include "sound/engine/formats/RecordView.h"

namespace TAVO::Sd {

struct PointLayout {
    size_t x;
    size_t y;
    size_t shape;
};

// value already normalised to 0..1 (clamped here). Binary search for the
// point, then the fade shape of the chosen point towards the next one.
// Of the stored count only the points inside the file are used.
float EvaluatePoints(const RecordView& points, int storedCount, float value, PointLayout layout);

}  // namespace TAVO::Sd
