// The working window "Kroki obliczeń" and what opens it: F9, the link "Pokaż kroki" at the
// tab row's corner after a compute, and the result grids' context menus.

#include "handler_guard.h"
#include "not_done.h"
#include "quorvex_.h"
#include "result_box.h"
#include "steps_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTabWidget>

#include <iterator>
#include <optional>

namespace {

// Each page's command until one is computed there, by page index; the system tab has two.
const WorkingCommand kTabWorkings[] = {
    WorkingCommand::Determinant, WorkingCommand::Transposition, WorkingCommand::Inverse,
    WorkingCommand::Product,     WorkingCommand::Solve,
};

// The title over each command's working.
struct WorkingTitle {
    WorkingCommand command;
    // Source text, translated on lookup in TitleOf, so it follows the translator installed by
    // then.
    const char* title;
};

const WorkingTitle kWorkingTitles[] = {
    {WorkingCommand::Determinant, QT_TRANSLATE_NOOP("Tabulon", "Wyznacznik macierzy A")},
    {WorkingCommand::Transposition, QT_TRANSLATE_NOOP("Tabulon", "Transponowanie macierzy A")},
    {WorkingCommand::Inverse, QT_TRANSLATE_NOOP("Tabulon", "Macierz odwrotna A⁻¹")},
    {WorkingCommand::Product, QT_TRANSLATE_NOOP("Tabulon", "Iloczyn macierzy A · B")},
    {WorkingCommand::Solve, QT_TRANSLATE_NOOP("Tabulon", "Rozwiązanie układu A · X = B")},
    {WorkingCommand::ReducedEchelon,
     QT_TRANSLATE_NOOP("Tabulon", "Rząd i postać schodkowa macierzy [A | B]")},
};

// A command without an entry in the table gives an empty title.
QString TitleOf(WorkingCommand command)
{
    for (const WorkingTitle& entry : kWorkingTitles)
        if (entry.command == command)
            return QCoreApplication::translate("Tabulon", entry.title);
    return {};
}

} // namespace

// Shows the command last computed on the current page, or the page's entry in kTabWorkings if
// there was none. On page 4, ComputedOnPage(ReducedEchelon) makes it show the echelon working;
// before any compute it asks for the solving one.
void TForm1::ShowSteps(bool bringForward)
{
    const int page = PageControl1->currentIndex();
    if (page < 0 || page >= static_cast<int>(std::size(kTabWorkings)))
        return;
    const auto computed = m_computedPages.find(page);
    const WorkingCommand command =
        computed != m_computedPages.end() ? computed->second : kTabWorkings[page];
    Run(
        [&] {
            // With no working to show, this returns before a window is made, and a window already
            // open keeps what it shows.
            const std::optional<CommandWorking> working = m_model.WorkingOf(command);
            if (!working)
                return;
            // Made on first use and kept for later calls, with the main window as its parent.
            if (!m_steps)
                m_steps = new StepsWindow(this);
            m_steps->Show(TitleOf(command), *working, bringForward);
        },
        NotDone::kSteps);
}

StepsWindow* TForm1::Steps() const
{
    return m_steps;
}

void TForm1::ComputedOnPage(WorkingCommand command)
{
    // Recorded first, because UpdateStepsLink and ShowSteps both read this map.
    m_computedPages[PageControl1->currentIndex()] = command;
    UpdateStepsLink();
    // Refreshes a visible window without asking for it to come forward; a hidden one stays hidden.
    if (m_steps && m_steps->isVisible())
        ShowSteps(false);
}

void TForm1::UpdateStepsLink()
{
    // The link needs a compute on this page, while F9 and the menu item call ShowSteps without
    // one.
    StepsLink->setVisible(m_computedPages.contains(PageControl1->currentIndex()));
}

void TForm1::AddStepsItem(QMenu* menu)
{
    QAction* steps = menu->addAction(tr("Pokaż kroki"));
    steps->setShortcut(QKeySequence(Qt::Key_F9));
    connect(steps, &QAction::triggered, this, [this] { ShowSteps(); });
}

void TForm1::ConnectSteps()
{
    // The determinant's result box keeps its editing menu and gains the working.
    Edit1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Edit1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        Guarded(
            [&] {
                QMenu* menu = Edit1->createStandardContextMenu();
                // The caller owns the menu from createStandardContextMenu, and popup() returns at
                // once, so it cannot be deleted at the end of this block; it deletes itself on
                // closing.
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->addSeparator();
                AddStepsItem(menu);
                menu->popup(Edit1->mapToGlobal(at));
            },
            nullptr, this, NotDone::kOpenMenu);
    });
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    connect(f9, &QShortcut::activated, this, [this] { ShowSteps(); });
    // The window follows the tab shown.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        UpdateStepsLink();
        if (m_steps && m_steps->isVisible())
            ShowSteps(false);
    });
    // The signal reports later tab changes alone, so the link's first state is set here.
    UpdateStepsLink();
}
