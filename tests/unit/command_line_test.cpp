#include "command_line.h"
#include "commands/command_working.h"
#include "fake_dialogs.h"
#include "matrix_input.h"
#include "numbers/number_text.h"
#include "program_version.h"
#include "settings_temp_folder.h"
#include "working_replay.h"
#include "working_text.h"
#include "workspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <regex>
#include <sstream>
#include <streambuf>

namespace {

// One run of the command line: files named A and B hold the given texts ("" = no such file),
// "-" reads `input`; the program's folder holds `settings` as its settings file when given.
struct CliCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // characters the test library accepts there, which blanks and hyphens are not.
    const char* name;
    // An argument that is exactly "A" or "B" is replaced by the path of that file before the run.
    // Options such as "--cols-a" stay as they are, since whole arguments are compared.
    std::vector<std::string> args;
    // With an empty text the file is not written, though its argument still becomes a path, so an
    // empty input is tested through "-" instead.
    const char* fileA;
    const char* fileB;
    const char* input;
    const char* settings;
    // Separator handed to the run as the locale's. The --separator option wins over it: under a
    // comma locale with "--separator .", the cell "1,5" is no number and reads as 0.
    char localeSeparator;
    const char* out;
    const char* err;
    ExitStatus status;
};

constexpr auto Ok = ExitStatus::Success;
// The input was read but the command came to no result, for example on overflow or a singular
// matrix. Bad arguments, bad shapes, cells refused by --strict and files that cannot be opened
// give the usage status instead.
constexpr auto Failed = ExitStatus::ComputationFailed;
constexpr auto Usage = ExitStatus::UsageError;

const char* const kSingularText =
    "Wyznacznik macierzy jest równy 0\nNie można obliczyć dla tej macierzy macierzy odwrotnej\n";

