#pragma once

#include "error_text.h"

#include <QString>

#include <functional>
#include <string>

class QWidget;

// The application error box: caption "Tabulon", error icon, one OK button.
void ShowErrorBox(const std::string& message, QWidget* parent = nullptr);

// Tests replace the modal box with a recorder; an empty presenter restores the box.
void SetErrorBoxPresenter(std::function<void(const std::string& shownText)> presenter);

// Called after every guarded handler, before any error box, so the main window shows the
// state the handler left behind.
void SetAfterHandlerHook(std::function<void()> hook);

// Runs one handler; any error it raises ends it and is shown in the application error box.
// Exceptions never cross Qt's event loop.
void Guarded(const std::function<void()>& handler, QWidget* parent = nullptr);
