// Interface sound commands of the front-end scenes.
#pragma once

// Stops the music at once: sound-port command {0x10, 0x00, 0xFF, 0x00}.
void stopMusicNow();
