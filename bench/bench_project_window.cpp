// The project window with 5,000 files: the rows a load gives sorted,
// marked, counted and shown (target: under 0.5 s), and the name search over
// them (target: under 0.1 s). The copy under new designations of a project
// of 200 and of 2,000 parts, each with its drawing in a folder of its own
// and a code of its own, the register holding them: the new names a load
// shows, and «Копировать проект» registering every new designation and
// making its folder (target: linear in the parts, 2,000 in seconds).
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchDatabase.h"
#include "app/Globals.h"
#include "app/MsgBox.h"
#include "database/clsHalvin.h"
#include "ui/project/frmProjSW.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TreeView.h"

namespace {

// Feeds the project window made-up rows through RowsToWindow and times what it does with them:
// BenchProjectRows serves the display and the name search, CopyProjectRows the two copy
// benchmarks. CopyBench holds what a copy needs, and its SetUp must succeed before Reset is
// called. A copy leaves folders and register rows behind, so Reset comes before each one. Results
// are checked outside the timed stretches, and a wrong one ends as a skipped benchmark instead of
// a good time.
constexpr int kBenchModels = 2500;

// A top assembly, models in reverse order, each with a drawing, a third of
// them with a second, older one; the tree as deep as the list is long.
void BenchProjectRows(ListRows& lvRows, TreeRows& tvRows)
{
    const QString top = QStringLiteral("/p/ТОП.000000.000 Сборка.SLDASM");
    tvRows.Add({top, {}, QStringLiteral("ТОП.000000.000 Сборка.SLDASM"), QStringLiteral("sldasm"), true, top});
    ListRow topRow{top, QStringLiteral("ТОП.000000.000 Сборка.SLDASM"), QStringLiteral("sldasm")};
    lvRows.SetText(topRow, QStringLiteral("sort"), QStringLiteral("0"));
    lvRows.Add(topRow);
    for (int m = kBenchModels; m >= 1; --m) {
        const QString sOboz = QStringLiteral("АБВГ.%1").arg(m, 6, 10, QLatin1Char('0'));
        const QString model = QStringLiteral("/p/") + sOboz + QStringLiteral(" Деталь.SLDPRT");
        tvRows.Add({model, top, sOboz + QStringLiteral(" Деталь.SLDPRT"), QStringLiteral("sldprt"), false, model});
        ListRow modelRow{model, sOboz + QStringLiteral(" Деталь.SLDPRT"), QStringLiteral("sldprt")};
        lvRows.SetText(modelRow, QStringLiteral("date"), QStringLiteral("01.03.2024 10:00"));
        // The suffix "0" here and "1" on the drawings keeps a model ahead of its drawings when the
        // rows are sorted by this text. Two drawings of one model have equal keys.
        lvRows.SetText(modelRow, QStringLiteral("sort"), sOboz + QStringLiteral("0"));
        lvRows.Add(modelRow);
        const int nDrawings = m % 3 == 0 ? 2 : 1;
        // The limit stops drawings only. Three models in a row take 7 list rows, so 4,999 rows
        // stand after model 359. Model 358 makes it 5,000, and from there down to model 1 each
        // model gets a row but no drawing, 5,357 rows in all.
        for (int d = 1; d <= nDrawings && lvRows.Count() < 2 * kBenchModels; ++d) {
            const QString sName = sOboz + QStringLiteral(" Деталь (%1).SLDDRW").arg(d);
            const QString drawing = QStringLiteral("/p/") + sName;
            tvRows.Add({drawing, model, QStringLiteral(" ") + sName, QStringLiteral("slddrw"), false, drawing});
            ListRow drawingRow{drawing, sName, QStringLiteral("slddrw"), false, {}, {}, model};
            // The model is dated 01.03.2024, its first drawing 02.03 and its second 03.03.
            lvRows.SetText(drawingRow, QStringLiteral("date"), QStringLiteral("0%1.03.2024 10:00").arg(d + 1));
            lvRows.SetText(drawingRow, QStringLiteral("sort"), sOboz + QStringLiteral("1"));
            lvRows.Add(drawingRow);
        }
    }
}

ListRows BenchEmptyList()
{
    // The row makers write cells by these keys ("date", "sort", "path"), and CopyNamesShown finds
    // its column by "newpath", so a key renamed here must be renamed there too.
    return ListRows({{QStringLiteral("file"), QStringLiteral("Имя")},
                     {QStringLiteral("occu"), QStringLiteral("Вхожд.")},
                     {QStringLiteral("deps"), QStringLiteral("Ссылок")},
                     {QStringLiteral("date"), QStringLiteral("Дата")},
                     {QStringLiteral("registry"), QStringLiteral("Реестр")},
                     {QStringLiteral("proj"), QStringLiteral("Проект")},
                     {QStringLiteral("libr"), QStringLiteral("Библиотека")},
                     {QStringLiteral("path"), QStringLiteral("Папка")},
                     {QStringLiteral("newfile"), QStringLiteral("Новое имя")},
                     {QStringLiteral("newpath"), QStringLiteral("Новая папка")},
                     {QStringLiteral("sort"), QString()}});
}

void ProjectRowsShownMarkedAndCounted(benchmark::State& state)
{
    frmProjSW window;
    window.show();
    ListRows lvSource = BenchEmptyList();
    TreeRows tvSource;
    BenchProjectRows(lvSource, tvSource);
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying the window and copying the rows stay out of the time. Each pass hands over
        // fresh copies, so nothing RowsToWindow does to its arguments reaches the next pass.
        window.tvTree->ClearNodes();
        window.lvItems->ClearItems();
        ListRows lvRows = lvSource;
        TreeRows tvRows = tvSource;
        state.ResumeTiming();
        window.RowsToWindow(lvRows, tvRows, true);
        // Runs the events the fill has queued, so that their cost is counted with it.
        QApplication::processEvents();
    }
    // A lower bound is enough for the list, but the tree must hold exactly one node for each list
    // row.
    if (window.lvItems->ItemCount() < 2 * kBenchModels - 1 || window.tvTree->NodeCount() != window.lvItems->ItemCount())
        state.SkipWithError("the window was not filled");
}

