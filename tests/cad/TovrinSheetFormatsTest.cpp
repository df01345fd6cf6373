/*
 * Exercises the sheet format calls of clsTovrin on small drawings written as JSON and opened
 * through the host application double. A test writes D.SLDDRW, opens it, runs a call such as
 * FR_FormatIsInsert on the active drawing, then looks at the same drawing object and at the
 * prompts caught in sink. The fixture's folder is where templates are made, so its *.SLDDRT
 * listing shows whether a call tidied up after itself. Prompts pile up in sink, which is why the
 * longer tests clear it before a call whose message they check.
 */
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "attributes/clsAttDoc.h"
#include "cad/FormatsFixture.h"

using namespace cadhost;

namespace {

// A drawing of two A3 landscape sheets of the formats ESKD_A3h1 and
// ESKD_A3h2, marked as the program's, a TT note and the roughness symbol
// 10 mm from the right and top edges on the first sheet, which is active.
QJsonObject MarkedDrawing()
{
    // All lengths are in metres. The sheets are 0.42 by 0.297, so the symbol at (0.41, 0.287) is
    // 0.42 - 0.01 from the left and 0.297 - 0.01 from the bottom. The tests below derive their
    // expected positions from these numbers.
    QJsonArray sheets;
    for (int i = 1; i <= 2; ++i) {
        QJsonObject sheet{{"name", QStringLiteral("Лист%1").arg(i)},
                          {"width", 0.42},
                          {"height", 0.297},
                          {"template", i == 1 ? "ESKD_A3h1.SLDDRT" : "ESKD_A3h2.SLDDRT"}};
        if (i == 1) {
            sheet.insert("notes",
                         QJsonArray{QJsonObject{
                             {"name", "TT1"}, {"text", "1. Текст"}, {"x", 0.25}, {"y", 0.1}, {"height", 0.005}}});
            sheet.insert("sfSymbols", QJsonArray{QJsonObject{{"name", "TovrinSFSybol"}, {"x", 0.41}, {"y", 0.287}}});
        }
        sheets.append(sheet);
    }
    return {{"sheets", sheets},
            {"activeSheet", "Лист1"},
            {"properties", QJsonArray{QJsonObject{{"name", "TovrinMark"}, {"value", "1"}}}}};
}

} // namespace

TEST_F(FormatsTest, FirstSheetToALargerFormatKeepsTTAndSymbolAtTheEdges)
{
    Write(QStringLiteral("D.SLDDRW"), MarkedDrawing());
    const auto drawing = std::dynamic_pointer_cast<DrawingDoc>(Open(QStringLiteral("D.SLDDRW")));
    ASSERT_TRUE(drawing);
    clsAttDoc oAD;
    // The result is false here although the format is inserted, so success has to be read from the
    // empty message list and from the sheet itself, not from the return value.
    EXPECT_FALSE(tovrin.FR_FormatIsInsert(oAD, QStringLiteral("ESKD_A2h1"), 0, false, folder, &panel));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    // The sheet and symbol pointers are used again after the second insertion below, so the test
    // relies on a format change altering these objects in place.
    const Sheet* first = drawing->Sheets().At(0);
    double w = 0, h = 0;
    first->GetSize(w, h);
    EXPECT_DOUBLE_EQ(w, 0.594);
    EXPECT_DOUBLE_EQ(h, 0.42);
    // The name is asked for as ESKD_A2h1 but stored with a capital H; the template file checked at
    // the end is spelled the same way.
    EXPECT_EQ(first->GetSheetFormatName(), QStringLiteral("ESKD_A2H1"));
    EXPECT_FALSE(first->Format().IsEmpty());
    // Made for the occasion and deleted again.
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.SLDDRT")}, QDir::Files).isEmpty());
    const SFSymbol* symbol = first->SheetView()->GetFirstSFSymbol();
    // The symbol moves by the growth of the sheet: 0.41 + (0.594 - 0.42) = 0.584 across and 0.287
    // + (0.42 - 0.297) = 0.41 up, so it is still 10 mm from both edges.
    EXPECT_NEAR(symbol->X(), 0.584, 1e-9);
    EXPECT_NEAR(symbol->Y(), 0.41, 1e-9);
    const Note* tt = first->SheetView()->Notes().Find(QStringLiteral("TT1"));
    ASSERT_TRUE(tt);
    // Across, the note shifts by the same 0.174 as the right edge. Upwards it does not follow the
    // 0.123 by which the sheet grew.
    EXPECT_NEAR(tt->X(), 0.25 + 0.174, 1e-6);
    // The place under its one row stays: its text point is raised by the new
    // note's height.
    EXPECT_NEAR(tt->Y() - tt->GetHeight(), 0.1 - 0.005, 1e-6);
    EXPECT_EQ(drawing->GetCurrentSheet(), first);
    // Redraw locks and the command flag belong to the whole application, so a call that left
    // either set would affect whatever runs next.
    EXPECT_EQ(RedrawLocks(), 0);
    EXPECT_FALSE(tovrin.m_swApp->GetCommandInProgress());

    // The same format again moves nothing.
    ASSERT_TRUE(tovrin.FR_CreateFormat(QStringLiteral("ESKD_A2h1"), folder));
    EXPECT_FALSE(tovrin.FR_FormatIsInsert(oAD, QStringLiteral("ESKD_A2h1"), 0, false, folder, &panel));
    // Old and new sizes are equal, so the shift is zero; adding 0.174 a second time would give
    // 0.758.
    EXPECT_NEAR(symbol->X(), 0.584, 1e-9);
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("ESKD_A2H1.SLDDRT"))));
}

