// The technical-requirements window against 5,000 database points: a
// drawing's TT of 30 points read into the list, each point's group looked
// up among them (target: under 0.2 s); the whole database listed by a group
// click and one step of the find box by Enter, which lists the points
// holding the text again and goes to the next (target: under 0.15 s each);
// the tree of TT of drawings filled from 5,000 documents (target: under
// 0.3 s).
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "CadInstance.h"
#include "DbFixture.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TreeView.h"

namespace {

constexpr int kBenchDbPoints = 5000;
constexpr int kBenchDrawingPoints = 30;

// Database points "Требование N: ?" of ten groups; the drawing's points
// fill in the "?" of the last ones, so each lookup walks nearly all.
Table2D BenchDbPoints(const QString& sLastDescription)
{
    Table2D db(4, kBenchDbPoints);
    for (int i = 0; i < kBenchDbPoints; ++i) {
        db(0, i) = QString::number(12 + i);
        db(1, i) = QStringLiteral("Требование %1: ?").arg(i + 1);
        db(2, i) = QStringLiteral("0%1.1").arg(i % 10);
        db(3, i) = QStringLiteral("Пояснение");
    }
    db(3, kBenchDbPoints - 1) = sLastDescription;
    return db;
}

// A drawing whose note TT1 holds the points; its path.
QString WriteBenchTTDrawing(const QString& folder)
{
    QStringList rows;
    for (int n = 1; n <= kBenchDrawingPoints; ++n)
        rows
            << QStringLiteral("   %1 Требование %2: значение %1.").arg(n).arg(kBenchDbPoints - kBenchDrawingPoints + n);
    const QJsonObject note{{"name", "TT1"},    {"text", rows.join(QStringLiteral("\r\n"))},
                           {"x", 0.23},        {"y", 0.075},
                           {"height", 0.0035}, {"angle", 0}};
    const QJsonObject sheet{{"name", "Лист1"}, {"width", 0.42}, {"height", 0.297}, {"notes", QJsonArray{note}}};
    const QJsonObject drawing{{"format", "tovrin-cad-document"}, {"type", 3}, {"sheets", QJsonArray{sheet}}};
    const QString path = folder + QStringLiteral("/ТТ.SLDDRW");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(drawing).toJson());
    return path;
}

void ThirtyPointsReadAgainstTheDatabase(benchmark::State& state)
{
    QTemporaryDir dir;
    RunCadWith(dir.path(), WriteBenchTTDrawing(dir.path()));
    clsTovrin tovrin;
    if (!CadAttached(tovrin, state))
        return;
    oTovrin = &tovrin;
    frmTT window;
    // Two tables that differ in one description: each reading looks the
    // points up in a database it has not seen.
    const Table2D databases[] = {BenchDbPoints(QStringLiteral("a")), BenchDbPoints(QStringLiteral("b"))};
    int nReading = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.arrPointsDB = databases[nReading++ % 2];
        state.ResumeTiming();
        QString sTitle;
        window.TTReadFromDrawing(window.arrRefPoints, true, sTitle);
    }
    const ListItem* last = window.lvPointsTT->Item(kBenchDrawingPoints);
    if (window.lvPointsTT->ItemCount() != kBenchDrawingPoints || !last || last->Tag() != QStringLiteral("09.1"))
        state.SkipWithError("the points were not read with their groups");
    oTovrin = nullptr;
}

BENCHMARK(ThirtyPointsReadAgainstTheDatabase)->Unit(benchmark::kMillisecond);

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
    for (int i = 0; i < kBenchDbPoints; ++i)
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

void TheWholeDatabaseListedByAGroupClick(benchmark::State& state)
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
    if (window.lvPointsDB->ItemCount() != kBenchDbPoints)
        state.SkipWithError("the list was not filled");
    oHalvin = nullptr;
}

void OneFindStepByEnterOverTheDatabase(benchmark::State& state)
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
    if (window.lvPointsDB->ItemCount() != kBenchDbPoints || window.nFoundItem < 1)
        state.SkipWithError("the search found nothing");
    oHalvin = nullptr;
}

// 5,000 documents with TT: 500 designation classes, 200 names, 50
// materials, every third TT shared by its class.
void TheDrawingsTreeFilledFromTheDocuments(benchmark::State& state)
{
    QTemporaryDir dir;
    clsHalvin halvin;
    if (!TTDatabase(dir, halvin)) {
        state.SkipWithError("no database");
        return;
    }
    constexpr int kBenchDocuments = 5000;
    QString sRows = QStringLiteral("BEGIN;");
    for (int i = 0; i < kBenchDocuments; ++i)
        sRows += QStringLiteral("INSERT INTO DOCUS (OBOZ, NAIM, MATE, DOCUS_TT) VALUES "
                                "('АБВГ.%1.%2', 'Деталь %3', 'Сталь %4', 'Пункт %5•Размеры для справок.•Пункт %6');")
                     .arg(300000 + i % 500)
                     .arg(i / 500, 3, 10, QChar(u'0'))
                     .arg(i % 200)
                     .arg(i % 50)
                     .arg(i % 3 == 0 ? i % 500 : i)
                     .arg(i % 7);
    sRows += QStringLiteral("COMMIT;");
    if (!TTSchema::RunSql(dir.path() + QStringLiteral("/BAZA.db"), sRows)) {
        state.SkipWithError("no documents");
        return;
    }
    frmTT window;
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        window.TreeDrawingsFill();
        QApplication::processEvents();
    }
    if (window.tvDrawing->Node(QStringLiteral("oboz"))->Children() != 500)
        state.SkipWithError("the tree was not filled");
    oHalvin = nullptr;
}

BENCHMARK(TheWholeDatabaseListedByAGroupClick)->Unit(benchmark::kMillisecond);
BENCHMARK(OneFindStepByEnterOverTheDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(TheDrawingsTreeFilledFromTheDocuments)->Unit(benchmark::kMillisecond);

} // namespace
