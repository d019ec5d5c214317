// A picture of the running scene for the display tests of the demo game:
// drawn into a target of the window's size and read back. With the
// environment variable dumpVariable set, the picture is also written to
// that path + name + ".png", for a look at the page.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Utils.h"
#include "engine/renderer/Image.h"
#include "tools/demodata/DemoData.h"

namespace apptest {

// The running scene drawn into a target of the window's size, read back.
inline cocos2d::Image* readRunningScene() {
    cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Size win = director->getWinSize();
    cocos2d::RenderTexture* shot =
        cocos2d::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (shot == nullptr) return nullptr;
    shot->beginWithClear(0, 0, 0, 1);
    director->getRunningScene()->visit();
    shot->end();
    return cocos2d::utils::readTarget(shot);
}

// The picture written as a PNG file at path.
inline void writePicturePng(cocos2d::Image* picture, const std::string& path) {
    if (picture == nullptr) return;
    std::vector<uint8_t> rgba(picture->getData(), picture->getData() + picture->getDataLen());
    const std::vector<uint8_t> png = encodeRgbaPng(picture->getWidth(), picture->getHeight(), rgba);
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }
}

inline cocos2d::Image* sceneShot(const char* name, const char* dumpVariable) {
    cocos2d::Image* picture = readRunningScene();
    if (const char* prefix = std::getenv(dumpVariable)) writePicturePng(picture, std::string(prefix) + name + ".png");
    return picture;
}

}  // namespace apptest
