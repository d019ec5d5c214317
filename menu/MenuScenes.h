// Registers the scene builders of the menu folder's scenes with the scene
// factory; start-up calls it once, before the first scene.
#pragma once

void registerMenuScenes();
