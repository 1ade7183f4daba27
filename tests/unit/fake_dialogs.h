#pragma once

#include "dialogs.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

// Records every question the Workspace asks. A message that no test expected fails the test,
// so a silent extra box cannot slip through; answers for file dialogs are queued up front.
class FakeDialogs : public Dialogs {
public:
    struct Message {
        std::string text;
        std::string caption;
        Icon icon;
        bool operator==(const Message&) const = default;
    };

    std::vector<Message> messages;       // MessageBox calls, in order
    std::vector<std::string> plain;      // ShowMessage calls, in order
    std::deque<std::string> openAnswers; // empty text = the user cancels
    std::deque<std::string> saveAnswers;
    std::deque<bool> yesNoAnswers;
    std::vector<std::string> yesNoQuestions;
    int longRuns = 0;
    bool cancelLongWork = false; // pretend the user pressed "Przerwij" at once

    void ShowMessageBox(const std::string& text, const std::string& caption, Icon icon) override
    {
        messages.push_back({text, caption, icon});
    }
    void ShowMessage(const std::string& text) override { plain.push_back(text); }
    bool ShowYesNoBox(const std::string& text, const std::string&) override
    {
        yesNoQuestions.push_back(text);
        if (yesNoAnswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return false;
        }
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }
    bool ExecuteOpenDialog(std::string& fileName) override { return Take(openAnswers, fileName); }
    bool ExecuteSaveDialog(std::string& fileName) override { return Take(saveAnswers, fileName); }
    bool RunLong(const std::function<void(TaskProgress&)>& work, std::chrono::milliseconds) override
    {
        ++longRuns;
        TaskProgress progress;
        if (cancelLongWork)
            progress.Cancel();
        work(progress);
        return !progress.Cancelled();
    }

private:
    static bool Take(std::deque<std::string>& answers, std::string& fileName)
    {
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected file dialog";
            return false;
        }
        std::string answer = answers.front();
        answers.pop_front();
        if (answer.empty())
            return false;
        fileName = answer;
        return true;
    }
};
