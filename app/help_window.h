#pragma once

#include <QWidget>

class QTextBrowser;

// The help: one page in the chosen language with a contents list, opened at a section. One
// window for the whole run, raised again when asked for.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the window at the section with this anchor (the start for an empty one); the
    // title names the section.
    void ShowSection(const QString& section);

    // The anchor of the section that speaks of this control: the nearest of it and its
    // parents that names one (the property below), else the start.
    static QString SectionOf(const QWidget* control);
    static constexpr char kSectionProperty[] = "helpSection";

    QTextBrowser* Browser = nullptr;
};
