#pragma once

// The extension grids the layer set draws from are the ones the game work
// keeps for the field engine (core/FieldMapLayers.h): one type for both.
#include "core/FieldMapLayers.h"
