#pragma once

// Where the program's own windows open.

class QWidget;

// Both place a window of the program, to be shown next, so that its frame, title bar included,
// is centred: on the frame of `over`, a window on screen that outlives the showing, or on the
// screen for a window that belongs to none on screen. Neither the window's final size (a
// message box settles it as it is shown) nor its frame is known before it is shown and framed,
// so it is placed again as they become known.
void CentreOn(QWidget& window, const QWidget& over);
void CentreOnScreen(QWidget& window);
