/*
 * Checks the making of sheet format templates from a master drawing, from finding the master in
 * its folder and choosing its base sheet to writing one template or the whole set. The results are
 * checked as files, as sketch dimensions and as drawn lines in millimetres. The failure tests
 * block target files or spoil the master and compare the single message told. Throughout, the
 * master file must keep its content, and documents, locks and the busy flag must be left as they
 * were.
 */
#include <gtest/gtest.h>

#include "TitleBlockLines.h"
#include "cad/FormatsFixture.h"
#include "cad/FormatsProgress.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/SheetDrawing.h"

using namespace cadhost;

namespace {

class RecordingProgress : public FormatsProgress {
public:
    void Start(int nTotal) override { total = nTotal; }
    void Advance(const QString& sState) override { states.append(sState); }
    void Finish() override { finished = true; }
    void Abort() override { aborted = true; }

    // Stays at -1 until Start is called, which tells an update that never began from one with
    // nothing to do.
    int total = -1;
    QStringList states;
    bool finished = false;
    bool aborted = false;
};

// The frame's lines and the title block's, in millimetres: the frame
// 20/5/5/5 mm from the edges and a main line, the block in its lower right
// corner, its main lines 0.5 mm wide and more, its thin ones less. On a
// first sheet the change number's column ends 25 mm below the block's top,
// above the signature rows.
void ExpectFrameAndBlock(const Sheet& sheet, double blockHeight, const std::string& name)
{
    const SheetDrawing drawn = DrawSheet(sheet);
    const double w = drawn.size.width(), h = drawn.size.height();
    // Gives the greatest width drawn along a segment in millimetres; the checks below take 0 to
    // mean that no line is there.
    const auto width = [&](const QLineF& segment) {
        return WidestAlong(drawn.lines, segment,
                           [](const DrawnLine& l) { return std::pair<QLineF, double>(l.line, l.width); });
    };
    // For an A3 sheet of 420 by 297 mm this is the rectangle from 20 to 415 and from 5 to 292,
    // that is 395 by 287 mm.
    for (const QLineF& line : RectangleLines(QRectF(20, 5, w - 25, h - 10)))
        EXPECT_GE(width(line), 0.5) << name << " frame " << line.x1() << "," << line.y1();
    // The block is 185 mm wide and ends at the frame's right side: on a 420 mm sheet it begins at
    // 420 - 5 - 185 = 230 mm. Heights count upwards from the lower edge.
    const QPointF corner(w - 5 - 185, 5);
    for (const auto& [line, main] : TitleBlockLines(blockHeight == 55)) {
        const double lineWidth = width(line.translated(corner));
        const auto where = [&] {
            return name + " line " + std::to_string(line.x1()) + "," + std::to_string(line.y1()) + " - "
                   + std::to_string(line.x2()) + "," + std::to_string(line.y2());
        };
        EXPECT_GT(lineWidth, 0) << where();
        // Checks both ways: a main line that is too thin fails, and so does a thin line drawn 0.5
        // mm wide or more.
        EXPECT_EQ(lineWidth >= 0.5, main) << where() << " " << lineWidth << " wide";
    }
    // The change number's column ends above the signature rows.
    if (blockHeight == 55) {
        // The block is 55 mm high, so a column ending 25 mm below its top stops at height 30. The
        // 5 mm just beneath, at 7 mm from the block's left side, must be empty.
        EXPECT_EQ(width(QLineF(corner + QPointF(7, 25), corner + QPointF(7, 30))), 0) << name;
    }
}

} // namespace

