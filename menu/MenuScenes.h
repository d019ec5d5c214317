// Registers the scenes of the menu folder in the scene table.
#pragma once

void registerMenuScenes();
