/*
 * Compares results computed in Extended with their exact values and words a note when the two are
 * too far apart. Far decides for both FarFromExactNote functions, by the relative error and by
 * what the user would see; an empty string means there is nothing to say. ExactCheckBudget limits
 * how long the exact computation may run for this.
 */
#include "commands/exact_check.h"

#include "dialogs.h"
#include "numbers/display_format.h"
#include "texts.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace {

constexpr Extended kFar = std::numeric_limits<Extended>::infinity();

// |computed - exact| / |exact|; infinite when exactly one of them is zero.
Extended RelativeError(Extended computed, const Rational& exact)
{
    // Infinity and NaN count as infinitely far and never reach the exact conversion below.
    if (!std::isfinite(computed))
        return kFar;
    // Two zeros agree; a single zero is infinitely far. This also keeps a zero exact value from
    // becoming the divisor.
    if (exact.IsZero() || computed == 0)
        return exact.IsZero() && computed == 0 ? 0 : kFar;
    std::fenv_t saved;
    std::feholdexcept(&saved);
    // Difference and quotient are exact and only the end is rounded, so the error is not blurred
    // by the arithmetic it judges. For 0.5 against 1/4 it is (1/4) / (1/4) = 1.
    const Extended error =
        std::fabs(((Rational::FromExtended(computed) - exact) / exact).Rounded());
    std::fesetenv(&saved);
    return error;
}

// Far, and shown otherwise than the exact value would be: a fixed format with few figures may
// show both alike, and then the user reads the right result.
bool Far(Extended computed, const Rational& exact, const DisplayFormat& display, Extended& error)
{
    error = RelativeError(computed, exact);
    if (error <= kFarRelativeError)
        return false;
    std::fenv_t saved;
    std::feholdexcept(&saved);
    const Extended rounded = exact.Rounded();
    std::fesetenv(&saved);
    // With two decimals shown, 0.3331 and 0.3333 both read 0.33, so such a pair would not be far.
    // The error is set for the caller either way.
    return display.FormatResult(computed) != display.FormatResult(rounded);
}

std::string Note(const std::string& detail)
{
    return Tr(TR_TEXT("Tabulon",
                      "Uwaga: wynik obliczony w arytmetyce 80-bitowej odbiega od dokładnego (%1)."),
              {detail});
}

} // namespace

RationalMatrix::Checkpoint ExactCheckBudget::Checkpoint(TaskProgress& progress) const
{
    using Clock = std::chrono::steady_clock;
    // The time allowed is a share of what has passed since m_start, but at least the floor: a
    // share of one half after 4 seconds would give 2 more. It counts from this call, so ask for
    // the checkpoint just before the exact work.
    const Clock::time_point now = Clock::now();
    const auto share =
        std::chrono::duration_cast<Clock::duration>((now - m_start) * kExactCheckShare);
    const Clock::time_point deadline = now + std::max<Clock::duration>(share, kExactCheckFloor);
    // The deadline is copied but the progress is held by reference and must outlive the
    // checkpoint. Its counts are ignored, so the progress shown does not move.
    return [deadline, &progress](std::uint64_t, std::uint64_t) {
        return !progress.Cancelled() && Clock::now() < deadline;
    };
}

std::string FarFromExactNote(Extended computed, const Rational& exact, const DisplayFormat& display)
{
    Extended error = 0;
    if (!Far(computed, exact, display, error))
        return "";
    return Note(Tr(TR_TEXT("Tabulon", "dokładnie: %1"), {AutomaticText(exact)}));
}

std::string FarFromExactNote(const Extended* const* rows, int firstCol, const RationalMatrix& exact,
                             const DisplayFormat& display)
{
    // Starting at the limit, the strict comparison keeps the first of equal errors in reading
    // order, also among infinite ones.
    Extended farthest = kFarRelativeError;
    int farRow = -1;
    int farCol = -1;
    for (int r = 0; r < exact.Rows(); ++r)
        for (int c = 0; c < exact.Cols(); ++c) {
            Extended error = 0;
            // The results start at column firstCol of rows: with firstCol 3, the exact cell (0, 0)
            // is compared with rows[0][3].
            if (Far(rows[r][firstCol + c], exact.At(r, c), display, error) && error > farthest) {
                farthest = error;
                farRow = r;
                farCol = c;
            }
        }
    if (farRow < 0)
        return "";
    return Note(Tr(TR_TEXT("Tabulon", "wiersz %1, kolumna %2 – dokładnie: %3"),
                   {std::to_string(farRow + 1), std::to_string(farCol + 1),
                    AutomaticText(exact.At(farRow, farCol))}));
}

std::string NoExactInverseNote()
{
    return Note(Tr(TR_TEXT(
        "Tabulon", "dokładnie wyznacznik macierzy jest równy 0 i macierz odwrotna nie istnieje")));
}
