#pragma once

#include "workspace.h"

#include <array>
#include <vector>

// Listens to the size bars of a model (no view is attached) and records, in order, the
// number of each bar whose position moved, told before its tab is laid out.
class BarMoveLog {
public:
    explicit BarMoveLog(Workspace& model) : m_model(model)
    {
        for (int i = 0; i < static_cast<int>(m_listeners.size()); ++i) {
            m_listeners[static_cast<std::size_t>(i)] = Listener(this, i + 1);
            m_model.SizeBars()[static_cast<std::size_t>(i)]->SetListener(
                &m_listeners[static_cast<std::size_t>(i)]);
        }
    }
    ~BarMoveLog()
    {
        for (SizeBar* bar : m_model.SizeBars())
            bar->SetListener(nullptr);
    }
    BarMoveLog(const BarMoveLog&) = delete;
    BarMoveLog& operator=(const BarMoveLog&) = delete;

    std::vector<int> moved;

private:
    class Listener : public SizeBarListener {
    public:
        Listener() = default;
        Listener(BarMoveLog* log, int number) : m_log(log), m_number(number) {}
        void BarChanged(bool moved) override
        {
            if (moved)
                m_log->moved.push_back(m_number);
        }

    private:
        BarMoveLog* m_log = nullptr;
        int m_number = 0;
    };

    Workspace& m_model;
    std::array<Listener, Workspace::kBarCount> m_listeners;
};
