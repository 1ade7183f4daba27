#pragma once

#include "files/language_choice.h"

#include <QString>
#include <QTranslator>

// The language chosen at start-up and its tables: the program's own, which the Qt-free code
// reads too (texts.h), and Qt's for its own buttons and file dialogs. One lives for the whole
// run, from before the front end starts; both front ends read the same table.
class ProgramLanguage {
public:
    // Polish needs no table of the program's (its texts are the sources); a missing table
    // leaves the program Polish rather than stopping it.
    ProgramLanguage(Language language, const QString& translationsFolder);
    ~ProgramLanguage();
    ProgramLanguage(const ProgramLanguage&) = delete;
    ProgramLanguage& operator=(const ProgramLanguage&) = delete;

    // Hands the tables to the application, so tr() finds them as well.
    void InstallInto();

private:
    QTranslator m_program;
    QTranslator m_qt;
};
