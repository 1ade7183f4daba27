/*
 * Loads the translation table for the chosen language and connects the program's own one to the
 * Qt-free text lookup. That lookup is a plain function without an object, so it reaches the table
 * through a file-wide pointer, set by the constructor and cleared by the destructor.
 */
#include "program_language.h"

#include "texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace {

const QTranslator* g_program = nullptr;

// The Qt-free code's texts all live in this context of the table.
std::string LookUp(const char* source)
{
    const QString text = g_program->translate("Tabulon", source);
    // A text without an entry comes back empty and is shown as its source.
    return text.isEmpty() ? std::string(source) : text.toStdString();
}

} // namespace

ProgramLanguage::ProgramLanguage(Language language, const QString& translationsFolder)
{
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (language == Language::Polish) {
        (void)m_qt.load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                        qtFolder);
        return;
    }
    // Qt speaks English by itself.
    if (m_program.load(QStringLiteral("tabulon_en"), translationsFolder)) {
        // Set before LookUp is registered, since LookUp dereferences it unchecked.
        g_program = &m_program;
        UseTextTable(LookUp);
    }
}

ProgramLanguage::~ProgramLanguage()
{
    if (g_program == &m_program) {
        UseTextTable(nullptr);
        g_program = nullptr;
    }
}

void ProgramLanguage::InstallInto()
{
    // Polish leaves m_program empty, and English leaves m_qt empty.
    for (QTranslator* table : {&m_program, &m_qt})
        if (!table->isEmpty())
            QCoreApplication::installTranslator(table);
}
