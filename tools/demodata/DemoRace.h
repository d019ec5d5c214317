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
// The course's size. The river runs along its 1,024 columns, the distance
// the race's scroll comes round in; its rows hold the river and, round the
// picture's wrap, the meadows beyond both banks. The ground's far lines
// sample it across thousands of rows (the line under the horizon, with the
// view drawn back in a 3840 x 1600 window, some 14,000 beside the river's
// middle) and wrap: 4,096 rows keep the river's next turn out of every
// line but the five under the horizon, which the haze leaves at a fifth of
// their light or less.
constexpr int kCourseWidth = 1024;
constexpr int kCourseHeight = 4096;

// The course, the start line's chequer, the backdrops, the two boats, the
// display's parts (in "Game/special/race/") and its words (in every
// language folder).
bool writeRacePictures(const std::filesystem::path& root, std::string* error);

}  // namespace demorace
