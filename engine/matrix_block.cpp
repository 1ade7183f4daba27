/*
 * Turns the raw pointer from AllocMatrix into an owning MatrixBlock, and a null result into
 * EOutOfMemory, so callers need no null test.
 */
#include "matrix_block.h"

#include "alloc_matrix.h"
#include "errors.h"

namespace {

MatrixBlock Checked(void* block)
{
    if (block == nullptr)
        throw EOutOfMemory("Out of memory");
    return MatrixBlock(block);
}

} // namespace

MatrixBlock MatrixBlock::AllocFlat(int length)
{
    return Checked(AllocMatrix(1, static_cast<int>(sizeof(Extended)), length));
}

MatrixBlock MatrixBlock::AllocRows(int rows, int cols)
{
    return Checked(AllocMatrix(2, static_cast<int>(sizeof(Extended)), rows, cols));
}
