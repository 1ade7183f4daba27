#pragma once

// For engine sources only: the FLINT calls that a stop request may end (stoppable_call.h).

#include <flint/fmpq_mat.h>
#include <flint/fmpz.h>
#include <flint/fmpz_mat.h>

#include <cstdint>
#include <functional>

// What a call on this input weighs: its rows times the bits of all its entries.
std::uint64_t CallWeight(const fmpq_mat_struct* input);
std::uint64_t CallWeight(const fmpz_mat_struct* input);
// What FLINT's determinant of this square input weighs on the same scale: for integers of a
// machine word it works prime by prime, and its cost follows the order and the bits closely
// enough to keep a determinant that ends sooner than a child starts in place.
std::uint64_t DeterminantWeight(const fmpq_mat_struct* input);

// result = what `compute` writes into it (result's shape is kept); returns what compute returns.
// With a stop request in force the call runs in a child process and the matrix comes back in
// full; CallStopped when the request stopped it, std::bad_alloc when the child ran out of
// memory. Calls lighter than a child is worth (see CallWeight) run in place.
bool StoppableCall(fmpq_mat_struct* result, std::uint64_t weight,
                   const std::function<bool(fmpq_mat_struct*)>& compute);
void StoppableCall(fmpz* result, std::uint64_t weight, const std::function<void(fmpz*)>& compute);