void ProjectNameSearch(benchmark::State& state)
{
    frmProjSW window;
    window.show();
    ListRows lvRows = BenchEmptyList();
    TreeRows tvRows;
    BenchProjectRows(lvRows, tvRows);
    window.RowsToWindow(lvRows, tvRows, true);
    qint64 nFound = 0;
    for (auto _ : state) {
        // The text occurs in the names of models 12 and 120 to 129 ("000012", "000120" and so on),
        // so a working search cannot come back with zero.
        nFound = window.ListFindName(QStringLiteral("00012"));
        QApplication::processEvents();
    }
    if (nFound == 0)
        state.SkipWithError("nothing was found");
}

// The copy's project: the top assembly and, for each part, the part and its
// drawing in the folder of its designation, each of a code of its own.
const QString kCopyProject = QStringLiteral("/проект");

QString CopyBase(int part)
{
    // Part 0 gives "АБВГ.300000.001". Its three pieces are the FIRM, CODE and NUMB that SetUp
    // writes to the register, so the two must change together.
    return QStringLiteral("АБВГ.%1.001").arg(300000 + part);
}

// Gives 2 * nParts + 1 rows, 401 for 200 parts. Part and drawing share one folder and both hang
// directly under the top assembly in the tree, while the assembly itself lies in the project's
// root.
void CopyProjectRows(int nParts, ListRows& lvRows, TreeRows& tvRows)
{
    const QString top = kCopyProject + QStringLiteral("/Стойка.SLDASM");
    tvRows.Add({top, {}, QStringLiteral("Стойка.SLDASM"), QStringLiteral("sldasm"), true, top});
    ListRow topRow{top, QStringLiteral("Стойка.SLDASM"), QStringLiteral("sldasm")};
    lvRows.SetText(topRow, QStringLiteral("path"), kCopyProject + u'/');
    lvRows.SetText(topRow, QStringLiteral("sort"), QStringLiteral("0"));
    lvRows.Add(topRow);
    for (int part = 0; part < nParts; ++part) {
        const QString sName = CopyBase(part) + QStringLiteral(" Деталь %1").arg(part);
        const QString sFolder = kCopyProject + u'/' + sName + u'/';
        for (const QString& kind : {QStringLiteral("sldprt"), QStringLiteral("slddrw")}) {
            const QString sFile = sName + u'.' + kind.toUpper();
            tvRows.Add({sFolder + sFile, top, sFile, kind, false, sFolder + sFile});
            ListRow row{sFolder + sFile, sFile, kind};
            lvRows.SetText(row, QStringLiteral("path"), sFolder);
            lvRows.SetText(row, QStringLiteral("sort"), sFile);
            lvRows.Add(row);
        }
    }
}

// Every message the copy shows.
struct CopyMessages : MessageSink {
    // Answers at once with the style's default, so no dialog holds up the run, and keeps the text
    // for Copied to check.
    int Show(const QString& prompt, int style, const QString&) override
    {
        prompts << prompt;
        return DefaultAnswer(style);
    }
    QStringList prompts;
};

// The register holding the project's designations, the project window
// showing the project, and the copy's target folder.
struct CopyBench {
    // Declared first and so destroyed last: the folder with the database and the copies outlives
    // the database object and the window.
    QTemporaryDir dir;
    QString sDb;
    QString sTarget;
    clsHalvin halvin;
    frmProjSW window;
    CopyMessages messages;
    int nParts = 0;

