#include "size_bar_view.h"

#include "error_box.h"
#include "size_bar.h"

SizeBarView::SizeBarView(SizeBar& bar, Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent), m_bar(bar)
{
    setSingleStep(1);
    setPageStep(1);
    // Scroll bars invert their keys; the right arrow key must grow a size, as the right
    // arrow button does.
    if (orientation == Qt::Horizontal)
        setInvertedControls(false);
    Mirror();
    m_bar.OnParamsChanged = [this] { Mirror(); };
    connect(this, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_mirroring)
            return;
        const auto move = [this, value] { m_bar.SetPosition(value); };
        if (m_moveRunner)
            m_moveRunner(move);
        else
            Guarded(move, window());
    });
}

void SizeBarView::Mirror()
{
    m_mirroring = true;
    setRange(m_bar.Min(), m_bar.Max());
    setValue(m_bar.Position());
    m_mirroring = false;
}
