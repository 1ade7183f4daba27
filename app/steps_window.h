#pragma once

#include "steps_layout.h"

#include <QAbstractScrollArea>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;

// The blocks of a working, drawn only where they show, so hundreds of steps scroll smoothly.
class StepsView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit StepsView(QWidget* parent = nullptr);
    void SetBlocks(std::vector<StepBlock> blocks);

protected:
    // Under the window's guard (handler_guard.h), as every user's event.
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Relayout();

    std::vector<StepBlock> m_blocks;
    std::unique_ptr<StepsLayout> m_layout;
    std::vector<int> m_tops; // of each block, and the total height last
};

// "Kroki obliczeń": the working of the command of the tab shown, not modal, one per main
// window.
class StepsWindow : public QWidget {
    Q_OBJECT

public:
    explicit StepsWindow(QWidget* parent);
    // The working to show under a title naming the command; the window comes to the front
    // when it opens or when asked.
    void Show(const QString& command, const CommandWorking& working, bool bringForward);

    void CopyText();
    void CopyLatex();
    void SaveAsPdf();
    void SavePdfTo(const QString& fileName);
    void Print();

private:
    // On paper the command's name heads the working.
    std::vector<StepBlock> PageBlocks() const;

    QLabel* m_title;
    StepsView* m_view;
    std::optional<CommandWorking> m_working;
    std::vector<StepBlock> m_blocks;
    std::vector<QPushButton*> m_buttons;
};
