// The message window values that script message and choice opcodes use.
// The field gives the interpreter a MsgWindowPort on its window; tests give
// a window of their own.
#pragma once

class MsgWindow;

class AtelMessageWindow {
public:
    virtual ~AtelMessageWindow() = default;
    virtual void setPlacement(int placement) = 0;
    virtual int& choiceState() = 0;  // 1 set before a choice, 0 after it is read
    virtual int& choiceBase() = 0;   // the value of the first entry, 0-3
    virtual int choiceCursor() = 0;  // the entry chosen
    virtual int& textKind() = 0;     // the field message file (27 + x)
};

// The field's message window behind the script's view of it.
class MsgWindowPort final : public AtelMessageWindow {
public:
    explicit MsgWindowPort(MsgWindow& window) : window_(window) {}
    void setPlacement(int placement) override;
    int& choiceState() override;
    int& choiceBase() override;
    int choiceCursor() override;
    int& textKind() override;

private:
    MsgWindow& window_;
};
