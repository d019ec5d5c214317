#include "shell/MovieName.h"

#include "core/files/FileAccess.h"

std::string movieFileName;

void setMovieName(const std::string& name) {
    // Every language but Japanese plays the English cut of movie 7.
    movieFileName = (languageIndex != 0 && name == "007.dat") ? std::string("007-en.dat") : name;
}
