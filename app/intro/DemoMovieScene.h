// The demo movie of the attract sequence, "001.dat". Its end, Escape, Enter
// or the release of decide or cancel reports 0 (on to the title).
#pragma once

#include <string>

#include "app/intro/MovieSceneBase.h"

// The file of the demo movie.
extern const std::string demoMovieFileName;

class DemoMovieScene : public MovieSceneBase {
public:
    static DemoMovieScene* create();
    bool init() override;
};
