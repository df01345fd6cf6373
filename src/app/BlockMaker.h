#pragma once
// Objects made by the thousand (the records of a walk, the documents and
// components of a product) laid one after another in blocks of memory, so
// that none costs an allocation of its own. A large making, past its first
// few hundred kilobytes, takes blocks of one huge page, which the system
// may back with one page: touching new memory 4 KB at a time costs more
// than making the objects that fill it. A block goes with the last object
// in it and its maker, whichever goes last and wherever.
#include <QtGlobal>

#include <cstddef>
#include <memory>
#include <utility>

class BlockMaker {
public:
    BlockMaker() = default;
    ~BlockMaker();
    BlockMaker(const BlockMaker&) = delete;
    BlockMaker& operator=(const BlockMaker&) = delete;

    template <class T, class... Args>
    std::shared_ptr<T> MakeShared(Args&&... args)
    {
        static_assert(sizeof(T) + kControlRoom <= kLargestObject);
        return std::allocate_shared<T>(Allocator<T, T>(Room(sizeof(T) + kControlRoom)), std::forward<Args>(args)...);
    }

private:
    struct Block;

    // What a shared object's control block takes beside the object, its
    // alignment included.
    static constexpr std::size_t kControlRoom = 64;
    static constexpr std::size_t kLargestObject = 4096;

    // One object with its control block, always from the block: one from
    // elsewhere would not count in its holders. `Made` is the type made,
    // whose room the maker set aside.
    template <class U, class Made>
    struct Allocator {
        using value_type = U;
        template <class V>
        struct rebind {
            using other = Allocator<V, Made>;
        };

        explicit Allocator(Block* b) : block(b) {}
        template <class V>
        Allocator(const Allocator<V, Made>& other) : block(other.block)
        {
        }
        U* allocate(std::size_t n)
        {
            static_assert(sizeof(U) + alignof(U) - 1 <= sizeof(Made) + kControlRoom);
            Q_ASSERT(n == 1);
            return static_cast<U*>(Take(block, sizeof(U), alignof(U)));
        }
        void deallocate(U*, std::size_t) { Release(block); }
        template <class V>
        bool operator==(const Allocator<V, Made>& other) const
        {
            return block == other.block;
        }

        Block* block;
    };

    // The block being filled, a new one when it has less than `bytes` left.
    Block* Room(std::size_t bytes);
    static void* Take(Block* block, std::size_t size, std::size_t alignment);
    static void Release(Block* block);

    Block* m_block = nullptr;
    std::size_t m_made = 0; // the bytes of the blocks started so far
};
