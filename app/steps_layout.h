#pragma once

#include "commands/command_working.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPainter;
class QPaintDevice;

// One paragraph of a working as drawn: the operation or explanation above, then the matrix
// with its columns aligned between brackets and the rows the operation changed highlighted.
struct StepBlock {
    QString heading; // "Krok N: OP", bold; empty for an explanation
    QStringList lines;
    std::vector<QStringList> rows; // the matrix, empty when there is none
    std::vector<int> changedRows;  // from 0
    int barAfter = 0;              // a bar after this many columns ([A | B]); 0 for none
};

std::vector<StepBlock> StepBlocks(const CommandWorking& working);

// Where each block goes for a width on a paint device: the screen's view and the PDF's or
// printer's pages measure alike. Heights are in the device's pixels.
class StepsLayout {
public:
    StepsLayout(const std::vector<StepBlock>& blocks, const QFont& font, QPaintDevice* device,
                int width);

    int Height(std::size_t block) const { return m_heights[block]; }
    int Gap() const { return m_gap; }
    void Paint(QPainter& painter, std::size_t block, int left, int top) const;

private:
    QRect LineRect(const QString& text, bool bold) const;

    const std::vector<StepBlock>& m_blocks;
    QFont m_font;
    QFont m_bold;
    QPaintDevice* m_device;
    int m_width;
    int m_line;
    int m_gap;
    std::vector<int> m_heights;
};

// The whole working onto pages (a PDF or a printer): a block never split across pages unless
// it is taller than a page alone.
void PaintStepsOnPages(const std::vector<StepBlock>& blocks, QPaintDevice& device,
                       const std::function<bool()>& newPage);
