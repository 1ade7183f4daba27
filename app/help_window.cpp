#include "help_window.h"

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The page is picked through the translation table, so the help speaks the window's language.
QString HelpPage()
{
    return QCoreApplication::translate("Tabulon", "qrc:/help/pl/tabulon.html");
}

QString Title()
{
    return QCoreApplication::translate("Tabulon", "Tabulon – pomoc");
}

// The text of the heading that carries the anchor; empty when the page has no such anchor.
QString HeadingOf(const QTextDocument& page, const QString& anchor)
{
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().anchorNames().contains(anchor))
                return block.text();
    return {};
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(Title());
    resize(640, 560);
    Browser = new QTextBrowser(this);
    Browser->setOpenExternalLinks(true);
    Browser->setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Browser);
}

void HelpWindow::ShowSection(const QString& section)
{
    show();
    raise();
    activateWindow();
    QUrl page(HelpPage());
    page.setFragment(section.isEmpty() ? QStringLiteral("start") : section);
    Browser->setSource(page);
    // setSource keeps the view when only the fragment is new to it; go there in any case.
    Browser->scrollToAnchor(page.fragment());
    // The title names the section, for the task bar and for screen readers.
    const QString heading = page.fragment() == QLatin1String("start")
                                ? QString()
                                : HeadingOf(*Browser->document(), page.fragment());
    setWindowTitle(heading.isEmpty() ? Title() : Title() + QStringLiteral(" – ") + heading);
    Browser->setFocus(Qt::OtherFocusReason);
}

QString HelpWindow::SectionOf(const QWidget* control)
{
    for (const QWidget* widget = control; widget; widget = widget->parentWidget())
        if (const QVariant section = widget->property(kSectionProperty); section.isValid())
            return section.toString();
    return QStringLiteral("start");
}
