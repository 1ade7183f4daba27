#include "handler_guard.h"

#include "errors.h"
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

void ShowErrorBox(const std::string& message, QWidget* parent)
{
    if (ErrorBoxPresenter()) {
        ErrorBoxPresenter()(ErrorBoxText(message));
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Tabulon"),
                    FromLocal(ErrorBoxText(message)), QMessageBox::Ok, parent);
    if (!parent)
        CentreOnScreen(box);
    box.exec();
}

void Guarded(const std::function<void()>& handler, const std::function<void()>& afterHandler,
             QWidget* parent)
{
    bool failed = false;
    std::string message;
    try {
        handler();
    } catch (const Exception& e) {
        failed = true;
        message = e.Message();
    } catch (const std::bad_alloc&) {
        failed = true;
        message = "Out of memory";
    } catch (const std::exception&) {
        // Errors from outside the program's own classes carry no text the user could use.
        failed = true;
    }
    if (afterHandler)
        afterHandler();
    if (failed)
        ShowErrorBox(message, parent);
}
