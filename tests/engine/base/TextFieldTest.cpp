/*
 * Checks a text field's editing rules and its link to SDL text input. Text goes in either directly
 * through insertText or as SDL events, which count only between openIME and closeIME. The field
 * filters and counts whole UTF-8 characters, and reports what it really inserted or deleted to a
 * delegate. The fixture's delegate records these reports, and take() returns them and empties the
 * record, so each check sees just what happened since the last one.
 */
#include "engine/ui/UICCTextField.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TextFieldDelegate.h"
#include "tests/engine/EngineFixture.h"

using namespace cocos2d;

namespace {

// Logs every notification and answers true (which the field ignores).
class LogDelegate : public TextFieldDelegate {
public:
    bool onTextFieldAttachWithIME(ui::UICCTextField*) override {
        log.push_back("attach");
        return true;
    }
    bool onTextFieldDetachWithIME(ui::UICCTextField*) override {
        log.push_back("detach");
        return true;
    }
    bool onTextFieldInsertText(ui::UICCTextField*, const char* text, size_t len) override {
        // The text comes with a length, so the string is built from both and does not count on a
        // terminating zero.
        log.push_back("insert " + std::string(text, len));
        return true;
    }
    bool onTextFieldDeleteBackward(ui::UICCTextField*, const char* text, size_t len) override {
        log.push_back("delete " + std::string(text, len));
        return true;
    }
    std::string take() {
        std::string out;
        for (const std::string& s : log) out += s + ";";
        log.clear();
        return out;
    }
    std::vector<std::string> log;
};

class TextFieldTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The field is not retained here and lives until the autorelease pool is drained, so a
        // test must not use it after running a frame.
        field = ui::UICCTextField::create("", "", 16);
        ASSERT_NE(field, nullptr);
        field->setDelegate(&delegate);
    }
    void insert(const std::string& s) { field->insertText(s.data(), s.size()); }

    ui::UICCTextField* field = nullptr;
    LogDelegate delegate;
};

// One character for each UTF-8 length, so that counting or deleting by bytes would give wrong
// results.
const std::string kA = "a";                  // 1 byte
const std::string kE = "\xC3\xA9";           // é, 2 bytes
const std::string kKan = "\xE6\xBC\xA2";     // 漢, 3 bytes
const std::string kSmile = "\xF0\x9F\x98\x80";  // 😀, 4 bytes

}  // namespace

TEST_F(TextFieldTest, InsertsAndDeletesMultiByteCharacters) {
    insert(kA + kE);
    insert(kKan);
    insert(kSmile);
    EXPECT_EQ(field->getString(), kA + kE + kKan + kSmile);
    EXPECT_EQ(field->getCharCount(), 4);
    // One notification for each insertText call, not for each character: the first carries "a" and
    // "é" together.
    EXPECT_EQ(delegate.take(), "insert " + kA + kE + ";insert " + kKan + ";insert " + kSmile + ";");

    // Each deletion takes one whole character from the end: four bytes, then three, two and one.
    const std::string expected[] = {kA + kE + kKan, kA + kE, kA, ""};
    const std::string removed[] = {kSmile, kKan, kE, kA};
    for (int i = 0; i < 4; ++i) {
        field->deleteBackward();
        EXPECT_EQ(field->getString(), expected[i]) << i;
        EXPECT_EQ(delegate.take(), "delete " + removed[i] + ";") << i;
    }
    field->deleteBackward();  // empty: nothing, no notification
    EXPECT_EQ(delegate.take(), "");
    EXPECT_EQ(field->getString(), "");
}

TEST_F(TextFieldTest, MaximumLengthCountsCharacters) {
    field->setMaxLength(8);
    field->setMaxLengthEnabled(true);
    insert(kKan + kKan + kKan);
    // Three of the eight places are taken, so "12345" goes in and "678" is dropped, although the
    // text already holds nine bytes.
    insert("12345678");  // five fit
    EXPECT_EQ(field->getString(), kKan + kKan + kKan + "12345");
    EXPECT_EQ(field->getCharCount(), 8);
    delegate.take();
    insert(kSmile);  // full: dropped without a notification
    EXPECT_EQ(delegate.take(), "");
    EXPECT_EQ(field->getCharCount(), 8);
    field->deleteBackward();
    // The deletion of "5" left one free place: the emoji takes it as a single character and "x" no
    // longer fits.
    insert(kSmile + "x");
    EXPECT_EQ(field->getString(), kKan + kKan + kKan + "1234" + kSmile);

    field->setMaxLengthEnabled(false);
    // With the limit off, the eight characters held grow by eight more.
    insert("abcdefgh");
    EXPECT_EQ(field->getCharCount(), 16);
}

