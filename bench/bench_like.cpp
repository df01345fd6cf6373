// Pattern matching at its worst: many stars (or placeholders made stars)
// on a text of 10,000 characters that almost fits them (target: under
// 1 ms each).
#include <benchmark/benchmark.h>

#include "app/VbText.h"

namespace {

void LikeOnTenThousand(benchmark::State& state, const QString& text, const QString& pattern, bool bFits)
{
    bool bMatched = false;
    for (auto _ : state) {
        bMatched = Text::Like(text, pattern);
        benchmark::DoNotOptimize(bMatched);
    }
    if (bMatched != bFits)
        state.SkipWithError("the pattern gave another answer");
}

void ThirtyStars(benchmark::State& state)
{
    LikeOnTenThousand(state, QString(10000, u'A'), QStringLiteral("A*").repeated(30) + u'B', false);
}

// The find window's name mask "A*A*A*A*A*A*A*B" as it tries a file name.
void FileNameMask(benchmark::State& state)
{
    LikeOnTenThousand(state, QString(10000, u'A') + QStringLiteral(".SLDDRW"), QStringLiteral("*A*A*A*A*A*A*A*B*"),
                      false);
}

// A database point "Размеры ? ? ? ? ? ? ? ? ? ? мм" as the TT window tries
// it on a point of many blanks.
void TenPlaceholders(benchmark::State& state)
{
    QString text = QStringLiteral("РАЗМЕРЫ");
    while (text.size() < 10000)
        text += QStringLiteral(" 1 X");
    LikeOnTenThousand(state, text,
                      QStringLiteral("РАЗМЕРЫ") + QStringLiteral(" *").repeated(10) + QStringLiteral(" ММ"), false);
}

void ThirtyClassesAfterStars(benchmark::State& state)
{
    LikeOnTenThousand(state, QString(10000, u'A'), QStringLiteral("*[A-Z]").repeated(30) + QStringLiteral("*#"), false);
}

// A run of thirty exact characters after one star: every place of the
// star compares the run anew.
void StarThenThirtyCharacters(benchmark::State& state)
{
    LikeOnTenThousand(state, QString(10000, u'A'), u'*' + QString(30, u'A') + u'B', false);
}

} // namespace

BENCHMARK(ThirtyStars)->Unit(benchmark::kMicrosecond);
BENCHMARK(FileNameMask)->Unit(benchmark::kMicrosecond);
BENCHMARK(TenPlaceholders)->Unit(benchmark::kMicrosecond);
BENCHMARK(ThirtyClassesAfterStars)->Unit(benchmark::kMicrosecond);
BENCHMARK(StarThenThirtyCharacters)->Unit(benchmark::kMicrosecond);
