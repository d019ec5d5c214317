#pragma once

// The extension grids the layer set draws from are the ones the game work
// keeps for the field engine (core/state/FieldMapLayers.h): one type for both.
#include "core/state/FieldMapLayers.h"
