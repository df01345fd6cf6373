// The technical-requirements window over a database of 5,000 points: the
// whole database listed by a group click (target: under 0.15 s) and one
// step of the find box by Enter, which lists the points holding the text
// again and goes to the next (target: under 0.15 s).
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "DbFixture.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TreeView.h"

namespace {

constexpr int kBenchTTPoints = 5000;

struct TTSchema : DbFixture {
    using DbFixture::BuildDatabase;
    using DbFixture::RunSql;
};

// Ten groups, the points spread over them, every fifth of two lines and
// every one holding "мм"; false when the database cannot be made.
bool TTDatabase(const QTemporaryDir& dir, clsHalvin& halvin)
{
    const QString sPath = dir.path() + QStringLiteral("/BAZA.db");
    QString sRows = QStringLiteral("BEGIN;");
    const QStringList groups{"01", "01.1", "01.2", "01.3", "01.3.1", "02", "02.1", "02.1.1", "03", "08"};
    for (int g = 0; g < groups.size(); ++g)
        sRows += QStringLiteral("INSERT INTO TTS (TT_ID, GRP_NUMB, GRP_NAME) VALUES (%1, '%2', 'Группа %2');")
                     .arg(100000 + g)
                     .arg(groups[g]);
    for (int i = 0; i < kBenchTTPoints; ++i)
        sRows += QStringLiteral("INSERT INTO TTS (TT_ID, TT, GRP_NUMB, DESCRIPTION) VALUES "
                                "(%1, 'Размер %1 выдерживать с точностью до 0,%2 мм%3', '%4', 'Пояснение %1');")
                     .arg(12 + i)
                     .arg(i % 9 + 1)
                     .arg(i % 5 == 0 ? QStringLiteral("' || char(13) || char(10) || 'по всей длине.") : QString())
                     .arg(groups[i % groups.size()]);
    sRows += QStringLiteral("COMMIT;");
    if (!TTSchema::BuildDatabase(sPath) || !TTSchema::RunSql(sPath, sRows))
        return false;
    halvin.ThisAppPath(dir.path());
    oHalvin = &halvin;
    Settings::SetStoreFile(dir.path() + QStringLiteral("/tovrin.ini"));
    return true;
}

void BM_TTWindowListsTheWholeDatabase(benchmark::State& state)
{
    QTemporaryDir dir;
    clsHalvin halvin;
    if (!TTDatabase(dir, halvin)) {
        state.SkipWithError("no database");
        return;
    }
    frmTT window;
    window.show();
    QApplication::processEvents();
    TreeNode* root = window.tvGroupsDB->Node(QStringLiteral("_0"));
    for (auto _ : state) {
        window.tvGroupsDB_NodeClick(root);
        QApplication::processEvents();
    }
    if (window.lvPointsDB->ItemCount() != kBenchTTPoints)
        state.SkipWithError("the list was not filled");
    oHalvin = nullptr;
}

void BM_TTWindowFindStepByEnter(benchmark::State& state)
{
    QTemporaryDir dir;
    clsHalvin halvin;
    if (!TTDatabase(dir, halvin)) {
        state.SkipWithError("no database");
        return;
    }
    frmTT window;
    window.show();
    QApplication::processEvents();
    window.txtFindDB->setText(QStringLiteral("мм"));
    QApplication::processEvents();
    for (auto _ : state) {
        window.txtFindDB_KeyPress(13);
        QApplication::processEvents();
    }
    if (window.lvPointsDB->ItemCount() != kBenchTTPoints || window.nFoundItem < 1)
        state.SkipWithError("the search found nothing");
    oHalvin = nullptr;
}

} // namespace

BENCHMARK(BM_TTWindowListsTheWholeDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TTWindowFindStepByEnter)->Unit(benchmark::kMillisecond);
