// The questions and the notice of the settings screens: the yes/no dialogs
// (reset to defaults, quit the game), in a vertical form with the choices
// one above the other and a horizontal one with two window buttons, and the
// restart notice after the display settings changed, whose only ways out
// end the program.
#pragma once

#include <functional>
#include <string>

namespace cocos2d {
class Node;
}

namespace nsMenu {

namespace nsInput {
class Manager;
}

// Focus ids of the two choices.
inline constexpr int kConfigDialogYesId = 0;
inline constexpr int kConfigDialogNoId = 1;
// The z order of the dialogs and the notice's backdrop on the screen.
inline constexpr int kConfigDialogZ = 9999;

struct ConfigDialog {
    cocos2d::Node* node = nullptr;              // not yet added anywhere
    nsInput::Manager* manager = nullptr;        // the dialog's own input, a child of node
};

// A yes/no dialog asking question, the focus on "no". Decide or cancel
// pauses its input, plays the menu sound, and 1/120 s later calls onAnswer
// with yes = (decide on "yes"); a focus move plays the menu sound. Nothing
// else closes it: onAnswer removes the node. node is null on failure.
ConfigDialog createConfigYesNoDialog(const std::string& question, bool horizontal,
                                     const std::function<void(bool yes)>& onAnswer);

// The notice that the display settings take effect at the next start: a
// shade over the visible area and a message box on content, and on screen a
// backdrop whose decide or cancel ends the program. Returns the backdrop
// (null on failure).
cocos2d::Node* showRestartNotice(cocos2d::Node* screen, cocos2d::Node* content, const std::string& text);

// Asks the engine to end the program once this frame is done.
void endProgram();

}  // namespace nsMenu
