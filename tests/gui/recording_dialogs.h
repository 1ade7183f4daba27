#pragma once

#include "dialogs.h"
#include "handler_guard.h"

#include <QtGlobal>

#include <deque>
#include <string>
#include <vector>

// Stands in for every dialog of the main window and for the application error box, so a widget
// test never blocks on a modal window. Anything asked that the test queued no answer for is
// kept in `unexpected`; each test checks that it stays empty.
class RecordingDialogs : public Dialogs {
public:
    struct Message {
        std::string text;
        std::string caption;
        Icon icon;
    };

    RecordingDialogs()
    {
        SetErrorBoxPresenter([this](const std::string& text) { errorBoxes.push_back(text); });
    }
    ~RecordingDialogs() override { SetErrorBoxPresenter({}); }

    std::vector<Message> messages;
    std::vector<std::string> plain;
    std::vector<std::string> errorBoxes; // the texts as shown, full stop included
    std::deque<std::string> openAnswers; // an empty text stands for Cancel
    std::deque<std::string> saveAnswers;
    std::deque<bool> yesNoAnswers;
    std::vector<std::string> unexpected;
    // Called while long work runs, with the work's progress; a test may cancel there.
    std::function<void(TaskProgress&)> duringLongWork;

    // True when nothing was asked that the test left no answer for; names each such question.
    bool NothingUnexpected() const
    {
        for (const std::string& what : unexpected)
            qWarning("unexpected: %s", what.c_str());
        return unexpected.empty();
    }

    void ShowMessageBox(const std::string& text, const std::string& caption, Icon icon) override
    {
        messages.push_back({text, caption, icon});
    }
    void ShowMessage(const std::string& text) override { plain.push_back(text); }
    bool ShowYesNoBox(const std::string& text, const std::string&) override
    {
        if (yesNoAnswers.empty()) {
            unexpected.push_back("question: " + text);
            return false;
        }
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }
    bool ExecuteOpenDialog(std::string& fileName) override
    {
        return Take(openAnswers, fileName, "open");
    }
    bool ExecuteSaveDialog(std::string& fileName) override
    {
        return Take(saveAnswers, fileName, "save");
    }
    bool RunLong(const std::function<void(TaskProgress&)>& work, std::chrono::milliseconds) override
    {
        TaskProgress progress;
        if (duringLongWork)
            duringLongWork(progress);
        work(progress);
        return !progress.Cancelled();
    }

private:
    bool Take(std::deque<std::string>& answers, std::string& fileName, const char* which)
    {
        if (answers.empty()) {
            unexpected.push_back(std::string(which) + " dialog");
            return false;
        }
        const std::string answer = answers.front();
        answers.pop_front();
        if (answer.empty())
            return false;
        fileName = answer;
        return true;
    }
};
