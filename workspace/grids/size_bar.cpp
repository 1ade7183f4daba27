/*
 * Stores a bar's range and position together, then notifies the listener and the handler.
 */
#include "grids/size_bar.h"

#include "errors.h"

#include <algorithm>

void SizeBar::SetParams(int position, int min, int max)
{
    if (max < min)
        throw EInvalidOperation("Scrollbar property out of range");
    // With a smallest of 1 and position 5, SetMax(3) moves the position to 3.
    position = std::clamp(position, min, max);
    const bool rangeChanged = min != m_min || max != m_max;
    m_min = min;
    m_max = max;
    const bool moved = position != m_position;
    m_position = position;
    if ((rangeChanged || moved) && m_listener)
        m_listener->BarChanged(moved);
    if (moved && m_onChange)
        m_onChange();
}
