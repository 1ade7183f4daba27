#include "qt_dialogs.h"

#include "commands/worker_thread.h"
#include "local_text.h"
#include "window_placement.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <limits>

namespace {

QMessageBox::Icon ToQtIcon(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::Warning:
        return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

// The filter texts the user sees. The second pattern of each entry is what matches: "*.*"
// would hide every name without a dot here, so "all files" matches "*".
QStringList NameFilters()
{
    return {QCoreApplication::translate("Tabulon", "Pliki tekstowe (*.txt) (*.txt)"),
            QCoreApplication::translate("Tabulon", "Wszystkie pliki (*.*) (*)")};
}

} // namespace

QWidget* QtDialogs::Owner() const
{
    return m_owner && m_owner->isVisible() ? m_owner : nullptr;
}

int QtDialogs::Exec(QDialog& box) const
{
    if (!Owner())
        CentreOnScreen(box);
    return box.exec();
}

void QtDialogs::ShowMessageBox(const std::string& text, const std::string& caption, Icon icon)
{
    QMessageBox box(ToQtIcon(icon), FromLocal(caption), FromLocal(text), QMessageBox::Ok, Owner());
    Exec(box);
}

void QtDialogs::ShowMessage(const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tabulon"), FromLocal(text),
                    QMessageBox::Ok, Owner());
    Exec(box);
}

bool QtDialogs::ShowYesNoBox(const std::string& text, const std::string& caption)
{
    QMessageBox box(QMessageBox::Warning, FromLocal(caption), FromLocal(text),
                    QMessageBox::Yes | QMessageBox::No, Owner());
    box.setDefaultButton(QMessageBox::No);
    return Exec(box) == QMessageBox::Yes;
}

bool QtDialogs::ExecuteOpenDialog(std::string& fileName)
{
    return ExecuteFileDialog(false, m_open, fileName);
}

bool QtDialogs::ExecuteSaveDialog(std::string& fileName)
{
    return ExecuteFileDialog(true, m_save, fileName);
}

bool QtDialogs::ExecuteFileDialog(bool save, FileDialogMemory& memory, std::string& fileName)
{
    QFileDialog dialog(Owner());
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(NameFilters());
    dialog.selectNameFilter(NameFilters().at(memory.filterIndex));
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // A name that does not exist is accepted; the load then reports it.
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (!memory.fileName.isEmpty()) {
        dialog.setDirectory(QFileInfo(memory.fileName).absolutePath());
        dialog.selectFile(memory.fileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    memory.fileName = dialog.selectedFiles().constFirst();
    memory.filterIndex =
        std::max<int>(0, static_cast<int>(NameFilters().indexOf(dialog.selectedNameFilter())));
    fileName = ToLocal(memory.fileName);
    return true;
}

bool QtDialogs::RunLong(const std::function<void(TaskProgress&)>& work,
                        std::chrono::milliseconds quiet)
{
    constexpr int kSteps = 1000;

    QProgressDialog dialog(QCoreApplication::translate("Tabulon", "Trwa obliczanie…"),
                           QCoreApplication::translate("Tabulon", "Przerwij"), 0, kSteps, Owner());
    dialog.setWindowTitle(QStringLiteral("Tabulon"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    // Shown by hand below, not by the dialog's own timing, so that modality starts with it.
    dialog.setMinimumDuration(std::numeric_limits<int>::max());

    QEventLoop loop;
    // The worker wakes the loop as it ends, so a result never waits for the next progress tick.
    WorkerThread worker(work, [&loop] {
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    TaskProgress& progress = worker.Progress();
    // The button, Esc and the title bar's close all end in this signal.
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog,
                     [&progress] { progress.Cancel(); });

    // Only the progress bar and a cancel are looked at on a timer.
    QTimer poll;
    poll.setInterval(40);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        const auto total = progress.Total();
        if (total > 0 && dialog.isVisible()) {
            const auto done = std::min(progress.Done(), total);
            dialog.setValue(static_cast<int>(static_cast<long double>(done) * kSteps / total));
        }
        if (worker.Ended() || progress.Cancelled())
            loop.quit();
    });
    poll.start();

    // Short work ends without a dialog. Until the dialog shows, user input waits in the queue
    // (the window still repaints); once the modal dialog is up, it refuses input to every
    // other window of the program, so no other command can start meanwhile.
    QTimer::singleShot(quiet, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!worker.Ended() && !progress.Cancelled()) {
        dialog.show();
        loop.exec();
    }
    // The loop also ends when the application quits (the main window was closed meanwhile):
    // the work is then abandoned rather than waited for.
    if (!worker.Ended())
        progress.Cancel();
    worker.Join();
    poll.stop();
    dialog.hide();
    return worker.Finish();
}
