/*
 * Keeps the movie's file name in one global string, replaced by each call.
 */
#include "app/MovieName.h"

std::string movieFileName;

void setMovieName(const std::string& name) { movieFileName = name; }
