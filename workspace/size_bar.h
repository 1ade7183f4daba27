#pragma once

#include <functional>

// An integer scroll bar whose position is one matrix dimension. Position, smallest and largest
// are set as one operation: a largest below the smallest is refused, the position is clamped,
// and OnChange runs synchronously, inside the setting call, only when the position moved.
class SizeBar {
public:
    SizeBar(int min, int max, int position) : m_min(min), m_max(max), m_position(position) {}

    int Position() const { return m_position; }
    int Min() const { return m_min; }
    int Max() const { return m_max; }

    void SetPosition(int position) { SetParams(position, m_min, m_max); }
    void SetMin(int min) { SetParams(m_position, min, m_max); }
    void SetMax(int max) { SetParams(m_position, m_min, max); }
    // Throws EInvalidOperation "Scrollbar property out of range" when max < min.
    void SetParams(int position, int min, int max);

    std::function<void()> OnChange;        // the tab's change handler
    std::function<void()> OnParamsChanged; // the view mirrors every stored change

private:
    int m_min;
    int m_max;
    int m_position;
};
