#pragma once

#include <stdexcept>
#include <string>

// Every failure that may reach the user travels as one of these; the message is what the
// application error box shows.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

#define TABULON_ERROR_CLASS(Name, Base) \
    class Name : public Base {          \
    public:                             \
        using Base::Base;               \
    };

TABULON_ERROR_CLASS(EConvertError, Exception)
TABULON_ERROR_CLASS(EInvalidOperation, Exception)
TABULON_ERROR_CLASS(EIniFileException, Exception)
TABULON_ERROR_CLASS(EOutOfMemory, Exception)
TABULON_ERROR_CLASS(EStreamError, Exception)
TABULON_ERROR_CLASS(EFOpenError, EStreamError)
TABULON_ERROR_CLASS(EFCreateError, EStreamError)
TABULON_ERROR_CLASS(EWriteError, EStreamError)
TABULON_ERROR_CLASS(EMathError, Exception)
TABULON_ERROR_CLASS(EOverflow, EMathError)
TABULON_ERROR_CLASS(EZeroDivide, EMathError)
TABULON_ERROR_CLASS(EInvalidOp, EMathError)

#undef TABULON_ERROR_CLASS
