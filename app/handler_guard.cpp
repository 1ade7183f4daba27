#include "handler_guard.h"

#include "local_text.h"
#include "window_placement.h"

#include <QMessageBox>

#include <exception>

namespace {
std::function<void(const std::string&)>& ErrorBoxPresenter()
{
    static std::function<void(const std::string&)> presenter;
    return presenter;
}
} // namespace

void SetErrorBoxPresenter(std::function<void(const std::string&)> presenter)
{
    ErrorBoxPresenter() = std::move(presenter);
}

void ShowErrorBox(const std::exception_ptr& error, QWidget* parent)
{
    const std::string text = ErrorTextOf(error);
    if (ErrorBoxPresenter()) {
        ErrorBoxPresenter()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Tabulon"), FromLocal(text),
                    QMessageBox::Ok, parent);
    if (!parent)
        CentreOnScreen(box);
    box.exec();
}

void Guarded(const std::function<void()>& handler, const std::function<void()>& afterHandler,
             QWidget* parent)
{
    std::exception_ptr error;
    try {
        handler();
    } catch (const std::exception&) {
        error = std::current_exception();
    }
    if (afterHandler)
        afterHandler();
    if (error)
        ShowErrorBox(error, parent);
}
