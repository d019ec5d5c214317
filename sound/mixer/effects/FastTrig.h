// Fast single-precision sine and cosine for coefficient design and
// oscillators: range reduction to [-pi, pi], folding to [-pi/2, pi/2] and
// odd/even polynomials, within 1e-6 of the library functions.
#pragma once

namespace TAVO::Sd::Driver {

// Pi and a whole turn in single precision, for phases and angles.
inline constexpr float kPi = 3.1415927f;
inline constexpr float kTwoPi = 6.2831855f;

float FastSin(float x);
float FastCos(float x);

}  // namespace TAVO::Sd::Driver
