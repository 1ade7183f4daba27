/*
 * Builds fonts, labels and push buttons from a given place and look; the parent passed in owns
 * each widget.
 */
#include "widget_parts.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

QFont PixelFont(const QString& family, int pixels, bool bold)
{
    QFont font(family);
    // Pixels, unlike points, do not scale with the screen's logical DPI.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QLabel* MakeLabel(QWidget* parent, QRect place, const QString& text, const QFont& font,
                  const QColor& colour, bool centred)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    if (centred)
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Only the width decides: a place of (10, 20, 0, 0) puts the corner at 10, 20 and adjustSize
    // then measures the text in the font set above.
    if (place.width() > 0) {
        label->setGeometry(place);
    } else {
        label->move(place.topLeft());
        label->adjustSize();
    }
    return label;
}

QPushButton* MakeButton(QWidget* parent, QRect place, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(place);
    button->setIconSize(QSize(16, 16));
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}
