/*
 * Checks how TitleForSW fills the title-block record, the window and the material lists from the
 * active drawing, or from the specification data when called for that window. A marked drawing
 * supplies its properties; otherwise the format notes are used, and failing those the database
 * row. The fixture builds the database and model, points the program's globals at its own members,
 * and OpenDrawing then opens a drawing and runs WindowLoad. That order matters, because Read
 * relies on the flags WindowLoad takes from the active document. Results are seen in the record,
 * the recording window, the panel texts and the message sink.
 */
#include <QDir>
#include <algorithm>
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "MaterialDatabaseFile.h"
#include "app/Commun.h"
#include "attributes/clsAttDoc.h"
#include "cad/TitleDocsFixture.h"
#include "cad/TitleWindow.h"

using namespace cadhost;

namespace {

// The using-declarations make the two helpers public here, so a fixture that does not derive from
// DbFixture can call them, and without creating an object.
struct SchemaOf : DbFixture {
    using DbFixture::BuildDatabase;
    using DbFixture::RunSql;
};

} // namespace

// What the reading does to the title-block window.
class RecordingTitleWindow : public TitleWindow {
public:
    void SetCaption(const QString& sCaption) override { caption = sCaption; }
    void AccoCustFieldsVisible() override { ++accoCustCalls; }
    void SetMassForeColor(int nColor) override { massColor = nColor; }
    void FillingPartMates(Table2D& arrPartMate, Table2D& arrPartDens, const QString& sMate) override
    {
        // Keeps the first name of each list and the chosen material, enough to tell the list in
        // its original order from the copy sorted by density.
        fills.append(
            QStringLiteral("%1 %2 %3")
                .arg(arrPartMate.Value(clsTovrin::MateName, 0), arrPartDens.Value(clsTovrin::MateName, 0), sMate));
    }

    QString caption;
    int accoCustCalls = 0;
    // Stays at -1 until the colour is set, which tells "not called" from the colour 0 that a
    // drawing read passes.
    int massColor = -1;
    QStringList fills;
};

namespace {

// The file name holds designation and name with a space between, and both can be derived from it.
// SetUp also stores it in the database row, so the row can be found for this model.
const QString kModel = QStringLiteral("АБВГ.123456.001 Корпус.SLDPRT");

} // namespace

// A drawing of the part "АБВГ.123456.001 Корпус" described "Корпус литой", a
// database whose document row names that file, and the record, window and
// database as the title-block window hands them over.
class TitleReadingTest : public TitleDocsTest {
protected:
    void SetUp() override
    {
        TitleDocsTest::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("app")));
        const QString db = PathOf(QStringLiteral("app/BAZA.db"));
        QString error;
        ASSERT_TRUE(SchemaOf::BuildDatabase(db, &error)) << error.toStdString();
        ASSERT_TRUE(SchemaOf::RunSql(db,
                                     QStringLiteral("INSERT INTO DOCUS (PROJ, FILEAI, OBOZ, NAIM) VALUES "
                                                    "('ПР-01', '%1', 'А-БД', 'Корпус из базы');")
                                         .arg(kModel),
                                     &error))
            << error.toStdString();
        // The database was created in this "app" folder under the test directory, so the
        // application path has to name the same folder.
        halvin.ThisAppPath(PathOf(QStringLiteral("app")));
        // The globals point at members of the fixture and are therefore valid only while the
        // current test object exists.
        oHalvin = &halvin;
        oAttDoc = &ad;
        cfgObozNaimFrom = QStringLiteral("1");
        sSheetFormatName = QStringLiteral("ESKD_A3h1");
        Write(kModel, {{"properties", Properties({{"Description", "Корпус литой"}})},
                       {"configurations", QJsonArray{QJsonObject{{"name", "По умолчанию"}}}}});
    }
    // Opens a drawing of the model, on an A3 sheet unless told, with these
    // properties and format notes.
    void OpenDrawing(Props props, Props formatNotes = {}, const QString& name = QStringLiteral("D.SLDDRW"),
                     double dWidth = 0.42, double dHeight = 0.297)
    {
        QJsonObject drawing = Drawing(kModel, 1, props);
        // QJsonValue hands out copies, so the changed sheet has to be put back into the array and
        // the array back into the drawing. Without both steps the notes and the size would be
        // lost.
        QJsonArray sheets = drawing.value("sheets").toArray();
        QJsonObject sheet = sheets.at(0).toObject();
        QJsonArray notes;
        for (const auto& [note, text] : formatNotes)
            notes.append(QJsonObject{{"name", note}, {"text", text}});
        sheet.insert("formatNotes", notes);
        sheet.insert("width", dWidth);
        sheet.insert("height", dHeight);
        sheets[0] = sheet;
        drawing.insert("sheets", sheets);
        Write(name, drawing);
        Open(name);
        // Runs after Open because it examines the active document.
        WindowLoad();
    }
    // What the title-block window's load finds out before the reading.
    void WindowLoad()
    {
        // TitleForSW does not receive these findings as arguments; they travel through the two
        // globals set here.
        const clsTovrin::ActiveModel model = tovrin.ComponentSW(false);
        bDrawShowsPart = model.bDrawDocPart;
        bActiveDrawDoc = model.bIsDrawDoc;
    }
    void Read(TovrinProbe& reader)
    {
        // Only the panel is emptied, so its texts belong to this read alone. The record keeps its
        // earlier contents, which lets a test see whether the reading clears them.
        panel.texts.clear();
        reader.TitleForSW(window, QStringLiteral("/проекты/"), QStringLiteral("ПР-01"), fromProps, mates, dens, &panel);
    }
    bool PanelShowed(const QString& start) const
    {
        // Compares the beginning only, because a progress text may end in a varying part, as in
        // "...1".
        return std::any_of(panel.texts.cbegin(), panel.texts.cend(),
                           [&](const QString& s) { return s.startsWith(start); });
    }

    clsHalvin halvin;
    clsAttDoc ad;
    RecordingTitleWindow window;
    QString fromProps;
    Table2D mates;
    Table2D dens;
};

