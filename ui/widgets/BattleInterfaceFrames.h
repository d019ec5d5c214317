// The sprite frames of the battle interface under "battle/" (list frames,
// the tech page tabs, the return button) and the menu cursor frames. The
// battle menu and the staff roll call it; a second call changes nothing.
#pragma once

void registerBattleInterfaceFrames();
