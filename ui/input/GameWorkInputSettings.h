// The game controller's view of the game-work object: the settings record
// and the play-time counter of its common data. Nothing while the game-work
// object does not exist.
#pragma once

#include "ui/input/ControllerPorts.h"

class GameWorkInputSettings : public InputSettings {
public:
    const ConfigData* configData() override;
    void addPlayTime(float seconds) override;
};

GameWorkInputSettings& gameWorkInputSettings();
