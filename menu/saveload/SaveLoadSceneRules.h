// How the save and load scenes (ids 12, 13 and 15) turn the scene flow's
// argument into a scene type, a scene type into a page mode and a page
// variant, and a page result into the "saveLoadEvent" event and a report.
#pragma once

namespace cocos2d {
class Node;
}

namespace nsMenu {

// Scene types: what a save and load scene is opened for.
enum SaveLoadSceneType : int {
    kSceneTypeLoad = 0,             // the title's load
    kSceneTypeResume = 1,           // the title's resume
    kSceneTypeFieldSave = 2,        // the field's save point
    kSceneTypeClearResultSave = 3,  // the save after the ending
    kSceneTypeNewGamePlus = 4,      // the title's New Game+ load
};

// The name of the event the scenes dispatch before they report: its user
// data points at an int, 1 after a finished clear-result save and 0 when
// the page was left; the pointer is valid only during the dispatch.
inline constexpr const char* kSaveLoadEventName = "saveLoadEvent";

// The scene type of scene id 12, 13 or 15 with the flow's argument (a flag:
// 12 with a non-zero argument is New Game+, 15 with one the clear-result
// save); -1 for any other id.
int saveLoadSceneTypeOf(int sceneId, int argument);
// The page mode of a scene type: 1 -> resume, 2 -> slot save, 3 ->
// clear-result save, every other type slot load.
int pageModeOfSceneType(int type);
// The standard page serves only the field's and the clear-result save in
// the standard interface; the title's scenes always use the classic page.
bool usesStandardSavePage(int type, int classicUi);

// What a scene does with its page's result: for 0 and 1 the event with 0,
// then back (-1); for 2 (a load finished) in New Game+ the game turned into a
// new game that keeps the characters, on map 0, then forward (0); for 4 the
// event with 1, then back. Other results do nothing. The event goes through
// node's event dispatcher.
void handleSaveLoadPageResult(cocos2d::Node* node, int type, int result);

}  // namespace nsMenu
