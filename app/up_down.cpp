/*
 * Steps a whole number within a range and shows it in an attached edit. Arrow buttons, keys
 * pressed in the edit and keys pressed on the spinner itself all go through StepBy to SetPosition,
 * which clamps the value and writes it out.
 */
#include "up_down.h"
#include "handler_guard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_up->setObjectName(QStringLiteral("up"));
    m_down->setObjectName(QStringLiteral("down"));
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setAccessibleName(QCoreApplication::translate("Tabulon", "Zwiększ"));
    m_down->setAccessibleName(QCoreApplication::translate("Tabulon", "Zmniejsz"));
    for (QToolButton* button : {m_up, m_down}) {
        // A held button keeps emitting clicked, so the value goes on stepping until the clamp
        // stops it.
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { StepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { StepBy(-1); });
    setFocusPolicy(Qt::TabFocus);
}

void UpDown::SetRange(int min, int max)
{
    // std::clamp needs min to be no greater than max. Setting the position again pulls it into the
    // new range: 50 becomes 8 when the range turns to 1 to 8.
    m_min = min;
    m_max = max;
    SetPosition(m_position);
}

void UpDown::SetPosition(int position)
{
    m_position = std::clamp(position, m_min, m_max);
    ShowPosition();
}

void UpDown::SetAssociate(QLineEdit* edit)
{
    m_associate = edit;
    // The edit must not be null here, though ShowPosition copes with having none yet.
    edit->setReadOnly(true);
    edit->installEventFilter(this);
    ShowPosition();
}

void UpDown::StepBy(int steps)
{
    SetPosition(m_position + steps);
}

void UpDown::resizeEvent(QResizeEvent*)
{
    // Half the height each, the lower button taking the odd pixel row.
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    // At a height of 21, half is 10 and this button gets 11 rows.
    m_down->setGeometry(0, half, width(), height() - half);
}

void UpDown::ShowPosition()
{
    if (m_associate)
        m_associate->setText(QString::number(m_position));
}

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs even while the spinner is disabled, hence the isEnabled check. Returning
    // true keeps the key from the edit.
    if (watched == m_associate && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            StepBy(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        StepBy(event->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool UpDown::event(QEvent* event)
{
    return GuardedEvent(this, event, [&] { return QWidget::event(event); });
}
