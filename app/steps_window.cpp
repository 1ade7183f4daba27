/*
 * Shows a command's working in a scrolling view and gives it out as text, LaTeX, PDF or print.
 * Show stores the working and turns it into blocks; the view lays them out for its own width and
 * paints the ones in sight. The copies are made from the stored working, while the PDF and the
 * printer lay the same blocks out again on pages under the title.
 */
#include "steps_window.h"

#include "handler_guard.h"
#include "not_done.h"
#include "working_latex.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMargin = 10;

} // namespace

StepsView::StepsView(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(fontMetrics().lineSpacing());
}

void StepsView::SetBlocks(std::vector<StepBlock> blocks)
{
    // The layout refers to m_blocks itself, not to a copy, so its heights are out of date from
    // here until Relayout builds a new one.
    m_blocks = std::move(blocks);
    verticalScrollBar()->setValue(0);
    Relayout();
}

void StepsView::Relayout()
{
    m_layout = std::make_unique<StepsLayout>(m_blocks, font(), viewport(),
                                             std::max(100, viewport()->width() - 2 * kMargin));
    // Each block starts one height and one gap below the last. Heights 50 and 30 with a gap of 8
    // give tops 10, 68 and 106, the last being the total; a viewport 80 high then scrolls from 0
    // to 26.
    m_tops.assign(1, kMargin);
    for (std::size_t i = 0; i < m_blocks.size(); ++i)
        m_tops.push_back(m_tops.back() + m_layout->Height(i) + m_layout->Gap());
    verticalScrollBar()->setRange(0, std::max(0, m_tops.back() - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    viewport()->update();
}

void StepsView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    Relayout();
}

void StepsView::paintEvent(QPaintEvent*)
{
    // Until the first Relayout m_tops is empty too, and end() - 1 below would not be valid.
    if (!m_layout)
        return;
    QPainter painter(viewport());
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    // The first block that reaches into view, then on while they start above its foot.
    auto first = std::upper_bound(m_tops.begin(), m_tops.end() - 1, top);
    // The search leaves out the total and finds the first block starting below the view's top, so
    // the one before it may still reach into view. With tops 10 and 68, scrolled to 70, it steps
    // back to block 1 and paints it at -2. Scrolled to 0 there is none before, so block 0 is
    // taken.
    std::size_t i =
        first == m_tops.begin() ? 0 : static_cast<std::size_t>(first - m_tops.begin() - 1);
    for (; i < m_blocks.size() && m_tops[i] < bottom; ++i)
        m_layout->Paint(painter, i, kMargin, m_tops[i] - top);
}

StepsWindow::StepsWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("StepsWindow"));
    setWindowTitle(tr("Kroki obliczeń"));
    resize(640, 560);
    auto* layout = new QVBoxLayout(this);
    m_title = new QLabel(this);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    layout->addWidget(m_title);
    m_view = new StepsView(this);
    layout->addWidget(m_view, 1);
    auto* buttons = new QHBoxLayout;
    const struct {
        const char* caption;
        void (StepsWindow::*action)();
        const char* notDone;
    } kButtons[] = {
        {QT_TR_NOOP("Kopiuj"), &StepsWindow::CopyText, NotDone::kCopySteps},
        {QT_TR_NOOP("Kopiuj jako LaTeX"), &StepsWindow::CopyLatex, NotDone::kCopySteps},
        {QT_TR_NOOP("Zapisz jako PDF…"), &StepsWindow::SaveAsPdf, NotDone::kSaveSteps},
        {QT_TR_NOOP("Drukuj…"), &StepsWindow::Print, NotDone::kPrintSteps},
    };
    for (const auto& b : kButtons) {
        auto* button = new QPushButton(tr(b.caption), this);
        // The action and its message are captured by value, because the clicks come long after the
        // local table is gone.
        connect(button, &QPushButton::clicked, this,
                [this, action = b.action, notDone = b.notDone] {
                    Guarded([&] { (this->*action)(); }, nullptr, this, notDone);
                });
        buttons->addWidget(button);
        // The close button is not added to this list, so Show never disables it.
        m_buttons.push_back(button);
    }
    buttons->addStretch(1);
    auto* closeButton = new QPushButton(tr("Zamknij"), this);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
}

void StepsWindow::Show(const QString& command, const CommandWorking& working, bool bringForward)
{
    m_working = working;
    m_title->setText(command);
    m_blocks = StepBlocks(working);
    m_view->SetBlocks(m_blocks);
    // Copy, save and print have nothing to give when the working was left out.
    for (QPushButton* button : m_buttons)
        button->setEnabled(!working.tooLong);
    // Read before show(), after which the window would count as visible. A new working for a
    // window already open leaves the focus alone unless bringForward is set.
    const bool opening = !isVisible();
    show();
    if (opening || bringForward) {
        raise();
        activateWindow();
        m_buttons.front()->setFocus();
    }
}

void StepsWindow::CopyText()
{
    if (m_working)
        QApplication::clipboard()->setText(QString::fromStdString(CommandWorkingText(*m_working)));
}

void StepsWindow::CopyLatex()
{
    if (m_working)
        QApplication::clipboard()->setText(QString::fromStdString(WorkingLatex(m_working->parts)));
}

void StepsWindow::SaveAsPdf()
{
    const QString fileName = QFileDialog::getSaveFileName(
        this, tr("Zapisz kroki obliczeń jako PDF"), tr("kroki.pdf"), QStringLiteral("PDF (*.pdf)"));
    if (!fileName.isEmpty())
        SavePdfTo(fileName);
}

void StepsWindow::SavePdfTo(const QString& fileName)
{
    QPdfWriter writer(fileName);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // The layout measures in device pixels, so this sets its scale: at 150 dots per inch an A4
    // sheet is about 1240 pixels wide, margins included.
    writer.setResolution(150);
    writer.setTitle(tr("Kroki obliczeń – %1").arg(m_title->text()));
    PaintStepsOnPages(PageBlocks(), writer, [&writer] { return writer.newPage(); });
}

void StepsWindow::Print()
{
    QPrinter printer;
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PaintStepsOnPages(PageBlocks(), printer, [&printer] { return printer.newPage(); });
}

// Puts a block with only a heading, the title, before copies of the shown blocks; m_blocks stays
// as the view's working.
std::vector<StepBlock> StepsWindow::PageBlocks() const
{
    std::vector<StepBlock> blocks(1);
    blocks.front().heading = m_title->text();
    blocks.insert(blocks.end(), m_blocks.begin(), m_blocks.end());
    return blocks;
}

bool StepsView::event(QEvent* event)
{
    return GuardedEvent(this, event, [&] { return QAbstractScrollArea::event(event); });
}

// The scroll area gets its viewport's painting, resizing and mouse events here and not through
// event(), so each entry needs its own guard.
bool StepsView::viewportEvent(QEvent* event)
{
    return GuardedEvent(this, event, [&] { return QAbstractScrollArea::viewportEvent(event); });
}