TEST_F(FormatsTest, MasterFileOfAFolder)
{
    EXPECT_EQ(tovrin.FullFileNameByFullDirName(folder, tovrin.CONST_WITH_FORMATS_FOLDER(), true), master);
    EXPECT_TRUE(sink.messages.isEmpty());

    // An existing folder without a master gives a different message from a folder that does not
    // exist; its text shows that the search pattern starts with the folder's own name.
    const QString empty = PathOf(QStringLiteral("Пусто"));
    QDir().mkpath(empty);
    const struct {
        QString folder;
        QString message;
    } cases[] = {
        {QString(), QStringLiteral("Папка с рамками форматов не задана")},
        {PathOf(QStringLiteral("Нет")),
         QStringLiteral("Не обнаружена папка с рамками форматов:\r\n") + PathOf(QStringLiteral("Нет"))},
        {empty,
         QStringLiteral("Не обнаружен файл с с рамками форматов:\r\n") + empty + QStringLiteral("/Пусто*.SLDDRW")},
    };
    // The last argument decides only whether a failure is told. The path comes back empty in both
    // calls, so a silent caller has to test for that.
    for (const auto& c : cases) {
        sink.messages.clear();
        EXPECT_TRUE(tovrin.FullFileNameByFullDirName(c.folder, tovrin.CONST_WITH_FORMATS_FOLDER(), false).isEmpty());
        EXPECT_TRUE(sink.messages.isEmpty());
        EXPECT_TRUE(tovrin.FullFileNameByFullDirName(c.folder, tovrin.CONST_WITH_FORMATS_FOLDER(), true).isEmpty());
        EXPECT_EQ(sink.LastPrompt(), c.message + VersionTail());
    }
}

TEST_F(FormatsTest, BaseSheetOfAFormatName)
{
    // The final digit picks a first-sheet base or a NEXT one. The letter does not settle the
    // direction alone: A4v1 uses the H sheet while A3v1 uses the V sheet. A name without these
    // endings, such as ESKD_A3x5, has no base.
    const struct {
        const char* name;
        const char* base;
        const char* dimH;
    } cases[] = {
        {"ESKD_A4v1", "ESKD_H1", "DH@Эскиз15"},
        {"ESKD_A4V2", "ESKD_NEXT_H", "DH@Эскиз20"},
        {"ESKD_A3h1", "ESKD_H1", "DH@Эскиз15"},
        {"ESKD_A3v1", "ESKD_V1", "DH@Эскиз22"},
        {"ESKD_A3h2", "ESKD_NEXT_H", "DH@Эскиз20"},
        {"ESKD_A4x3v2", "ESKD_NEXT_V", "DH@Эскиз25"},
        {"ESKD_A3x5", "", "?"},
    };
    for (const auto& c : cases) {
        const QString base = TovrinProbe::FR_BaseSheetName(QString::fromUtf8(c.name));
        EXPECT_EQ(base, QString::fromUtf8(c.base)) << c.name;
        // The question marks show whether the call wrote anything: for an empty base name the
        // dimension name is left as it was.
        QString dimH = QStringLiteral("?"), dimV = QStringLiteral("?");
        TovrinProbe::FR_BaseSheetDims(base, dimH, dimV);
        EXPECT_EQ(dimH, QString::fromUtf8(c.dimH)) << c.name;
    }
}