const CliCase CliCases[] = {
    // Determinant: the order from the line count, lines past its square left out, words as 0.
    {"DetOfMatrixFile", {"det", "A"}, "1\n2\n3\n4\n", "", "", nullptr, '.', "-2\n", "", Ok},
    {"DetIgnoresLinesPastTheSquare",
     {"det", "A"},
     "2\n0\n0\n3\n99\n",
     "",
     "",
     nullptr,
     '.',
     "6\n",
     "",
     Ok},
    {"DetReadsWordsAsZeroAndSaysSo",
     {"det", "A"},
     "2\nabc\n5\n3\n",
     "",
     "",
     nullptr,
     '.',
     "6\n",
     "Komórka A(1,2) nie zawierała liczby – przyjęto 0.\n",
     Ok},
    // A comma in a "." locale is no separator: the cell is 0, and standard error says which.
    {"DetCommaInPointLocaleIsNamed",
     {"det", "-"},
     "",
     "",
     "1,5 2\n3 4\n",
     nullptr,
     '.',
     "-6\n",
     "Komórka A(1,1) nie zawierała liczby – przyjęto 0.\n",
     Ok},
    {"DetCommaInCommaLocaleIsSilent",
     {"det", "-"},
     "",
     "",
     "1,5 2\n3 4\n",
     nullptr,
     ',',
     "0\n",
     "",
     Ok},
    // An 80-bit result far from the exact one keeps its text; standard error says so.
    {"MulFarFromExactSaysSo",
     {"mul", "A", "B", "--cols-a", "3"},
     "1E20\n1\n-1E20\n",
     "1\n1\n1\n",
     "",
     nullptr,
     '.',
     "0\n",
     "Uwaga: wynik obliczony w arytmetyce 80-bitowej odbiega od dokładnego (wiersz 1, kolumna 1 "
     "– dokładnie: 1).\n",
     Ok},
    // --strict: a cell read as 0 is an input error, with the same notice and no result.
    {"StrictDetRefusesWords",
     {"det", "--strict", "-"},
     "",
     "",
     "1,5 2\nabc 4\n",
     nullptr,
     '.',
     "",
     "Komórki A(1,1) i A(2,1) nie zawierały liczb – przyjęto 0.\n",
     Usage},
    // The linear systems read as the other commands do: the notice names the tab's grids.
    {"SolveNamesCellsReadAsZero",
     {"solve", "-"},
     "",
     "",
     "1 x 3\n0 1 2\n",
     nullptr,
     '.',
     "3\n2\n",
     "Układ ma dokładnie jedno rozwiązanie.\nKomórka A(1,2) nie zawierała liczby – przyjęto 0.\n",
     Ok},
    {"StrictSolveNamesCellsOfAAndB",
     {"solve", "--strict", "-"},
     "",
     "",
     "1 x 3\n0 1 y\n",
     nullptr,
     '.',
     "",
     "Komórki A(1,2) i B(2,1) nie zawierały liczb – przyjęto 0.\n",
     Usage},
    {"StrictDetOfNumbersComputes",
     {"det", "-", "--strict"},
     "",
     "",
     "1.5 2\n3 5\n",
     nullptr,
     '.',
     "1.5\n",
     "",
     Ok},
    {"StrictMulNamesCellsOfBothFactors",
     {"mul", "--strict", "A", "B", "--cols-a", "1"},
     "x\n",
     "y\n",
     "",
     nullptr,
     '.',
     "",
     "Komórki A(1,1) i B(1,1) nie zawierały liczb – przyjęto 0.\n",
     Usage},
    {"StrictInvRefusesBeforeAnyWork",
     {"inv", "--strict", "A"},
     "1\n2\n2\n?\n",
     "",
     "",
     nullptr,
     '.',
     "",
     "Komórka A(2,2) nie zawierała liczby – przyjęto 0.\n",
     Usage},
    // The notice goes out with a failure too, after the failure's own message.
    {"InvOfZeroedSingularMatrixSaysBoth",
     {"inv", "A"},
     "1\n2\n0\nzero\n",
     "",
     "",
     nullptr,
     '.',
     "",
     "Wyznacznik macierzy jest równy 0\nNie można obliczyć dla tej macierzy macierzy odwrotnej\n"
     "Komórka A(2,2) nie zawierała liczby – przyjęto 0.\n",
     Failed},
    {"MulReadsWordsAsZeroAndSaysSo",
     {"mul", "A", "B", "--cols-a", "2"},
     "1\n2\n3\nx\n",
     "5\n6\n",
     "",
     nullptr,
     '.',
     "17\n15\n",
     "Komórka A(2,2) nie zawierała liczby – przyjęto 0.\n",
     Ok},
    {"TrPrintsWordsAsZeroAndSaysSo",
     {"tr", "A", "--cols", "2"},
     "1\nx\n3\n4\n",
     "",
     "",
     nullptr,
     '.',
     "1\t3\n0\t4\n",
     "Komórka A(1,2) nie zawierała liczby – przyjęto 0.\n",
     Ok},
    {"StrictTrRefusesWords",
     {"tr", "--strict", "A", "--cols", "2"},
     "1\nx\n3\n4\n",
     "",
     "",
     nullptr,
     '.',
     "",
     "Komórka A(1,2) nie zawierała liczby – przyjęto 0.\n",
     Usage},
    // Cells past the end of the input are 0 as a load makes them, without a word.
    {"StrictAcceptsCellsPastTheInput",
     {"tr", "--strict", "A", "--cols", "2"},
     "1\n2\n3\n",
     "",
     "",
     nullptr,
     '.',
     "1\t3\n2\t0\n",
     "",
     Ok},
    {"DetFromStandardInput",
     {"det", "-"},
     "",
     "",
     "2\r\n1\r\n1\r\n3\r\n",
     nullptr,
     '.',
     "5\n",
     "",
     Ok},
    {"DetOverflowFails",
     {"det", "A"},
     "1e3000\n0\n0\n1e3000\n",
     "",
     "",
     nullptr,
     '.',
     "",
     "Floating point overflow.\n",
     Failed},
    // Shapes no grid can hold are refused before a cell is made.
    {"ColsPastTheLargestGridAreRefused",
     {"tr", "A", "--cols", "10000000"},
     "1\n2\n3\n4\n5\n6\n",
     "",
     "",
     nullptr,
     '.',
     "",
     "A: macierz 1 x 10000000 jest za duża; największy wymiar to 32767.\n",
     Usage},
    // One equation in 4999 unknowns has an answer of 25 million numbers: told, not made.
    {"SolveWithAnAnswerTooLargeToPrint",
     {"solve", "A", "--cols", "5000"},
     "0\n",
     "",
     "",
     nullptr,
     '.',
     "",
     "Układ ma nieskończenie wiele rozwiązań: x = x0 + t1·v1 + … + t4999·v4999.\n"
     "Rozwiązanie ma za dużo liczb, by je wypisać: 4999 x 5000 (najwyżej 16777216).\n",
     Failed},
    {"DetOfOneValueIsAnInputError",
     {"det", "A"},
     "5\n",
     "",
     "",
     nullptr,
     '.',
     "",
     "A: za mało wartości na macierz kwadratową stopnia 2 (1).\n",
     Usage},
    // Inverse: tab-separated rows in the display mode of the settings or of --format.
    {"InvAutomatic",
     {"inv", "A"},
     "3\n0\n0\n1\n",
     "",
     "",
     nullptr,
     '.',
     "0.333333333333333\t0\n0\t1\n",
     "",
     Ok},
    {"InvCustomFromSettings",
     {"inv", "A"},
     "3\n0\n0\n1\n",
     "",
     "",
     "[Ustawienia]\nWyswWart=2\nIloscZnk=18\nDokl=15\n",
     '.',
     "0.333333333333333000\t0.000000000000000000\n0.000000000000000000\t1.000000000000000000\n",
     "",
     Ok},
    {"InvFormatOptionOverridesSettings",
     {"inv", "A", "--format", "auto"},
     "3\n0\n0\n1\n",
     "",
     "",
     "[Ustawienia]\nWyswWart=2\n",
     '.',
     "0.333333333333333\t0\n0\t1\n",
     "",
     Ok},
    {"InvFormatCustom",
     {"inv", "--format=custom:4,2", "A"},
     "3\n0\n0\n1\n",
     "",
     "",
     nullptr,
     '.',
     "0.3300\t0.0000\n0.0000\t1.0000\n",
     "",
     Ok},
    {"InvFractions",
     {"inv", "A", "--format", "fractions"},
     "3\n1\n0\n1\n",
     "",
     "",
     nullptr,
     '.',
     "1/3\t-1/3\n0\t1\n",
     "",
     Ok},
    {"DetFractionsOfDecimals",
     {"det", "A", "--format=fractions"},
     "1.1\n0.2\n0.3\n1.7\n",
     "",
     "",
     nullptr,
     '.',
     "181/100\n",
     "",
     Ok},
    {"MulFractionsFromSettings",
     {"mul", "A", "B", "--cols-a", "2"},
     "1/2\n1/3\n",
     "3\n1\n",
     "",
     "[Ustawienia]\nWyswWart=3\n",
     '.',
     "11/6\n",
     "",
     Ok},
    {"FormatOptionOverridesFractionsFromSettings",
     {"inv", "A", "--format", "auto"},
     "3\n0\n0\n1\n",
     "",
     "",
     "[Ustawienia]\nWyswWart=3\n",
     '.',
     "0.333333333333333\t0\n0\t1\n",
     "",
     Ok},
    {"InvOfSingularMatrixFails",
     {"inv", "A"},
     "1\n2\n2\n4\n",
     "",
     "",
     nullptr,
     '.',
     "",
     kSingularText,
     Failed},
    // A command that refuses with a message fails in both modes; the message is the window's.
    {"InvWithoutPivotFails",
     {"inv", "A"},
     "3\n1\n7\n2.3333333333333333334778936229934543371200561523\n",
     "",
     "",
     nullptr,
     '.',
     "",
     "Macierzy nie mozna odwrocic.\n",
     Failed},
    {"InvFractionsOfSingularMatrixFails",
     {"inv", "A", "--format", "fractions"},
     "1/2\n1\n1\n2\n",
     "",
     "",
     nullptr,
     '.',
     "",
     kSingularText,
     Failed},
    // Linear systems (values in linear_system_cli_test.cpp): shapes, files and words as 0.
    {"SolveOfMatrixFileLinesWithCols",
     {"solve", "A", "--cols", "3"},
     "1\n1\n2\n1\n-1\n0\n",
     "",
     "",
     nullptr,
     '.',
     "1\n1\n",
     "Układ ma dokładnie jedno rozwiązanie.\n",
     Ok},
    {"SolveWithoutBNeedsARightHandSideColumn",
     {"solve", "A", "--cols", "1"},
     "1\n2\n",
     "",
     "",
     nullptr,
     '.',
     "",
     "A: bez pliku B macierz musi mieć co najmniej dwie kolumny, ostatnia jest prawą stroną "
     "układu.\n",
     Usage},
    {"SolveNeedsBWithARowsRows",
     {"solve", "A", "B"},
     "1\t2\n3\t4\n",
     "1\t2\t3\n",
     "",
     nullptr,
     '.',
     "",
     "B: liczba wierszy (1) różni się od liczby wierszy pierwszej macierzy (2).\n",
     Usage},
    {"RankReadsWordsAsZero",
     {"rank", "A"},
     "abc\t0\n0\t0\n",
     "",
     "",
     nullptr,
     '.',
     "0\n",
     "Komórka A(1,1) nie zawierała liczby – przyjęto 0.\n",
     Ok},
    {"RrefFromSettingsFractions",
     {"rref", "-"},
     "",
     "",
     "2\t1\n",
     "[Ustawienia]\nWyswWart=3\n",
     '.',
     "1\t1/2\n",
     "",
     Ok},
    {"RankTakesAtMostTwoFiles",
     {"rank", "A", "B", "A"},
     "1\t2\n",
     "1\n",
     "",
     nullptr,
     '.',
     "",
     "Polecenie rank wymaga jednego lub dwóch plików, podano 3.\n",
     Usage},
    // Decimal separator: the locale's, or --separator; numbers with the other one read as 0.
    {"LocaleCommaReadsAndWrites",
     {"inv", "A"},
     "2\n0\n0\n0,5\n",
     "",
     "",
     nullptr,
     ',',
     "0,5\t0\n0\t2\n",
     "",
     Ok},
    {"SeparatorOptionOverridesLocale",
     {"det", "A", "--separator", "."},
     "2\n0\n0\n1,5\n",
     "",
     "",
     nullptr,
     ',',
     "0\n",
     "Komórka A(2,2) nie zawierała liczby – przyjęto 0.\n",
     Ok},
    // Transposition copies the texts; rows come from --cols, a short last row filled with 0.
    {"TrOfMatrixFile",
     {"tr", "A", "--cols", "3"},
     "1\n2\n3\n4\n5\n6\n",
     "",
     "",
     nullptr,
     '.',
     "1\t4\n2\t5\n3\t6\n",
     "",
     Ok},
    {"TrFillsTheLastRowWithZeros",
     {"tr", "A", "--cols=2"},
     "1.50\n2\n3\n",
     "",
     "",
     nullptr,
     '.',
     "1.50\t3\n2\t0\n",
     "",
     Ok},
    {"TrWithoutColumnsIsAnInputError",
     {"tr", "A"},
     "1\n2\n",
     "",
     "",
     nullptr,
     '.',
     "",
     "A: podaj liczbę kolumn opcją --cols.\n",
     Usage},
    // Product: A's columns from --cols-a, B has as many rows.
    {"MulOfMatrixFiles",
     {"mul", "A", "B", "--cols-a", "2"},
     "1\n2\n3\n4\n",
     "5\n6\n",
     "",
     nullptr,
     '.',
     "17\n39\n",
     "",
     Ok},
    {"MulOverflowFails",
     {"mul", "A", "B", "--cols-a", "1"},
     "1e3000\n",
     "1e3000\n",
     "",
     nullptr,
     '.',
     "",
     "Floating point overflow.\n",
     Failed},
    // Grids: rows of cells split by blanks, tabs or ';', or a bracketed matrix; the shape is
    // the grid's, short rows end in zeros, blank lines after the last row are no row.
    {"DetOfBlankSeparatedGrid",
     {"det", "A"},
     "4  7\n2 6\n\n\n",
     "",
     "",
     nullptr,
     '.',
     "10\n",
     "",
     Ok},
    {"DetOfTabGridFromStandardInput",
     {"det", "-"},
     "",
     "",
     "1\t2\n3\t4\n",
     nullptr,
     '.',
     "-2\n",
     "",
     Ok},
    // Ragged rows are no grid: each line is one text, as the window loads it.
    {"DetOfRaggedRowsReadsLines",
     {"det", "A"},
     "1 2\n3\n",
     "",
     "",
     nullptr,
     '.',
     "",
     "A: za mało wartości na macierz kwadratową stopnia 2 (2).\n",
     Usage},
    // One value per line, one of them after a tab: still a file of lines, not a ragged grid.
    {"DetOfLinesWithATabbedLine",
     {"det", "A"},
     "1\n2\n\t3\n4\n",
     "",
     "",
     nullptr,
     '.',
     "4\n",
     "Komórka A(2,1) nie zawierała liczby – przyjęto 0.\n",
     Ok},
    {"InvOfBracketedMatrix",
     {"inv", "A"},
     "[4 7; 2 6]\n",
     "",
     "",
     nullptr,
     '.',
     "0.6\t-0.7\n-0.2\t0.4\n",
     "",
     Ok},
    {"DetOfNonSquareGrid",
     {"det", "A"},
     "1 2 3\n4 5 6\n",
     "",
     "",
     nullptr,
     '.',
     "",
     "A: macierz nie jest kwadratowa (2 x 3).\n",
     Usage},
    {"TrOfSemicolonGrid",
     {"tr", "A"},
     "1;2;3\n4;5;6\n",
     "",
     "",
     nullptr,
     '.',
     "1\t4\n2\t5\n3\t6\n",
     "",
     Ok},
    {"TrColumnsDisagreeWithGrid",
     {"tr", "A", "--cols", "2"},
     "1 2 3\n",
     "",
     "",
     nullptr,
     '.',
     "",
     "A: liczba kolumn z opcji --cols (2) różni się od liczby kolumn macierzy (3).\n",
     Usage},
    {"MulOfGrids",
     {"mul", "A", "B"},
     "1 2\n3 4\n",
     "5 6\n7 8\n",
     "",
     nullptr,
     '.',
     "19\t22\n43\t50\n",
     "",
     Ok},
    {"MulOfGridAndColumnFile",
     {"mul", "A", "B"},
     "1 2\n3 4\n",
     "5\n6\n",
     "",
     nullptr,
     '.',
     "17\n39\n",
     "",
     Ok},
    {"MulShapesDisagree",
     {"mul", "A", "B"},
     "1 2 3\n",
     "1 2\n3 4\n",
     "",
     nullptr,
     '.',
     "",
     "B: liczba wierszy (2) różni się od liczby kolumn pierwszej macierzy (3).\n",
     Usage},
    {"EmptyInput",
     {"det", "-"},
     "",
     "",
     "",
     nullptr,
     '.',
     "",
     "standardowe wejście: brak wartości.\n",
     Usage},
    // Usage faults.
    {"NoFile",
     {"det"},
     "",
     "",
     "",
     nullptr,
     '.',
     "",
     "Polecenie det wymaga jednego pliku, podano 0.\n",
     Usage},
    {"MulNeedsTwoFiles",
     {"mul", "A", "--cols-a", "1"},
     "1\n",
     "",
     "",
     nullptr,
     '.',
     "",
     "Polecenie mul wymaga dwóch plików, podano 1.\n",
     Usage},
    {"UnknownCommand",
     {"eigen", "A"},
     "",
     "",
     "",
     nullptr,
     '.',
     "",
     "Nieznane polecenie: eigen. Pomoc: tabulon --help\n",
     Usage},
    {"UnknownOption",
     {"det", "A", "--fast"},
     "1\n",
     "",
     "",
     nullptr,
     '.',
     "",
     "Nieznana opcja: --fast. Pomoc: tabulon --help\n",
     Usage},
    {"ColumnsOptionOfAnotherCommand",
     {"det", "A", "--cols", "2"},
     "1\n",
     "",
     "",
     nullptr,
     '.',
     "",
     "Opcja --cols nie dotyczy polecenia det.\n",
     Usage},
    {"ColumnsNotPositive",
     {"tr", "A", "--cols", "0"},
     "1\n",
     "",
     "",
     nullptr,
     '.',
     "",
     "Opcja --cols wymaga dodatniej liczby całkowitej, podano: 0.\n",
     Usage},
    {"OptionWithoutValue",
     {"det", "A", "--format"},
     "1\n",
     "",
     "",
     nullptr,
     '.',
     "",
     "Opcja --format wymaga wartości.\n",
     Usage},
    {"CustomFormatOutOfRange",
     {"det", "A", "--format", "custom:19,2"},
     "1\n",
     "",
     "",
     nullptr,
     '.',
     "",
     "Format custom:F,D wymaga F od 0 do 18 i D od 0 do 15, podano: custom:19,2.\n",
     Usage},
    {"UnknownFormat",
     {"det", "A", "--format", "sci"},
     "1\n",
     "",
     "",
     nullptr,
     '.',
     "",
     "Nieznany format: sci (dozwolone: auto, custom:F,D, fractions).\n",
     Usage},
    {"SeparatorThatIsADigit",
     {"det", "A", "--separator", "5"},
     "1\n",
     "",
     "",
     nullptr,
     '.',
     "",
     "Separator dziesiętny musi być jednym znakiem innym niż cyfra, litera, znak liczby i odstęp, "
     "podano: 5.\n",
     Usage},
    {"VersionTakesNoArguments",
     {"--version", "x"},
     "",
     "",
     "",
     nullptr,
     '.',
     "",
     "Opcja --version nie przyjmuje argumentów.\n",
     Usage},
};

