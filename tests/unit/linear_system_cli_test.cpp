#include "command_line.h"
#include "settings_temp_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>

// solve, rank and rref from the command line against values computed independently (exact
// rational elimination in another program), in every display mode.

namespace {

struct SystemCase {
    const char* name;
    const char* a; // rows of tab-separated cells
    const char* b;
    const char* sentence;
    std::array<const char*, 3> solution; // [X0 | V] in auto, custom:6,4, fractions; "": none
    int rank;                            // of [A|B]
    std::array<const char*, 3> reduced;  // the reduced row echelon form of [A|B]
};

const std::array<const char*, 3> kFormats = {"auto", "custom:6,4", "fractions"};

// Generated once from the independent computation; do not edit by hand.
const SystemCase kSystems[] = {
    {"Unique",
     "2\t1\n1\t3\n",
     "3\n5\n",
     "Układ ma dokładnie jedno rozwiązanie.",
     {"0.8\n1.4\n", "0.800000\n1.400000\n", "4/5\n7/5\n"},
     2,
     {"1\t0\t0.8\n0\t1\t1.4\n", "1.000000\t0.000000\t0.800000\n0.000000\t1.000000\t1.400000\n",
      "1\t0\t4/5\n0\t1\t7/5\n"}},
    {"Inconsistent",
     "1\t1\n1\t1\n",
     "1\n2\n",
     "Układ jest sprzeczny: rząd A = 1, rząd [A|B] = 2.",
     {"", "", ""},
     2,
     {"1\t1\t0\n0\t0\t1\n", "1.000000\t1.000000\t0.000000\n0.000000\t0.000000\t1.000000\n",
      "1\t1\t0\n0\t0\t1\n"}},
    {"Underdetermined",
     "1\t2\t3\n4\t5\t6\n",
     "1\n1\n",
     "Układ ma nieskończenie wiele rozwiązań: x = x0 + t1·v1.",
     {"-1\t1\n1\t-2\n0\t1\n", "-1.000000\t1.000000\n1.000000\t-2.000000\n0.000000\t1.000000\n",
      "-1\t1\n1\t-2\n0\t1\n"},
     2,
     {"1\t0\t-1\t-1\n0\t1\t2\t1\n",
      "1.000000\t0.000000\t-1.000000\t-1.000000\n0.000000\t1.000000\t2.000000\t1.000000\n",
      "1\t0\t-1\t-1\n0\t1\t2\t1\n"}},
    {"OverdeterminedConsistent",
     "1\t1\n1\t-1\n2\t0\n",
     "2\n0\n2\n",
     "Układ ma dokładnie jedno rozwiązanie.",
     {"1\n1\n", "1.000000\n1.000000\n", "1\n1\n"},
     2,
     {"1\t0\t1\n0\t1\t1\n0\t0\t0\n",
      "1.000000\t0.000000\t1.000000\n0.000000\t1.000000\t1.000000\n0.000000\t0.000000\t0.000000\n",
      "1\t0\t1\n0\t1\t1\n0\t0\t0\n"}},
    {"ZeroMatrix",
     "0\t0\n0\t0\n",
     "0\n0\n",
     "Układ ma nieskończenie wiele rozwiązań: x = x0 + t1·v1 + t2·v2.",
     {"0\t1\t0\n0\t0\t1\n", "0.000000\t1.000000\t0.000000\n0.000000\t0.000000\t1.000000\n",
      "0\t1\t0\n0\t0\t1\n"},
     0,
     {"0\t0\t0\n0\t0\t0\n", "0.000000\t0.000000\t0.000000\n0.000000\t0.000000\t0.000000\n",
      "0\t0\t0\n0\t0\t0\n"}},
    {"OneEquation",
     "1\t2\t3\n",
     "6\n",
     "Układ ma nieskończenie wiele rozwiązań: x = x0 + t1·v1 + t2·v2.",
     {"6\t-2\t-3\n0\t1\t0\n0\t0\t1\n",
      "6.000000\t-2.000000\t-3.000000\n0.000000\t1.000000\t0.000000\n0.000000\t0.000000\t1."
      "000000\n",
      "6\t-2\t-3\n0\t1\t0\n0\t0\t1\n"},
     1,
     {"1\t2\t3\t6\n", "1.000000\t2.000000\t3.000000\t6.000000\n", "1\t2\t3\t6\n"}},
    {"FourFreeUnknowns",
     "1\t1\t1\t1\t1\n",
     "1\n",
     "Układ ma nieskończenie wiele rozwiązań: x = x0 + t1·v1 + … + t4·v4.",
     {"1\t-1\t-1\t-1\t-1\n0\t1\t0\t0\t0\n0\t0\t1\t0\t0\n0\t0\t0\t1\t0\n0\t0\t0\t0\t1\n",
      "1.000000\t-1.000000\t-1.000000\t-1.000000\t-1.000000\n0.000000\t1.000000\t0.000000\t0."
      "000000\t0.000000\n0.000000\t0.000000\t1.000000\t0.000000\t0.000000\n0.000000\t0.000000\t0."
      "000000\t1.000000\t0.000000\n0.000000\t0.000000\t0.000000\t0.000000\t1.000000\n",
      "1\t-1\t-1\t-1\t-1\n0\t1\t0\t0\t0\n0\t0\t1\t0\t0\n0\t0\t0\t1\t0\n0\t0\t0\t0\t1\n"},
     1,
     {"1\t1\t1\t1\t1\t1\n", "1.000000\t1.000000\t1.000000\t1.000000\t1.000000\t1.000000\n",
      "1\t1\t1\t1\t1\t1\n"}},
    {"SeveralRightHandSides",
     "1\t2\n3\t4\n",
     "1\t0\n0\t1\n",
     "Układ ma dokładnie jedno rozwiązanie.",
     {"-2\t1\n1.5\t-0.5\n", "-2.000000\t1.000000\n1.500000\t-0.500000\n", "-2\t1\n3/2\t-1/2\n"},
     2,
     {"1\t0\t-2\t1\n0\t1\t1.5\t-0.5\n",
      "1.000000\t0.000000\t-2.000000\t1.000000\n0.000000\t1.000000\t1.500000\t-0.500000\n",
      "1\t0\t-2\t1\n0\t1\t3/2\t-1/2\n"}},
    {"SecondRightHandSideInconsistent",
     "1\t1\n2\t2\n",
     "1\t1\n2\t3\n",
     "Układ jest sprzeczny: rząd A = 1, rząd [A|B] = 2. Pierwsza sprzeczna prawa strona: kolumna 2 "
     "macierzy B.",
     {"", "", ""},
     2,
     {"1\t1\t1\t0\n0\t0\t0\t1\n",
      "1.000000\t1.000000\t1.000000\t0.000000\n0.000000\t0.000000\t0.000000\t1.000000\n",
      "1\t1\t1\t0\n0\t0\t0\t1\n"}},
    {"DecimalsAndFractions",
     "0.1\t1/3\n2\t0.5\n",
     "1\n1/7\n",
     "Układ ma dokładnie jedno rozwiązanie.",
     {"-0.733590733590734\n3.22007722007722\n", "-0.733600\n3.220000\n", "-190/259\n834/259\n"},
     2,
     {"1\t0\t-0.733590733590734\n0\t1\t3.22007722007722\n",
      "1.000000\t0.000000\t-0.733600\n0.000000\t1.000000\t3.220000\n",
      "1\t0\t-190/259\n0\t1\t834/259\n"}},
};

struct CommandRun {
    std::string out;
    std::string err;
    ExitStatus status;
};

class LinearSystemCommands : public testing::TestWithParam<SystemCase> {
protected:
    // The files A and B (and AB: A with B's columns after its own) in a temporary folder.
    CommandRun RunWith(std::vector<std::string> args) const
    {
        for (std::string& arg : args)
            if (arg == "A" || arg == "B" || arg == "AB")
                arg = m_folder.Path(arg);
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        const ExitStatus status =
            RunCommandLine(args, {in, out, err, false, ProgramFiles::Beside(m_folder.Dir()), '.'});
        return {out.str(), err.str(), status};
    }

