// The specification window's database-list view filled with 5,000 other
// purchased items, the name and the document of each looked up among 200
// names and 300 documents. Target: under 0.5 s.
#include <QAction>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "DbFixture.h"
#include "app/Globals.h"
#include "app/SettingsLoader.h"
#include "app/SettingsStore.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ListView.h"

namespace {

constexpr int kBenchItems = 5000;
constexpr int kBenchNames = 200;
constexpr int kBenchDocums = 300;

struct ItemsSchema : DbFixture {
    using DbFixture::BuildDatabase;
    using DbFixture::RunSql;
};

// Item i: name i mod 200, document i mod 300.
QString ItemText(int i)
{
    // The middle number is i itself, so no two texts are equal although names and documents
    // repeat: item 1750 is "Изделие150 исполнение 1750 ТУ 16-250-2010".
    return QStringLiteral("Изделие%1 исполнение %2 ТУ 16-%3-2010")
        .arg(i % kBenchNames)
        .arg(i)
        .arg(i % kBenchDocums, 3, 10, QChar(u'0'));
}

bool ItemsDatabase(const QTemporaryDir& dir, clsHalvin& halvin)
{
    const QString sPath = dir.path() + QStringLiteral("/BAZA.db");
    // One transaction for all 5,500 rows, so that they are committed once and not row by row.
    QString sRows = QStringLiteral("BEGIN;");
    for (int i = 0; i < kBenchItems; ++i)
        sRows += QStringLiteral("INSERT INTO PRCHS (PRCH, SP) VALUES ('%1', '');").arg(ItemText(i));
    for (int n = 0; n < kBenchNames; ++n)
        sRows += QStringLiteral("INSERT INTO NAIMS (NAIM, NAIMS) VALUES ('Изделие%1', 'Изделия%1');").arg(n);
    // The number is padded to three digits just as in ItemText; without that, documents below 100
    // would not match the items' texts.
    for (int d = 0; d < kBenchDocums; ++d)
        sRows += QStringLiteral("INSERT INTO DOCUMS (DOCUM) VALUES ('ТУ 16-%1-2010');").arg(d, 3, 10, QChar(u'0'));
    sRows += QStringLiteral("COMMIT;");
    if (!ItemsSchema::BuildDatabase(sPath) || !ItemsSchema::RunSql(sPath, sRows))
        return false;
    Settings::SetStoreFile(dir.path() + QStringLiteral("/tovrin.ini"));
    Commun::GetSettingReg();
    halvin.ThisAppPath(dir.path());
    // The global only borrows the caller's object, which the caller must detach before it goes. On
    // the failure above it is left untouched.
    oHalvin = &halvin;
    return true;
}

void BM_FillingDataListOf5000Items(benchmark::State& state)
{
    QTemporaryDir dir;
    clsHalvin halvin;
    if (!ItemsDatabase(dir, halvin)) {
        state.SkipWithError("no database");
        return;
    }
    frmSpec form;
    form.DataEdit();
    form.show();
    form.mnuViewEditData->trigger();
    // The arrays are read before the loop, so the time is that of filling the list and not of
    // reading the database.
    form.ArraysFromDB();
    for (auto _ : state) {
        form.FillingDataList(form.arrPrch, QStringLiteral("Прочие изделия"), QStringLiteral("headprch"),
                             QStringLiteral("prch"), false);
        benchmark::DoNotOptimize(form.lvOccu->ItemCount());
    }
    // Items count from 1. The pointer is tested first, as a list that came out too short may have
    // no such item.
    const ListItem* last = form.lvOccu->Item(kBenchItems);
    if (!last || last->SubItem(1).isEmpty() || last->SubItem(2).isEmpty())
        state.SkipWithError("not every item listed with its name and document");
    // halvin is a local of this function, so the global must not keep pointing at it after the
    // return.
    oHalvin = nullptr;
    Settings::SetStoreFile(QString());
}

BENCHMARK(BM_FillingDataListOf5000Items)->Unit(benchmark::kMillisecond);

} // namespace
