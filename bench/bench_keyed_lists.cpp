// Filling keyed lists at their largest: 5,000 rows added to a shown list
// view, each after a look-up of its key and of its text, as the comparison
// and project windows fill theirs; 5,000 nodes added under one sorted node
// of a tree, each after a look-up of its key. Target: each under 0.2 s.
#include <benchmark/benchmark.h>

#include "app/widgets/WindowGuards.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TreeView.h"

namespace {

constexpr int kKeyedItems = 5000;

void BM_ListViewKeyedFill(benchmark::State& state)
{
    ListView list;
    list.AddColumnHeader(QStringLiteral("pozi"), QStringLiteral("Поз."), 1100);
    list.AddColumnHeader(QStringLiteral("obnaex"), QStringLiteral("Документ MS Excel"), 6500);
    list.resize(800, 600);
    list.show();
    for (auto _ : state) {
        WindowUpdateLock lock(&list);
        list.ClearItems();
        for (int i = 0; i < kKeyedItems; ++i) {
            const QString sPozi = QString::number(kKeyedItems - i);
            const QString sKey = sPozi + u'_';
            if (list.ItemByKey(sKey) || list.FindItem(sPozi))
                continue;
            list.Add(sKey, sPozi)->SetSubItem(1, QStringLiteral("АБВГ.301234.%1 Деталь").arg(i, 3, 10, QChar(u'0')));
        }
        benchmark::DoNotOptimize(list.ItemCount());
    }
}
BENCHMARK(BM_ListViewKeyedFill)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TreeViewSortedFill(benchmark::State& state)
{
    TreeView tree;
    tree.resize(400, 600);
    tree.show();
    for (auto _ : state) {
        WindowUpdateLock lock(&tree);
        tree.ClearNodes();
        tree.AddNode({}, QStringLiteral("top"), QStringLiteral("Сборка"))->SetSorted(true);
        for (int i = 0; i < kKeyedItems; ++i) {
            const QString sKey = QStringLiteral("D:\\Проект\\Деталь %1.SLDPRT").arg((i * 7919) % kKeyedItems);
            if (!tree.Node(sKey))
                tree.AddNode(QStringLiteral("top"), sKey, sKey.mid(10));
        }
        benchmark::DoNotOptimize(tree.NodeCount());
    }
}
BENCHMARK(BM_TreeViewSortedFill)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
