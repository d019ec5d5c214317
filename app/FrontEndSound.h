// Interface sound commands of the front-end scenes.
#pragma once

// Stops the music at once (every scene that leaves its music behind).
void stopMusicNow();
