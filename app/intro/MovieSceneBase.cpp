/*
 * Takes a Rules record from a derived scene, starts the video and funnels three signals into
 * report: a key event, the player's COMPLETED event and a pad release polled in update. The
 * callbacks read the stored copy in rules_, so the caller's record can go once initMovie returns.
 */
#include "app/intro/MovieSceneBase.h"

#include <algorithm>

#include "app/FrontEndSound.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/video/VideoPlayer.h"
#include "shell/SceneFlow.h"
#include "ui/input/VirtualController.h"

using cocos2d::experimental::ui::VideoPlayer;

bool MovieSceneBase::initMovie(const Rules& rules) {
    if (!cocos2d::Layer::init()) return false;
    rules_ = rules;
    stopMusicNow();

    cocos2d::EventListenerKeyboard* keys = cocos2d::EventListenerKeyboard::create();
    if (keys != nullptr) {
        keys->onKeyPressed = [this](cocos2d::EventKeyboard::KeyCode code, cocos2d::Event*) {
            const auto& skip = rules_.skipKeys;
            if (std::find(skip.begin(), skip.end(), code) != skip.end()) report();
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    }

    VideoPlayer* player = VideoPlayer::create();
    // A missing player fails the init, while a missing key listener above just leaves key skipping
    // out.
    if (player == nullptr) return false;
    cocos2d::Director* director = cocos2d::Director::getInstance();
    player->setContentSize(director->getVisibleSize());
    player->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
    player->setKeepAspectRatioEnabled(true);
    player->setFullScreenEnabled(true);
    // Attached before play, so the end of playback has its handler from the start.
    player->addEventListener([this](cocos2d::Ref*, VideoPlayer::EventType type) {
        if (type == VideoPlayer::EventType::COMPLETED) report();
    });
    addChild(player, rules_.playerZOrder);
    player_ = player;
    player->setFileName(rules_.fileName);
    player->play();

    scheduleUpdate();
    return true;
}

void MovieSceneBase::update(float) {
    // One shared bit is enough, so any one of several skip buttons will do.
    if (currentVirtualController().getReleased() & rules_.skipButtons) report();
}

void MovieSceneBase::report() { SceneFlow::advance(rules_.result); }
