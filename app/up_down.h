#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A spinner beside a read-only edit: two arrow buttons that step the position by 1 within
// its range, without wrapping, and write it into the edit. The up and down keys in the edit
// step it as well, so the edit never takes typed text and the value moves only through here.
class UpDown : public QWidget {
    Q_OBJECT

public:
    explicit UpDown(QWidget* parent = nullptr);

    void SetRange(int min, int max);
    int Position() const { return m_position; }
    // Clamped to the range.
    void SetPosition(int position);
    void SetAssociate(QLineEdit* edit);

protected:
    // Under the window's guard (handler_guard.h), as every user's event.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void StepBy(int steps);
    void ShowPosition();

    QToolButton* m_up;
    QToolButton* m_down;
    QLineEdit* m_associate = nullptr;
    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
};
