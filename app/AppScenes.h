// The rows of the scene table that the application shell fills itself.
#pragma once

// The front-end scenes (notice, logo, movies, mode selects, resolution), the
// title and era select, the extras (gallery, licence texts, manual, cloud
// saves) and the one-frame delay scenes 18-20; and the overlay of the field
// and world scenes that offers the title when their place cannot be loaded.
void registerAppScenes();
