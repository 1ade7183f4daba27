// What the main window keeps between runs: its place and tab in the settings file, its input
// grids in the session file.

#include "files/ini_file.h"
#include "files/program_files.h"
#include "files/window_placement.h"
#include "handler_guard.h"
#include "not_done.h"
#include "quorvex_.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>

namespace {

WindowRect RectOf(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

} // namespace

// Needs the tab widget filled beforehand, as its count goes to ReadWindowPlacement. The tab read
// goes into the model's ActivePageIndex, not straight to PageControl1.
void TForm1::RestoreWindowAndSession()
{
    Run(
        [this] {
            m_model.RestoreSessionOnCreate();
            const WindowPlacement placement =
                ReadWindowPlacement(IniFile(m_model.Files.SettingsFile), PageControl1->count());
            m_model.ActivePageIndex = placement.tab;
            if (placement.normal) {
                std::vector<WindowRect> screens;
                for (const QScreen* screen : QGuiApplication::screens())
                    screens.push_back(RectOf(screen->availableGeometry()));
                const WindowRect kept =
                    KeptOnScreen(*placement.normal, screens, minimumWidth(), minimumHeight());
                // Set before the maximised state, so that leaving that state returns the window to
                // this rectangle. With no stored rectangle the window keeps the geometry it has.
                setGeometry(kept.left, kept.top, kept.width, kept.height);
            }
            if (placement.maximised)
                setWindowState(windowState() | Qt::WindowMaximized);
        },
        NotDone::kStart);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    Guarded(
        [this] {
            WindowPlacement placement;
            // While maximised, geometry() is the screen-filling rectangle; storing that would lose
            // the size to return to.
            const QRect normal = isMaximized() ? normalGeometry() : geometry();
            if (normal.isValid())
                placement.normal = RectOf(normal);
            placement.maximised = isMaximized();
            placement.tab = PageControl1->currentIndex();
            // The folder must exist before a file can be written in it.
            CreateFolderFor(m_model.Files.SettingsFile);
            IniFile ini(m_model.Files.SettingsFile);
            WriteWindowPlacement(ini, placement);
            m_model.KeepSession();
        },
        nullptr, this, NotDone::kKeepSession);
    // Stands outside the guarded body, so closing does not depend on the save reaching its end.
    event->accept();
}
