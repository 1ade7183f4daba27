/*
 * Turns the arguments that follow the program's name into an Invocation, and holds the help text.
 * ParseArguments takes the first argument as the command, looks it up in the kCommands table, then
 * walks the rest once, sorting them into files, flags and options with a value. The option values
 * go through ParseFormat, ParseSeparator and ParseCount, which either return a checked value or
 * throw InputError with a translated message. The number of files is compared with the command's
 * table row only after the walk, because options may stand between the files. No file is opened
 * here, so a name that does not exist passes this stage.
 */
#include "cli_arguments.h"

#include "matrix_input.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>

// Kept untranslated; the caller passes it through Tr when printing. The ranges for F and D are
// written out in the text, while ParseFormat takes them from kIloscZnkLimit and kDoklLimit, so a
// change of those limits has to be carried over here by hand.
const char* const kUsageText = TR_TEXT(
    "Tabulon",
    "Użycie:\n"
    "  tabulon                        okno programu\n"
    "  tabulon det PLIK               wyznacznik macierzy kwadratowej\n"
    "  tabulon inv PLIK               macierz odwrotna\n"
    "  tabulon tr PLIK [--cols C]     macierz transponowana\n"
    "  tabulon mul A B [--cols-a K]   iloczyn macierzy A*B\n"
    "  tabulon solve A [B] [--cols C] rozwiązanie układu A·X = B (bez pliku B prawą stroną\n"
    "                                 jest ostatnia kolumna A): wiersze [x0 | v1 … vd],\n"
    "                                 opis rozwiązania na standardowym wyjściu błędów\n"
    "  tabulon rank A [B] [--cols C]  rząd macierzy A (lub [A|B])\n"
    "  tabulon rref A [B] [--cols C]  zredukowana postać schodkowa macierzy A (lub [A|B])\n"
    "  tabulon --help | --version\n"
    "\n"
    "Opcje:\n"
    "  --format auto|custom:F,D|fractions\n"
    "                             postać wyników: automatyczna, dostosowana (F ilość znaków\n"
    "                             0-18, D dokładność 0-15) albo dokładne ułamki; domyślnie\n"
    "                             z ustawień\n"
    "  --separator ZNAK           separator dziesiętny; domyślnie z ustawień regionalnych\n"
    "  --strict                   komórka, która nie jest liczbą, jest błędem danych (kod 2);\n"
    "                             bez tej opcji liczy się jako 0, a uwaga idzie na\n"
    "                             standardowe wyjście błędów\n"
    "  --steps                    najpierw kroki obliczeń (dokładne), potem wiersz \"Wynik:\"\n"
    "                             i wynik\n"
    "\n"
    "PLIK to plik macierzy z jedną wartością w wierszu (jak w oknie programu) albo wiersze\n"
    "wartości oddzielonych tabulatorami, średnikami lub spacjami; \"-\" czyta standardowe\n"
    "wejście. Macierz kwadratowa z jedną wartością w wierszu ma stopień równy pierwiastkowi\n"
    "z liczby wierszy; dla tr, solve, rank i rref liczbę kolumn A podaje --cols, dla mul\n"
    "--cols-a. Układy równań, rząd i postać schodkowa są liczone dokładnie.\n"
    "Jedno wejście może mieć najwyżej 16 MiB; macierz najwyżej 32767 wierszy i kolumn.\n"
    "Wynik: wiersze wartości oddzielonych tabulatorami.\n"
    "Kod wyjścia: 0 sukces, 1 obliczenie się nie powiodło lub układ jest sprzeczny, 2 błąd\n"
    "wywołania lub danych,\n"
    "130 przerwano klawiszami Ctrl+C.\n");

