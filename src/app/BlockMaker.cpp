#include "app/BlockMaker.h"

#include <QtGlobal>

#include <atomic>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace {

constexpr std::size_t kSmallBytes = 32 * 1024;
constexpr std::size_t kLargeBytes = std::size_t(2) * 1024 * 1024;
// The bytes a maker lays in small blocks before it takes large ones.
constexpr std::size_t kSmallMaking = 512 * 1024;

} // namespace

// holders counts the objects not yet freed and the maker while it fills
// the block.
struct BlockMaker::Block {
    std::atomic<std::size_t> holders{1};
    std::byte* next = Storage();
    std::byte* const end;

    explicit Block(std::size_t bytes) : end(reinterpret_cast<std::byte*>(this) + bytes) {}
    std::byte* Storage() { return reinterpret_cast<std::byte*>(this + 1); }
};

BlockMaker::~BlockMaker()
{
    if (m_block)
        Release(m_block);
}

BlockMaker::Block* BlockMaker::Room(std::size_t bytes)
{
    if (m_block && std::size_t(m_block->end - m_block->next) >= bytes)
        return m_block;
    if (m_block)
        Release(m_block);
    m_block = nullptr;
    const bool large = m_made >= kSmallMaking;
    const std::size_t size = large ? kLargeBytes : kSmallBytes;
    void* memory = large ? std::aligned_alloc(kLargeBytes, kLargeBytes) : std::malloc(size);
    if (!memory)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    if (large)
        ::madvise(memory, kLargeBytes, MADV_HUGEPAGE);
#endif
    m_made += size;
    m_block = new (memory) Block(size);
    return m_block;
}

// Never fails: the maker set aside the room of the object and its control
// block, alignment included.
void* BlockMaker::Take(Block* block, std::size_t size, std::size_t alignment)
{
    void* p = block->next;
    std::size_t left = static_cast<std::size_t>(block->end - block->next);
    p = std::align(alignment, size, p, left);
    Q_ASSERT(p);
    block->next = static_cast<std::byte*>(p) + size;
    block->holders.fetch_add(1, std::memory_order_relaxed);
    return p;
}

void BlockMaker::Release(Block* block)
{
    if (block->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        block->~Block();
        std::free(block);
    }
}
