/*
 * Builds a small frameless window whose panel and labels hand their events to one filter in the
 * dialog. The constructor creates the widgets, installs that filter on each and centres the window
 * on a screen. From then on the filter turns pointer enter and leave into link underlining, and a
 * left-button release into opening a link or closing the window. Links leave through the stored
 * opener, which the creator can replace.
 */
#include "aboutformex.h"
#include "handler_guard.h"

#include "about_info.h"
#include "program_version.h"
#include "widget_parts.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QUrl>
#include <qdrawutil.h>

TForm2* Form2 = nullptr;

namespace {

// A link is plain text, underlined while the pointer is over it.
void ShowLinkFont(QLabel* label, bool underlined)
{
    // Works on a copy of the label's font, so family and pixel size stay as they were.
    QFont font = label->font();
    font.setBold(false);
    font.setItalic(false);
    font.setStrikeOut(false);
    font.setUnderline(underlined);
    label->setFont(font);
}

const QColor WindowColour(0, 168, 142);
constexpr int Middle = 180; // every label is centred on this column

// A panel with a raised outer and a lowered inner bevel, one pixel each.
class BevelPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The ground goes first: the two shade panels draw only their edge lines, the second one
        // pixel inside the first.
        painter.fillRect(rect(), palette().window());
        qDrawShadePanel(&painter, rect(), palette(), false, 1);
        qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), true, 1);
    }
};

// A Verdana label fitted to its text and centred on the middle column.
QLabel* MakeCentredLabel(QWidget* parent, int top, int height, const QString& text, int pixels,
                         const QColor& colour, bool bold = false)
{
    QLabel* label = MakeLabel(parent, {0, top, 0, 0}, text,
                              PixelFont(QStringLiteral("Verdana"), pixels, bold), colour);
    // The width is known only once the label exists, so it is placed in a second step. A text 100
    // pixels wide gets its left edge at 180 - 50 = 130.
    const int width = label->width();
    label->setGeometry(Middle - width / 2, top, width, height);
    return label;
}

QLabel* MakeLink(QWidget* parent, int top, const QString& text)
{
    QLabel* link = MakeCentredLabel(parent, top, 14, text, 12, Qt::yellow);
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

void OpenWithDesktop(const QUrl& url)
{
    // Whether a mail program or browser answered is not our concern.
    QDesktopServices::openUrl(url);
}

} // namespace

// An empty opener is replaced by the desktop one, so the click handlers can call m_opener without
// a check.
TForm2::TForm2(QWidget* parent, UrlOpener opener)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_opener(opener ? std::move(opener) : OpenWithDesktop)
{
    setWindowTitle(tr("o programie"));
    setFixedSize(360, 224);
    setWindowOpacity(190.0 / 255);
    // Building the palette from one colour also derives the light and dark shades that the bevels
    // are drawn with.
    QPalette palette(WindowColour);
    palette.setColor(QPalette::Window, WindowColour);
    setPalette(palette);

    Panel1 = new BevelPanel(this);
    Panel1->setGeometry(rect());

    const QString home = QString::fromUtf8(AboutInfo::HomeHost) + AboutInfo::HomePath;
    Label1 =
        MakeCentredLabel(Panel1, 16, 23, QString::fromUtf8(kProgramCaption), 19, Qt::white, true);
    Label2 = MakeCentredLabel(Panel1, 56, 14, tr("Autor programu :"), 12, Qt::white);
    Label3 = MakeCentredLabel(Panel1, 80, 14, tr(AboutInfo::Author), 12, Qt::white);
    Label4 = MakeLink(Panel1, 100, QString::fromUtf8(AboutInfo::MailAddress));
    Label7 = MakeCentredLabel(Panel1, 132, 14, tr("Opis programu :"), 12, Qt::white);
    Label5 = MakeLink(Panel1, 152, home);
    Label6 = MakeCentredLabel(Panel1, 192, 14, tr(AboutInfo::Notice), 12, Qt::white);

    // The panel covers the whole window, so a click beside the labels arrives at the panel, not at
    // the dialog itself. A new label needs an entry here, or its events bypass the filter.
    for (QWidget* widget : {Panel1, static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
                            static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4),
                            static_cast<QWidget*>(Label5), static_cast<QWidget*>(Label6),
                            static_cast<QWidget*>(Label7)})
        widget->installEventFilter(this);

    // With a 1920 × 1080 screen at the origin, the centres (959, 539) and (179, 111) put the
    // top-left corner at (780, 428). Without a screen the window is not moved.
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TForm2::Label4Click()
{
    // The subject goes into the address unescaped, so it must hold no character with a meaning
    // there, such as & or #.
    m_opener(QUrl(QStringLiteral("mailto:") + QString::fromUtf8(AboutInfo::MailAddress) +
                  QStringLiteral("?subject=") + AboutInfo::MailSubject));
}

void TForm2::Label5Click()
{
    // The label shows host and path alone; the scheme is added here, since without it the address
    // would be relative.
    m_opener(
        QUrl(QString::fromUtf8(AboutInfo::HomeScheme) + AboutInfo::HomeHost + AboutInfo::HomePath));
}

void TForm2::Label4MouseEnter(QLabel* sender)
{
    ShowLinkFont(sender, true);
}

void TForm2::Label4MouseLeave(QLabel* sender)
{
    ShowLinkFont(sender, false);
}

void TForm2::FormClick()
{
    reject();
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedEvent(this, event, [&] { return FilterEvent(watched, event); });
}

bool TForm2::FilterEvent(QObject* watched, QEvent* event)
{
    // Only these two pointers lead to the casts below, and both are known to be labels.
    const bool isLink = watched == Label4 || watched == Label5;
    switch (event->type()) {
    case QEvent::Enter:
        if (isLink)
            Label4MouseEnter(static_cast<QLabel*>(watched));
        break;
    case QEvent::Leave:
        if (isLink)
            Label4MouseLeave(static_cast<QLabel*>(watched));
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            break;
        if (watched == Label4)
            Label4Click();
        else if (watched == Label5)
            Label5Click();
        else
            FormClick();
        // Reporting the release as handled keeps it from passing on from a label to the panel,
        // where the same filter would take it as a click that closes the window.
        return true;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
