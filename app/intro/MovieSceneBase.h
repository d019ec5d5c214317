// What the two movie scenes share: the music stops, a full-screen video
// player plays one file, and the end of playback, a skip key or a skip button
// reports the scene's result to the scene flow.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/2d/Layer.h"
#include "engine/events/EventKeyboard.h"

namespace cocos2d::experimental::ui {
class VideoPlayer;
}

class MovieSceneBase : public cocos2d::Layer {
public:
    struct Rules {
        std::string fileName;
        std::vector<cocos2d::EventKeyboard::KeyCode> skipKeys;
        uint32_t skipButtons = 0;  // released pad buttons that skip
        int result = 0;
        int playerZOrder = 0;
    };

    bool initMovie(const Rules& rules);
    void update(float dt) override;

    cocos2d::experimental::ui::VideoPlayer* getPlayer() const { return player_; }
    const Rules& getRules() const { return rules_; }

protected:
    void report();

private:
    Rules rules_;
    cocos2d::experimental::ui::VideoPlayer* player_ = nullptr;
};
