#pragma once

#include <cstdint>

// Initial values of the Blowfish key schedule (the digits of pi).
extern const uint32_t kBlowfishInitialP[18];
extern const uint32_t kBlowfishInitialS[4][256];
