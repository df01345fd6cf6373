// A drawing of 480,000 notes in a file of about 60 MB (the reader takes
// files up to 64 MiB), with shaded views of a part: the host tool's
// `cad open` and the program's `-pdf` as a user runs them, each a process
// of its own. Three shapes: an A1 sheet of short notes made here, the same
// with an empty list of blocks that the program itself leaves out (the same
// drawing, which must not cost more), and a copy of the demo's shaft drawing
// (two A3 sheets, views, tables, symbols) whose first sheet gets notes with a
// property link, longer as shown than as typed. Counters: the seconds and the peak memory of each, and the file's
// size (target: memory within ten times the file's size).
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include "ProgramRuns.h"
#include "TestSupport.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/PartDoc.h"

namespace {

constexpr int kNotes = 480000;

const QString kDrawingName = QStringLiteral("АБВГ.000000.001 Большой.SLDDRW");

qint64 WriteCompact(const QString& path, const QJsonObject& object)
{
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return WriteFileBytes(path, bytes) ? bytes.size() : 0;
}

// The drawing kDrawingName in the folder, of one A1 sheet: notes of a line
// each, four shaded views of a part; written compact, as another program
// may have written it, with an empty "blocks" list when asked. Its size in
// bytes; 0 when not written.
qint64 WriteGeneratedDrawing(const QString& folder, bool emptyBlocks)
{
    const QString part = folder + QStringLiteral("/Деталь.SLDPRT");
    cadhost::PartDoc model(QStringLiteral("Деталь.SLDPRT"));
    model.Configurations().Add(QStringLiteral("По умолчанию"));
    cadhost::WriteDocumentFile(model, part, nullptr);
    cadhost::DrawingDoc drawing(QStringLiteral("Большой.SLDDRW"));
    cadhost::Sheet* sheet = drawing.AddSheet(QStringLiteral("Лист1"));
    sheet->SetSize(0.841, 0.594);
    sheet->SetTemplateName(QStringLiteral("ESKD_A1h1.SLDDRT"));
    for (int v = 0; v < 4; ++v) {
        cadhost::View* view =
            sheet->AddView(QStringLiteral("Вид%1").arg(v + 1), cadhost::ViewNamed, QStringLiteral("AbsoluteView"));
        view->SetReferencedModel(part, QString());
        view->SetPosition(0.1 + 0.2 * v, 0.4);
        view->SetDisplayMode(3);
    }
    for (int n = 0; n < kNotes; ++n) {
        cadhost::Note* note = sheet->SheetView()->AddNote(QStringLiteral("N%1").arg(n),
                                                          QStringLiteral("Примечание %1 к листу №1").arg(n));
        note->SetPosition(0.02 + 0.02 * (n % 40), 0.02 + 0.02 * (n / 40 % 28));
        note->SetHeight(0.0025);
    }
    QJsonObject document = cadhost::DocumentToJson(drawing, folder);
    if (emptyBlocks)
        document.insert(u"blocks", QJsonArray());
    return WriteCompact(folder + u'/' + kDrawingName, document);
}

// The demo's shaft drawing as kDrawingName in the folder, beside its part,
// its first sheet given notes in the form of its technical requirements:
// a numbered point showing the material through a property link, spread
// over the sheet inside its frame. Its size in bytes; 0 when not written.
qint64 WriteDemoCopy(const QString& folder)
{
    const QString demo = SourcePath(QStringLiteral("data/demo/cad/АБВГ.715432.003 Ось"));
    const QByteArray source = ReadFileBytes(demo + QStringLiteral(".SLDDRW"));
    if (source.isEmpty()
        || !QFile::copy(demo + QStringLiteral(".SLDPRT"), folder + QStringLiteral("/АБВГ.715432.003 Ось.SLDPRT")))
        return 0;
    QJsonObject document = QJsonDocument::fromJson(source).object();
    QJsonArray sheets = document.value(u"sheets").toArray();
    QJsonObject first = sheets.at(0).toObject();
    QJsonArray notes = first.value(u"notes").toArray();
    for (int n = 0; n < kNotes; ++n)
        notes.append(QJsonObject{{"name", QStringLiteral("TT%1").arg(n + 2)},
                                 {"text", QStringLiteral("%1 Материал: $PRP:\"Материал\"").arg(n + 2)},
                                 {"x", 0.025 + 0.01 * (n % 28)},
                                 {"y", 0.06 + 0.005 * (n / 28 % 46)},
                                 {"height", 0.0035},
                                 {"angle", 0}});
    first.insert(u"notes", notes);
    sheets.replace(0, first);
    document.insert(u"sheets", sheets);
    return WriteCompact(folder + u'/' + kDrawingName, document);
}

enum class Shape { Generated, GeneratedWithEmptyBlocks, DemoCopy };

qint64 WriteDrawing(const QString& folder, Shape shape)
{
    return shape == Shape::DemoCopy ? WriteDemoCopy(folder)
                                    : WriteGeneratedDrawing(folder, shape == Shape::GeneratedWithEmptyBlocks);
}

// The program in its folder with the demo's database above it, a home of
// its own, the drawing in a project's drawings folder and the PDF's
// duplicates folder; the host tool opens it in a running CAD instance.
void OpenAndPrintALargeDrawing(benchmark::State& state, Shape shape)
{
    // Beside the build, so that the program can be linked in.
    QTemporaryDir dir(BinaryPath(QStringLiteral("bench-XXXXXX")));
    const QString root = dir.path();
    const QString drawings = DrawingsFolder(root);
    QString error;
    if (!LayOutProgramFolder(root, &error)) {
        state.SkipWithError(("no program folder: " + error).toStdString().c_str());
        return;
    }
    // Written by a process of its own: a process started holds the memory
    // of the one that starts it until it runs its program, and the peak of
    // the started one would be this one's.
    const pid_t writer = ::fork();
    if (writer == 0)
        ::_exit(WriteDrawing(drawings, shape) > 0 ? 0 : 1);
    int written = -1;
    ::waitpid(writer, &written, 0);
    const QString drawing = drawings + u'/' + kDrawingName;
    const qint64 fileBytes = QFileInfo(drawing).size();
    if (written != 0) {
        state.SkipWithError("the drawing was not written");
        return;
    }

    const QProcessEnvironment environment = ProgramEnvironment(root);
    const QString program = root + QStringLiteral("/bin/tovrin");
    const QString host = HostBinary();

    Run open, pdf;
    for (auto _ : state) {
        RunProcess(host, {QStringLiteral("cad"), QStringLiteral("start")}, environment);
        open = RunProcess(host, {QStringLiteral("cad"), QStringLiteral("open"), drawing}, environment);
        pdf = RunProcess(program, {QStringLiteral("-pdf")}, environment);
        RunProcess(host, {QStringLiteral("cad"), QStringLiteral("stop")}, environment);
    }
    if (open.status != 0 || pdf.status != 0) {
        QFile messages(root + QStringLiteral("/messages.log"));
        const QByteArray told = messages.open(QIODevice::ReadOnly) ? messages.readAll() : QByteArray();
        state.SkipWithError(QStringLiteral("open %1, pdf %2: %3")
                                .arg(open.status)
                                .arg(pdf.status)
                                .arg(QString::fromUtf8(told))
                                .toStdString()
                                .c_str());
    }
    state.counters["file MB"] = double(fileBytes) / 1e6;
    state.counters["open s"] = open.seconds;
    state.counters["open MB"] = open.peakMegabytes;
    state.counters["pdf s"] = pdf.seconds;
    state.counters["pdf MB"] = pdf.peakMegabytes;
    // The peaks are in MiB (the kernel counts KiB).
    state.counters["pdf x file"] = pdf.peakMegabytes * 1048576 / double(fileBytes);
}

BENCHMARK_CAPTURE(OpenAndPrintALargeDrawing, generated, Shape::Generated)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(OpenAndPrintALargeDrawing, empty_blocks, Shape::GeneratedWithEmptyBlocks)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(OpenAndPrintALargeDrawing, demo_copy, Shape::DemoCopy)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
