#pragma once

// For engine sources only: the FLINT calls that a stop request may end (stoppable_call.h).
// With a stop request in force a call heavier than a child is worth runs in a child process
// and its answer comes back in full; CallStopped when the request stopped it, std::bad_alloc
// when the child ran out of memory. Lighter calls, and all calls without a request, run in
// place.

#include <flint/fmpq.h>
#include <flint/fmpq_mat.h>
#include <flint/fmpz.h>
#include <flint/fmpz_mat.h>

void StoppableDeterminant(fmpq* det, const fmpq_mat_struct* input);
void StoppableDeterminant(fmpz* det, const fmpz_mat_struct* input);
// False when input is singular; inverse then holds nothing of use.
bool StoppableInverse(fmpq_mat_struct* inverse, const fmpq_mat_struct* input);
// matrix = its reduced row echelon form.
void StoppableReducedEchelon(fmpq_mat_struct* matrix);