class CommandLine : public testing::TestWithParam<CliCase> {
protected:
    // The global DecimalSeparator goes back to a point after each case, even one that failed;
    // otherwise a comma case could change how later tests read numbers.
    ~CommandLine() override { DecimalSeparator = '.'; }
};

TEST_P(CommandLine, PrintsResultsMessagesAndStatus)
{
    const CliCase& c = GetParam();
    SettingsTempFolder folder;
    std::vector<std::string> args = c.args;
    for (auto& [file, text] : {std::pair{"A", c.fileA}, std::pair{"B", c.fileB}}) {
        if (*text)
            folder.Write(file, text);
        std::replace(args.begin(), args.end(), std::string(file), folder.Path(file));
    }
    // The folder passed to ProgramFiles::Beside below is the one this is written to, so the run
    // finds these settings as it would find those next to the program.
    if (c.settings)
        folder.Write("quorvex.ini", c.settings);
    std::istringstream in(c.input);
    std::ostringstream out;
    std::ostringstream err;

    const ExitStatus status = RunCommandLine(
        args, {in, out, err, false, ProgramFiles::Beside(folder.Dir()), c.localeSeparator});

    // Messages name the file as given; the table writes it as A or B.
    std::string shownErr = err.str();
    // Each path found is replaced by one letter and the search starts again from the front. It
    // ends because every round removes a full path and a single letter does not bring one back.
    // The temporary paths are not known in advance and so could not be written in the table.
    for (const char* file : {"A", "B"})
        for (auto at = shownErr.find(folder.Path(file)); at != std::string::npos;
             at = shownErr.find(folder.Path(file)))
            shownErr.replace(at, folder.Path(file).size(), file);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(shownErr, c.err);
    EXPECT_EQ(status, c.status);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLine, testing::ValuesIn(CliCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineFiles, MissingFileGivesTheWindowsOpenErrorAndUsageStatus)
{
    SettingsTempFolder folder;
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const std::string missing = folder.Path("missing.txt");

    EXPECT_EQ(RunCommandLine({"det", missing},
                             {in, out, err, false, ProgramFiles::Beside(folder.Dir()), '.'}),
              ExitStatus::UsageError);
    EXPECT_EQ(err.str(), "Cannot open file \"" + missing + "\". No such file or directory.\n");
    EXPECT_EQ(out.str(), "");
}

// Orders whose commands ask or tell more: the question is answered yes, the notice goes
// before the refusal, and the status follows what the command came to.
TEST(CommandLineFiles, LargeOrdersAnswerYesAndKeepTheMessageOrder)
{
    SettingsTempFolder folder;
    // Writes a matrix of order n, one value per line: zeros below the diagonal, r + 1 on it and
    // 0.1 above. As it is triangular, its determinant is the product of the diagonal. With
    // `singular` the last row is all zeros, which makes the determinant 0.
    const auto write = [&folder](const std::string& name, int n, bool singular) {
        std::string lines;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                lines += (singular && r == n - 1) ? "0\n"
                         : c < r                  ? "0\n"
                         : c == r                 ? std::to_string(r + 1) + "\n"
                                                  : "0.1\n";
        folder.Write(name, lines);
    };
    write("order13", 13, false);
    write("order16", 16, true);
    struct Case {
        std::vector<std::string> args;
        std::string out;
        std::string err;
        ExitStatus status;
    };
    // For order 13 the diagonal runs from 1 to 13 and the determinant is 13! = 6227020800, with
    // nothing on standard error. Order 16 is expected to give the singular matrix text first, the
    // remark on orders above 15 after it, and no output.
    const Case cases[] = {
        {{"det", folder.Path("order13")}, "6227020800\n", "", Ok},
        {{"inv", folder.Path("order16")},
         "",
         std::string(kSingularText) +
             "Macierz jest stopnia większego niż 15, dlatego jej wyznacznik obliczono "
             "dokładnie, a wynik zaokrąglono jeden raz.\n",
         Failed},
    };
    for (const Case& c : cases) {
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(
            RunCommandLine(c.args, {in, out, err, false, ProgramFiles::Beside(folder.Dir()), '.'}),
            c.status)
            << c.args[0];
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(err.str(), c.err);
    }
}

TEST(CommandLineFiles, HelpAndVersionGoToStandardOutput)
{
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const CommandLineContext context{in, out, err, false, ProgramFiles::Beside("/nonexistent"),
                                     '.'};

    EXPECT_EQ(RunCommandLine({"--version"}, context), ExitStatus::Success);
    EXPECT_EQ(out.str(), std::string("Tabulon ") + kProgramVersion + "\n");
    // Drops the version line, so that the search below sees the help text alone. Standard error
    // gathers from both calls and is checked once at the end.
    out.str("");
    EXPECT_EQ(RunCommandLine({"--help"}, context), ExitStatus::Success);
    EXPECT_NE(out.str().find("tabulon det PLIK"), std::string::npos);
    EXPECT_EQ(err.str(), "");
}

// ---- --steps: the working, then "Wynik:", then the result as without it.

struct StepsRun {
    std::string working; // standard output before "Wynik:", or all of it when there is none
    // Has no value when the heading was not printed, as in a run without --steps or one that
    // failed. That differs from an empty text, which would mean a heading with nothing after it.
    std::optional<std::string> result;
    std::string err;
    ExitStatus status;
};

// Runs one command on files A and B and splits standard output at the first "Wynik:" line. Both
// files are written in any case, B being empty unless given, and arguments "A" and "B" become
// their paths. A run without --steps prints no heading, so its whole output ends up in `working`;
// the system tests below read rref's plain output from there.
StepsRun RunSteps(std::vector<std::string> args, const std::string& a, const std::string& b = "")
{
    SettingsTempFolder folder;
    folder.Write("A", a);
    folder.Write("B", b);
    for (std::string& arg : args)
        if (arg == "A" || arg == "B")
            arg = folder.Path(arg);
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    StepsRun run{"", std::nullopt, "", ExitStatus::Success};
    run.status =
        RunCommandLine(args, {in, out, err, false, ProgramFiles::Beside(folder.Dir()), '.'});
    run.err = err.str();
    const std::string text = out.str();
    const std::string heading = "Wynik:\n";
    const auto at = text.find(heading);
    run.working = text.substr(0, at);
    if (at != std::string::npos)
        run.result = text.substr(at + heading.size());
    return run;
}

// The rows of a printed result, each value read exactly.
ExactMatrix ResultMatrix(const std::string& text)
{
    // Exactness depends on the run: with --format fractions the entries are the true values,
    // whereas decimals would be read back as the rounded numbers that were printed.
    std::vector<std::string> lines = working_replay::Lines(text);
    return working_replay::MatrixFrom(lines, 0);
}

std::string MatrixFile(const working_replay::Texts& rows)
{
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c)
            text += (c > 0 ? "\t" : "") + row[c];
        text += '\n';
    }
    return text;
}

