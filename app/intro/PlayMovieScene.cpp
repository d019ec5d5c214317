/*
 * Plays the file named in the shared movieFileName, which has to be set before create.
 */
#include "app/intro/PlayMovieScene.h"

#include "engine/base/Create.h"
#include "shell/MovieName.h"
#include "ui/input/PadButton.h"

PlayMovieScene* PlayMovieScene::create() { return cocos2d::createWithInit<PlayMovieScene>(); }

// Empties the shared name, so it does not outlast the scene.
PlayMovieScene::~PlayMovieScene() { movieFileName.clear(); }

bool PlayMovieScene::init() {
    Rules rules;
    rules.fileName = movieFileName;
    rules.skipKeys = {cocos2d::EventKeyboard::KeyCode::KEY_ESCAPE};
    rules.skipButtons = PadButton::kCancel;
    rules.result = -1;
    rules.playerZOrder = 1;
    return initMovie(rules);
}
