#include "size_bar_view.h"

#include "error_box.h"
#include "size_bar.h"

SizeBarView::SizeBarView(SizeBar& bar, Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent), m_bar(bar)
{
    setSingleStep(1);
    setPageStep(1);
    Mirror();
    m_bar.OnParamsChanged = [this] { Mirror(); };
    connect(this, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_mirroring)
            return;
        Guarded([this, value] { m_bar.SetPosition(value); }, window());
    });
}

void SizeBarView::Mirror()
{
    m_mirroring = true;
    setRange(m_bar.Min(), m_bar.Max());
    setValue(m_bar.Position());
    m_mirroring = false;
}
