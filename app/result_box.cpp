/*
 * Shows a result in a read-only line, shrinking the font until the text fits and drawing a "…"
 * over an edge that the text still runs past. SetResult and a resize both lead to FitFont, which
 * starts from m_designed each time, so the text grows back when there is room. SetOutOfDate
 * changes the ink and the tooltip, and SetResult checks m_outOfDate so as not to overwrite the
 * warning.
 */
#include "result_box.h"
#include "handler_guard.h"

#include "grids/result_freshness.h"
#include "local_text.h"
#include "widget_parts.h"

#include <QCoreApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
const QString kEllipsis = QString::fromUtf8("…");
}

ResultBox::ResultBox(const QFont& designed, QWidget* parent)
    : QLineEdit(parent), m_designed(designed)
{
    setReadOnly(true);
    setFont(m_designed);
    setAccessibleName(QStringLiteral("det A"));
}

void ResultBox::SetResult(const QString& text)
{
    if (text == this->text())
        return;
    setText(text);
    // While out of date, the tooltip holds the warning; SetOutOfDate(false) puts the text back.
    if (!m_outOfDate)
        setToolTip(text);
    setAccessibleDescription(
        text.isEmpty() ? QString()
                       : QCoreApplication::translate("Tabulon", "Wyznacznik macierzy A: ") + text);
    FitFont();
    // Setting the text leaves the cursor at the end, which would scroll a long result to its tail.
    setCursorPosition(0);
}

void ResultBox::SetOutOfDate(bool outOfDate)
{
    if (outOfDate == m_outOfDate)
        return;
    m_outOfDate = outOfDate;
    QPalette shown = palette();
    // Saved just on the change to out of date; the early return above keeps the out-of-date ink
    // from being saved as the normal one.
    if (outOfDate)
        m_ink = shown.color(QPalette::Text);
    shown.setColor(QPalette::Text, outOfDate ? kOutOfDateInk : m_ink);
    setPalette(shown);
    setToolTip(outOfDate ? FromLocal(Tr(kOutOfDateText)) : text());
}

// The width left for the text inside the frame and the line edit's own margins.
int ResultBox::TextRoom() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect inside = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    // The line edit keeps two pixels each side between its contents and the text.
    return inside.width() - margins.left() - margins.right() - 4;
}

void ResultBox::FitFont()
{
    QFont shown = m_designed;
    const int room = TextRoom();
    // Stops at the first size that fits. With a designed size of, say, 16 and a smallest of 10, it
    // tries 16 down to 11, and the check below then sets 10 even if that is still too wide. The
    // designed font needs a pixel size: pixelSize() is -1 for one set in points, and the loop
    // would not run.
    for (int size = m_designed.pixelSize(); size > kSmallestPixelSize; --size) {
        shown.setPixelSize(size);
        if (QFontMetrics(shown).horizontalAdvance(text()) <= room)
            break;
    }
    if (QFontMetrics(shown).horizontalAdvance(text()) > room)
        shown.setPixelSize(kSmallestPixelSize);
    if (shown != font())
        setFont(shown);
}

void ResultBox::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    FitFont();
}

void ResultBox::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (text().isEmpty())
        return;
    // Where the text runs past an edge of the box, a "…" over that edge says so.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect inside = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // The position under the left edge is above 0 when characters are scrolled out of sight before
    // it.
    const bool startHidden = cursorPositionAt(QPoint(inside.left() + 1, inside.center().y())) > 0;
    const bool endHidden =
        cursorPositionAt(QPoint(inside.right() - 1, inside.center().y())) < text().size();
    if (!startHidden && !endHidden)
        return;
    QPainter painter(this);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const int mark = metrics.horizontalAdvance(kEllipsis) + 2;
    const QColor ground = palette().color(QPalette::Base);
    painter.setPen(palette().color(QPalette::Text));
    if (endHidden) {
        // The right() of a QRect is its last pixel, hence the + 1: for pixels 0 to 99 and a mark
        // of 12, this starts at 88 and covers 88 to 99.
        const QRect at(inside.right() - mark + 1, inside.top(), mark, inside.height());
        painter.fillRect(at, ground);
        painter.drawText(at, Qt::AlignRight | Qt::AlignVCenter, kEllipsis);
    }
    if (startHidden) {
        const QRect at(inside.left(), inside.top(), mark, inside.height());
        painter.fillRect(at, ground);
        painter.drawText(at, Qt::AlignLeft | Qt::AlignVCenter, kEllipsis);
    }
}

bool ResultBox::event(QEvent* event)
{
    return GuardedEvent(this, event, [&] { return QLineEdit::event(event); });
}
