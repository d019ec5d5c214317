// A display as SDL's video layer sees it, for tests of opening and
// measuring it: each new connection (the first reference) answers or fails
// as the test lists, references are counted as SDL counts them, and the
// environment is the test's own.
#pragma once

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/DisplayLink.h"

namespace testsupport {

class FakeDisplayLink : public cocos2d::DisplayLink {
public:
    bool isUp() override { return references > 0; }
    bool connect() override {
        if (references == 0) {
            const bool answers = !answersByTry.empty() && answersByTry[std::min(tries, answersByTry.size() - 1)];
            ++tries;
            if (!answers) return false;
            ++connections;
        }
        ++references;
        return true;
    }
    void disconnect() override {
        if (references > 0) --references;
    }
    std::string driverName() override { return references > 0 ? driver : ""; }
    cocos2d::Size desktopMode() override { return references > 0 ? desktop : cocos2d::Size(); }
    std::string lastError() override { return "connection refused"; }
    void wait(std::chrono::milliseconds time) override { waits.push_back(time); }
    std::string environment(const char* name) override {
        const auto found = variables.find(name);
        return found != variables.end() ? found->second : "";
    }

    // Whether each new connection answers, try by try; the last one repeats.
    // An empty list is a display that never answers.
    std::vector<bool> answersByTry{true};
    // The environment's variables; those not listed are unset.
    std::map<std::string, std::string> variables;
    std::string driver = "x11";
    cocos2d::Size desktop{1080, 1920};

    size_t tries = 0;        // new connections tried
    int connections = 0;     // new connections made
    int references = 0;
    std::vector<std::chrono::milliseconds> waits;
};

}  // namespace testsupport
