// The technical-requirements window: a drawing's TT of 30 points read into
// the list against 5,000 database points, each point's group looked up
// among them (target: under 0.2 s).
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "CadInstance.h"
#include "app/Globals.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ListView.h"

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

} // namespace
