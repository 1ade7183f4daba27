/*
 * Turns a working into drawable blocks, measures them for one width and device, and paints them
 * singly or page by page. StepBlocks flattens the parts into one list, and StepsLayout stores a
 * height for each block when it is built. The caller picks the positions from those heights, so
 * Paint must use exactly the space the constructor counted. PaintStepsOnPages is such a caller,
 * working down a page and asking for a new one when a block does not fit.
 */
#include "steps_layout.h"

#include "working_text.h"

#include <QColor>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The number advances only for a step with an operation, so explanations in between leave no hole
// in the count.
void AddBlock(std::vector<StepBlock>& blocks, const WorkingStep& step, int leftColumns, int& number)
{
    StepBlock block;
    if (step.operation) {
        block.heading = QCoreApplication::translate("StepsWindow", "Krok %1: ").arg(++number) +
                        Q(RowOperationText(*step.operation));
        block.changedRows.push_back(step.operation->row);
        // A swap changes two rows, so both are highlighted; for other kinds only the target row
        // is.
        if (step.operation->kind == RowOperation::Kind::Swap)
            block.changedRows.push_back(step.operation->other);
    }
    for (const std::string& line : step.lines)
        block.lines << Q(line);
    // The bar needs columns to its right: with 3 left columns a 3 × 6 matrix gets a bar after the
    // third, a 3 × 3 matrix none.
    if (step.matrix && step.matrix->Cols() > leftColumns)
        block.barAfter = leftColumns;
    if (step.matrix)
        for (int r = 0; r < step.matrix->Rows(); ++r) {
            QStringList row;
            for (int c = 0; c < step.matrix->Cols(); ++c)
                row << Q(step.matrix->At(r, c).Text());
            block.rows.push_back(row);
        }
    blocks.push_back(std::move(block));
}

void AddLines(std::vector<StepBlock>& blocks, const std::vector<std::string>& lines)
{
    // An empty block would have no height but would still add a gap.
    if (lines.empty())
        return;
    StepBlock block;
    for (const std::string& line : lines)
        block.lines << Q(line);
    blocks.push_back(std::move(block));
}

constexpr int kCellPadding = 14;
constexpr int kBracket = 6;

} // namespace

std::vector<StepBlock> StepBlocks(const CommandWorking& working)
{
    std::vector<StepBlock> blocks;
    for (const Working& part : working.parts) {
        // Each part counts its steps from 1 again.
        int number = 0;
        for (const WorkingStep& step : part.steps)
            AddBlock(blocks, step, part.leftColumns, number);
        AddLines(blocks, DefinitionLines(part));
        if (part.determinant)
            AddLines(blocks, {DeterminantClosingText(*part.determinant)});
        AddLines(blocks, part.conclusion);
    }
    return blocks;
}

// Only a reference to the blocks is kept, so they must outlive the layout, and a change to them
// calls for a new one.
StepsLayout::StepsLayout(const std::vector<StepBlock>& blocks, const QFont& font,
                         QPaintDevice* device, int width)
    : m_blocks(blocks), m_font(font), m_bold(font), m_device(device), m_width(width)
{
    m_bold.setBold(true);
    // Metrics taken for the device make the heights right at its own resolution.
    const QFontMetrics metrics(m_font, m_device);
    m_line = metrics.lineSpacing();
    m_gap = m_line;
    m_heights.reserve(blocks.size());
    for (const StepBlock& block : blocks) {
        int height = 0;
        if (!block.heading.isEmpty())
            height += LineRect(block.heading, true).height();
        for (const QString& line : block.lines)
            height += LineRect(line, false).height();
        // Half a line is added around the matrix, and Paint puts a quarter above it: with a line
        // of 16, three rows take 8 + 48 = 56 and start 4 down.
        if (!block.rows.empty())
            height += m_line / 2 + static_cast<int>(block.rows.size()) * m_line;
        m_heights.push_back(height);
    }
}

QRect StepsLayout::LineRect(const QString& text, bool bold) const
{
    const QFontMetrics metrics(bold ? m_bold : m_font, m_device);
    // The rectangle is tall enough that only the width limits the wrapping. The constructor and
    // Paint both measure here, which keeps the heights and the drawing in agreement.
    return metrics.boundingRect(QRect(0, 0, m_width, 100000), Qt::TextWordWrap, text);
}

