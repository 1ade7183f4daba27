#pragma once

// The model keeps its texts in the system's local 8-bit encoding, as the files and the
// settings have them; the widgets speak QString. These two are the only crossing.

#include <QString>

#include <string>
#include <string_view>

inline QString FromLocal(std::string_view text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToLocal(const QString& text)
{
    return text.toLocal8Bit().toStdString();
}
