/*
 * Runs the command line inside the test process, with string streams in place of the console, once
 * for each system in the table. SetUp writes the matrices to a temporary folder, RunWith turns
 * their short names into paths and collects the output, the error text and the exit status, and
 * the tests compare these with the table.
 */
#include "command_line.h"
#include "linear_system_cases.h"
#include "settings_temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>

// solve, rank and rref from the command line against the table of systems, in every display
// mode.

namespace {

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
        // Only arguments that are exactly A, B or AB become paths; commands and options pass
        // through. The vector is a copy, so the caller's list keeps the short names.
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
        // Joins the files row by row: for the system Unique, "2 1" and "3" become the row "2 1 3",
        // with tabs between the cells.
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
            // The output holds the matrix alone; the sentence goes to the error stream even on
            // success.
            EXPECT_EQ(run.out, c.solution[mode]);
            EXPECT_EQ(run.err, std::string(c.sentence) + "\n");
            // An empty expected solution marks an inconsistent system, for which solve prints no
            // matrix and reports a failed computation.
            EXPECT_EQ(run.status,
                      *c.solution[mode] ? ExitStatus::Success : ExitStatus::ComputationFailed);
        }
}

// Systems with several right-hand sides need no skipping here, because the rank and reduced form
// of the joined matrix do not depend on where A ends. An inconsistent system is an ordinary result
// too, so the status is Success where solve would fail.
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
            // The option stands before the files here and after them in the solve test, so both
            // orders are exercised.
            std::vector<std::string> rref = {"rref", "--format", kFormats[mode]};
            rref.insert(rref.end(), files.begin(), files.end());
            const CommandRun reduced = RunWith(rref);
            EXPECT_EQ(reduced.out, c.reduced[mode]);
            EXPECT_EQ(reduced.err, "");
            EXPECT_EQ(reduced.status, ExitStatus::Success);
        }
    }
}

// Names each run after its system, so the names in the table must be unique and made of letters,
// digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Systems, LinearSystemCommands, testing::ValuesIn(kSystems),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
