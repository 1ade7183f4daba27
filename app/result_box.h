#pragma once

#include <QLineEdit>

// The determinant's read-only result box. It always holds the whole result text, so selecting
// and copying it gives every figure. A text too wide for the designed font is shown in smaller
// steps down to a readable size; past that its start is shown with a "…" where it is cut. The
// whole text is also the tooltip.
class ResultBox : public QLineEdit {
public:
    ResultBox(const QFont& designed, QWidget* parent = nullptr);

    void SetResult(const QString& text);
    // A result that no longer matches its inputs is drawn grey and says so in its tooltip;
    // the text stays.
    void SetOutOfDate(bool outOfDate);
    bool IsOutOfDate() const { return m_outOfDate; }
    // The pixel size the text is drawn at now.
    int ShownPixelSize() const { return font().pixelSize(); }

    static constexpr int kSmallestPixelSize = 11;

protected:
    // Under the window's guard (handler_guard.h), as every user's event.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitFont();
    int TextRoom() const;

    QFont m_designed;
    bool m_outOfDate = false;
    QColor m_ink; // the text's own colour, while it is grey
};