namespace {

// What ParseArguments checks for one command: between `files` and `files + optionalFiles` file
// names are accepted, so solve with 1 and 1 takes one or two, and mul with 2 and 0 takes exactly
// two.
struct CommandRow {
    const char* name;
    Invocation::Command command;
    std::size_t files;
    std::size_t optionalFiles; // more files it may take
    const char* colsOption;    // the option that gives a number of columns, or nullptr
};

// Help and Version have no row, since ParseArguments answers them before the lookup. A new command
// needs a row here, a value in Invocation::Command and a case where the commands are run.
const CommandRow kCommands[] = {
    {"det", Invocation::Command::Det, 1, 0, nullptr},
    {"inv", Invocation::Command::Inv, 1, 0, nullptr},
    {"tr", Invocation::Command::Tr, 1, 0, "--cols"},
    {"mul", Invocation::Command::Mul, 2, 0, "--cols-a"},
    {"solve", Invocation::Command::Solve, 1, 1, "--cols"},
    {"rank", Invocation::Command::Rank, 1, 1, "--cols"},
    {"rref", Invocation::Command::Rref, 1, 1, "--cols"},
};

// `option` serves only the message. Zero and negative numbers are refused; the sole upper bound
// here is that of int.
int ParseCount(const std::string& option, const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // std::from_chars skips no blanks and takes no plus sign, so " 3" and "+3" fail. It stops
    // quietly at the first foreign character, hence the test of `stop`: "3x" parses as 3 but
    // leaves the x. An empty text or a number too large for int sets `error`.
    if (error != std::errc() || stop != end || value < 1)
        throw InputError(
            Tr(TR_TEXT("Tabulon", "Opcja %1 wymaga dodatniej liczby całkowitej, podano: %2."),
               {option, text}));
    return value;
}

// The casts narrow without a check, so callers must pass values already in range: ParseFormat
// gives either the limits' fallbacks or numbers that passed Holds.
DisplayFormat Format(DisplayMode mode, int iloscZnk, int dokl)
{
    return {static_cast<std::int8_t>(mode), static_cast<std::int8_t>(iloscZnk),
            static_cast<std::int8_t>(dokl)};
}

DisplayFormat ParseFormat(const std::string& text)
{
    // "auto" and "fractions" carry no F and D, so both fields get their fallbacks and the
    // DisplayFormat is complete in each mode.
    if (text == "auto")
        return Format(DisplayMode::Automatic, kIloscZnkLimit.fallback, kDoklLimit.fallback);
    if (text == "fractions")
        return Format(DisplayMode::Exact, kIloscZnkLimit.fallback, kDoklLimit.fallback);
    const std::string prefix = "custom:";
    if (text.rfind(prefix, 0) == 0) {
        const std::string values = text.substr(prefix.size());
        const auto comma = values.find(',');
        // -1 marks a number that was not read. It lies below both ranges, so a missing comma, a
        // malformed number and a value out of range all end in the one error below.
        int f = -1;
        int d = -1;
        if (comma != std::string::npos) {
            // For "custom:8,3", `values` is "8,3" and the comma is at 1: F is read from "8" and D
            // from "3". Each number must fill its part entirely; in "8,3,1" the second parse stops
            // at the second comma and the format is refused.
            const char* fEnd = values.data() + comma;
            const char* dEnd = values.data() + values.size();
            const auto fParsed = std::from_chars(values.data(), fEnd, f);
            const auto dParsed = std::from_chars(fEnd + 1, dEnd, d);
            // The reset is needed because from_chars stores what it read before a foreign
            // character: "8x,3" leaves 8 in f, which would otherwise pass the range check.
            if (fParsed.ptr != fEnd || fParsed.ec != std::errc() || dParsed.ptr != dEnd ||
                dParsed.ec != std::errc())
                f = d = -1;
        }
        if (!kIloscZnkLimit.Holds(f) || !kDoklLimit.Holds(d))
            throw InputError(
                Tr(TR_TEXT("Tabulon",
                           "Format custom:F,D wymaga F od %1 do %2 i D od %3 do %4, podano: %5."),
                   {std::to_string(kIloscZnkLimit.min), std::to_string(kIloscZnkLimit.max),
                    std::to_string(kDoklLimit.min), std::to_string(kDoklLimit.max), text}));
        return Format(DisplayMode::Custom, f, d);
    }
    throw InputError(
        Tr(TR_TEXT("Tabulon", "Nieznany format: %1 (dozwolone: auto, custom:F,D, fractions)."),
           {text}));
}

char ParseSeparator(const std::string& text)
{
    // The character classifiers are undefined for negative values other than EOF, so the char goes
    // through unsigned char first. An empty text gives 0 here and is refused by its size. The size
    // counts bytes, so a character that takes several in UTF-8 is refused too.
    const auto c = static_cast<unsigned char>(text.empty() ? 0 : text[0]);
    // A digit, a letter, a sign or a blank would make numbers unreadable.
    if (text.size() != 1 || std::isalnum(c) || std::isspace(c) || c == '+' || c == '-' || c < 32)
        throw InputError(
            Tr(TR_TEXT("Tabulon", "Separator dziesiętny musi być jednym znakiem innym "
                                  "niż cyfra, litera, znak liczby i odstęp, podano: %1."),
               {text}));
    return static_cast<char>(c);
}

} // namespace

