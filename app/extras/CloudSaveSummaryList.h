// The columns of the cloud-save screen: headers, frames, the two summary
// panels of a table (latest save and autosave) and the side text.
#pragma once

#include <ctime>
#include <string>

#include "core/save/SlotSummary.h"
#include "engine/base/Types.h"

namespace cocos2d {
class Label;
class Node;
}  // namespace cocos2d

// Languages 1-5 use the Latin sizes.
bool isLatinLanguage();
// size when the language is Latin, otherwise other.
float cloudFontSize(float latin, float other);
// A line of message file cloud_save, whole.
std::string cloudSaveText(int line);

// "%02d<separator>%02d" of hours and minutes.
std::string formatCloudPlayTime(int playTime, const std::string& separator);
// "%d/%02d/%02d %02d:%02d:%02d" of time in local time.
std::string formatCloudSavedTime(int64_t time);

// The 9-slice of "cloud/frame" of size, anchor top-left, with a centred
// label of text for a header (text may be empty for a frame).
cocos2d::Node* createCloudColumnHeader(const cocos2d::Vec2& position, const std::string& text);
cocos2d::Node* createCloudColumnFrame(const cocos2d::Vec2& position);
// The side text: wrapped at 104 points, backslashes made line breaks.
cocos2d::Label* createCloudSideText(const std::string& text);
// Two panels in frame: the latest of slots 0-19 above and slot 20 below;
// both grey when neither has a save.
void fillSlotSummaryList(cocos2d::Node* frame, const SlotSummary (&table)[kSlotSummaryCount]);
// One centred label of text in frame, in place of its children.
void showCloudColumnText(cocos2d::Node* frame, const std::string& text);
