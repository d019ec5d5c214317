// Opcode handlers of the field service family: battles, map changes, sound,
// brightness and colour effects, layer order and scrolling, staff text,
// sub-commands, items and gold, party gathering, the window quad and the
// extended opcodes. Only the handler table and the tests include this.
#pragma once

class AtelInterpreter;

namespace atelservice {

// Battles, map changes, sound and the field switches (AtelServiceOps.cpp).
void battleOp(AtelInterpreter& in);
void storeDestinationOp(AtelInterpreter& in);
void setCurrentMapOp(AtelInterpreter& in);
void requestMapJumpOp(AtelInterpreter& in);
void requestMapJumpFromVariablesOp(AtelInterpreter& in);
void changeMapNowOp(AtelInterpreter& in);
void flaggedSetCurrentMapOp(AtelInterpreter& in);
void flaggedChangeMapNowOp(AtelInterpreter& in);
void soundEffectOp(AtelInterpreter& in);
void musicOp(AtelInterpreter& in);
void volumeRampOp(AtelInterpreter& in);
void portCommandOp(AtelInterpreter& in);
void itemWithSoundOp(AtelInterpreter& in);
void waitSoundStartOp(AtelInterpreter& in);
void controlWordOp(AtelInterpreter& in);
void specialWindowWordOp(AtelInterpreter& in);
void fieldSwitchOp(AtelInterpreter& in);

// Brightness, colour, layers, scrolling, tile patches (AtelScreenOps.cpp).
void fadeOp(AtelInterpreter& in);
void waitFadeOp(AtelInterpreter& in);
void waitColourEffectOp(AtelInterpreter& in);
void colourEffectOp(AtelInterpreter& in);
void layerPriorityOp(AtelInterpreter& in);
void scrollSetupOp(AtelInterpreter& in);
void cameraMoveOp(AtelInterpreter& in);
void scrollParametersOp(AtelInterpreter& in);
void tilePatchRequestOp(AtelInterpreter& in);
void tilePatchOp(AtelInterpreter& in);

// Staff text, the window quad and the extended opcodes (AtelEffectOps.cpp).
void staffBlockOp(AtelInterpreter& in);
void staffLinePlaceOp(AtelInterpreter& in);
void staffNextLineOp(AtelInterpreter& in);
void staffClearOp(AtelInterpreter& in);
void staffScrollOp(AtelInterpreter& in);
void windowQuadOp(AtelInterpreter& in);
void extendedOp(AtelInterpreter& in);

// Items, gold, sub-commands, party gathering, the scene hand-over request
// (AtelPartyServiceOps.cpp).
void addItemFromVariableOp(AtelInterpreter& in);
void itemCountJumpOp(AtelInterpreter& in);
void removeItemOp(AtelInterpreter& in);
void goldJumpOp(AtelInterpreter& in);
void addGoldOp(AtelInterpreter& in);
void subtractGoldOp(AtelInterpreter& in);
void sceneRequestOp(AtelInterpreter& in);
void subCommandOp(AtelInterpreter& in);
void activeSubCommandOp(AtelInterpreter& in);
void restoreAllOp(AtelInterpreter& in);
void sendPartyOp(AtelInterpreter& in);
void gatherFollowersOp(AtelInterpreter& in);

}  // namespace atelservice
