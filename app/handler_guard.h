#pragma once

#include "error_text.h"

#include <exception>
#include <functional>
#include <string>

class QWidget;

// Runs one handler of the window; any error it raises ends it and is shown in the application
// error box. `afterHandler` runs next, error or not and before any box, so the window shows the
// state the handler left behind. Exceptions never cross Qt's event loop.
void Guarded(const std::function<void()>& handler, const std::function<void()>& afterHandler,
             QWidget* parent);

// The application error box for a caught exception: caption "Tabulon", error icon, one OK
// button, the text ErrorTextOf gives.
void ShowErrorBox(const std::exception_ptr& error, QWidget* parent = nullptr);

// Tests replace the modal box with a recorder; an empty presenter restores the box.
void SetErrorBoxPresenter(std::function<void(const std::string& shownText)> presenter);