    bool SetUp(int parts, benchmark::State& state)
    {
        nParts = parts;
        sDb = dir.path() + QStringLiteral("/BAZA.db");
        sTarget = dir.path() + QStringLiteral("/Копия");
        // One transaction around all the inserts, so SQLite commits once and not for each of up to
        // 2,000 rows.
        QString sql = QStringLiteral("BEGIN;");
        for (int part = 0; part < nParts; ++part)
            sql += QStringLiteral("INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM) VALUES ('П1', 'АБВГ', '%1', "
                                  "'001', 'Деталь %2');")
                       .arg(300000 + part)
                       .arg(part);
        sql += QStringLiteral("COMMIT;");
        QString error;
        if (!SchemaOf::BuildDatabase(sDb, &error) || !SchemaOf::RunSql(sDb, sql, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return false;
        }
        // Comes after the database is built, since this is the folder that holds it.
        halvin.ThisAppPath(dir.path());
        oHalvin = &halvin;
        SetMessageSink(&messages);
        window.show();
        ListRows lvRows = BenchEmptyList();
        TreeRows tvRows;
        CopyProjectRows(nParts, lvRows, tvRows);
        window.RowsToWindow(lvRows, tvRows, true);
        window.msProjDir = kCopyProject;
        // Setting the target by code must not set off what the window does when a user edits the
        // box. The names are worked out by the benchmarks' own calls of NewNamesForCopy.
        const QSignalBlocker unsaved(window.txtNewTopAssePath);
        window.txtNewTopAssePath->setText(sTarget);
        return true;
    }

    // An empty target, the register as before the copy and read again.
    bool Reset(benchmark::State& state)
    {
        QString error;
        // removeRecursively also succeeds on a folder that does not exist, so the first Reset
        // after SetUp passes too.
        if (!QDir(sTarget).removeRecursively() || !QDir().mkpath(sTarget)
            || !SchemaOf::RunSql(sDb, QStringLiteral("DELETE FROM REGISTRY WHERE NUMB <> '001';"), &error)) {
            // The error text is empty when a folder step failed, because the SQL is then not run.
            state.SkipWithError(error.isEmpty() ? "the target was not emptied" : error.toStdString().c_str());
            return false;
        }
        halvin.ThisAppPath(dir.path());
        // Copied expects exactly one message, so those of an earlier pass must go.
        messages.prompts.clear();
        return true;
    }

    bool Copied(benchmark::State& state) const
    {
        // One folder for each part, its drawing sharing it. The top assembly adds none, so the
        // count is nParts and not one more. A second message, even after a full copy, counts as a
        // failure.
        if (QDir(sTarget).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() == nParts && messages.prompts.size() == 1
            && messages.prompts.first().startsWith(QStringLiteral("Созданы папки:")))
            return true;
        state.SkipWithError(("not copied: " + messages.prompts.join(u'|').left(300)).toStdString().c_str());
        return false;
    }

    ~CopyBench()
    {
        // The destructor's body runs before the members go, so neither global is left pointing at
        // a destroyed object.
        SetMessageSink(nullptr);
        oHalvin = nullptr;
    }
};

void CopyNamesShown(benchmark::State& state)
{
    CopyBench copy;
    // One Reset is enough here: the loop works out names and never presses the copy button.
    if (!copy.SetUp(int(state.range(0)), state) || !copy.Reset(state))
        return;
    for (auto _ : state) {
        copy.window.NewNamesForCopy(copy.sTarget);
        QApplication::processEvents();
    }
    const int nPath = copy.window.lvItems->ColumnIndex(QStringLiteral("newpath"));
    // The caption must count two rows for each part, 400 for 200 parts, although the list also
    // holds the top assembly's row.
    if (copy.window.lvItems->ColumnCaption(nPath) != QStringLiteral("Новая папка (%1)").arg(2 * copy.nParts))
        state.SkipWithError("the new folders were not shown");
    state.counters["parts"] = double(copy.nParts);
}

void ProjectCopied(benchmark::State& state)
{
    CopyBench copy;
    if (!copy.SetUp(int(state.range(0)), state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        // Reset has already marked the benchmark as skipped, so the loop may be left with the
        // timer paused.
        if (!copy.Reset(state))
            break;
        // The new names must be in the window before the copy is started. They are timed in
        // CopyNamesShown, so here they stay outside the time.
        copy.window.NewNamesForCopy(copy.sTarget);
        state.ResumeTiming();
        copy.window.cmdCopy_Click();
        state.PauseTiming();
        if (!copy.Copied(state))
            break;
        state.ResumeTiming();
    }
    state.counters["parts"] = double(copy.nParts);
}

BENCHMARK(ProjectRowsShownMarkedAndCounted)->Unit(benchmark::kMillisecond);
BENCHMARK(ProjectNameSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyNamesShown)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
// Ten times the parts should take about ten times as long; much more means the copy no longer
// grows linearly.
BENCHMARK(ProjectCopied)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
