// The six fixed fade shapes f(t), t in 0..1.
#pragma once

namespace TAVO::Sd {

// 0 linear, 1 1-(1-t^2)^3, 2 1-(1-t)^2, 3 t^2, 4 2^t-1, 5 2-2^(1-t); any
// other type gives 0.
float EvaluateFadeCurve(int type, float t);

}  // namespace TAVO::Sd
