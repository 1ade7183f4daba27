#pragma once

#include <QtGlobal>

// Who wrote the program and where to reach them, as the about window shows it. UTF-8.
namespace AboutInfo {

inline constexpr char Author[] = QT_TRANSLATE_NOOP("TForm2", "Zespół Tabulon");
inline constexpr char MailAddress[] = "zespol@tabulon.pl";
inline constexpr char MailSubject[] = "temacik";
inline constexpr char HomeScheme[] = "https://";
inline constexpr char HomeHost[] = "www.tabulon.pl";
inline constexpr char HomePath[] = "/bcc-quorvex.html";
// One line of at most about 340 pixels in 12-pixel Verdana, so it fits inside the bevel.
inline constexpr char Notice[] =
    QT_TRANSLATE_NOOP("TForm2", "Darmowy do użytku niekomercyjnego. © Zespół Tabulon");

} // namespace AboutInfo