TEST_F(TextFieldTest, BadBytesAndLineBreaksAreNotInserted) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Bad bytes are left out one by one and the good text around them stays, unlike the strict
    // conversions of StringUtils, which refuse the whole text.
    const Case cases[] = {
        {"a\xFF" "b", "ab"},
        {"\xC3", ""},                      // cut short
        {"\xE6\xBC", ""},                  // cut short
        {"\xC0\xAF", ""},                  // overlong
        {"\xED\xA0\x80", ""},              // surrogate
        {"\xF4\x90\x80\x80", ""},          // past U+10FFFF
        {"x\ny\rz", "xyz"},                // Enter inserts nothing
        {"\x80" + kKan, kKan},             // stray continuation byte
    };
    for (const Case& c : cases) {
        field->setString("");
        insert(c.in);
        EXPECT_EQ(field->getString(), c.out) << c.in;
    }
    // setString filters in the same way as insertText.
    field->setString("a\xFFz");
    EXPECT_EQ(field->getString(), "az");
}

TEST_F(TextFieldTest, PlaceholderAndStrings) {
    ui::UICCTextField* f = ui::UICCTextField::create("type here", "NotAFontFile.ttf", 16);
    ASSERT_NE(f, nullptr);  // an unknown font falls back without failing
    EXPECT_EQ(f->getString(), "");
    EXPECT_EQ(f->getPlaceHolder(), "type here");
    f->setString(kKan + "b");
    EXPECT_EQ(f->getString(), kKan + "b");
    EXPECT_EQ(f->getCharCount(), 2);
}

TEST_F(TextFieldTest, SdlTextInputReachesTheFieldWhileAttached) {
    // SDL counts the starts of a subsystem, so this one needs its own SDL_QuitSubSystem at the end
    // of the test.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    auto pushText = [](const std::string& s) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds its text in a small fixed array; the copy cuts longer text and always
        // ends it with a zero.
        SDL_strlcpy(e.text.text, s.c_str(), sizeof(e.text.text));
        SDL_PushEvent(&e);
    };
    auto pushKey = [](SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    };

    pushText("no");  // not attached yet
    // Checked right after the push, with no event loop in between: the field gets its input while
    // SDL_PushEvent runs.
    EXPECT_EQ(field->getString(), "");
    field->openIME();
    EXPECT_TRUE(field->isAttachedWithIME());
    pushText(kKan + kE);
    pushText("k");
    // Removes only the "k", as the delegate's log shows below.
    pushKey(SDLK_BACKSPACE);
    pushKey(SDLK_RETURN);  // Enter neither inserts nor closes
    EXPECT_EQ(field->getString(), kKan + kE);
    EXPECT_TRUE(field->isAttachedWithIME());
    field->closeIME();
    pushText("z");
    EXPECT_EQ(field->getString(), kKan + kE);
    // Neither "no" nor "z" appears, since both were pushed while the field was detached.
    EXPECT_EQ(delegate.take(), "attach;insert " + kKan + kE + ";insert k;delete k;detach;");

    // Nothing polled the pushed events, so they are still queued and would otherwise be left for
    // later code.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(TextFieldTest, DestroyedWhileAttachedStopsListening) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    ui::UICCTextField* f = ui::UICCTextField::create("", "", 16);
    // Paired with the release below, which leaves the pool as the last holder of the field.
    f->retain();
    f->openIME();
    f->release();
    director()->mainLoop();  // drains the pool: the field is gone
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "x", sizeof(e.text.text));
    // There is no expectation to fail here: a field still listening would show as a crash or in a
    // memory checker.
    SDL_PushEvent(&e);  // must not reach the destroyed field
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
