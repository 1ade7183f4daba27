/*
 * Keeps a scroll bar and the SizeBar behind it in step. The user's moves go out through the runner
 * to SetPosition; BarChanged brings range and position back through Mirror, and m_mirroring tells
 * the two directions apart.
 */
#include "size_bar_view.h"
#include "handler_guard.h"

#include <QPainter>

SizeBarView::SizeBarView(SizeBar& bar, Qt::Orientation orientation, MoveRunner runner,
                         QWidget* parent)
    : QScrollBar(orientation, parent), m_bar(bar), m_moveRunner(std::move(runner))
{
    setSingleStep(1);
    setPageStep(1);
    // Scroll bars invert their keys; the right arrow key must grow a size, as the right
    // arrow button does.
    if (orientation == Qt::Horizontal)
        setInvertedControls(false);
    Mirror();
    m_bar.SetListener(this);
    connect(this, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_mirroring)
            m_moveRunner([this, value] { m_bar.SetPosition(value); }, isSliderDown());
    });
}

SizeBarView::~SizeBarView()
{
    // The bar is held by reference, so it must outlive the view.
    m_bar.SetListener(nullptr);
}

void SizeBarView::BarChanged(bool)
{
    Mirror();
}

void SizeBarView::Mirror()
{
    // setRange may clamp the old value and setValue may change it, both emitting valueChanged; the
    // flag keeps that echo from running as a user's move.
    m_mirroring = true;
    setRange(m_bar.Min(), m_bar.Max());
    setValue(m_bar.Position());
    m_mirroring = false;
}

void SizeBarView::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

bool SizeBarView::event(QEvent* event)
{
    return GuardedEvent(this, event, [&] { return QScrollBar::event(event); });
}