TEST_F(FormatsTest, OneTemplateFromTheMasterLeavesItsFileAndAnOpenMasterAlone)
{
    // The hash taken before the work shows later that splitting the master never saved back into
    // it.
    const QByteArray before = MasterHash();
    ASSERT_TRUE(tovrin.FR_CreateFormat(QStringLiteral("ESKD_A3h1"), folder));
    // The file name is written in capitals although the format was asked for with a small h.
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("ESKD_A3H1.SLDDRT"))));
    const auto a3 = TemplateSheet(QStringLiteral("ESKD_A3h1.SLDDRT"));
    const Sheet* sheet = a3->Sheets().At(0);
    ASSERT_EQ(sheet->Format().sketches.size(), 1);
    const FormatSketch& sketch = sheet->Format().sketches.first();
    EXPECT_EQ(sketch.name, QStringLiteral("Эскиз15"));
    // The driving dimensions are in metres: 0.420 less margins of 0.020 and 0.005 gives 0.395, and
    // 0.297 less two of 0.005 gives 0.287.
    EXPECT_NEAR(sketch.Drive(true), 0.395, 1e-9);
    EXPECT_NEAR(sketch.Drive(false), 0.287, 1e-9);
    EXPECT_EQ(sheet->FormatNotes().Find(QStringLiteral("FRMT"))->GetTextRaw(), QStringLiteral("Формат A3"));
    EXPECT_EQ(sheet->FormatNotes().Find(QStringLiteral("OBOZ"))->GetTextRaw(), QStringLiteral("$PRP:\"Обозначение\""));
    double w = 0, h = 0;
    sheet->GetSize(w, h);
    EXPECT_DOUBLE_EQ(w, 0.42);
    EXPECT_DOUBLE_EQ(h, 0.297);
    // The master was not open before, so the call has to close what it opened.
    EXPECT_TRUE(tovrin.m_swApp->GetOpenDocumentByName(master) == nullptr);
    EXPECT_EQ(MasterHash(), before);
    EXPECT_EQ(RedrawLocks(), 0);
    EXPECT_FALSE(bBusy);

    // A master the user has open stays open and shown.
    const SwModelDoc open = tovrin.m_swApp->OpenDoc(master, DocDrawing, 0, QString());
    ASSERT_TRUE(open);
    ASSERT_TRUE(tovrin.FR_CreateFormat(QStringLiteral("ESKD_A4x3v2"), folder));
    // The same document object must come back, which rules out closing the user's master and
    // opening it again.
    EXPECT_EQ(tovrin.m_swApp->GetOpenDocumentByName(master), open);
    EXPECT_TRUE(open->Visible());
    const auto a4x3 = TemplateSheet(QStringLiteral("ESKD_A4X3V2.SLDDRT"));
    // This is the sketch of ESKD_NEXT_V, the base sheet that belongs to A4x3v2, so the right sheet
    // of the master was taken.
    EXPECT_EQ(a4x3->Sheets().At(0)->Format().sketches.first().name, QStringLiteral("Эскиз25"));
    EXPECT_EQ(MasterHash(), before);
}

// A sheet whose template holds no lines draws the frame and the title block
// its template's name tells, as the templates made from the master do.
TEST_F(FormatsTest, FrameOfATemplateNameAlone)
{
    DrawingDoc drawing(QStringLiteral("A.SLDDRW"));
    const struct {
        const char* sheet;
        // Sheet sizes are in metres, the block height in millimetres: 55 for a first sheet and 15
        // for a following one.
        double width, height, block;
    } cases[] = {{"ESKD_A3h1", 0.42, 0.297, 55}, {"ESKD_A4v2", 0.21, 0.297, 15}};
    for (const auto& c : cases) {
        Sheet* sheet = drawing.AddSheet(QString::fromUtf8(c.sheet));
        sheet->SetSize(c.width, c.height);
        sheet->SetTemplateName(QString::fromUtf8(c.sheet) + QStringLiteral(".SLDDRT"));
        ExpectFrameAndBlock(*sheet, c.block, c.sheet);
    }
}

