#include "aboutformex.h"
#include "handler_guard.h"
#include "help_window.h"
#include "not_done.h"
#include "quorvex_.h"
#include "quorvex__.h"
#include "window_placement.h"

#include <QKeySequence>
#include <QShortcut>

// Each click makes a fresh window for one modal showing; nothing of it outlives the showing
// but what the settings dialog wrote to the model and the file.
void TForm1::Label4Click()
{
    Guarded(
        [this] {
            TForm2 about(this);
            Form2 = &about;
            about.exec();
            Form2 = nullptr;
        },
        [] { Form2 = nullptr; }, this, NotDone::kOpenWindow);
}

void TForm1::HelpLinkClick()
{
    ShowHelp(QString());
}

void TForm1::ShowHelp(const QString& section)
{
    Guarded(
        [&] {
            if (!Help)
                Help = new HelpWindow(this);
            Help->ShowSection(section);
        },
        nullptr, this, NotDone::kOpenWindow);
}

void TForm1::Label5Click()
{
    Guarded(
        [this] {
            TForm3 settings(
                Model(), [this] { SyncFromModel(); }, this);
            CentreOn(settings, *this);
            // The modal dialog blocks every other window, the help included: its own help is
            // its child.
            auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &settings);
            QObject::connect(f1, &QShortcut::activated, &settings, [&settings] {
                Guarded(
                    [&settings] {
                        auto* help = settings.findChild<HelpWindow*>();
                        if (!help)
                            help = new HelpWindow(&settings);
                        help->ShowSection(QStringLiteral("settings"));
                    },
                    nullptr, &settings, NotDone::kOpenWindow);
            });
            Form3 = &settings;
            settings.exec();
            Form3 = nullptr;
        },
        [] { Form3 = nullptr; }, this, NotDone::kOpenWindow);
}
