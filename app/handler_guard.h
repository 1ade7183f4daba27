#pragma once

#include "error_text.h"

#include <exception>
#include <functional>
#include <string>

class QEvent;
class QWidget;

// Runs one handler of the window; any error it raises ends it and is shown in the application
// error box. `afterHandler` runs next, error or not and before any box, so the window shows the
// state the handler left behind. Exceptions never cross Qt's event loop.
// notDone names what the handler did not do (not_done.h): running out of memory is shown as
// OutOfMemoryText(notDone) in place of the system's text.
void Guarded(const std::function<void()>& handler, const std::function<void()>& afterHandler,
             QWidget* parent, const char* notDone);

// A widget's own handling of a user's event (a key, the mouse, a drop, a menu, a tooltip) under
// the same guard, so an error inside it ends that handling and not the program: the event then
// counts as handled. Other events (painting, layout) run as they are: a box shown from a paint
// would paint again and fail again.
template <typename Handle> bool GuardedEvent(QWidget* widget, QEvent* event, const Handle& handle);

// What a user's event did not do when its handling failed, or nullptr for an event that runs
// unguarded.
const char* NotDoneOfEvent(const QEvent& event);

template <typename Handle> bool GuardedEvent(QWidget* widget, QEvent* event, const Handle& handle)
{
    const char* notDone = NotDoneOfEvent(*event);
    if (!notDone)
        return handle();
    bool handled = true;
    Guarded([&] { handled = handle(); }, nullptr, widget, notDone);
    return handled;
}

// "Za mało pamięci: <notDone>; macierze pozostały bez zmian."
std::string OutOfMemoryText(const char* notDone);

// The application error box for a caught exception: caption "Tabulon", error icon, one OK
// button, the text ErrorTextOf gives.
void ShowErrorBox(const std::exception_ptr& error, QWidget* parent = nullptr);

// Tests replace the modal box with a recorder; an empty presenter restores the box.
void SetErrorBoxPresenter(std::function<void(const std::string& shownText)> presenter);