// For each order and kind of matrix: the printed row operations, replayed from the printed
// start, give every printed matrix; the last one gives the result printed after "Wynik:".
TEST(CommandLineSteps, DeterminantReplaysToTheResult)
{
    // The orders run from 2 to 5. They include matrices with a zero in the first pivot place,
    // which calls for a swap, a singular one whose second row is twice the first, and one order
    // past the limit for the definition.
    const working_replay::Texts cases[] = {
        {{"0", "2"}, {"-3", "4"}},
        {{"0", "1", "2"}, {"0", "3", "4"}, {"5", "6", "7"}},
        {{"1/2", "-1", "0", "3"},
         {"1", "0", "2", "-1"},
         {"0", "3", "-1", "2"},
         {"4", "1", "1", "0"}},
        {{"1", "2", "3"}, {"2", "4", "6"}, {"1", "1", "1"}},
        {{"0", "0", "1", "2", "3"},
         {"2", "1", "0", "0", "1"},
         {"1", "1", "1", "1", "1"},
         {"3", "0", "2", "-1", "4"},
         {"1", "2", "3", "4", "-5"}},
    };
    for (const auto& rows : cases) {
        const StepsRun run =
            RunSteps({"det", "A", "--steps", "--format", "fractions"}, MatrixFile(rows));
        SCOPED_TRACE(run.working);
        ASSERT_EQ(run.status, Ok) << run.err;
        ASSERT_TRUE(run.result);
        const Rational det = ResultMatrix(*run.result).At(0, 0);

        const ExactMatrix last = working_replay::ReplayPrinted(run.working);
        Rational product(1);
        // Zeros below the diagonal are checked along the way, because they are what makes the
        // product of the diagonal the determinant, up to the sign the swaps give.
        for (int i = 0; i < last.Rows(); ++i) {
            product = product * last.At(i, i);
            for (int j = 0; j < i; ++j)
                EXPECT_TRUE(last.At(i, j).IsZero()) << "not triangular at " << i << "," << j;
        }
        int swaps = 0;
        // The pattern matches an operation whose right side does not begin with a row, such as a
        // row replaced by a multiple of itself. "w1 ← w1 − 1/2·w2" begins with a row and passes.
        // Scaling would change the determinant without being counted, while a swap turns its sign
        // and is counted.
        for (const auto& step : working_replay::Read(run.working).steps) {
            // Row swaps and additions only: no scaling.
            EXPECT_FALSE(std::regex_search(step.operation, std::regex("^w[0-9]+ ← [^w]")))
                << step.operation;
            swaps += step.operation.find("↔") != std::string::npos;
        }
        // In the first case one swap gives the rows -3, 4 and 0, 2 with the product -6; the odd
        // count turns it into 6, the determinant of the matrix as given.
        EXPECT_TRUE((swaps % 2 ? Rational(0) - product : product) == det);
        EXPECT_NE(run.working.find("det A = (−1)^" + std::to_string(swaps) + " · "),
                  std::string::npos);
        EXPECT_TRUE(run.working.ends_with(" = " + FormulaNumber(det) + "\n"));
        // Orders up to 4 also by the definition, its sum the same determinant.
        const bool byDefinition = rows.size() <= 4;
        // The comparison works both ways: orders up to 4 must open with the definition, and order
        // 5 must not.
        EXPECT_EQ(run.working.find("Z definicji") == 0, byDefinition);
        if (byDefinition) {
            EXPECT_NE(run.working.find("= " + FormulaNumber(det) + "\n\nEliminacja"),
                      std::string::npos);
        }
    }
}