TEST_F(FormatsTest, WrongNamesAddedSheetsAndEveryOwnTemplate)
{
    Write(QStringLiteral("D.SLDDRW"), MarkedDrawing());
    const auto drawing = std::dynamic_pointer_cast<DrawingDoc>(Open(QStringLiteral("D.SLDDRW")));
    clsAttDoc oAD;
    // One name has an unsupported size, one lacks the ESKD_ prefix and two contain path parts. All
    // four get the same refusal, with the name quoted as it was given.
    for (const char* name : {"ESKD_A3x5", "A3h1", "ESKD_A3h1/../x", "../ESKD_A3h1"}) {
        sink.messages.clear();
        tovrin.FR_FormatIsInsert(oAD, QString::fromUtf8(name), 0, false, folder, &panel);
        EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Имя формата \"") + QString::fromUtf8(name)
                                         + QStringLiteral("\" не поддерживается") + VersionTail());
    }
    // After four refusals the first sheet must still refer to the template it was written with.
    EXPECT_EQ(drawing->Sheets().At(0)->GetTemplateName(), QStringLiteral("ESKD_A3h1.SLDDRT"));

    // A new last sheet with the format; the former sheet is active again.
    sink.messages.clear();
    // The true argument asks for a new sheet instead of a change to the current one. The drawing
    // has two sheets, so the new one is numbered 3.
    tovrin.FR_FormatIsInsert(oAD, QStringLiteral("ESKD_A4v2"), 0, true, folder, &panel);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    ASSERT_EQ(drawing->GetSheetCount(), 3);
    EXPECT_EQ(drawing->Sheets().At(2)->Name(), QStringLiteral("Лист3"));
    EXPECT_EQ(drawing->Sheets().At(2)->GetSheetFormatName(), QStringLiteral("ESKD_A4V2"));
    EXPECT_EQ(drawing->GetCurrentSheet()->Name(), QStringLiteral("Лист1"));

    // A sheet that cannot be added stops with the error, the sheet untouched.
    InjectFailure(QStringLiteral("DrawingDoc.NewSheet"), FailMode::Fail);
    sink.messages.clear();
    tovrin.FR_FormatIsInsert(oAD, QStringLiteral("ESKD_A2h1"), 0, true, folder, &panel);
    cadhost::ClearFailures();
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("FR_FormatIsInsert:\r\n\r\nЛист не добавлен")));
    // The template made for the sheet is gone all the same.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.SLDDRT")}, QDir::Files), QStringList{});
    // Still the three sheets left by the successful addition above.
    EXPECT_EQ(drawing->GetSheetCount(), 3);
    EXPECT_EQ(drawing->Sheets().At(0)->GetTemplateName(), QStringLiteral("ESKD_A3h1.SLDDRT"));

    // Every sheet its own template again.
    sink.messages.clear();
    // An empty name stands for no particular format: the sheets are reloaded from the templates
    // they already refer to.
    tovrin.FR_FormatIsInsert(oAD, QString(), 0, false, folder, &panel);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    EXPECT_FALSE(drawing->Sheets().At(0)->Format().IsEmpty());
    EXPECT_FALSE(drawing->Sheets().At(1)->Format().IsEmpty());
    // The first sheet is still A3, so nothing shifts and the symbol keeps exactly the 0.41 it was
    // written with.
    EXPECT_EQ(drawing->Sheets().At(0)->SheetView()->GetFirstSFSymbol()->X(), 0.41);
}

