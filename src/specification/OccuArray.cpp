#include "specification/OccuArray.h"

#include <QHash>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <new>

#include "app/Globals.h"
#include "app/Oboz.h"

OccuArray arrOccu;

// Records' control blocks laid one after another; holders counts the
// records not yet freed and the maker while it fills the block.
struct OccuMakerBlock {
    static constexpr qsizetype kRecords = 32;
    // The most a record with its control block takes, alignment included;
    // BlockAllocator::allocate checks it against the standard library's
    // layout.
    static constexpr qsizetype kRoom = sizeof(clsOccu) + 64;

    std::atomic<qsizetype> holders{1};
    std::byte* next = Storage();
    std::byte* const end = Storage() + kRecords * kRoom;

    static OccuMakerBlock* New()
    {
        return new (::operator new(sizeof(OccuMakerBlock) + kRecords * kRoom)) OccuMakerBlock;
    }
    std::byte* Storage() { return reinterpret_cast<std::byte*>(this + 1); }
    bool Full() const { return end - next < kRoom; }
    // Never fails: the maker starts a new block once less than kRoom is
    // left, and a record takes no more.
    void* Take(std::size_t size, std::size_t alignment)
    {
        void* p = next;
        std::size_t left = static_cast<std::size_t>(end - next);
        p = std::align(alignment, size, p, left);
        Q_ASSERT(p);
        next = static_cast<std::byte*>(p) + size;
        holders.fetch_add(1, std::memory_order_relaxed);
        return p;
    }
    void Release()
    {
        if (holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            this->~OccuMakerBlock();
            ::operator delete(this);
        }
    }
};

namespace {

template <class T>
struct BlockAllocator {
    using value_type = T;

    explicit BlockAllocator(OccuMakerBlock* b) : block(b) {}
    template <class U>
    BlockAllocator(const BlockAllocator<U>& other) : block(other.block)
    {
    }
    // One record with its control block, always from the block: a record
    // from elsewhere would not count in its holders.
    T* allocate(std::size_t n)
    {
        static_assert(sizeof(T) + alignof(T) - 1 <= OccuMakerBlock::kRoom);
        Q_ASSERT(n == 1);
        return static_cast<T*>(block->Take(sizeof(T), alignof(T)));
    }
    void deallocate(T*, std::size_t) { block->Release(); }
    friend bool operator==(const BlockAllocator& a, const BlockAllocator& b) { return a.block == b.block; }

    OccuMakerBlock* block;
};

} // namespace

OccuMaker::~OccuMaker()
{
    if (m_block)
        m_block->Release();
}

std::shared_ptr<clsOccu> OccuMaker::Make()
{
    if (!m_block || m_block->Full()) {
        if (m_block)
            m_block->Release();
        m_block = OccuMakerBlock::New();
    }
    return std::allocate_shared<clsOccu>(BlockAllocator<clsOccu>(m_block));
}

void OccuArrayInit()
{
    arrOccu = {std::make_shared<clsOccu>()};
}

namespace {
// The tests' reset of the globals brings the array back to its start.
[[maybe_unused]] const bool kOccuArrayResetHooked = (AddGlobalsReset(&OccuArrayInit), true);
} // namespace

const clsOccu& OccuAt(const OccuArray& arr, qsizetype k)
{
    return OccuOf(arr[k]);
}

const clsOccu& OccuOf(const std::shared_ptr<clsOccu>& slot)
{
    static const clsOccu kNoRecord;
    return slot ? *slot : kNoRecord;
}

QString OccuSpecName(const clsOccu& occu)
{
    return occu.SpecName();
}

namespace CommonMCAD {

namespace {

// Puts records nMiddle..nLast in front of nFirst..nMiddle - 1.
bool ExchangeBlocks(OccuArray& arr, qsizetype nFirst, qsizetype nMiddle, qsizetype nLast)
{
    if (nFirst < 0 || nMiddle <= nFirst || nLast < nMiddle || nLast >= arr.size())
        return false;
    std::rotate(arr.begin() + nFirst, arr.begin() + nMiddle, arr.begin() + nLast + 1);
    return true;
}

} // namespace

bool OccuCopy(OccuArray& arr, qsizetype nTarget, qsizetype nSource)
{
    if (nTarget < 0 || nSource < 0 || nTarget >= arr.size() || nSource >= arr.size() || !arr[nTarget] || !arr[nSource])
        return false;
    clsOccu& t = *arr[nTarget];
    const clsOccu& s = *arr[nSource];
    t.DrawPath = s.DrawPath;
    t.DrawSize = s.DrawSize;
    t.DrawOboz = s.DrawOboz;
    t.DrawPrim = s.DrawPrim;
    t.ObozNew = s.ObozNew;
    t.ObozOld = s.ObozOld;
    t.SnumNew = s.SnumNew;
    t.SnumOld = s.SnumOld;
    t.DescNew = s.DescNew;
    t.DescOld = s.DescOld;
    t.Material = s.Material;
    t.Pieces = s.Pieces;
    t.set_Quantity(s.Quantity());
    t.Mass = s.Mass;
    t.Density = s.Density;
    t.set_Lenght(s.Lenght());
    t.set_Width(s.Width());
    t.set_Height(s.Height());
    t.Area = s.Area;
    t.Volume = s.Volume;
    return true;
}

void OccuArrayReorder(OccuArray& arr)
{
    if (arr.size() <= 1)
        return;
    // Group 0 holds the records without a name.
    QList<OccuArray> groups{OccuArray()};
    QHash<QString, qsizetype> groupOfName{{QString(), 0}};
    OccuArray noRecord;
    for (qsizetype k = 1; k < arr.size(); ++k) {
        if (!arr[k]) {
            noRecord.append(arr[k]);
            continue;
        }
        const QString name = OccuSpecName(*arr[k]);
        auto it = groupOfName.constFind(name);
        if (it == groupOfName.cend()) {
            it = groupOfName.insert(name, groups.size());
            groups.append(OccuArray());
        }
        groups[*it].append(arr[k]);
    }
    OccuArray result{arr[0]};
    result.reserve(arr.size());
    for (const OccuArray& group : groups)
        result.append(group);
    result.append(noRecord);
    arr = std::move(result);
}

bool OccuBlockMoveUp(OccuArray& arr, qsizetype nCount, qsizetype nFirstPrev, qsizetype nLastPrev, qsizetype nLastMoved)
{
    return nCount >= 1 && nLastMoved == nLastPrev + nCount
           && ExchangeBlocks(arr, nFirstPrev, nLastPrev + 1, nLastMoved);
}

bool OccuBlockMoveDown(OccuArray& arr, qsizetype nCount, qsizetype nFirstNext, qsizetype nLastNext,
                       qsizetype nFirstMoved)
{
    return nCount >= 1 && nFirstMoved + nCount == nFirstNext && ExchangeBlocks(arr, nFirstMoved, nFirstNext, nLastNext);
}

} // namespace CommonMCAD
