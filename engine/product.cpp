#include "product.h"

#include "run_in_parts.h"

#include <algorithm>
#include <vector>

namespace {

// Terms of a dot product taken per pass; the rows of B they touch stay in the cache while
// every row of A goes by. Between passes the partial sums rest in R, stored as Extended,
// which is what they are after every term anyway, so the split changes no bit.
constexpr int kTermsPerPass = 48;

// Four dot products at once: four independent addition chains hide each other's latency,
// and the four B elements of a row of B are adjacent.
void MultiplyRows(const Extended* const* A, const Extended* const* B, Extended* const* R,
                  int rowBegin, int rowEnd, int k, int q)
{
    for (int t0 = 0; t0 < k; t0 += kTermsPerPass) {
        const int t1 = std::min(k, t0 + kTermsPerPass);
        const bool first = t0 == 0;
        for (int i = rowBegin; i < rowEnd; ++i) {
            const Extended* a = A[i];
            Extended* r = R[i];
            int j = 0;
            for (; j + 4 <= q; j += 4) {
                Extended s0 = 0, s1 = 0, s2 = 0, s3 = 0;
                if (!first) {
                    s0 = r[j];
                    s1 = r[j + 1];
                    s2 = r[j + 2];
                    s3 = r[j + 3];
                }
                for (int t = t0; t < t1; ++t) {
                    const Extended x = a[t];
                    const Extended* b = B[t] + j;
                    s0 = x * b[0] + s0;
                    s1 = x * b[1] + s1;
                    s2 = x * b[2] + s2;
                    s3 = x * b[3] + s3;
                }
                r[j] = s0;
                r[j + 1] = s1;
                r[j + 2] = s2;
                r[j + 3] = s3;
            }
            for (; j < q; ++j) {
                Extended s = first ? 0 : r[j];
                for (int t = t0; t < t1; ++t)
                    s = a[t] * B[t][j] + s;
                r[j] = s;
            }
        }
    }
    if (k == 0)
        for (int i = rowBegin; i < rowEnd; ++i)
            for (int j = 0; j < q; ++j)
                R[i][j] = 0;
}

} // namespace

void MultiplyMatrices(const Extended* const* A, const Extended* const* B, Extended* const* R, int m,
                      int k, int q, int threads)
{
    const double work = static_cast<double>(m) * k * q;
    const int parts = work < kParallelProductWork ? 1 : std::clamp(threads, 1, m);
    if (parts == 1) {
        MultiplyRows(A, B, R, 0, m, k, q);
        return;
    }
    RunInParts(parts, [&](int part) {
        MultiplyRows(A, B, R, PartBegin(m, part, parts), PartBegin(m, part + 1, parts), k, q);
    });
}