TEST_F(FormatsTest, SheetDeletionRenumbersTheFirstSheet)
{
    QJsonObject content = MarkedDrawing();
    // Qt's JSON containers are values, so toArray() and toObject() give copies. The changed sheet
    // has to be put back into the array and the array back into the content, or the notes would be
    // lost.
    QJsonArray sheets = content.value("sheets").toArray();
    QJsonObject first = sheets.at(0).toObject();
    // PAGE 1 and PAGS 2 agree with the first of two sheets, which is the state that the deletion
    // has to bring up to date.
    first.insert("formatNotes", QJsonArray{QJsonObject{{"name", "PAGE"}, {"text", "1"}},
                                           QJsonObject{{"name", "PAGS"}, {"text", "2"}}});
    sheets[0] = first;
    content.insert("sheets", sheets);
    Write(QStringLiteral("D.SLDDRW"), content);
    const auto drawing = std::dynamic_pointer_cast<DrawingDoc>(Open(QStringLiteral("D.SLDDRW")));
    const std::optional<clsTovrin::SheetFormat> format = tovrin.FR_FormatIsExist(&panel);
    ASSERT_TRUE(format);
    // The template name comes back without its .SLDDRT extension, and the size without the
    // orientation.
    EXPECT_EQ(format->sTemplateName, QStringLiteral("ESKD_A3h1"));
    EXPECT_EQ(format->sSheetSize, QStringLiteral("A3"));
    EXPECT_EQ(format->nSheetsCount, 2);

    // There is no sheet of this name, so the call returns false and reports it, and the drawing
    // keeps both sheets for the deletion that follows.
    EXPECT_FALSE(tovrin.FR_SheetIsDelete(QStringLiteral("Лист9"), 2, &panel));
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Лист не удален") + VersionTail());
    ASSERT_TRUE(tovrin.FR_SheetIsDelete(QStringLiteral("Лист2"), 2, &panel));
    EXPECT_EQ(drawing->GetSheetCount(), 1);
    // With a single sheet left, PAGE becomes empty instead of staying 1, while PAGS drops from 2
    // to 1.
    EXPECT_EQ(drawing->Sheets().At(0)->FormatNotes().Find(QStringLiteral("PAGE"))->GetText(), QString());
    EXPECT_EQ(drawing->Sheets().At(0)->FormatNotes().Find(QStringLiteral("PAGS"))->GetText(), QStringLiteral("1"));
}

TEST_F(FormatsTest, AnUnmarkedDrawingKeepsItsValuesTheDefaultsFillItsGaps)
{
    // The using declarations make the two database helpers callable from this test, which has
    // FormatsTest and not DbFixture as its base.
    struct Db : DbFixture {
        using DbFixture::BuildDatabase;
        using DbFixture::RunSql;
    };
    const QString db = PathOf(QStringLiteral("app/BAZA.db"));
    ASSERT_TRUE(QDir().mkpath(PathOf(QStringLiteral("app"))));
    QString error;
    ASSERT_TRUE(Db::BuildDatabase(db, &error)) << error.toStdString();
    ASSERT_TRUE(Db::RunSql(
        db, QStringLiteral("INSERT INTO SETTS (CMPU, DESI, APPR) VALUES ('PC-1', 'Иванов', 'Орлов');"), &error))
        << error.toStdString();
    clsHalvin halvin;
    halvin.ThisAppPath(PathOf(QStringLiteral("app")));
    oHalvin = &halvin;
    // The same text as CMPU in the inserted row, so that the defaults of that row are the ones
    // that apply.
    sComputerName = QStringLiteral("PC-1");
    // One property for each outcome: a value with no default to compete with it, a value that
    // differs from its default, and an empty one that the default has to fill.
    Write(QStringLiteral("D.SLDDRW"), Drawing(QString(), 1,
                                              {{QStringLiteral("Обозначение"), QStringLiteral("АБВГ.000000.001")},
                                               {QStringLiteral("Разраб."), QStringLiteral("Петров")},
                                               {QStringLiteral("Утв."), QString()}}));
    const SwModelDoc drawing = Open(QStringLiteral("D.SLDDRW"));
    clsAttDoc oAD;
    tovrin.FR_FormatIsInsert(oAD, QStringLiteral("ESKD_A3h1"), 0, false, folder, &panel);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    EXPECT_EQ(Property(drawing, QStringLiteral("Обозначение")), QStringLiteral("АБВГ.000000.001"));
    // The row's DESI is Иванов, yet the drawing's own Петров stays, because a default does not
    // replace a value that is present.
    EXPECT_EQ(Property(drawing, QStringLiteral("Разраб.")), QStringLiteral("Петров"));
    // This property was empty, so it takes Орлов from APPR.
    EXPECT_EQ(Property(drawing, QStringLiteral("Утв.")), QStringLiteral("Орлов"));
    EXPECT_EQ(Property(drawing, QStringLiteral("TovrinMark")), QStringLiteral("1"));
    // The attribute object also ends up with the drawing's designation, so callers can go on with
    // oAD after the insertion.
    EXPECT_EQ(oAD.aOboz(), QStringLiteral("АБВГ.000000.001"));
}
