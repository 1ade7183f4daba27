#pragma once

#include <string>

// The text an error is shown with, in the window's error box and on the command line: a "."
// is appended when the message is not empty and its last character sorts after ".".
std::string ErrorBoxText(const std::string& message);
