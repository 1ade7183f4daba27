#include "widget_test_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QFile>

ProgramFolder::ProgramFolder()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QFile::copy(QStringLiteral(TABULON_STAND_IN_UPDATER),
                        m_dir.filePath(QStringLiteral("libnovetto.so"))));
}

QString WriteTestFile(const QTemporaryDir& folder, const char* name, const QByteArray& bytes)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return {};
    return path;
}

ModalWatch* ModalWatch::s_current = nullptr;

ModalWatch::ModalWatch()
{
    s_current = this;
    connect(&m_timer, &QTimer::timeout, this, &ModalWatch::Look);
    m_timer.start(20);
}

ModalWatch::~ModalWatch()
{
    s_current = nullptr;
}

void ModalWatch::Expect(std::function<bool(QWidget*)> step, int timeoutMs)
{
    QVERIFY2(s_current, "widget tests start through TABULON_WIDGET_TEST_MAIN");
    Step waiting{std::move(step), {}, timeoutMs};
    waiting.age.start();
    s_current->m_steps.push_back(std::move(waiting));
}

void ModalWatch::Look()
{
    // Age counts from registration, not from reaching the front, so two steps queued together with
    // 20000 ms each both run out 20 seconds later.
    while (!m_steps.empty() && m_steps.front().age.elapsed() > m_steps.front().timeoutMs) {
        m_steps.pop_front();
        QTest::qFail("an expected modal window did not come or was not finished with", __FILE__,
                     __LINE__);
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr)
        return;
    if (!m_steps.empty()) {
        // A step that returns false stays in front and is called again at the next tick.
        if (m_steps.front().handle(modal))
            m_steps.pop_front();
        return;
    }
    const QByteArray what = QByteArray("a modal window nobody expected: ") +
                            modal->metaObject()->className() + " \"" +
                            modal->windowTitle().toUtf8() + "\"";
    QTest::qFail(what.constData(), __FILE__, __LINE__);
    // Rejecting ends a dialog's exec(), so the test code blocked in it can go on.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

void MainWindowCase::init()
{
    m_folder = std::make_unique<ProgramFolder>();
    m_dialogs = std::make_unique<RecordingDialogs>();
    m_form = std::make_unique<TForm1>(m_dialogs.get(), nullptr, m_folder->Path());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->activateWindow();
    // Qt matches window shortcuts such as F9 against the active window, so being exposed is not
    // enough.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void MainWindowCase::cleanup()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    QVERIFY(m_dialogs->NothingUnexpected());
    QVERIFY(m_dialogs->errorBoxes.empty());
    // The form was given the dialogs and the folder's path, so it goes first.
    m_form.reset();
    m_dialogs.reset();
    m_folder.reset();
}
