#pragma once

// For engine sources (and benches) only: a FLINT rational matrix freed with its scope. Never
// include from a header that workspace/ or app/ sees.

#include <flint/fmpq_mat.h>

class ScopedFmpqMatrix {
public:
    ScopedFmpqMatrix(slong rows, slong cols) { fmpq_mat_init(m_value, rows, cols); }
    ScopedFmpqMatrix(const ScopedFmpqMatrix&) = delete;
    ScopedFmpqMatrix& operator=(const ScopedFmpqMatrix&) = delete;
    ~ScopedFmpqMatrix() { fmpq_mat_clear(m_value); }
    fmpq_mat_struct* get() { return m_value; }

private:
    fmpq_mat_t m_value;
};
