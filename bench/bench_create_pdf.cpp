// The PDF of a drawing of 20 A3 sheets with 200 notes each, by CreatePDF
// (target: under 2 s).
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "CadInstance.h"

#include "cad/clsTovrin.h"
#include "platform/cadhost/DocumentJson.h"

namespace {

constexpr int kSheets = 20;
constexpr int kNotesPerSheet = 200;

// Format notes of the title block, notes on the sheet of one to three
// lines, and four shaded views a sheet.
QString WriteDrawing(const QString& folder)
{
    cadhost::DrawingDoc drawing(QStringLiteral("Bench.SLDDRW"));
    drawing.CustomProperties().Add(QStringLiteral("Обозначение"), cadhost::PropertyTypeText,
                                   QStringLiteral("АБВГ.123456.001"));
    for (int s = 0; s < kSheets; ++s) {
        cadhost::Sheet* sheet = drawing.AddSheet(QStringLiteral("Лист%1").arg(s + 1));
        sheet->SetSize(0.42, 0.297);
        sheet->SetTemplateName(s == 0 ? QStringLiteral("ESKD_A3h1.SLDDRT") : QStringLiteral("ESKD_A3h2.SLDDRT"));
        for (int n = 0; n < kNotesPerSheet; ++n) {
            const double x = 0.025 + 0.09 * (n % 4);
            const double y = 0.28 - 0.0045 * (n / 4 % 50);
            cadhost::Note* note =
                n % 10 == 0
                    ? sheet->AddFormatNote(QStringLiteral("OBOZ%1").arg(n), QStringLiteral("$PRP:\"Обозначение\""))
                    : sheet->SheetView()->AddNote(QStringLiteral("Примечание%1").arg(n),
                                                  QStringLiteral("%1. Размер для справок\nДопуск ±0,1").arg(n));
            note->SetPosition(x, y);
            note->SetHeight(0.0025);
        }
        for (int v = 0; v < 4; ++v) {
            cadhost::View* view = sheet->AddView(QStringLiteral("Вид%1").arg(s * 4 + v + 1), cadhost::ViewNamed,
                                                 QStringLiteral("AbsoluteView"));
            view->SetPosition(0.06 + 0.09 * v, 0.2);
            view->SetScale(1, 2);
            view->SetDisplayMode(v % 2 ? 3 : 2);
        }
    }
    const QString path = folder + QStringLiteral("/Bench.SLDDRW");
    cadhost::WriteDocumentFile(drawing, path, nullptr);
    return path;
}

void CreatePdfOfTwentySheetsWithTwoHundredNotesEach(benchmark::State& state)
{
    QTemporaryDir dir;
    RunCadWith(dir.path(), WriteDrawing(dir.path()));

    clsTovrin tovrin;
    if (!CadAttached(tovrin, state))
        return;
    QString ffnPDF;
    for (auto _ : state) {
        if (!tovrin.CreatePDF(dir.path(), false, ffnPDF, false, {}, nullptr, nullptr, false))
            state.SkipWithError("no PDF");
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(ffnPDF).size());
    qunsetenv("TOVRIN_CAD_INSTANCE");
}

BENCHMARK(CreatePdfOfTwentySheetsWithTwoHundredNotesEach)->Unit(benchmark::kMillisecond);

} // namespace
