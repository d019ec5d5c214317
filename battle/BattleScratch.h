// The battle's value-passing registers: the first four words of
// Asm::scratch. Translated battle routines pass their arguments and results
// through them, and the emulated frame interrupt keeps them intact.
#pragma once

namespace battleslot {

constexpr int kValue = 0;   // first slot: an argument, and the result a routine leaves
constexpr int kSecond = 1;  // second argument (the lower bound of the random routines)
constexpr int kThird = 2;
constexpr int kFourth = 3;
constexpr int kValueSlots = 4;  // the slots vblank and frameInterrupt preserve

}  // namespace battleslot
