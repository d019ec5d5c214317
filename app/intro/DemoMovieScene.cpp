/*
 * Fills in the rules for one fixed file and leaves playback and skipping to initMovie.
 */
#include "app/intro/DemoMovieScene.h"

#include "engine/base/Create.h"
#include "ui/input/PadButton.h"

// The header's extern declaration gives this const external linkage.
const std::string demoMovieFileName = "001.dat";

DemoMovieScene* DemoMovieScene::create() { return cocos2d::createWithInit<DemoMovieScene>(); }

bool DemoMovieScene::init() {
    Rules rules;
    rules.fileName = demoMovieFileName;
    rules.skipKeys = {cocos2d::EventKeyboard::KeyCode::KEY_ESCAPE, cocos2d::EventKeyboard::KeyCode::KEY_ENTER};
    rules.skipButtons = PadButton::kDecide | PadButton::kCancel;
    rules.result = 0;
    rules.playerZOrder = 0;
    return initMovie(rules);
}
