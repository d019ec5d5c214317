// Start-up's one step that fills the scene table: it calls the registration
// function of every scene folder, one line each.
#pragma once

// Registers the scenes of every folder; runs once per process (later calls
// do nothing).
void registerGameScenes();