    void SetUp() override
    {
        const SystemCase& c = GetParam();
        m_folder.Write("A", c.a);
        m_folder.Write("B", c.b);
        std::istringstream a(c.a);
        std::istringstream b(c.b);
        std::string both;
        for (std::string rowA, rowB; std::getline(a, rowA) && std::getline(b, rowB);)
            both += rowA + "\t" + rowB + "\n";
        m_folder.Write("AB", both);
    }

    SettingsTempFolder m_folder;
};

TEST_P(LinearSystemCommands, SolvePrintsTheSolutionSetAndItsSentence)
{
    const SystemCase& c = GetParam();
    for (std::size_t mode = 0; mode < kFormats.size(); ++mode)
        for (const auto& files :
             {std::vector<std::string>{"A", "B"}, std::vector<std::string>{"AB"}}) {
            SCOPED_TRACE(std::string(kFormats[mode]) + " with " + std::to_string(files.size()) +
                         " file(s)");
            if (files.size() == 1 && std::string(c.b).find('\t') != std::string::npos)
                continue; // one file holds one right-hand side
            std::vector<std::string> args = {"solve"};
            args.insert(args.end(), files.begin(), files.end());
            args.insert(args.end(), {"--format", kFormats[mode]});
            const CommandRun run = RunWith(args);
            EXPECT_EQ(run.out, c.solution[mode]);
            EXPECT_EQ(run.err, std::string(c.sentence) + "\n");
            EXPECT_EQ(run.status,
                      *c.solution[mode] ? ExitStatus::Success : ExitStatus::ComputationFailed);
        }
}

TEST_P(LinearSystemCommands, RankAndReducedFormOfTheAugmentedMatrix)
{
    const SystemCase& c = GetParam();
    for (const auto& files : {std::vector<std::string>{"A", "B"}, std::vector<std::string>{"AB"}}) {
        std::vector<std::string> rank = {"rank"};
        rank.insert(rank.end(), files.begin(), files.end());
        const CommandRun ranked = RunWith(rank);
        EXPECT_EQ(ranked.out, std::to_string(c.rank) + "\n");
        EXPECT_EQ(ranked.err, "");
        EXPECT_EQ(ranked.status, ExitStatus::Success);
        for (std::size_t mode = 0; mode < kFormats.size(); ++mode) {
            SCOPED_TRACE(kFormats[mode]);
            std::vector<std::string> rref = {"rref", "--format", kFormats[mode]};
            rref.insert(rref.end(), files.begin(), files.end());
            const CommandRun reduced = RunWith(rref);
            EXPECT_EQ(reduced.out, c.reduced[mode]);
            EXPECT_EQ(reduced.err, "");
            EXPECT_EQ(reduced.status, ExitStatus::Success);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Systems, LinearSystemCommands, testing::ValuesIn(kSystems),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
