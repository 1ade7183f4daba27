#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QUrl;
class TForm2;

// The about window while it is open.
extern TForm2* Form2;

// The about window: a borderless translucent panel with the title, the author and two links.
// A click anywhere but on a link closes it.
class TForm2 : public QDialog {
    Q_OBJECT

public:
    // Hands a link to the desktop; tests record it instead of starting a browser.
    using UrlOpener = std::function<void(const QUrl&)>;

    explicit TForm2(QWidget* parent = nullptr, UrlOpener opener = {});

    void Label4Click();
    void Label5Click();
    // Shared by both links: underlined exactly while the pointer is over one.
    void Label4MouseEnter(QLabel* sender);
    void Label4MouseLeave(QLabel* sender);
    void FormClick();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Label7 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The body of eventFilter, run under the guard.
    bool FilterEvent(QObject* watched, QEvent* event);
    UrlOpener m_opener;
};