TEST_F(FormatsTest, RegenerationOfTheChosenTemplates)
{
    const QByteArray before = MasterHash();
    cfgUpdateBaseFormats = true;
    cfgUpdateMultipleFormats = true;
    RecordingProgress progress;
    tovrin.SplitRAMKA(folder, &progress);
    // The set consists of 18 basic and 76 multiple formats, 94 in all, with one progress step and
    // one file for each.
    EXPECT_EQ(progress.total, 94);
    ASSERT_EQ(progress.states.size(), 94);
    EXPECT_EQ(progress.states.first(), QStringLiteral("Обновление основного формата  ...ESKD_A0h1.SLDDRT  1/94"));
    EXPECT_EQ(progress.states.last(), QStringLiteral("Обновление кратного формата  ...ESKD_A4x9v2.SLDDRT  94/94"));
    EXPECT_TRUE(progress.finished);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.SLDDRT")}, QDir::Files).size(), 94);
    EXPECT_TRUE(tovrin.m_swApp->GetOpenDocumentByName(master) == nullptr);
    EXPECT_EQ(MasterHash(), before);
    EXPECT_EQ(RedrawLocks(), 0);

    // Every template: the frame from the edges and the title block in its corner.
    for (const QString& name : CommonMCAD::ESKDFormatNames()) {
        // The list of names also holds empty entries, which stand for no template.
        if (name.isEmpty())
            continue;
        const auto drawing = TemplateSheet(name.toUpper() + QStringLiteral(".SLDDRT"));
        const Sheet* sheet = drawing->Sheets().At(0);
        double H = 0, W = 0;
        // The factor 0.001 turns millimetres into metres, the unit GetSize reports. The height is
        // passed before the width.
        CommonMCAD::SizeByFormat(name, H, W, 0.001);
        double w = 0, h = 0;
        sheet->GetSize(w, h);
        EXPECT_NEAR(w, W, 1e-9) << name.toStdString();
        // The last character of the name tells the block: 1 for a first sheet with 55 mm,
        // otherwise 15 mm.
        ExpectFrameAndBlock(*sheet, name.endsWith(QLatin1Char('1')) ? 55 : 15, name.toStdString());
    }

    // Only the multiple formats remain chosen. Numbering starts again at 1 of 76, and the
    // templates from the first run are already in the folder, so this run also covers replacing
    // files.
    cfgUpdateBaseFormats = false;
    RecordingProgress multiples;
    tovrin.SplitRAMKA(folder, &multiples);
    EXPECT_EQ(multiples.total, 76);
    EXPECT_EQ(multiples.states.size(), 76);
    EXPECT_EQ(multiples.states.first(), QStringLiteral("Обновление кратного формата  ...ESKD_A0x2h1.SLDDRT  1/76"));
}

// A template whose place holds a folder is not written: the update goes on
// with the others, then tells every one not written with its file and
// cause in one message (the first ten of many), and never says it
// succeeded. The single template of an insertion is told the same way.
TEST_F(FormatsTest, TemplatesNotWrittenAreToldOnceWithTheirCause)
{
    // The first twelve basic templates in the order the update writes them.
    QStringList bases;
    for (const char* size : {"A0", "A1", "A2"})
        for (const char* kind : {"H1", "V1", "H2", "V2"})
            bases << QStringLiteral("ESKD_") + QLatin1String(size) + QLatin1String(kind);
    // Builds the line expected for one blocked template: its full path with native separators,
    // then the cause.
    const auto blocked = [&](const QString& name) {
        return QDir::toNativeSeparators(QDir(folder).filePath(name + QStringLiteral(".SLDDRT")))
               + QStringLiteral(" — это папка");
    };
    cfgUpdateBaseFormats = true;
    cfgUpdateMultipleFormats = false;
    // One blocked template is simply listed. With twelve, the message names the first ten and sums
    // up the other two, 12 - 10 = 2.
    const struct {
        qsizetype nBlocked;
        const char* tail;
    } cases[] = {{1, ""}, {12, "\r\n… и еще 2"}};
    for (const auto& c : cases) {
        // Clears the previous round. The blocking folders carry the template extension too and
        // need removeRecursively, as QFile::remove deletes files only.
        for (const QFileInfo& entry :
             QDir(folder).entryInfoList({QStringLiteral("*.SLDDRT")}, QDir::Files | QDir::Dirs))
            ASSERT_TRUE(entry.isDir() ? QDir(entry.filePath()).removeRecursively() : QFile::remove(entry.filePath()));
        for (const QString& name : bases.mid(0, c.nBlocked))
            ASSERT_TRUE(QDir(folder).mkdir(name + QStringLiteral(".SLDDRT")));
        sink.messages.clear();
        RecordingProgress progress;
        tovrin.SplitRAMKA(folder, &progress);
        // Progress advances for templates that could not be written as well, so all 18 steps
        // arrive although the run ends as aborted.
        EXPECT_EQ(progress.states.size(), 18);
        EXPECT_FALSE(progress.finished);
        EXPECT_TRUE(progress.aborted);
        QStringList told;
        for (const QString& name : bases.mid(0, qMin<qsizetype>(c.nBlocked, 10)))
            told << blocked(name);
        ASSERT_EQ(sink.messages.size(), 1) << c.nBlocked;
        EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Не записаны шаблоны форматов (%1 из 18):\r\n").arg(c.nBlocked)
                                         + told.join(QStringLiteral("\r\n")) + QString::fromUtf8(c.tail)
                                         + VersionTail());
        // The filter leaves out the blocking folders, so only written templates count: 17 in the
        // first round and 6 in the second.
        EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.SLDDRT")}, QDir::Files).size(), 18 - c.nBlocked);
        EXPECT_TRUE(tovrin.m_swApp->GetOpenDocumentByName(master) == nullptr);
        EXPECT_EQ(RedrawLocks(), 0);
        EXPECT_FALSE(bBusy);
    }

    sink.messages.clear();
    // The folders of the last round are still in place, so ESKD_A0H1 is blocked here as well. The
    // message has the method's name as its heading and the same cause line as above.
    EXPECT_FALSE(tovrin.FR_CreateFormat(QStringLiteral("ESKD_A0h1"), folder));
    EXPECT_EQ(sink.Prompts(), QStringList{QStringLiteral("FR_CreateFormat:\r\n\r\nШаблон формата не записан: ")
                                          + blocked(QStringLiteral("ESKD_A0H1")) + VersionTail()});
    EXPECT_TRUE(tovrin.m_swApp->GetOpenDocumentByName(master) == nullptr);
}