// The working starts from A with the identity beside it and reduces the left half to the identity,
// which leaves the inverse on the right. Replaying the printed operations must therefore end with
// both, and the right half must equal the result printed separately.
TEST(CommandLineSteps, InverseReplaysToIdentityBesideTheResult)
{
    const working_replay::Texts cases[] = {
        {{"2", "1"}, {"4", "3"}},
        {{"0", "1", "2"}, {"1", "0", "3"}, {"4", "-3", "8"}},
        {{"0", "-1", "0", "3"}, {"1", "0", "2", "-1"}, {"0", "3", "-1", "2"}, {"4", "1", "1", "0"}},
    };
    for (const auto& rows : cases) {
        const StepsRun run =
            RunSteps({"inv", "--steps", "A", "--format=fractions"}, MatrixFile(rows));
        SCOPED_TRACE(run.working);
        ASSERT_EQ(run.status, Ok);
        ASSERT_TRUE(run.result);
        const int n = static_cast<int>(rows.size());
        const ExactMatrix last = working_replay::ReplayPrinted(run.working);
        EXPECT_TRUE(working_replay::Read(run.working).start.Columns(0, n) ==
                    working_replay::Matrix(rows));
        EXPECT_TRUE(last.Columns(0, n) == ExactMatrix::Identity(n));
        EXPECT_TRUE(last.Columns(n, n) == ResultMatrix(*run.result));
        EXPECT_EQ(run.err, "");
    }
}

