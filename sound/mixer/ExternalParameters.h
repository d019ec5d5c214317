// The engine-wide state that the bus graph takes from the configuration:
// the named external parameters (fading values set by the game and read by
// sounds and the zero-one mappings), the zero-one mappings onto bus effect
// parameters, and the speaker angles of the panner.
#pragma once

#include <cstdint>

namespace TAVO::Sd::Driver {

// Builds the external parameter table from the engine's configuration copy
// and hands the speaker angles to the panner; 0, or -1 when memory runs out.
int LoadExternalParameters();
void UnloadExternalParameters();
int GetExternalParameterCount();

// 0 with the value now and whether it moved in this update, or -1 for a
// null or unknown name.
int GetExternalParameter(const char* name, float* value, uint8_t* changed);
// Moves the parameter to a value: at once, or at its rate when it is
// rate-limited (a rate of 0 jumps). 0, or -1 for an unknown name.
int SetExternalParameterValue(const char* name, float value);

// Once per engine update, before the commands: advances the parameters and
// maps every changed one onto the bus effect parameters it drives.
void UpdateZeroOne(float elapsedSeconds);

}  // namespace TAVO::Sd::Driver
