// Adds the opening credits (22), the staff roll (26) and the clear-result
// save (27) to the scene table.
#pragma once

void registerEndingScenes();
