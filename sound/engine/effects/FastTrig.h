// Fast single-precision sine and cosine for coefficient design and
// oscillators: range reduction to [-pi, pi], folding to [-pi/2, pi/2] and
// odd/even polynomials, within 1e-6 of the library functions.
#pragma once

namespace TAVO::Sd::Driver {

float FastSin(float x);
float FastCos(float x);

}  // namespace TAVO::Sd::Driver
