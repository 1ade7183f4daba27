#pragma once

#include <exception>
#include <string>

// The text an error is shown with, in the window's error box and on the command line: a "."
// is appended when the message is not empty and its last character sorts after ".".
std::string ErrorBoxText(const std::string& message);

// The text the user sees for a caught exception, in either front end: the program's own
// message, "Out of memory" when memory ran out, and no text for an error from outside the
// program's own classes (it carries nothing the user could use); then ErrorBoxText.
std::string ErrorTextOf(const std::exception_ptr& error);