// Every drawing here carries the designation "А-СВ", but only the marked one may use it for the
// record. The marked case also has format notes, which shows that properties come before notes.
TEST_F(TitleReadingTest, PropertiesOfAMarkedDrawingElseFormatNotesElseTheDatabase)
{
    const struct {
        const char* source;
        bool marked;
        bool notes;
        const char* oboz;
        const char* panelShows; // besides the final empty text
        const char* sheetFormatName;
    } cases[] = {
        {"properties", true, true, "А-СВ", nullptr, "ESKD_A3h1"},
        {"notes", false, true, "А-НТ", "Считывание реквизитов из \"Лист1\" ...1", "ESKD_A3h1"},
        {"database", false, false, "А-БД", "Реквизиты из БД ...", "ESKD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // Reading from the database shortens this global to "ESKD", so each pass starts again from
        // the full name.
        sSheetFormatName = QStringLiteral("ESKD_A3h1");
        ad.Clear();
        ad.set_aProj(QStringLiteral("ПР-01"));
        OpenDrawing(c.marked ? Props{{"TovrinMark", "1"}, {"Обозначение", "А-СВ"}} : Props{{"Обозначение", "А-СВ"}},
                    c.notes ? Props{{"OBOZ", "А-НТ"}} : Props{});
        Read(tovrin);
        EXPECT_EQ(ad.aOboz(), QString::fromUtf8(c.oboz));
        // The property text is reported whichever source fills the record: the designation, a
        // space, and a name that is empty here.
        EXPECT_EQ(fromProps, QStringLiteral("А-СВ "));
        EXPECT_EQ(PanelShowed(QStringLiteral("Считывание")), c.panelShows && !c.marked && c.notes);
        EXPECT_EQ(PanelShowed(QStringLiteral("Реквизиты из БД")), !c.marked && !c.notes);
        if (c.panelShows) {
            EXPECT_TRUE(panel.texts.contains(QString::fromUtf8(c.panelShows)));
        }
        EXPECT_EQ(panel.texts.last(), QString());
        EXPECT_EQ(sSheetFormatName, QString::fromUtf8(c.sheetFormatName));
        EXPECT_EQ(window.caption, Commun::ProgramTitleVersion() + QStringLiteral(" - [D.SLDDRW]"));
        EXPECT_EQ(window.massColor, 0);
        // The next pass writes a different drawing under the same name, so this one is closed
        // first.
        tovrin.m_swApp->CloseDoc(PathOf(QStringLiteral("D.SLDDRW")));
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

// A drawing read after another, whichever source its title block comes
// from: nothing of the other stays where this one leaves a field empty, the
// other's sheet formats included.
TEST_F(TitleReadingTest, ADrawingReadAfterAnotherHoldsNothingOfIt)
{
    const struct {
        const char* source;
        bool marked;
        bool notes;
        const char* formats;
    } cases[] = {
        {"properties", true, false, ""}, // its formats as its property has them: not read
        {"notes", false, true, "A3"},
        {"database", false, false, "A3"}, // the format reader takes the formats all the same
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // This first drawing fills the fields that the second leaves empty. Its sheet of 0.21 ×
        // 0.297 m is A4, while the second has the default 0.42 × 0.297 m, which is A3, so a format
        // left over would show.
        OpenDrawing({{"TovrinMark", "1"},
                     {"Обозначение", "А-1"},
                     {"Документ", "Сборочный чертеж"},
                     {"Материал", "Сталь 20 ГОСТ 1050-2013"},
                     {"Перв. примен.", "АБВГ.000000.001"}},
                    {}, QStringLiteral("A.SLDDRW"), 0.21, 0.297);
        Read(tovrin);
        // Asserts that the first read really filled the record; otherwise the empty fields
        // expected later would prove nothing. The record is deliberately not cleared between the
        // two reads.
        ASSERT_EQ(ad.aMateForDB(), QStringLiteral("Сталь 20 ГОСТ 1050-2013"));
        ASSERT_EQ(ad.aFrmt(), QStringLiteral("A4"));

        OpenDrawing(c.marked ? Props{{"TovrinMark", "1"}, {"Обозначение", "Б-1"}, {"Форматы листов", "A3"}}
                             : Props{{"Обозначение", "Б-1"}},
                    c.notes ? Props{{"OBOZ", "Б-1"}} : Props{});
        Read(tovrin);
        EXPECT_NE(ad.aOboz(), QStringLiteral("А-1"));
        EXPECT_EQ(ad.aMateForDB(), QString());
        EXPECT_EQ(ad.aTdoc(), QString());
        EXPECT_EQ(ad.aPerv(), QString());
        EXPECT_EQ(ad.aFrmt(), QString::fromUtf8(c.formats));
        EXPECT_TRUE(ad.aFile().endsWith(QStringLiteral("D.SLDDRW"))) << ad.aFile().toStdString();
        for (const QString& name : {QStringLiteral("A.SLDDRW"), QStringLiteral("D.SLDDRW")})
            tovrin.m_swApp->CloseDoc(PathOf(name));
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(TitleReadingTest, AMissingDesignationAndNameComeFromTheModelBySetting)
{
    // Source for mode "2". It is set once, before the loop, and still serves the third row, so the
    // reads in between must leave this column alone.
    arrAttrCatalog[acfLastWritten][acrOBOZ] = QStringLiteral("А-2");
    arrAttrCatalog[acfLastWritten][acrNAIM] = QStringLiteral("Имя-2");
    // Mode "3" splits the model's file name at the space. Mode "1" takes the whole name without
    // extension as designation and the Description property as name. Mode "2" takes the
    // last-written texts, and the unknown mode "9" derives nothing.
    const struct {
        const char* mode;
        const char* obozProperty;
        const char* oboz;
        bool obozChanged;
        const char* naim;
    } cases[] = {
        {"3", "", "АБВГ.123456.001", true, "Корпус"},
        {"1", "", "АБВГ.123456.001 Корпус", true, "Корпус литой"},
        {"2", "", "А-2", true, "Имя-2"},
        {"0", "А-1", "А-1", false, ""}, // a designation is there: nothing is derived
        {"9", "", "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        cfgObozNaimFrom = QString::fromUtf8(c.mode);
        ad.Clear();
        OpenDrawing({{"TovrinMark", "1"}, {"Обозначение", QString::fromUtf8(c.obozProperty)}});
        Read(tovrin);
        EXPECT_EQ(ad.aOboz(), QString::fromUtf8(c.oboz));
        EXPECT_EQ(ad.aObozModified(), c.obozChanged);
        EXPECT_EQ(ad.aNaimForDB(), QString::fromUtf8(c.naim));
        // A derived name is not flagged as modified, unlike a derived designation.
        EXPECT_FALSE(ad.aNaimModified());
        tovrin.m_swApp->CloseDoc(PathOf(QStringLiteral("D.SLDDRW")));
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TitleReadingTest, APartMadeFromABlankAndTheMaterialLists)
{
    const QString database = PathOf(QStringLiteral("A.sldmat"));
    ASSERT_TRUE(WriteFileBytes(database, MaterialDatabaseBytes({{"C1", {{"M1", "7850"}, {"M2", "2700"}}}})));
    SetMaterialDatabases({database});
    ASSERT_TRUE(tovrin.m_swApp->Sync());
    // Replaces the model from SetUp before any drawing opens it. The new one is made from a blank,
    // shown by its Stock feature, and has material M1 from database "A".
    Write(kModel,
          {{"features",
            QJsonArray{QJsonObject{
                {"name", "АБВГ.713161.004 Втулка"}, {"type", "Stock"}, {"file", "АБВГ.713161.004 Втулка.SLDPRT"}}}},
           {"configurations",
            QJsonArray{QJsonObject{{"name", "По умолчанию"},
                                   {"material", QJsonObject{{"name", "M1"}, {"database", "A"}, {"density", 7850}}}}}}});
    OpenDrawing({{"TovrinMark", "1"}, {"Обозначение", "А-1"}});
    ASSERT_TRUE(bDrawShowsPart);
    Read(tovrin);
    EXPECT_EQ(ad.aMate1(), QStringLiteral("Загот."));
    EXPECT_EQ(ad.aMate1First(), QStringLiteral("Загот."));
    EXPECT_EQ(ad.aMate2First(), QStringLiteral("АБВГ.713161.004 Втулка"));
    EXPECT_EQ(ad.aMateDBSW(), QStringLiteral("A.sldmat"));
    // The density of 7850 is shown divided by 1000 with a decimal comma: 7,85.
    EXPECT_EQ(ad.aDensMCAD(), QStringLiteral("7,85"));
    EXPECT_EQ(mates.RowCount(), 2);
    // The first M1 is the head of the unsorted list, M2 the head of the copy sorted by density,
    // and the last M1 the part's own material.
    EXPECT_EQ(window.fills, QStringList{QStringLiteral("M1 M2 M1")}); // the sorted copy begins with 2,70
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TitleReadingTest, SpecificationModeAsksNoCadApplication)
{
    // This probe has no application attached. Both reads must manage without one, and the pointer
    // is still null at the end.
    TovrinProbe detached;
    bActiveDrawDoc = false;
    Read(detached); // neither a drawing nor the specification: nothing but the panel cleared
    EXPECT_EQ(window.caption, QString());
    EXPECT_EQ(panel.texts, QStringList{QString()});

    bFromSpecWindow = true;
    // A single record, kept in column 0 with one row for each field.
    arrVar.Resize(VarFieldCount, 1);
    arrVar(VarAssePath, 0) = QStringLiteral("/проекты/АБВГ.301318.001 Кронштейн.SLDASM");
    arrVar(VarPartNumber, 0) = QStringLiteral("АБВГ.301318.001");
    // The doubled apostrophes are turned into a double quote on the way to the record.
    arrVar(VarDescription, 0) = QStringLiteral("Кронштейн ''поворотный''");
    Read(detached);
    EXPECT_EQ(window.caption, Commun::ProgramTitleVersion() + QStringLiteral(" Основная надпись спецификации"));
    EXPECT_EQ(ad.aOboz(), QStringLiteral("АБВГ.301318.001"));
    EXPECT_EQ(ad.aNaimForDB(), QStringLiteral("Кронштейн \"поворотный\""));
    EXPECT_EQ(window.accoCustCalls, 1);
    // The file shown is put together from the folder and project that Read passes, with ".xls"
    // added; the empty text then clears the panel.
    EXPECT_EQ(panel.texts, (QStringList{QStringLiteral("/проекты/ПР-01.xls"), QString()}));
    EXPECT_EQ(window.massColor, -1);
    EXPECT_EQ(detached.m_swApp, nullptr);
    EXPECT_TRUE(sink.messages.isEmpty());
}
