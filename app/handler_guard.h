#pragma once

#include "error_text.h"

#include <exception>
#include <functional>
#include <string>

class QWidget;

// Runs one handler of the window; any error it raises ends it and is shown in the application
// error box. `afterHandler` runs next, error or not and before any box, so the window shows the
// state the handler left behind. Exceptions never cross Qt's event loop.
// notDone names what the handler did not do (not_done.h): running out of memory is shown as
// OutOfMemoryText(notDone) in place of the system's text.
void Guarded(const std::function<void()>& handler, const std::function<void()>& afterHandler,
             QWidget* parent, const char* notDone);

// "Za mało pamięci: <notDone>; macierze pozostały bez zmian."
std::string OutOfMemoryText(const char* notDone);

// The application error box for a caught exception: caption "Tabulon", error icon, one OK
// button, the text ErrorTextOf gives.
void ShowErrorBox(const std::exception_ptr& error, QWidget* parent = nullptr);

// Tests replace the modal box with a recorder; an empty presenter restores the box.
void SetErrorBoxPresenter(std::function<void(const std::string& shownText)> presenter);