void StepsLayout::Paint(QPainter& painter, std::size_t index, int left, int top) const
{
    const StepBlock& block = m_blocks[index];
    int y = top;
    const auto text = [&](const QString& line, bool bold) {
        painter.setFont(bold ? m_bold : m_font);
        const QRect rect = LineRect(line, bold).translated(left, y);
        painter.drawText(QRect(left, y, m_width, rect.height()), Qt::TextWordWrap, line);
        y += rect.height();
    };
    if (!block.heading.isEmpty())
        text(block.heading, true);
    for (const QString& line : block.lines)
        text(line, false);
    if (block.rows.empty())
        return;
    y += m_line / 4;
    painter.setFont(m_font);
    const QFontMetrics metrics(m_font, m_device);
    // The first row gives the number of columns, so no later row may be longer.
    std::vector<int> widths(static_cast<std::size_t>(block.rows[0].size()), 0);
    for (const QStringList& row : block.rows)
        for (int c = 0; c < row.size(); ++c)
            widths[static_cast<std::size_t>(c)] =
                std::max(widths[static_cast<std::size_t>(c)], metrics.horizontalAdvance(row[c]));
    // Widths of 10 and 20 give 6 + 24 + 34 + 6 = 70.
    int total = kBracket;
    for (int w : widths)
        total += w + kCellPadding;
    total += kBracket;
    const int height = static_cast<int>(block.rows.size()) * m_line;
    // The highlight is filled before the cells are drawn, or it would cover their figures.
    for (int r : block.changedRows)
        painter.fillRect(left + kBracket, y + r * m_line, total - 2 * kBracket, m_line,
                         QColor(255, 240, 160));
    for (std::size_t r = 0; r < block.rows.size(); ++r) {
        int x = left + kBracket + kCellPadding / 2;
        for (int c = 0; c < block.rows[r].size(); ++c) {
            const int w = widths[static_cast<std::size_t>(c)];
            painter.drawText(QRect(x, y + static_cast<int>(r) * m_line, w, m_line),
                             Qt::AlignRight | Qt::AlignVCenter, block.rows[r][c]);
            x += w + kCellPadding;
        }
    }
    // The bar falls midway between two columns: with widths 10 and 20 and a bar after one column
    // it stands at 30, where the first cell ends at 23 and the second starts at 37.
    if (block.barAfter > 0) {
        int bar = left + kBracket;
        for (int c = 0; c < block.barAfter; ++c)
            bar += widths[static_cast<std::size_t>(c)] + kCellPadding;
        painter.drawLine(bar, y + m_line / 8, bar, y + height - m_line / 8);
    }
    const int right = left + total;
    painter.drawLine(left + 1, y, left + 1, y + height);
    painter.drawLine(left + 1, y, left + kBracket, y);
    painter.drawLine(left + 1, y + height, left + kBracket, y + height);
    painter.drawLine(right - 1, y, right - 1, y + height);
    painter.drawLine(right - kBracket, y, right - 1, y);
    painter.drawLine(right - kBracket, y + height, right - 1, y + height);
}

void PaintStepsOnPages(const std::vector<StepBlock>& blocks, QPaintDevice& device,
                       const std::function<bool()>& newPage)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    // At 150 dots per inch the margin is 100 pixels.
    const int margin = device.logicalDpiX() * 2 / 3; // a third of an inch more than a printer's
    const int width = device.width() - 2 * margin;
    const int bottom = device.height() - margin;
    const StepsLayout layout(blocks, font, &device, width);
    QPainter painter(&device);
    int y = margin;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const int height = layout.Height(i);
        // A block already at the top of a page is painted whatever its height, as a further page
        // would give it no more room. The gap below a block is not counted, so one may end exactly
        // at the bottom.
        if (y > margin && y + height > bottom) {
            if (!newPage())
                return;
            y = margin;
        }
        layout.Paint(painter, i, margin, y);
        y += height + layout.Gap();
    }
}