// The working is exact whatever the display mode; the result keeps the mode's form.
TEST(CommandLineSteps, WorkingStaysExactInTheAutomaticMode)
{
    // The matrix has rows 2, 1 and 4, 3. Before the third step the first row is 1, 1/2, 1/2, 0 and
    // the second 0, 1, -2, 1; subtracting half the second gives 1, 0, 3/2, -1/2. The working keeps
    // these fractions while the result prints the same values as 1.5 and -0.5.
    const StepsRun run = RunSteps({"inv", "A", "--steps", "--format", "auto"}, "2\n1\n4\n3\n");
    EXPECT_EQ(run.status, Ok);
    EXPECT_NE(run.working.find("Krok 3: w1 ← w1 − 1/2·w2\n1\t0\t3/2\t-1/2\n"), std::string::npos)
        << run.working;
    EXPECT_EQ(run.result, "1.5\t-0.5\n-2\t1\n");
}

// A singular matrix: the working up to the column without a pivot, then the usual message
// and status, and no result.
TEST(CommandLineSteps, SingularInverseStopsWhereItShows)
{
    // The second row is twice the first. Once the first column is eliminated that row is zero and
    // the third is 0, -1, -2; after they are swapped nothing is left for a pivot in column 3. The
    // replayed matrix must show that zero in its last corner.
    const StepsRun run = RunSteps({"inv", "A", "--steps"}, "1\t2\t3\n2\t4\t6\n1\t1\t1\n");
    EXPECT_EQ(run.status, Failed);
    EXPECT_EQ(run.err, kSingularText);
    EXPECT_FALSE(run.result);
    const ExactMatrix last = working_replay::ReplayPrinted(run.working);
    EXPECT_TRUE(last.At(2, 2).IsZero());
    EXPECT_TRUE(run.working.ends_with("W kolumnie 3 macierzy A nie ma elementu niezerowego na "
                                      "przekątnej ani pod nią: A jest osobliwa i nie ma macierzy "
                                      "odwrotnej.\n\n"))
        << run.working;
}

// Each entry's sum of products adds up to the printed product's entry.
TEST(CommandLineSteps, ProductEntriesAddUpToTheResult)
{
    // A has two rows and three columns, B three rows and two columns. Entry c(1,1) is 1·2 +
    // (−2)·(−1) + 1/2·4 = 6, and the test rebuilds each such sum from the printed factors.
    const StepsRun run =
        RunSteps({"mul", "A", "B", "--cols-a", "3", "--steps", "--format", "fractions"},
                 "1\t-2\t1/2\n0\t3\t-1\n", "2\t1\n-1\t0\n4\t1/3\n");
    ASSERT_EQ(run.status, Ok);
    ASSERT_TRUE(run.result);
    const ExactMatrix c = ResultMatrix(*run.result);
    ASSERT_EQ(c.Rows(), 2);
    ASSERT_EQ(c.Cols(), 2);
    const std::regex entry("c\\(([0-9]+),([0-9]+)\\) = (.*) = (\\S+)");
    // The minus printed is the multi-byte sign "−", and the pattern works on single bytes. It is
    // wrapped in a group because a bare "?" would make just its last byte optional.
    const std::regex term("(\\(?(?:−)?[0-9/]+\\)?)·(\\(?(?:−)?[0-9/]+\\)?)");
    const auto number = [](std::string text) {
        if (text.front() == '(')
            text = text.substr(1, text.size() - 2);
        return working_replay::Number(text);
    };
    int entries = 0;
    for (const std::string& line : working_replay::Lines(run.working)) {
        std::smatch g;
        if (!std::regex_match(line, g, entry))
            continue;
        ++entries;
        Rational sum;
        // The iterator keeps positions within the text it searches, so the sum is held in a named
        // string that outlives the loop.
        const std::string terms = g[3];
        for (auto it = std::sregex_iterator(terms.begin(), terms.end(), term);
             it != std::sregex_iterator(); ++it)
            sum = sum + number((*it)[1]) * number((*it)[2]);
        const Rational expected = c.At(std::stoi(g[1]) - 1, std::stoi(g[2]) - 1);
        EXPECT_TRUE(sum == expected) << line;
        EXPECT_TRUE(number(g[4]) == expected) << line;
    }
    // Lines that do not match are skipped, so without this count a changed print format would
    // check nothing and still pass.
    EXPECT_EQ(entries, 4);
}

TEST(CommandLineSteps, TranspositionSaysWhatMovedWhere)
{
    const StepsRun run = RunSteps({"tr", "A", "--steps"}, "1\t2\t3\n4\t5\t6\n");
    EXPECT_EQ(run.status, Ok);
    EXPECT_EQ(run.working, "Aᵀ: element z wiersza i i kolumny j przechodzi do wiersza j i kolumny "
                           "i (wiersze A stają się kolumnami Aᵀ).\n1\t4\n2\t5\n3\t6\n\n");
    EXPECT_EQ(run.result, "1\t4\n2\t5\n3\t6\n");
}

// A·X, by the textbook.
ExactMatrix Times(const ExactMatrix& a, const ExactMatrix& x)
{
    // Each entry's sum starts from the zeros of a new matrix. The columns of a must match the rows
    // of x, which the callers meet by passing solution columns with one row per unknown.
    ExactMatrix product(a.Rows(), x.Cols());
    for (int i = 0; i < a.Rows(); ++i)
        for (int j = 0; j < x.Cols(); ++j)
            for (int k = 0; k < a.Cols(); ++k)
                product.At(i, j) = product.At(i, j) + a.At(i, k) * x.At(k, j);
    return product;
}

