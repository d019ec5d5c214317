// The input managers of one page, the last one on top: only the top manager
// takes input. Pushing pauses the one below; popping ends the top and
// resumes the one below on the next frame.
#pragma once

#include <cstddef>
#include <vector>

namespace nsMenu::nsInput {

class Manager;

// Tag of a manager's pending resume.
inline constexpr int kResumeActionTag = 1234;

class ManagerStack {
public:
    ManagerStack() = default;
    ~ManagerStack();
    ManagerStack(const ManagerStack&) = delete;
    ManagerStack& operator=(const ManagerStack&) = delete;

    // Pauses the current top (cancelling a resume still pending for it) and
    // makes manager the top.
    void push(Manager* manager);
    // Deactivates and removes the top; the one below resumes on the next
    // frame. Nothing happens on an empty stack.
    void pop();

    Manager* top() const { return managers.empty() ? nullptr : managers.back(); }
    std::size_t size() const { return managers.size(); }

private:
    // Retained while on the stack, so that no entry dangles.
    std::vector<Manager*> managers;
};

}  // namespace nsMenu::nsInput
