// The find window's drawing list: a folder tree of 5,000 drawings listed
// into lvFiles through every class filter, the last-changes filter and a
// name mask (target: under 0.5 s).
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "ui/find/frmFindSW.h"
#include "ui/widgets/ListView.h"

namespace {

constexpr int kBenchFolders = 50;
constexpr int kBenchPerFolder = 100;

// Assemblies, cables, parts, boards and others, each third in two
// revisions side by side.
QString BenchDrawingName(int nFolder, int n)
{
    static const char* const kinds[] = {"АБВГ.30%1.%2 Узел", "АБВГ.6856%1.%2 Жгут", "АБВГ.7411%1.%2 Деталь",
                                        "АБВГ.7587%1.%2 Плата печатная", "Схема %1.%2"};
    const QString sKind = QString::fromUtf8(kinds[n % 5]);
    const QString sName = sKind.arg(nFolder, 2, 10, QLatin1Char('0')).arg(n / 2, 3, 10, QLatin1Char('0'));
    return sName + QStringLiteral("(%1).SLDDRW").arg(n % 2 + 1);
}

void FindFolderListed(benchmark::State& state)
{
    QTemporaryDir dir;
    for (int f = 0; f < kBenchFolders; ++f) {
        const QString sFolder = dir.filePath(QStringLiteral("Папка %1").arg(f));
        QDir().mkpath(sFolder);
        for (int n = 0; n < kBenchPerFolder; ++n) {
            QFile file(sFolder + u'/' + BenchDrawingName(f, n));
            if (!file.open(QIODevice::WriteOnly))
                state.SkipWithError("the folder tree cannot be written");
        }
    }
    frmFindSW window;
    window.show();
    window.chkFindFiles->setChecked(true);
    window.chkLastIzme->setChecked(true);
    // Every class filter at work: boards and others taken out.
    window.chkPcb->setChecked(false);
    window.chkOther->setChecked(false);
    window.txtMaskFileName->setText(QStringLiteral("абвг"));
    window.txtFolder->setText(dir.path());
    for (auto _ : state) {
        window.txtFolder_Change();
        QApplication::processEvents();
    }
    if (window.lvFiles->ItemCount() < kBenchFolders * kBenchPerFolder / 4)
        state.SkipWithError("the list was not filled");
    state.counters["listed"] = window.lvFiles->ItemCount();
}

BENCHMARK(FindFolderListed)->Unit(benchmark::kMillisecond);

} // namespace
