// The fixed tag strings of message texts and what each stands for.
#pragma once

#include <cstddef>
#include <cstdint>

struct MsgButtonTag {
    const char* tag;
    uint32_t mask;      // a button word bit, looked up in the face-button assignments
    const char* fixed;  // the text when mask is 0
    uint32_t key;       // the button word bit whose bound key a keyboard player is shown
};

struct MsgLineTag {
    const char* tag;
    int flag;
};

// "<NAME_VDL>" ... "<NICK_MAR>", replaced by the stored name of the same index.
extern const char* const kMsgNameTags[10];
// "<NAME_PT1>" ... "<NAME_PT3>", the characters in party slots 0 to 2.
extern const char* const kMsgPartyTags[3];
// The button tags: a pad player reads the face button or the fixed text, a
// keyboard player the key bound to the same function. The two direction
// tags ("<BTN_LEFT>", "<BTN_RIGHT>") name the pad's direction or its key.
extern const MsgButtonTag kMsgButtonTags[8];
// Removed from the text.
extern const char* const kMsgErasedTags[3];
// "<CT>", "<AUTO_PAGE>", "<AUTO_END>", "<PAGE>" with their line flags.
extern const MsgLineTag kMsgLineTags[4];
// "<C1>" ... "<C4>": the line is a choice; "</C1>" ... "</C4>" are removed.
extern const char* const kMsgChoiceTags[4];
extern const char* const kMsgChoiceEndTags[4];
// The face-button texts by assignment index (buttons A, B, Y, X).
extern const char* const kMsgFaceButtonTexts[4];

extern const char* const kMsgNumberTag;
extern const char* const kMsgItemTag;
extern const char* const kMsgWaitTag;
// The wait tag and its hexadecimal count take this many bytes together.
constexpr size_t kMsgWaitTagLength = 15;
