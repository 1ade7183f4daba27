#pragma once

#include <functional>

// Told of every stored change so a view can mirror it; the bar itself never depends on it.
class SizeBarListener {
public:
    virtual ~SizeBarListener() = default;
    // The position, smallest or largest changed; `moved` when the position did. Runs inside the
    // setting call, with the new values stored, before the bar's change handler.
    virtual void BarChanged(bool moved) = 0;
};

// An integer scroll bar whose position is one matrix dimension. Position, smallest and largest
// are set as one operation: a largest below the smallest is refused, the position is clamped,
// and the change handler its owner gave (the tab's layout routine) runs synchronously, inside
// the setting call, only when the position moved.
class SizeBar {
public:
    using ChangeHandler = std::function<void()>;

    SizeBar(int min, int max, int position, ChangeHandler onChange = {})
        : m_min(min), m_max(max), m_position(position), m_onChange(std::move(onChange))
    {
    }
    SizeBar(const SizeBar&) = delete;
    SizeBar& operator=(const SizeBar&) = delete;

    int Position() const { return m_position; }
    int Min() const { return m_min; }
    int Max() const { return m_max; }

    void SetPosition(int position) { SetParams(position, m_min, m_max); }
    void SetMax(int max) { SetParams(m_position, m_min, max); }
    // Throws EInvalidOperation "Scrollbar property out of range" when max < min.
    void SetParams(int position, int min, int max);

    void SetListener(SizeBarListener* listener) { m_listener = listener; }

private:
    int m_min;
    int m_max;
    int m_position;
    ChangeHandler m_onChange;
    SizeBarListener* m_listener = nullptr;
};
