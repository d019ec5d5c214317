// The movie file the next movie scene plays.
#pragma once

#include <string>

extern std::string movieFileName;
void setMovieName(const std::string& name);
