/*
 * Rethrows a stored exception to learn its type, then turns it into display text.
 */
#include "error_text.h"

#include "errors.h"

#include <new>

std::string ErrorBoxText(const std::string& message)
{
    // Unsigned, so a UTF-8 byte such as 0xC5 also sorts after "."; a message ending in ")" stays
    // as it is.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

std::string ErrorTextOf(const std::exception_ptr& error)
{
    std::string message;
    if (!error)
        return message;
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        message = e.Message();
    } catch (const std::bad_alloc&) {
        message = "Out of memory";
    } catch (...) {
    }
    return ErrorBoxText(message);
}
