// A story movie: plays movieFileName (chosen before with setMovieName). Its
// end, Escape or the release of cancel reports -1; decide and Enter do not
// skip it. Destroying the scene empties movieFileName.
#pragma once

#include "app/intro/MovieSceneBase.h"

class PlayMovieScene : public MovieSceneBase {
public:
    static PlayMovieScene* create();
    ~PlayMovieScene() override;
    bool init() override;
};
