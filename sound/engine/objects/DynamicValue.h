// A value that fades from a start to a target over a duration, shaped by a
// fixed curve and optionally limited to a rate of change; the curved form
// may take its shape from a configuration curve instead.
#pragma once

#include "sound/engine/formats/ConfigFile.h"
#include "sound/engine/objects/FadeCurve.h"
#include "sound/engine/support/Memory.h"

#include <cmath>

namespace TAVO::Sd {

template <int N>
class DynamicValue : public VonaObject<N, 4> {
public:
    // The target once the fade has run its course (every known curve ends at
    // 1, and an unknown one, which reads 0, then jumps to the target).
    float GetValue() const {
        if (duration == 0.0f || elapsed >= duration) {
            return target;
        }
        return start + EvaluateFadeCurve(curve, elapsed / duration) * (target - start);
    }

    int SetTarget(float newTarget, float time, int newCurve, bool jump) {
        start = (jump || duration == 0.0f) ? target : GetValue();
        target = newTarget;
        duration = time;
        elapsed = 0.0f;
        curve = newCurve;
        active = 1;
        if (rateMode == 1) {
            // A rate of 0 sets no limit (it would stretch the fade forever).
            const float rate = std::fabs(target > start ? upRate : downRate);
            const float needed = rate > 0.0f ? std::fabs(target - start) / rate : 0.0f;
            if (needed > duration) {
                duration = needed;
            }
        }
        return 0;
    }

    void Reset(float value) {
        start = 0.0f;
        target = value;
        elapsed = 0.0f;
        duration = 0.0f;
        curve = 0;
        active = 0;
        rateMode = 0;
    }

    void Advance(float dt) {
        if (active == 0) {
            return;
        }
        elapsed += dt;
        if (elapsed >= duration) {
            elapsed = duration;
            active = 0;
        }
    }

    float start = 0.0f;
    float target = 0.0f;
    float elapsed = 0.0f;
    float duration = 0.0f;
    int curve = 0;
    uint8_t active = 0;
    int rateMode = 0;
    float upRate = 0.0f;
    float downRate = 0.0f;
};

template <int N>
class CurvedDynamicValue : public DynamicValue<N> {
public:
    float GetValue() const {
        if (curveView.IsNull()) {
            return DynamicValue<N>::GetValue();
        }
        if (this->duration == 0.0f || this->elapsed >= this->duration) {
            return this->target;
        }
        const float t = this->elapsed / this->duration;
        if (this->start > this->target) {
            return this->target + curveView.Evaluate(1.0f - t) * (this->start - this->target);
        }
        return this->start + curveView.Evaluate(t) * (this->target - this->start);
    }

    int SetTarget(float newTarget, float time, const ConfigFile::Curve& curve, bool jump) {
        curveView = curve;
        return DynamicValue<N>::SetTarget(newTarget, time, 0, jump);
    }

    ConfigFile::Curve curveView;
};

}  // namespace TAVO::Sd
