// The race of the demo data (Cinder Ford's ferryman opens it): the pictures
// the race event reads, written by the race group.
#pragma once

#include <filesystem>
#include <string>

namespace demorace {

// The boats' cels: the player's animations use cels up to 19, the rival's
// up to 9.
constexpr int kPlayerCels = 20;
constexpr int kRivalCels = 10;
// The course's size and the rows of the racing water.
constexpr int kCourseWidth = 1024;
constexpr int kCourseHeight = 512;

// The course, the start line's chequer, the backdrops, the two boats, the
// display's parts (in "Game/special/race/") and its words (in every
// language folder).
bool writeRacePictures(const std::filesystem::path& root, std::string* error);

}  // namespace demorace
