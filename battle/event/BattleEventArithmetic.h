// The event ops' fixed-point helpers: signed sines of the battle data's sine
// magnitude table, the three-axis turn of a model vertex, and the division,
// product and normalising routines on the work words of the direct page.
// Angles are bytes, 256 steps to the turn, 0x80-0xFF counting as negative;
// factors are signed bytes.
#pragma once

#include <cstdint>

class SceneBattle;

namespace bevent {

int sineMagnitude(const SceneBattle& b, int angle);  // S[angle] of the battle data image
int signedSine(SceneBattle& b, int angle, int factor);
void signedSineProduct(SceneBattle& b, int angle, int factor);
int halfSineScale(SceneBattle& b, int angle);
int halfSineScaleTwice(SceneBattle& b, int angle);
void rotateVertex(SceneBattle& b);
void divide16(SceneBattle& b);
void multiply8by16(SceneBattle& b);
void normaliseQuotient(SceneBattle& b);
void copyWordsSpread(SceneBattle& b, int count, uint32_t source, uint32_t target);

}  // namespace bevent
