#include "growth_table.h"

#include <algorithm>

namespace {

// A window is never smaller than designed; a share of a negative extra would overlap controls.
int Part(double share, int extra)
{
    return static_cast<int>(share * std::max(extra, 0));
}

} // namespace

void GrowthTable::Add(QWidget* control, Growth growth)
{
    m_entries.push_back({control, control->geometry(), growth});
}

void GrowthTable::Apply(QSize extra) const
{
    for (const Entry& entry : m_entries) {
        if (!entry.control)
            continue;
        const Growth& g = entry.growth;
        QRect place = entry.designed;
        place.translate(Part(g.moveX, extra.width()), Part(g.moveY, extra.height()));
        place.setSize(place.size() +
                      QSize(Part(g.growWidth, extra.width()), Part(g.growHeight, extra.height())));
        entry.control->setGeometry(place);
    }
}