// The working the window shows for the system typed into the tab's grids A and B.
std::string WindowWorking(WorkingCommand command, const ExactMatrix& a, const ExactMatrix& b)
{
    FakeDialogs dialogs;
    Workspace ws{dialogs};
    ws.LayOutAllTabs();
    // The positions give the rows and columns of A and the columns of B, and are set before the
    // cells are filled. B's rows have no setting here, as a system has one right-hand row for each
    // row of A.
    ws.ScrollBar8.SetPosition(a.Rows());
    ws.ScrollBar9.SetPosition(a.Cols());
    ws.ScrollBar10.SetPosition(b.Cols());
    // Cells are shifted by one because the entries of the window's grids start at row 1 and column
    // 1. The grid takes the column first, while ExactMatrix takes the row first.
    for (int r = 0; r < a.Rows(); ++r) {
        for (int c = 0; c < a.Cols(); ++c)
            ws.StringGrid9.SetCell(c + 1, r + 1, a.At(r, c).Text());
        for (int c = 0; c < b.Cols(); ++c)
            ws.StringGrid10.SetCell(c + 1, r + 1, b.At(r, c).Text());
    }
    const std::optional<CommandWorking> working = ws.WorkingOf(command);
    return working ? CommandWorkingText(*working) : "(no working)";
}

// Systems given as [A | b] in one file: the printed row operations replay from the printed
// [A | B] to the reduced form rref prints; the solution read off it solves the system (x0 does,
// each direction solves the homogeneous one), an inconsistent one stops at the row that shows
// it; rank counts the reduced form's rows.
TEST(CommandLineSteps, SystemsReplayToTheReducedFormAndTheirSolutionSet)
{
    struct Case {
        const char* name;
        working_replay::Texts augmented;
        int freeUnknowns; // -1: inconsistent
    };
    // The first system has the solution 2, 3, -1. In the second the third unknown is 2 and the
    // first two are tied by x1 + 2·x2 = 1, so one is free. The third has two proportional
    // equations in three unknowns, which leaves two free. In the last, subtracting twice the first
    // row from the second leaves 0 = 1.
    const Case cases[] = {
        {"one solution",
         {{"2", "1", "-1", "8"}, {"-3", "-1", "2", "-11"}, {"-2", "1", "2", "-3"}},
         0},
        {"a line of solutions, pivot found by a swap",
         {{"0", "0", "1", "2"}, {"1", "2", "1", "3"}, {"2", "4", "3", "8"}},
         1},
        {"a plane of solutions", {{"1", "-1", "1/2", "1"}, {"-2", "2", "-1", "-2"}}, 2},
        {"inconsistent", {{"1", "2", "1"}, {"2", "4", "3"}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = MatrixFile(c.augmented);
        const ExactMatrix augmented = working_replay::Matrix(c.augmented);
        const int n = augmented.Cols() - 1;
        const ExactMatrix a = augmented.Columns(0, n);
        const ExactMatrix b = augmented.Columns(n, 1);

        const StepsRun run = RunSteps({"solve", "A", "--steps", "--format", "fractions"}, file);
        SCOPED_TRACE(run.working);
        // "Kopiuj" in the window gives the same text.
        EXPECT_EQ(WindowWorking(WorkingCommand::Solve, a, b), run.working);
        EXPECT_TRUE(working_replay::Read(run.working).start == augmented);
        const ExactMatrix last = working_replay::ReplayPrinted(run.working);
        // Run without --steps, so there is no heading and the reduced matrix is in `rref.working`,
        // not in `rref.result`.
        const StepsRun rref = RunSteps({"rref", "A", "--format", "fractions"}, file);
        ASSERT_EQ(rref.status, Ok);
        // An inconsistent system has no solution to check, so the case ends after the status, the
        // absent result and the message with the two ranks. Its working was replayed above like
        // the others.
        if (c.freeUnknowns < 0) {
            EXPECT_EQ(run.status, Failed);
            EXPECT_FALSE(run.result);
            EXPECT_NE(run.working.find("Układ jest sprzeczny: rząd A = 1, rząd [A|B] = 2."),
                      std::string::npos);
            continue;
        }
        EXPECT_TRUE(last == ResultMatrix(rref.working));
        ASSERT_EQ(run.status, Ok) << run.err;
        ASSERT_TRUE(run.result);
        const ExactMatrix solution = ResultMatrix(*run.result);
        // The first column is one solution x0 and the others are directions, one per free unknown.
        // Since A·x0 = b and A·d = 0, x0 plus multiples of the directions solves the system too.
        ASSERT_EQ(solution.Cols(), 1 + c.freeUnknowns);
        EXPECT_TRUE(Times(a, solution.Columns(0, 1)) == b);
        for (int d = 1; d <= c.freeUnknowns; ++d)
            EXPECT_TRUE(Times(a, solution.Columns(d, 1)) == ExactMatrix(a.Rows(), 1));

        // rank and rref print the same working; rank is the reduced form's rows that are not
        // zero, rref the form itself.
        const StepsRun rank = RunSteps({"rank", "A", "--steps"}, file);
        ASSERT_TRUE(rank.result);
        // For a consistent system the rank of [A | b] is that of A, the unknowns less the free
        // ones: 3 - 1 = 2 in the second case.
        EXPECT_EQ(*rank.result, std::to_string(n - c.freeUnknowns) + "\n");
        const StepsRun rrefSteps =
            RunSteps({"rref", "A", "--steps", "--format", "fractions"}, file);
        EXPECT_EQ(rank.working, rrefSteps.working);
        EXPECT_EQ(WindowWorking(WorkingCommand::ReducedEchelon, a, b), rrefSteps.working);
        EXPECT_EQ(rrefSteps.result, rref.working);
        EXPECT_TRUE(working_replay::ReplayPrinted(rrefSteps.working) == last);
    }
}

// Past the limit the working says it was left out; the result still comes. The limit is on
// the sides of the matrices the command reads, so [A | b] of twelve unknowns still shows.
TEST(CommandLineSteps, LargeOrdersLeaveTheWorkingOut)
{
    // This text names the limit as 12, while the cases below are built from kWorkingMaxSide, so
    // the two have to change together.
    const std::string leftOut = "Kroki obliczeń pominięto: macierz ma więcej niż 12 wierszy lub "
                                "kolumn, a zapis kroków byłby zbyt długi, by dało się go śledzić."
                                "\n\n";
    // The identity of the order, with a last column of ones when `augmented`.
    const auto identity = [](int n, bool augmented) {
        std::string text;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c)
                text += (c > 0 ? "\t" : "") + std::string(r == c ? "1" : "0");
            text += augmented ? "\t1\n" : "\n";
        }
        return text;
    };
    // At the limit the solve case reads 12 rows and 13 columns and still shows its steps, because
    // the last column is the right-hand side and not part of A. One order more leaves them out.
    const struct {
        std::vector<std::string> args;
        int order;
        bool augmented;
        bool shown;
    } cases[] = {
        {{"det", "A", "--steps"}, kWorkingMaxSide + 1, false, false},
        {{"solve", "A", "--steps"}, kWorkingMaxSide, true, true},
        {{"solve", "A", "--steps"}, kWorkingMaxSide + 1, true, false},
        {{"rref", "A", "--steps"}, kWorkingMaxSide + 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + std::to_string(c.order));
        const StepsRun run = RunSteps(c.args, identity(c.order, c.augmented));
        EXPECT_EQ(run.status, Ok) << run.err;
        // Compares two truths: a shown working must differ from the notice, and one left out must
        // be the notice and nothing else.
        EXPECT_EQ(run.working == leftOut, !c.shown) << run.working;
        ASSERT_TRUE(run.result);
        // The identity has determinant 1, a system with ones on the right is solved by ones, and
        // the reduced form is the identity itself, so each result begins with 1 and then a line
        // end or a tab.
        EXPECT_TRUE(run.result->starts_with("1\n") || run.result->starts_with("1\t"))
            << *run.result;
    }
}

