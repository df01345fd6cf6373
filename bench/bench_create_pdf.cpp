// The PDF of a drawing of 20 A3 sheets with 200 notes each, by CreatePDF
// (target: under 2 s); and of an A3 sheet with one long text, 8,000 and
// 80,000 characters: a note of words on the sheet, or a designation
// without a blank in the title block (target: linear in the length).
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>
#include <numbers>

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

// The PDF of the drawing a function writes into the folder, active in a
// running instance, made by CreatePDF at each iteration.
void CreatePdfOf(benchmark::State& state, const std::function<QString(const QString&)>& writeDrawing)
{
    QTemporaryDir dir;
    RunCadWith(dir.path(), writeDrawing(dir.path()));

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

void CreatePdfOfTwentySheetsWithTwoHundredNotesEach(benchmark::State& state)
{
    CreatePdfOf(state, WriteDrawing);
}

BENCHMARK(CreatePdfOfTwentySheetsWithTwoHundredNotesEach)->Unit(benchmark::kMillisecond);

// The text repeated up to nCharacters.
QString Repeated(const QString& text, qsizetype nCharacters)
{
    return text.repeated(nCharacters / text.size() + 1).left(nCharacters);
}

// One A3 sheet with the format's designation notes, in the title block and
// turned over in the upper corner, and a note on the sheet: the
// designation or the note nCharacters long.
QString WriteLongTextDrawing(const QString& folder, qsizetype nCharacters, bool bLongNote)
{
    cadhost::DrawingDoc drawing(QStringLiteral("Bench.SLDDRW"));
    drawing.CustomProperties().Add(QStringLiteral("Обозначение"), cadhost::PropertyTypeText,
                                   bLongNote ? QStringLiteral("АБВГ.123456.001")
                                             : Repeated(QStringLiteral("АБВГ.123456.001-"), nCharacters));
    cadhost::Sheet* sheet = drawing.AddSheet(QStringLiteral("Лист1"));
    sheet->SetSize(0.42, 0.297);
    sheet->SetTemplateName(QStringLiteral("ESKD_A3h1.SLDDRT"));
    cadhost::Note* oboz = sheet->AddFormatNote(QStringLiteral("OBOZ"), QStringLiteral("$PRP:\"Обозначение\""));
    oboz->SetPosition(0.3, 0.048);
    oboz->SetHeight(0.005);
    cadhost::Note* turned = sheet->AddFormatNote(QStringLiteral("OBOZ_180"), QStringLiteral("$PRP:\"Обозначение\""));
    turned->SetPosition(0.085, 0.287);
    turned->SetHeight(0.0035);
    turned->SetAngle(std::numbers::pi);
    cadhost::Note* note = sheet->SheetView()->AddNote(
        QStringLiteral("ТТ"), bLongNote ? Repeated(QStringLiteral("Неуказанные предельные отклонения размеров: "
                                                                  "отверстий +t, валов -t, остальных ±t/2. "),
                                                   nCharacters)
                                        : QStringLiteral("Размеры для справок"));
    note->SetPosition(0.03, 0.28);
    note->SetHeight(0.0035);
    const QString path = folder + QStringLiteral("/Bench.SLDDRW");
    cadhost::WriteDocumentFile(drawing, path, nullptr);
    return path;
}

void CreatePdfOfALongText(benchmark::State& state, bool bLongNote)
{
    CreatePdfOf(state, [&](const QString& folder) { return WriteLongTextDrawing(folder, state.range(0), bLongNote); });
    state.counters["characters"] = double(state.range(0));
}

void CreatePdfOfALongNote(benchmark::State& state)
{
    CreatePdfOfALongText(state, true);
}

void CreatePdfOfALongDesignation(benchmark::State& state)
{
    CreatePdfOfALongText(state, false);
}

BENCHMARK(CreatePdfOfALongNote)->Arg(8000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(CreatePdfOfALongDesignation)->Arg(8000)->Arg(80000)->Unit(benchmark::kMillisecond);

} // namespace
