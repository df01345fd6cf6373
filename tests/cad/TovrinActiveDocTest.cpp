/*
 * Checks how clsTovrin finds the active document, tells its kind, and reads sheets, views, stock
 * files and root components from it. Tests of the active document save files, open them in the
 * running instance and let the kind tests attach and fill the fields swDrawDoc, swPartDoc and
 * swModelDoc. Tests of views and components build their documents in memory and pass them in
 * directly. Failures are injected by method name, and the resulting texts are read from the sink
 * or the panel.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <gtest/gtest.h>

#include "cad/TovrinFixture.h"

using namespace cadhost;

// Provides a running instance and two saved files, a drawing with three sheets and a part. Neither
// is opened here, so each test decides what is active.
class ActiveDocTest : public TovrinTest {
protected:
    void SetUp() override
    {
        TovrinTest::SetUp();
        StartInstance();
        drawingPath = SaveDrawing(QStringLiteral("A.SLDDRW"),
                                  {QStringLiteral("Лист1"), QStringLiteral("Лист2"), QStringLiteral("Лист3")});
        PartDoc part(QStringLiteral("P.SLDPRT"));
        part.Configurations().Add(QStringLiteral("По умолчанию"));
        partPath = Save(part, QStringLiteral("P.SLDPRT"));
    }

    // Shortens the call for tests that do not look at the panel.
    std::optional<clsTovrin::ActiveDrawing> IsDrawDoc(StatusSink* pn = nullptr) { return tovrin.IsDrawDoc(pn); }

    QString drawingPath;
    QString partPath;
};

TEST_F(ActiveDocTest, IsDrawDocSeesTheActiveDrawingAndItsCurrentSheet)
{
    OutsideOpen(drawingPath);
    ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
    // The second sheet is chosen so that the number and name checked below differ from those of
    // the first sheet.
    std::dynamic_pointer_cast<DrawingDoc>(tovrin.m_swApp->ActiveDoc())->ActivateSheet(QStringLiteral("Лист2"));

    const auto r = IsDrawDoc(&panel);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ffnDrawDoc, drawingPath);
    EXPECT_EQ(r->oDrawDoc, tovrin.swDrawDoc);
    EXPECT_EQ(tovrin.swModelDoc, tovrin.swDrawDoc);
    EXPECT_EQ(r->nSheetsCount, 3);
    EXPECT_EQ(r->nActiveSheetNumber, 2);
    EXPECT_EQ(r->sActiveSheetName, QStringLiteral("Лист2"));
    EXPECT_DOUBLE_EQ(r->dSheetWidth_m, 0.42);
    EXPECT_DOUBLE_EQ(r->dSheetHeight_m, 0.297);
    // Success leaves a single empty text in the panel, with no notice after it.
    EXPECT_EQ(panel.texts, QStringList{QString()});
    EXPECT_EQ(tovrin.CurrentSheetName(nullptr), QStringLiteral("Лист2"));
}

TEST_F(ActiveDocTest, NeverSavedDrawingHasNoPath)
{
    ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
    ASSERT_TRUE(tovrin.m_swApp->NewDocument(DocDrawing));
    const auto r = IsDrawDoc();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ffnDrawDoc.isEmpty());
    EXPECT_EQ(r->nSheetsCount, 1);
    EXPECT_EQ(r->nActiveSheetNumber, 1);
    // The old text shows that DocFullFileName empties the file name too when the document was
    // never saved.
    QString fn = QStringLiteral("старое");
    EXPECT_TRUE(tovrin.DocFullFileName(nullptr, fn).isEmpty());
    EXPECT_TRUE(fn.isEmpty());
}

TEST_F(ActiveDocTest, KindTestsOnAnotherKindAndOnNoDocument)
{
    // No document open: false, nothing in the panel, the drawing field emptied.
    OutsideOpen(drawingPath);
    // This first call fills swDrawDoc; without it the check for null after closing the drawing
    // would prove nothing.
    IsDrawDoc();
    ASSERT_TRUE(tovrin.swDrawDoc);
    tovrin.m_swApp->CloseDoc(drawingPath);
    EXPECT_FALSE(IsDrawDoc(&panel));
    EXPECT_EQ(tovrin.swDrawDoc, nullptr);
    EXPECT_TRUE(panel.texts.isEmpty());

    tovrin.m_swApp->OpenDoc(partPath, DocPart, 0, QString());
    EXPECT_FALSE(IsDrawDoc(&panel));
    // With a document of another kind the refusal is told in the panel, whereas with no document
    // at all the panel stays silent.
    EXPECT_EQ(panel.texts.last(), QStringLiteral("Чертеж не доступен"));

    EXPECT_FALSE(tovrin.IsAsseDoc(&panel));
    // Earlier calls have left texts in the same panel, so just the last three are compared: the
    // progress text, the empty text and the refusal.
    EXPECT_EQ(panel.texts.mid(panel.texts.size() - 3), (QStringList{QStringLiteral("Подключение к сборке ..."),
                                                                    QString(), QStringLiteral("Сборка не доступна")}));

    const std::optional<clsTovrin::ActivePart> part = tovrin.IsPartDoc(&panel);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->oPartDoc, tovrin.swPartDoc);
    EXPECT_EQ(tovrin.swModelDoc, part->oPartDoc);
    EXPECT_EQ(part->ffnPartDoc, partPath);
    QString fn;
    // Given null instead of a document, DocFullFileName still returns the full path of the part
    // and puts the bare file name into fn.
    EXPECT_EQ(tovrin.DocFullFileName(nullptr, fn), partPath);
    EXPECT_EQ(fn, QStringLiteral("P.SLDPRT"));
    EXPECT_EQ(tovrin.FullFileNameActiveDoc(), partPath);
}

TEST_F(ActiveDocTest, KindTestAttachesWhenNotAttached)
{
    StopInstance();
    // IsSWOpen is not called beforehand: the kind test tries to attach by itself, and without an
    // instance it gives an empty result and a single message.
    EXPECT_FALSE(tovrin.IsPartDoc(nullptr));
    EXPECT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Не удалось подключиться к SOLIDWORKS"));
}

TEST_F(ActiveDocTest, SheetNumbersAndActivation)
{
    OutsideOpen(drawingPath);
    const auto r = IsDrawDoc();
    ASSERT_TRUE(r);
    EXPECT_TRUE(tovrin.ActivateSheet(QStringLiteral("Лист3")));
    EXPECT_FALSE(tovrin.ActivateSheet(QStringLiteral("Нет")));
    // The failed activation just above must leave the sheet chosen before it current.
    EXPECT_EQ(tovrin.CurrentSheetName(nullptr), QStringLiteral("Лист3"));
    EXPECT_EQ(tovrin.GetSheetNumber(r->oDrawDoc, r->oDrawDoc->GetSheet(QStringLiteral("Лист2"))), 2);

    DrawingDoc other(QStringLiteral("B.SLDDRW"));
    // A sheet of another drawing is not among the three, and the result is then 3, the number of
    // the last sheet, not 0 or an error.
    EXPECT_EQ(tovrin.GetSheetNumber(r->oDrawDoc, other.AddSheet(QStringLiteral("Чужой"))), 3);
}

TEST_F(ActiveDocTest, CurrentSheetNameReportsItsFailure)
{
    OutsideOpen(drawingPath);
    ASSERT_TRUE(IsDrawDoc());
    // The injected failure stays in force to the end of the test, so IsDrawDoc below meets it as
    // well.
    InjectFailure(QStringLiteral("DrawingDoc.GetCurrentSheet"), FailMode::Raise, -1, QStringLiteral("Нет листа"));
    EXPECT_TRUE(tovrin.CurrentSheetName(nullptr).isEmpty());
    ASSERT_EQ(sink.messages.size(), 1);
    // The message has three parts divided by kCrLf2: the name of the method, the cause and the CAD
    // version.
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("CurrentSheetName:") + kCrLf2 + QStringLiteral("Нет листа") + kCrLf2
                                     + QStringLiteral("   Версия SOLIDWORKS: SOLIDWORKS 2023 SP2.0"));

    // The drawing test ignores the same failure and goes on.
    const auto r = IsDrawDoc();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->nSheetsCount, 3);
    // Number 0 and an empty name mean that the current sheet is unknown, while the count of sheets
    // is still right.
    EXPECT_EQ(r->nActiveSheetNumber, 0);
    EXPECT_TRUE(r->sActiveSheetName.isEmpty());
}

TEST(TovrinHelpers, NumberForSortAndModelViewTypes)
{
    // Zeros on the left fill the text to five characters, so that sorting as text follows the
    // numbers: 00007 comes before 12345. An empty number becomes 00000.
    EXPECT_EQ(clsTovrin::NumberForSort(QStringLiteral("7")), QStringLiteral("00007"));
    EXPECT_EQ(clsTovrin::NumberForSort(QStringLiteral("12345")), QStringLiteral("12345"));
    EXPECT_EQ(clsTovrin::NumberForSort(QString()), QStringLiteral("00000"));
    for (const char* type : {"AbsoluteView", "DetailView", "RelativeView", "SectionPartView", "SectionAssemView",
                             "UnfoldedView", "AuxiliaryView"})
        EXPECT_TRUE(clsTovrin::IsModelViewType(QString::fromLatin1(type))) << type;
    // Type names are compared with case, so absoluteview does not match. A projected view does not
    // count as a model view.
    for (const char* type : {"absoluteview", "DrSheet", "", "ProjectedView"})
        EXPECT_FALSE(clsTovrin::IsModelViewType(QString::fromLatin1(type))) << type;
}

// Starts each test with an empty drawing held in memory, with no file and no sheets.
class DrawingViewsTest : public TovrinTest {
protected:
    SwDrawingDoc drawing = std::make_shared<DrawingDoc>(QStringLiteral("A.SLDDRW"));
};

TEST_F(DrawingViewsTest, FirstModelViewIsTheFirstWithoutABase)
{
    Sheet* first = drawing->AddSheet(QStringLiteral("Лист1"));
    EXPECT_EQ(tovrin.GetFirstModelView(drawing), nullptr); // sheets only
    Sheet* second = drawing->AddSheet(QStringLiteral("Лист2"));
    EXPECT_EQ(tovrin.GetFirstModelView(drawing), nullptr);
    // The detail view stands first in the drawing but names a base view, so the search must pass
    // over it and go on to the second sheet.
    View* detail = first->AddView(QStringLiteral("Вид2"), ViewDetail, QStringLiteral("DetailView"));
    detail->SetBaseViewName(QStringLiteral("Вид1"));
    View* base = second->AddView(QStringLiteral("Вид1"), ViewNamed, QStringLiteral("AbsoluteView"));
    EXPECT_EQ(tovrin.GetFirstModelView(drawing), base);
    EXPECT_THROW(tovrin.GetFirstModelView(nullptr), CadError);
}

TEST_F(DrawingViewsTest, ViewsByDisplayMode)
{
    // The list of modes is an output: the two nines must be gone after the call.
    QList<int> modes{9, 9};
    EXPECT_TRUE(tovrin.GetViewsByDisplayMode(drawing, modes).isEmpty()); // no views at all
    EXPECT_EQ(modes, QList<int>{0});

    Sheet* sheet = drawing->AddSheet(QStringLiteral("Лист1"));
    sheet->SheetView()->SetDisplayMode(3); // a sheet's own view never counts
    // A drawing with a sheet but no views on it gives a list with one null entry, unlike the empty
    // list for a drawing without sheets. Callers must check the entry before using it.
    EXPECT_EQ(tovrin.GetViewsByDisplayMode(drawing, modes), QList<SwView>{nullptr});
    EXPECT_EQ(modes, QList<int>{0});

    // Mode 2 is the one left out. The two results run in parallel, so the views with modes 3 and 7
    // stand at the same positions as their modes.
    const int displayModes[] = {3, 2, 7};
    QList<SwView> expected;
    for (int i = 0; i < 3; ++i) {
        View* view = sheet->AddView(QStringLiteral("Вид%1").arg(i), ViewNamed, QStringLiteral("AbsoluteView"));
        view->SetDisplayMode(displayModes[i]);
        if (displayModes[i] != 2)
            expected.append(view);
    }
    EXPECT_EQ(tovrin.GetViewsByDisplayMode(drawing, modes), expected);
    EXPECT_EQ(modes, (QList<int>{3, 7}));
}

TEST_F(DrawingViewsTest, EditSheetFormatAndBack)
{
    drawing->AddSheet(QStringLiteral("Лист1"));
    EXPECT_TRUE(tovrin.EditSheetFormat(drawing));
    EXPECT_TRUE(drawing->EditingTemplate());
    EXPECT_TRUE(tovrin.EditSheet(drawing));
    EXPECT_FALSE(drawing->EditingTemplate());
    // Going back from the sheet format to the sheet rebuilds the drawing once.
    EXPECT_EQ(drawing->RebuildCount(), 1);
}

TEST_F(TovrinTest, StockPartFileAndRootComponent)
{
    auto part = std::make_shared<PartDoc>(QStringLiteral("P.SLDPRT"));
    part->Features().Add(QStringLiteral("Origin"), QStringLiteral("OriginProfileFeature"));
    part->Features().Add(QStringLiteral("Заготовка"), QStringLiteral("Stock"), QStringLiteral("/m/Пруток.SLDPRT"));
    // The feature found has the name of its own file, apart from case and the extension; the dot
    // inside the name is part of it. The earlier Stock feature is named differently from its file
    // and is passed over.
    part->Features().Add(QStringLiteral("Лист.Ст3"), QStringLiteral("Stock"), QStringLiteral("/m/ЛИСТ.ст3.SLDPRT"));
    EXPECT_EQ(tovrin.GetStockPartFile(part), QStringLiteral("/m/ЛИСТ.ст3.SLDPRT"));
    EXPECT_EQ(tovrin.GetStockPartFile(std::make_shared<PartDoc>(QStringLiteral("Q.SLDPRT"))), QString());

    auto assembly = std::make_shared<AssemblyDoc>(QStringLiteral("S.SLDASM"));
    assembly->Configurations().Add(QStringLiteral("По умолчанию"));
    assembly->AddComponent(QStringLiteral("Вал-1"), QStringLiteral("/m/V.SLDPRT"), QString());
    SwComponent root = tovrin.GetRootComponent(assembly);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetChildren().size(), 1);
    // A drawing, a null document and a raised failure all give null, and none of them sends a
    // message.
    EXPECT_EQ(tovrin.GetRootComponent(std::make_shared<DrawingDoc>(QStringLiteral("A.SLDDRW"))), nullptr);
    EXPECT_EQ(tovrin.GetRootComponent(nullptr), nullptr);
    InjectFailure(QStringLiteral("Configuration.GetRootComponent"), FailMode::Raise);
    EXPECT_EQ(tovrin.GetRootComponent(assembly), nullptr);
    EXPECT_TRUE(sink.messages.isEmpty());
}

// The active drawing's file cannot be read: the CAD application shows no
// active document, and the message that asks for a drawing names the file
// and why it was not read.
TEST_F(ActiveDocTest, AnActiveDrawingThatCannotBeReadIsNamedWithItsCause)
{
    const QByteArray good = ReadFileBytes(drawingPath);
    const QJsonObject root = QJsonDocument::fromJson(good).object();
    // The changes below edit the first sheet, so there has to be one.
    ASSERT_FALSE(root.value("sheets").toArray().isEmpty());
    // Applies a change to a copy of the good drawing. The JSON array taken out is a copy too, so
    // it must be inserted again for the change to take effect.
    const auto withSheets = [&](const std::function<void(QJsonArray&)>& change) {
        QJsonObject changed = root;
        QJsonArray sheets = changed.value("sheets").toArray();
        change(sheets);
        changed.insert("sheets", sheets);
        return QJsonDocument(changed).toJson(QJsonDocument::Compact);
    };
    const auto sheetWith = [](QJsonArray& sheets, const char* key, const QJsonValue& value) {
        QJsonObject first = sheets.at(0).toObject();
        first.insert(QLatin1String(key), value);
        sheets.replace(0, first);
    };
    QByteArray garbled = good;
    // Forty bytes a third of the way into the file are overwritten, and the run is not valid
    // UTF-8.
    garbled.replace(good.size() / 3, 40, QByteArray(40, '\xA5'));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"truncated", good.left(good.size() / 2)},
        {"garbled", garbled},
        {"nested 200,000 deep", QByteArray(200000, '[') + QByteArray(200000, ']')},
        {"a sheet of negative width", withSheets([&](QJsonArray& s) { sheetWith(s, "width", -0.42); })},
        {"a scale 0:0", withSheets([&](QJsonArray& s) {
             sheetWith(s, "scale", QJsonArray{0, 0});
         })},
        {"duplicate sheets", withSheets([](QJsonArray& s) { s.append(s.at(0)); })},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = PathOf(QStringLiteral("Поврежденный%1.SLDDRW").arg(++n));
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        // Each case gets a new instance and a file of its own, so no document from the case before
        // can be the active one.
        StartInstance();
        OutsideOpen(path);
        ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
        EXPECT_EQ(tovrin.m_swApp->ActiveDoc(), nullptr);
        // Cleared so that the count below covers the messages of the export alone.
        sink.messages.clear();
        // With a null drawing the export has to look for the active one, which leads to the
        // message checked here.
        SwDrawingDoc none;
        EXPECT_FALSE(tovrin.ExportToDwgDxfJpg(QStringLiteral("DXF"), none, QString(), false, QString(), true));
        ASSERT_EQ(sink.messages.size(), 1);
        const QString sHead = QStringLiteral("Должен быть активным чертеж\r\n\r\nАктивный документ не прочитан: ")
                              + QDir::toNativeSeparators(path) + QStringLiteral(" — ");
        const QString sTold = sink.LastPrompt();
        EXPECT_TRUE(sTold.startsWith(sHead)) << sTold.toStdString();
        EXPECT_TRUE(sTold.endsWith(tovrin.SWVersion(cad::kTwoLines))) << sTold.toStdString();
        // The text must be longer than its head and its version tail together, which proves that
        // some cause stands between them whatever its wording.
        EXPECT_GT(sTold.size(), sHead.size() + tovrin.SWVersion(cad::kTwoLines).size()) << sTold.toStdString();
    }

    // A drawing that reads is active again, and the message says no more.
    StartInstance();
    OutsideOpen(partPath);
    ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
    // Empty once the active document, here the part, could be read.
    EXPECT_EQ(tovrin.UnreadActiveDoc(), QString());
}
