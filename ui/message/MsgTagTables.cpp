/*
 * Defines the constant tag and button texts that MsgMarkup.cpp looks up by array position, so the
 * order of the entries is part of their meaning.
 */
#include "ui/message/MsgTagTables.h"

#include "ui/input/PadButton.h"
#include "ui/message/MsgMarkup.h"

const char* const kMsgNameTags[10] = {
    "<NAME_VDL>", "<NAME_MAR>", "<NAME_LUC>", "<NAME_ROB>", "<NAME_FRO>",
    "<NAME_AYL>", "<NAME_MAG>", "<NAME_SIL>", "<NICK_VDL>", "<NICK_MAR>",
};

const char* const kMsgPartyTags[3] = {"<NAME_PT1>", "<NAME_PT2>", "<NAME_PT3>"};

// A row with a mask has no fixed text, and a row with mask 0 must have one, because
// expandMessagePlaceholders then builds a string from it.
const MsgButtonTag kMsgButtonTags[8] = {
    {"<BTN_CONF>", 0x80, nullptr, PadButton::kDecide}, {"<BTN_DASH>", 0x08, nullptr, PadButton::kCancel},
    {"<BTN_WARP>", 0x40, nullptr, PadButton::kX},      {"<BTN_MENU>", 0x01, nullptr, PadButton::kY},
    {"<BTN_R>", 0, "[RB]", PadButton::kR},             {"<BTN_L>", 0, "[LB]", PadButton::kL},
    {"<BTN_LEFT>", 0, "[Left]", PadButton::kLeft},     {"<BTN_RIGHT>", 0, "[Right]", PadButton::kRight},
};

const char* const kMsgErasedTags[3] = {"<SHARP>", "<CE>", "</CE>"};

// The page tag must stay after the centre tag, whose flag it clears.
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
// applyLineTags skips these six bytes by a literal 6, so a longer or shorter tag needs that number
// changed too.
const char* const kMsgWaitTag = "<WAIT>";