Invocation ParseArguments(const std::vector<std::string>& args)
{
    // The default command is Help, which is why the branch below returns the object untouched,
    // also for an empty argument list.
    Invocation invocation;
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        if (args.size() > 1)
            throw InputError(
                Tr(TR_TEXT("Tabulon", "Opcja %1 nie przyjmuje argumentów."), {args[0]}));
        return invocation;
    }
    if (args[0] == "--version") {
        if (args.size() > 1)
            throw InputError(
                Tr(TR_TEXT("Tabulon", "Opcja %1 nie przyjmuje argumentów."), {"--version"}));
        invocation.command = Invocation::Command::Version;
        return invocation;
    }
    const auto row = std::find_if(std::begin(kCommands), std::end(kCommands),
                                  [&](const CommandRow& r) { return args[0] == r.name; });
    if (row == std::end(kCommands))
        throw InputError(
            Tr(TR_TEXT("Tabulon", "Nieznane polecenie: %1. Pomoc: tabulon --help"), {args[0]}));
    invocation.command = row->command;

    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only a leading "--" makes an option. An argument with a single dash, such as "-h" after
        // the command, is taken as a file name.
        if (arg.size() < 2 || arg.rfind("--", 0) != 0) {
            invocation.files.push_back(arg); // a file name, or "-"
            continue;
        }
        // The two flags are compared whole, before the split at '='; "--strict=1" therefore
        // matches neither and ends as an unknown option.
        if (arg == "--strict") {
            invocation.strict = true;
            continue;
        }
        if (arg == "--steps") {
            invocation.steps = true;
            continue;
        }
        std::string option = arg;
        std::string value;
        // Tells "--cols=", whose value is given but empty, from "--cols", whose value is the next
        // argument. The empty value goes on to the option's parser, which refuses it.
        bool hasValue = false;
        // Splits at the first '=' only, so "--separator==" gives the value "=".
        if (const auto equals = arg.find('='); equals != std::string::npos) {
            option = arg.substr(0, equals);
            value = arg.substr(equals + 1);
            hasValue = true;
        }
        const bool known = option == "--format" || option == "--separator" || option == "--cols" ||
                           option == "--cols-a";
        // Checked before a value is fetched, so a misspelt last option is reported as unknown and
        // not as lacking its value.
        if (!known)
            throw InputError(
                Tr(TR_TEXT("Tabulon", "Nieznana opcja: %1. Pomoc: tabulon --help"), {option}));
        if (!hasValue) {
            if (i + 1 >= args.size())
                throw InputError(Tr(TR_TEXT("Tabulon", "Opcja %1 wymaga wartości."), {option}));
            // The increment also keeps the loop from reading the value again as a file. The next
            // argument is taken whatever it looks like: in "--cols --strict" the text "--strict"
            // becomes the value and ParseCount refuses it.
            value = args[++i];
        }
        // An option given twice keeps its last value. In the column branch the null test must come
        // first, as a std::string cannot be compared with a null pointer; det and inv have no such
        // option, and mul takes "--cols-a" but not "--cols".
        if (option == "--format")
            invocation.format = ParseFormat(value);
        else if (option == "--separator")
            invocation.separator = ParseSeparator(value);
        else if (!row->colsOption || option != row->colsOption)
            throw InputError(
                Tr(TR_TEXT("Tabulon", "Opcja %1 nie dotyczy polecenia %2."), {option, row->name}));
        else
            invocation.cols = ParseCount(option, value);
    }
    const std::size_t given = invocation.files.size();
    // The wordings cover only the counts now in the table: one or two, exactly one, exactly two. A
    // row with other counts needs a message of its own.
    if (given < row->files || given > row->files + row->optionalFiles)
        throw InputError(Tr(
            row->optionalFiles > 0
                ? TR_TEXT("Tabulon", "Polecenie %1 wymaga jednego lub dwóch plików, "
                                     "podano %2.")
            : row->files == 1 ? TR_TEXT("Tabulon", "Polecenie %1 wymaga jednego pliku, podano %2.")
                              : TR_TEXT("Tabulon", "Polecenie %1 wymaga dwóch plików, podano %2."),
            {row->name, std::to_string(given)}));
    return invocation;
}
