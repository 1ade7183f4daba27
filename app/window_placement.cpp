#include "window_placement.h"

#include <QEvent>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <utility>

namespace {

// The frame a window has, or nothing before the window manager framed it. The native window
// asks the window manager afresh; the widget keeps what it was told last.
QMargins FrameMargins(const QWidget& window)
{
    if (const QWindow* native = window.windowHandle())
        return native->frameMargins();
    return {};
}

QRect FrameRect(const QWidget& window)
{
    return window.geometry().marginsAdded(FrameMargins(window));
}

// Places the window so that its frame's centre is `centre`. The client area is placed, not the
// frame: its place is what the window manager keeps to, framed or not.
void PlaceFrameCentre(QWidget& window, QMargins frame, QPoint centre)
{
    QRect placed(QPoint(), window.size().grownBy(frame));
    placed.moveCenter(centre);
    const QRect client = placed.marginsRemoved(frame);
    if (window.geometry() != client)
        window.setGeometry(client);
}

// Keeps a window's frame centred on a point while its size and frame become known: as it is
// shown (a message box settles its size then) and once the window manager framed it, until
// the window is activated. Until it is framed, the frame is guessed.
class Centring : public QObject {
public:
    Centring(QWidget& window, std::function<QPoint()> centre, QMargins guessedFrame)
        : QObject(&window), m_window(window), m_centre(std::move(centre)),
          m_guessedFrame(guessedFrame)
    {
        PlaceFrameCentre(window, guessedFrame, m_centre());
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == &m_window &&
            (type == QEvent::Show || type == QEvent::Resize || type == QEvent::Move ||
             type == QEvent::Paint || type == QEvent::WindowActivate)) {
            const QMargins frame = FrameMargins(m_window);
            const bool framed =
                !frame.isNull() || m_window.windowFlags().testFlag(Qt::FramelessWindowHint);
            PlaceFrameCentre(m_window, framed ? frame : m_guessedFrame, m_centre());
            // The window manager may still place a framed window until it gives it the focus;
            // from then on the window is the user's to move.
            if (framed && type == QEvent::WindowActivate)
                deleteLater();
        }
        return false;
    }

private:
    QWidget& m_window;
    std::function<QPoint()> m_centre;
    QMargins m_guessedFrame;
};

} // namespace

void CentreOn(QWidget& window, const QWidget& over)
{
    // The window manager frames both alike, or nearly: the frame of `over` is the best guess
    // until the window has its own.
    new Centring(
        window, [&over] { return FrameRect(over).center(); },
        window.windowFlags().testFlag(Qt::FramelessWindowHint) ? QMargins() : FrameMargins(over));
}

void CentreOnScreen(QWidget& window)
{
    new Centring(
        window,
        [&window] {
            const QScreen* screen = window.screen();
            return screen ? screen->availableGeometry().center() : window.geometry().center();
        },
        QMargins());
}
