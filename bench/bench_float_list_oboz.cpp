// The title-block window's floating list opened over the designation at its
// largest: 20,000 registered designations read from the register and listed
// as designation, three blanks, name. Target: under 0.3 s.
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchDatabase.h"
#include "app/Globals.h"
#include "attributes/clsAttDoc.h"
#include "ui/title/frmTitle1.h"

namespace {

constexpr int kDesignations = 20000;

void BM_FloatListOboz(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString sPath = dir.path() + QStringLiteral("/BAZA.db");
    QString sRows = QStringLiteral("BEGIN;");
    // Each thousand shares a code and the number within it has three digits, so the pairs are
    // unique: i = 12345 gives code 301312 and number 345.
    for (int i = 0; i < kDesignations; ++i)
        sRows += QStringLiteral("INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('АБВГ', '%1', '%2', "
                                "'Кронштейн поворотный %3');")
                     .arg(301300 + i / 1000)
                     .arg(i % 1000, 3, 10, QChar(u'0'))
                     .arg(i);
    sRows += QStringLiteral("COMMIT;");
    clsHalvin halvin;
    // Leaving here needs no clean-up of globals, as none has been set yet.
    if (!SchemaOf::BuildDatabase(sPath) || !SchemaOf::RunSql(sPath, sRows)) {
        state.SkipWithError("no database");
        return;
    }
    halvin.ThisAppPath(dir.path());
    oHalvin = &halvin;
    clsAttDoc record;
    oAttDoc = &record;
    // Declared after halvin and record, so the window is destroyed before the objects the globals
    // point at.
    frmTitle1 form;
    for (auto _ : state) {
        form.FloatListFill(form.txtOboz);
        benchmark::DoNotOptimize(form.cboFloat->count());
        // The check and the closing of the list stay out of the time, which is that of
        // FloatListFill alone.
        state.PauseTiming();
        if (form.cboFloat->count() != kDesignations)
            state.SkipWithError("not every designation listed");
        form.cboFloat->setEditText(QStringLiteral("Отмена"));
        form.FloatListApply();
        state.ResumeTiming();
    }
    // Called while halvin and record still exist, since both globals point at these locals.
    ResetGlobals();
}

BENCHMARK(BM_FloatListOboz)->Unit(benchmark::kMillisecond);

} // namespace
