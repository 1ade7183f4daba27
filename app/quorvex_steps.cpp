// The working window "Kroki obliczeń" and what opens it: F9, the link "Pokaż kroki" at the
// tab row's corner after a compute, and the result grids' context menus.

#include "quorvex_.h"
#include "result_box.h"
#include "steps_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTabWidget>

#include <iterator>
#include <optional>

namespace {

// The command each tab's working shows, by page index.
struct TabWorking {
    WorkingCommand command;
    const char* title;
};

const TabWorking kTabWorkings[] = {
    {WorkingCommand::Determinant, "Wyznacznik macierzy A"},
    {WorkingCommand::Transposition, "Transponowanie macierzy A"},
    {WorkingCommand::Inverse, "Macierz odwrotna A⁻¹"},
    {WorkingCommand::Product, "Iloczyn macierzy A · B"},
};

} // namespace

void TForm1::ShowSteps(bool bringForward)
{
    const int page = PageControl1->currentIndex();
    if (page < 0 || page >= static_cast<int>(std::size(kTabWorkings)))
        return;
    const TabWorking& tab = kTabWorkings[page];
    std::optional<CommandWorking> working;
    Run([&] { working = m_model.WorkingOf(tab.command); });
    if (!working)
        return;
    if (!m_steps)
        m_steps = new StepsWindow(this);
    m_steps->Show(QString::fromUtf8(tab.title), *working, bringForward);
}

StepsWindow* TForm1::Steps() const
{
    return m_steps;
}

void TForm1::ComputedOnPage()
{
    m_computedPages.insert(PageControl1->currentIndex());
    UpdateStepsLink();
    if (m_steps && m_steps->isVisible())
        ShowSteps(false);
}

void TForm1::UpdateStepsLink()
{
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
        QMenu* menu = Edit1->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        AddStepsItem(menu);
        menu->popup(Edit1->mapToGlobal(at));
    });
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    connect(f9, &QShortcut::activated, this, [this] { ShowSteps(); });
    // The window follows the tab shown.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        UpdateStepsLink();
        if (m_steps && m_steps->isVisible())
            ShowSteps(false);
    });
    UpdateStepsLink();
}
