/*
 * Runs a handler under a try block, keeps what it threw, lets the window refresh, and only then
 * reports the error. Guarded does this and ends in ShowErrorText, which opens the box and also
 * serves ShowErrorBox. A presenter set beforehand gets the text and no box opens. NotDoneOfEvent
 * sorts events for GuardedEvent and picks the phrase that an out-of-memory message will carry.
 */
#include "handler_guard.h"
#include "texts.h"

#include "local_text.h"
#include "not_done.h"
#include "window_placement.h"

#include <QEvent>
#include <QMessageBox>

#include <exception>
#include <new>

#include <malloc.h>

namespace {
std::function<void(const std::string&)>& ErrorBoxPresenter()
{
    // A function-local static is built at the first call, so the presenter can be set at any point
    // of start-up.
    static std::function<void(const std::string&)> presenter;
    return presenter;
}
} // namespace

void SetErrorBoxPresenter(std::function<void(const std::string&)> presenter)
{
    ErrorBoxPresenter() = std::move(presenter);
}

namespace {
void ShowErrorText(const std::string& text, QWidget* parent)
{
    if (ErrorBoxPresenter()) {
        ErrorBoxPresenter()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Tabulon"), FromLocal(text),
                    QMessageBox::Ok, parent);
    // Without a parent the box has no window to open over, so it is centred on the screen.
    if (!parent)
        CentreOnScreen(box);
    box.exec();
}
} // namespace

void ShowErrorBox(const std::exception_ptr& error, QWidget* parent)
{
    ShowErrorText(ErrorTextOf(error), parent);
}

std::string OutOfMemoryText(const char* notDone)
{
    return Tr(TR_TEXT("Tabulon", "Za mało pamięci: %1; macierze pozostały bez zmian."),
              {Tr(notDone)});
}

void Guarded(const std::function<void()>& handler, const std::function<void()>& afterHandler,
             QWidget* parent, const char* notDone)
{
    // Kept outside the try so that the box opens after afterHandler has run, not inside a catch
    // block.
    std::exception_ptr error;
    bool outOfMemory = false;
    // bad_alloc derives from std::exception, so its catch comes first; in the other order
    // outOfMemory would stay false.
    try {
        handler();
    } catch (const std::bad_alloc&) {
        error = std::current_exception();
        outOfMemory = true;
    } catch (const std::exception&) {
        error = std::current_exception();
    }
    // What the failed handler freed goes back to the system, not just to this program's heap:
    // the next action, and whatever else runs on the machine, may need it.
    if (outOfMemory)
        malloc_trim(0);
    if (afterHandler)
        afterHandler();
    if (error && outOfMemory)
        ShowErrorText(OutOfMemoryText(notDone), parent);
    else if (error)
        ShowErrorBox(error, parent);
}

const char* NotDoneOfEvent(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
        return NotDone::kKey;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return NotDone::kMouse;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return NotDone::kDrop;
    case QEvent::ContextMenu:
        return NotDone::kOpenMenu;
    case QEvent::ToolTip:
        return NotDone::kToolTip;
    default:
        return nullptr;
    }
}
