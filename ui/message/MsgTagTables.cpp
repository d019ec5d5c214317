#include "ui/message/MsgTagTables.h"

#include "ui/message/MsgMarkup.h"

const char* const kMsgNameTags[10] = {
    "<NAME_VDL>", "<NAME_MAR>", "<NAME_LUC>", "<NAME_ROB>", "<NAME_FRO>",
    "<NAME_AYL>", "<NAME_MAG>", "<NAME_SIL>", "<NICK_VDL>", "<NICK_MAR>",
};

const char* const kMsgPartyTags[3] = {"<NAME_PT1>", "<NAME_PT2>", "<NAME_PT3>"};

const MsgButtonTag kMsgButtonTags[6] = {
    {"<BTN_CONF>", 0x80, nullptr}, {"<BTN_DASH>", 0x08, nullptr}, {"<BTN_WARP>", 0x40, nullptr},
    {"<BTN_MENU>", 0x01, nullptr}, {"<BTN_R>", 0, "[RB]"},        {"<BTN_L>", 0, "[LB]"},
};

const char* const kMsgErasedTags[3] = {"<SHARP>", "<CE>", "</CE>"};

const MsgSpaceTag kMsgSpaceTags[10] = {
    {"<S1>", " "},  {"<S2>", " "},  {"<S3>", " "},   {"<S4>", " "},    {"<S5>", " "},
    {"<S6>", "  "}, {"<S7>", "  "}, {"<S8>", "  "}, {"<S9>", "   "}, {"<S10>", "   "},
};

const MsgLineTag kMsgLineTags[4] = {
    {"<CT>", kMsgLineCentre},
    {"<AUTO_PAGE>", kMsgLineAutoPage},
    {"<AUTO_END>", kMsgLineAutoEnd},
    {"<PAGE>", kMsgLinePageWait},
};

const char* const kMsgChoiceTags[4] = {"<C1>", "<C2>", "<C3>", "<C4>"};
const char* const kMsgChoiceEndTags[4] = {"</C1>", "</C2>", "</C3>", "</C4>"};

const char* const kMsgFaceButtonTexts[4] = {"[A]", "[B]", "[Y]", "[X]"};

const char* const kMsgNumberTag = "<NUMBER>";
const char* const kMsgItemTag = "<NAME_ITM>";
const char* const kMsgWaitTag = "<WAIT>";
