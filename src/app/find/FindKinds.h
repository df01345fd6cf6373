#pragma once
#include <QList>
#include <array>

// The kinds of objects a search of a drawing's annotations goes through.
// A kind's index is also its place in the kind flags and in the counts, and
// the index of the find window's check box.
enum class FindKind : int {
    Property,
    Block,
    FormatNote,
    SheetNote,
    ViewNote,
    DispDim,
    Balloon,
    SFSymb,
    GTol,
    Weld,
    GeneralTable,
};
inline constexpr int kFindKindCount = 11;

constexpr int KindIndex(FindKind kind)
{
    return static_cast<int>(kind);
}

// One flag per kind.
using FindKindFlags = std::array<bool, kFindKindCount>;
// One number per kind.
using FindKindNumbers = std::array<int, kFindKindCount>;
// Row 0 the occurrences found per kind, row 1 those replaced.
using FindReplaceCounts = std::array<FindKindNumbers, 2>;
