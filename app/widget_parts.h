#pragma once

// Builders the windows share for their designed widgets.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The ink of a result that no longer matches its inputs (grids/result_freshness.h).
inline const QColor kOutOfDateInk(160, 160, 160);

QFont PixelFont(const QString& family, int pixels, bool bold = true);

// A label at a designed place; a place without a size makes the label fit its text, as the
// designed auto-size ones do.
QLabel* MakeLabel(QWidget* parent, QRect place, const QString& text, const QFont& font,
                  const QColor& colour, bool centred = false);

// A push button at a designed place with 16-pixel icons. It never answers Enter on a
// dialog's behalf.
QPushButton* MakeButton(QWidget* parent, QRect place, const QString& caption);
