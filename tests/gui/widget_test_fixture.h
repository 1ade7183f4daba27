#pragma once

#include "quorvex_.h"
#include "recording_dialogs.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <deque>
#include <functional>
#include <memory>

// A program folder of the test's own: the stand-in updater and no settings file, as a fresh
// install has, so no test reads the settings the build folder happens to hold.
class ProgramFolder {
public:
    ProgramFolder();
    QString Path() const { return m_dir.path(); }
    QString FilePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Writes `bytes` to the file `name` in `folder` and gives its path, or an empty path when the
// file could not be written.
QString WriteTestFile(const QTemporaryDir& folder, const char* name, const QByteArray& bytes);

// Watches for modal windows while a widget test runs. A window the test said it expects goes
// to the test's step; any other fails the running test and is closed, so a forgotten dialog
// shows as a failure at once instead of blocking until the time-out.
class ModalWatch : public QObject {
    Q_OBJECT

public:
    ModalWatch();
    ~ModalWatch() override;

    // Hands each modal window that shows up to `step` until the step returns true. A step still
    // waiting after `timeoutMs` fails the test that registered it.
    static void Expect(std::function<bool(QWidget*)> step, int timeoutMs = 20000);

private:
    void Look();

    struct Step {
        std::function<bool(QWidget*)> handle;
        QElapsedTimer age;
        int timeoutMs;
    };
    std::deque<Step> m_steps;
    QTimer m_timer;
    static ModalWatch* s_current;
};

// Every widget test runs on the offscreen platform, whatever the environment says, under the
// modal watch.
#define TABULON_WIDGET_TEST_MAIN(TestObject)     \
    int main(int argc, char* argv[])             \
    {                                            \
        qputenv("QT_QPA_PLATFORM", "offscreen"); \
        QApplication app(argc, argv);            \
        app.setAttribute(Qt::AA_Use96Dpi, true); \
        ModalWatch watch;                        \
        TestObject test;                         \
        QTEST_SET_MAIN_SOURCE_PATH               \
        return QTest::qExec(&test, argc, argv);  \
    }

// A test case over one main window: before each test a fresh window over recording dialogs
// and its own program folder, shown and active; after it, the test fails if the window asked
// a question or showed an error box the test left unhandled.
class MainWindowCase : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TForm1> m_form;

private slots:
    void init();
    void cleanup();
};
