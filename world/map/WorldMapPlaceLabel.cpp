// The place label of the map layer: the world logic names the place; the
// layer shows, moves or hides the label it made in setupLayers.
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "world/map/WorldMap.h"

void WorldMap::setPlaceLabel(bool shown, float dropBelowTop, const std::string& text) {
    if (placeLabel == nullptr) return;
    placeLabel->setVisible(shown);
    if (!shown) return;
    const float visibleHeight = cocos2d::Director::getInstance()->getVisibleSize().height;
    placeLabel->setPositionY(visibleHeight - dropBelowTop);
    if (placeLabel->getString() != text) placeLabel->setString(text);
}
