// The settings window's frequent materials at their largest: 5,000
// materials of which 1,000 are frequent, read, listed and counted as the
// window opens, and again after a material is marked. Target: under 0.3 s.
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "DbFixture.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "ui/settings/frmOptions.h"
#include "ui/widgets/ListView.h"

namespace {

constexpr int kBenchMaterials = 5000;
constexpr int kBenchFrequentEvery = 5;

struct MatesSchema : DbFixture {
    using DbFixture::BuildDatabase;
    using DbFixture::RunSql;
};

// A database of the materials in the folder, the service and a settings
// store of the benchmark's own attached; false when it cannot be made.
bool MaterialsDatabase(const QTemporaryDir& dir, clsHalvin& halvin)
{
    const QString sPath = dir.path() + QStringLiteral("/BAZA.db");
    QString sRows = QStringLiteral("BEGIN;");
    for (int i = 0; i < kBenchMaterials; ++i)
        sRows += QStringLiteral("INSERT INTO MATES (MATE, FREQUENT) VALUES ('Сталь %1 ГОСТ 1050-2013', %2);")
                     .arg(i, 4, 10, QChar(u'0'))
                     .arg(i % kBenchFrequentEvery == 0 ? 1 : 0);
    sRows += QStringLiteral("COMMIT;");
    if (!MatesSchema::BuildDatabase(sPath) || !MatesSchema::RunSql(sPath, sRows))
        return false;
    halvin.ThisAppPath(dir.path());
    oHalvin = &halvin;
    Settings::SetStoreFile(dir.path() + QStringLiteral("/tovrin.ini"));
    return true;
}

void BM_OptionsOpenedOver5000Materials(benchmark::State& state)
{
    QTemporaryDir dir;
    clsHalvin halvin;
    if (!MaterialsDatabase(dir, halvin)) {
        state.SkipWithError("no database");
        return;
    }
    for (auto _ : state) {
        frmOptions form;
        form.Form_Load();
        benchmark::DoNotOptimize(form.lvFrequentMate->ItemCount());
        state.PauseTiming();
        if (form.lvFrequentMate->ItemCount() != kBenchMaterials
            || form.optFrequent[1]->text() != QStringLiteral("&Часто (1000)"))
            state.SkipWithError("not every material listed and counted");
        state.ResumeTiming();
    }
    Settings::SetStoreFile(QString());
    ResetGlobals();
}

// A mark written, the frequent list read again and counted, then the
// frequent ones listed.
void BM_MaterialMarkedAndFrequentListed(benchmark::State& state)
{
    QTemporaryDir dir;
    clsHalvin halvin;
    if (!MaterialsDatabase(dir, halvin)) {
        state.SkipWithError("no database");
        return;
    }
    frmOptions form;
    form.Form_Load();
    ListItem* item = form.lvFrequentMate->Item(1);
    bool bFrequent = item->Checked();
    for (auto _ : state) {
        bFrequent = !bFrequent;
        item->SetChecked(bFrequent);
        form.lvFrequentMate_ItemCheck(item);
        form.optFrequent_Click(1);
        benchmark::DoNotOptimize(form.lvFrequentMate->ItemCount());
        state.PauseTiming();
        form.optFrequent_Click(0);
        item = form.lvFrequentMate->Item(1);
        state.ResumeTiming();
    }
    Settings::SetStoreFile(QString());
    ResetGlobals();
}

BENCHMARK(BM_OptionsOpenedOver5000Materials)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaterialMarkedAndFrequentListed)->Unit(benchmark::kMillisecond);

} // namespace