// Standard input that never ends, as `yes 1` gives it; counts what was taken from it.
class EndlessInput : public std::streambuf {
public:
    // Counts whole buffers as they are handed over, so it can exceed what the reader consumed by
    // up to one buffer.
    std::size_t Taken() const { return m_taken; }

protected:
    // Called when the buffer is used up: refills it, counts it and returns its first character
    // without taking it, as underflow must. It never returns end of file, which is what makes the
    // input endless. The buffer's even size lets the loop write in pairs without running past the
    // end.
    int_type underflow() override
    {
        for (std::size_t i = 0; i < sizeof m_buffer; i += 2) {
            m_buffer[i] = '1';
            m_buffer[i + 1] = '\n';
        }
        m_taken += sizeof m_buffer;
        setg(m_buffer, m_buffer, m_buffer + sizeof m_buffer);
        return '1';
    }

private:
    char m_buffer[4096];
    std::size_t m_taken = 0;
};

// An output whose every write fails as on a full disk.
class FullDisk : public std::streambuf {
protected:
    // No put area is set, so single characters come here and longer runs go to xsputn. End of file
    // here and a count of 0 there both make the stream record a failure, and errno holds the
    // reason a report can give.
    int_type overflow(int_type) override
    {
        errno = ENOSPC;
        return traits_type::eof();
    }
    std::streamsize xsputn(const char*, std::streamsize) override
    {
        errno = ENOSPC;
        return 0;
    }
};

TEST(CommandLineHostileInput, EndlessInputStopsAtTheCapWithoutReadingOn)
{
    EndlessInput endless;
    std::istream in(&endless);
    try {
        ReadMatrixSource("-", in, std::uint64_t{1} << 20);
        FAIL() << "an endless input was read";
    } catch (const InputError& e) {
        EXPECT_EQ(e.Message(), "Dane wejściowe są za duże (standardowe wejście: ponad 1 MiB).");
    }
    // Allows the cap itself, 65536 bytes for a read that goes past it, and one 4096-byte buffer of
    // the stream. A reader that went on after the cap would soon exceed this.
    EXPECT_LE(endless.Taken(), (std::size_t{1} << 20) + 65536 + 4096);
}

TEST(CommandLineHostileInput, NulOrAFileInsideTheCapIsReadWhateverFollows)
{
    SettingsTempFolder folder;
    std::string bytes = "1\n2\n3\n4\n";
    // The numbers take eight bytes; after this NUL come 3 MiB of further digits, well past the
    // cap. Reading must stop at the NUL, so what follows neither counts toward the cap nor turns
    // up in the matrix.
    bytes += '\0';
    bytes += std::string(3 << 20, '9'); // past the cap, after the NUL
    folder.Write("A", bytes);
    std::istringstream in(bytes);

    for (const std::string& name : {folder.Path("A"), std::string("-")}) {
        const TextMatrix a = ReadMatrixSource(name, in, std::uint64_t{1} << 20).Square();
        EXPECT_EQ(a.rows, 2) << name;
        EXPECT_EQ(a.At(1, 1), "4") << name;
    }
    // Four bytes with a cap of 4: input exactly as long as the cap is accepted. With two columns
    // it is one row, and At(0, 1) is its second value.
    std::istringstream exactlyTheCap("5\n6\n");
    EXPECT_EQ(ReadMatrixSource("-", exactlyTheCap, 4).WithColumns(2, "--cols").At(0, 1), "6");
}

TEST(CommandLineHostileInput, GridWiderThanAnyGridIsRefusedBeforeItsCellsAreMade)
{
    SettingsTempFolder folder;
    // Builds one row of 32768 cells, a single column past the largest dimension of 32767. The
    // width comes from the grid in the file, not from --cols as in the table's case.
    std::string row = "1";
    for (int c = 1; c < 32768; ++c)
        row += "\t1";
    folder.Write("A", row + "\n");
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;

    EXPECT_EQ(RunCommandLine({"tr", folder.Path("A")},
                             {in, out, err, false, ProgramFiles::Beside(folder.Dir()), '.'}),
              ExitStatus::UsageError);
    EXPECT_EQ(err.str(),
              folder.Path("A") + ": macierz 1 x 32768 jest za duża; największy wymiar to 32767.\n");
    EXPECT_EQ(out.str(), "");
}

// A result that cannot be written is no success, whether it is a matrix, a number or the help.
TEST(CommandLineHostileInput, FailingOutputIsReportedOnStandardErrorWithStatusOne)
{
    SettingsTempFolder folder;
    folder.Write("A", "1\n2\n3\n4\n");
    // A number, a matrix and the help text are each sent to a stream that fails. Even --help must
    // then end with the status of a failed computation and not with success.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"det", folder.Path("A")},
          std::vector<std::string>{"inv", folder.Path("A")}, std::vector<std::string>{"--help"}}) {
        FullDisk disk;
        std::ostream out(&disk);
        std::istringstream in;
        std::ostringstream err;
        EXPECT_EQ(
            RunCommandLine(args, {in, out, err, false, ProgramFiles::Beside(folder.Dir()), '.'}),
            ExitStatus::ComputationFailed)
            << args[0];
        // The system's reason follows when the failing write left one (the real output does).
        EXPECT_EQ(err.str().rfind("Nie można zapisać wyniku na standardowe wyjście", 0), 0u)
            << args[0] << ": " << err.str();
        const std::string shown = err.str();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1) << shown;
    }
}

} // namespace