// A master that cannot be read ends the update at once with one message
// that names it; no template is written and the progress never starts.
TEST_F(FormatsTest, AMasterThatCannotBeReadEndsTheUpdateWithOneMessage)
{
    QFile file(master);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The very first byte is already invalid, which is why the message below reports an error in
    // byte 1.
    file.write("\x01 not a drawing");
    // Closing flushes the text to disk before the update reads the file.
    file.close();
    cfgUpdateBaseFormats = true;
    cfgUpdateMultipleFormats = true;
    RecordingProgress progress;
    tovrin.SplitRAMKA(folder, &progress);
    // The master is read before Start is called, so the total keeps its initial value; Abort is
    // still called, and a progress display has to accept that without a start.
    EXPECT_EQ(progress.total, -1);
    EXPECT_TRUE(progress.states.isEmpty());
    EXPECT_FALSE(progress.finished);
    EXPECT_TRUE(progress.aborted);
    ASSERT_EQ(sink.messages.size(), 1);
    // Both ways of making templates tell this same cause, each under its own heading.
    const QString sNotRead = QStringLiteral("Файл с рамками форматов не прочитан: ") + QDir::toNativeSeparators(master)
                             + QStringLiteral(" — ");
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("Обновление форматов не выполнено:\r\n\r\n") + sNotRead))
        << sink.LastPrompt().toStdString();
    EXPECT_TRUE(sink.LastPrompt().contains(QStringLiteral("файл поврежден (ошибка в байте 1)")))
        << sink.LastPrompt().toStdString();
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.SLDDRT")}, QDir::Files).isEmpty());
    EXPECT_EQ(RedrawLocks(), 0);
    EXPECT_FALSE(bBusy);

    sink.messages.clear();
    // The spoiled master is still there, so making a single template fails for the same reason and
    // also tells it just once.
    EXPECT_FALSE(tovrin.FR_CreateFormat(QStringLiteral("ESKD_A3h1"), folder));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("FR_CreateFormat:\r\n\r\n") + sNotRead));
}
