#include "command_line.h"
#include "matrix_input.h"
#include "numbers/number_text.h"
#include "program_version.h"
#include "settings_temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <streambuf>

namespace {

// One run of the command line: files named A and B hold the given texts ("" = no such file),
// "-" reads `input`; the program's folder holds `settings` as its settings file when given.
struct CliCase {
    const char* name;
    std::vector<std::string> args;
    const char* fileA;
    const char* fileB;
    const char* input;
    const char* settings;
    char localeSeparator;
    const char* out;
    const char* err;
    ExitStatus status;
};

constexpr auto Ok = ExitStatus::Success;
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
    {"RankReadsWordsAsZero", {"rank", "A"}, "abc\t0\n0\t0\n", "", "", nullptr, '.', "0\n", "", Ok},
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
    if (c.settings)
        folder.Write("quorvex.ini", c.settings);
    std::istringstream in(c.input);
    std::ostringstream out;
    std::ostringstream err;

    const ExitStatus status = RunCommandLine(
        args, {in, out, err, false, ProgramFiles::Beside(folder.Dir()), c.localeSeparator});

    // Messages name the file as given; the table writes it as A or B.
    std::string shownErr = err.str();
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
    out.str("");
    EXPECT_EQ(RunCommandLine({"--help"}, context), ExitStatus::Success);
    EXPECT_NE(out.str().find("tabulon det PLIK"), std::string::npos);
    EXPECT_EQ(err.str(), "");
}

// Standard input that never ends, as `yes 1` gives it; counts what was taken from it.
class EndlessInput : public std::streambuf {
public:
    std::size_t Taken() const { return m_taken; }

protected:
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
    EXPECT_LE(endless.Taken(), (std::size_t{1} << 20) + 65536 + 4096);
}

TEST(CommandLineHostileInput, NulOrAFileInsideTheCapIsReadWhateverFollows)
{
    SettingsTempFolder folder;
    std::string bytes = "1\n2\n3\n4\n";
    bytes += '\0';
    bytes += std::string(3 << 20, '9'); // past the cap, after the NUL
    folder.Write("A", bytes);
    std::istringstream in(bytes);

    for (const std::string& name : {folder.Path("A"), std::string("-")}) {
        const TextMatrix a = ReadMatrixSource(name, in, std::uint64_t{1} << 20).Square();
        EXPECT_EQ(a.rows, 2) << name;
        EXPECT_EQ(a.At(1, 1), "4") << name;
    }
    std::istringstream exactlyTheCap("5\n6\n");
    EXPECT_EQ(ReadMatrixSource("-", exactlyTheCap, 4).WithColumns(2, "--cols").At(0, 1), "6");
}

TEST(CommandLineHostileInput, GridWiderThanAnyGridIsRefusedBeforeItsCellsAreMade)
{
    SettingsTempFolder folder;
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
