#pragma once

#include "extended.h"

#include <cstdlib>
#include <utility>

// Owns one block from AllocMatrix and frees it on every path out of a command.
class MatrixBlock {
public:
    MatrixBlock() = default;
    explicit MatrixBlock(void* block) : m_block(block) {}
    MatrixBlock(MatrixBlock&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    MatrixBlock& operator=(MatrixBlock&& other) noexcept
    {
        std::swap(m_block, other.m_block);
        return *this;
    }
    MatrixBlock(const MatrixBlock&) = delete;
    MatrixBlock& operator=(const MatrixBlock&) = delete;
    ~MatrixBlock() { std::free(m_block); }

    // Both throw EOutOfMemory when AllocMatrix fails: a command never goes on without its block.
    static MatrixBlock AllocFlat(int length);
    static MatrixBlock AllocRows(int rows, int cols);

    Extended* Flat() const { return static_cast<Extended*>(m_block); }
    Extended** Rows() const { return static_cast<Extended**>(m_block); }
    void Release()
    {
        std::free(m_block);
        m_block = nullptr;
    }

private:
    void* m_block = nullptr;
};
