/*
 * Works on the demo project's assembly drawing, opened in a running instance, and checks tables of
 * components, their templates and sorting, the balloons that read them, selection of edges and
 * faces, and renaming of views. Insert() puts a table on the drawing through the base view, with
 * defaults that succeed, so a test changes just the argument it is about. Reopened() saves the
 * open document and reads its file back as a separate one to see what was really stored. Expected
 * names and quantities come from the demo documents, so changing those documents changes the
 * results here.
 */
#include "TestSupport.h"
#include <QDir>
#include <gtest/gtest.h>

#include <utility>

#include "CadInstanceFixture.h"
#include "platform/cadhost/BomTable.h"
#include "platform/cadhost/BomTemplate.h"
#include "platform/cadhost/Feature.h"
#include "platform/cadhost/Note.h"
#include "platform/cadhost/SelectionManager.h"

using namespace cadhost;

namespace {

const QString kTemplate = SourcePath(QStringLiteral("data/TovrinDocumentTemplates/TovrinBomTable.sldbomtbt"));
const QString kDrawing = QStringLiteral("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW");
const QString kBaseView = QStringLiteral("АБВГ.301318.001[Исп.=00][Лит.=О1]");
// The bare name is extended as needed: with ".SLDPRT" it is the part's file, with "-1" the first
// bolt as a component in the view.
const QString kBolt = QStringLiteral("Болт М8-6gx25.58.019 ГОСТ 7798-70");

} // namespace

// The demo project copied into a temporary folder and its assembly drawing
// opened in a running instance.
class DemoDrawing : public CadInstanceFixture {
protected:
    // The demo files have to be in the temporary folder before the drawing is opened from there.
    // Working on copies lets the tests save without touching the project's own documents.
    void SetUp() override
    {
        CadInstanceFixture::SetUp();
        CopyDemoDocuments();
        StartInstance();
        app = Application::Attach();
        ASSERT_TRUE(app);
        doc = app->OpenDoc(PathOf(kDrawing), DocDrawing, 0, QString());
        drawing = dynamic_cast<DrawingDoc*>(doc.get());
        ASSERT_TRUE(drawing);
        view = drawing->FindView(kBaseView);
        ASSERT_TRUE(view);
    }
    // Gives null when the table is refused. With these defaults the insertion succeeds; type 1, a
    // file that is no template and a missing file are each refused in a test below.
    BomTableAnnotation* Insert(bool hidden, int bomType = 2, const QString& templatePath = kTemplate)
    {
        return view->InsertBomTable(true, 0.4, 0.29, 2, bomType, QString(), templatePath, hidden);
    }
    // The document read back is independent of the open one, so values found in it come from the
    // file. The caller must hold the returned pointer while using objects of the copy. It is null
    // when the file cannot be read as a drawing.
    std::shared_ptr<DrawingDoc> Reopened()
    {
        EXPECT_TRUE(doc->Save());
        return std::dynamic_pointer_cast<DrawingDoc>(ReadDocumentFile(PathOf(kDrawing), nullptr));
    }

    ApplicationPtr app;
    // Keeps the document alive for the two plain pointers below, which must not be used once it is
    // released.
    ModelDocPtr doc;
    DrawingDoc* drawing = nullptr;
    View* view = nullptr;
};

TEST_F(DemoDrawing, BomTableListsEachFileAndConfigurationOnceWithItsQuantity)
{
    BomTableAnnotation* table = Insert(true);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetType(), TableBom);
    // The support's children in its place; the suppressed washer and the
    // nut left out of the BOM are not counted; the virtual tape is listed
    // under the user text of its BOM.
    const struct {
        const char* partNumber;
        const char* name;
        const char* quantity;
    } rows[] = {
        {"АБВГ.741124.002 Основание", "Основание", "1"},
        {"АБВГ.715432.003 Ось", "Ось", "1"},
        {"Подшипник 180204 ГОСТ 8882-75", "Подшипник 180204 ГОСТ 8882-75", "1"},
        {"АБВГ.713161.004 Втулка", "Втулка", "2"},
        {"Болт М8-6gx25.58.019 ГОСТ 7798-70", "Болт М8-6gx25.58.019 ГОСТ 7798-70", "4"},
        {"Гайка М8-6Н.5.019 ГОСТ 5915-70", "Гайка М8-6Н.5.019 ГОСТ 5915-70", "4"},
        {"Шайба 8.01.019 ГОСТ 11371-78", "Шайба 8.01.019 ГОСТ 11371-78", "4"},
        {"Лента ПВХ", "Лента ПВХ", "1"},
    };
    // Row 0 holds the titles, so the eight listed files make nine rows.
    ASSERT_EQ(table->GetRowCount(), static_cast<int>(std::size(rows)) + 1);
    ASSERT_EQ(table->GetColumnCount(), 5);
    const int types[] = {ColumnItemNumber, ColumnPartNumber, ColumnCustomProperty, ColumnQuantity,
                         ColumnCustomProperty};
    const char* titles[] = {"Поз.", "Обозначение", "Наименование", "Кол.", "Примечание"};
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(table->GetColumnType(column), types[column]);
        EXPECT_EQ(table->GetColumnTitle(column), QString::fromUtf8(titles[column]));
        EXPECT_EQ(table->GetColumnTitle2(column, 0), QString::fromUtf8(titles[column]));
    }
    // Starts after the header: table row 1 is compared with rows[0]. In an unsorted table the item
    // number equals the row number.
    for (int row = 1; row < table->GetRowCount(); ++row) {
        const auto& expected = rows[row - 1];
        EXPECT_EQ(table->GetText(row, 0), QString::number(row));
        EXPECT_EQ(table->GetText(row, 1), QString::fromUtf8(expected.partNumber));
        EXPECT_EQ(table->GetText(row, 2), QString::fromUtf8(expected.name));
        EXPECT_EQ(table->GetText(row, 3), QString::fromUtf8(expected.quantity));
        QString item, part;
        // The number of components is found separately from the quantity's text, and the two must
        // agree. For the bushing, "2" in the cell goes with a count of 2.
        EXPECT_EQ(table->GetComponentsCount(row, item, part), QString::fromUtf8(expected.quantity).toInt());
        EXPECT_EQ(item, QString::number(row));
        EXPECT_EQ(part, QString::fromUtf8(expected.partNumber));
    }
    QString item, part;
    const QStringList bolts = table->GetModelPathNames(5, item, part);
    // One path is given per component, not per file, so the four bolts of row 5 give the same path
    // four times.
    EXPECT_EQ(bolts, QStringList(4, PathOf(kBolt + ".SLDPRT")));
    EXPECT_NE(table->GetAnnotation()->GetVisible(), kAnnotationShown);

    // Its feature follows the drawing's own features, and the sheet's view
    // lists its table.
    BomFeature* bom = table->GetBomFeature();
    ASSERT_TRUE(bom);
    EXPECT_EQ(bom->GetName(), QStringLiteral("Спецификация1"));
    EXPECT_EQ(bom->GetFeature()->GetTypeName(), QStringLiteral("BomFeat"));
    EXPECT_EQ(bom->GetFeature()->GetSpecificBomFeature(), bom);
    EXPECT_EQ(bom->GetConfigurations(), QStringList{QStringLiteral("По умолчанию")});
    // The table was inserted through the model view but belongs to the sheet's own view, which is
    // why the model view counts none.
    EXPECT_EQ(view->GetSheet()->SheetView()->GetTableAnnotationCount(), 2); // the demo's own table and this one
    EXPECT_EQ(view->GetTableAnnotationCount(), 0);
    // The second table gets the next free number in its name. Visibility has no part in the
    // numbering: the first table is hidden and this one is shown.
    EXPECT_EQ(Insert(false)->GetBomFeature()->GetName(), QStringLiteral("Спецификация2"));
    EXPECT_EQ(drawing->FindView(kBaseView)->GetSheet()->SheetView()->GetTableAnnotationCount(), 3);
}

TEST_F(DemoDrawing, BomTableIsRefusedWithoutItsMakings)
{
    const QString notTemplate = PathOf(kDrawing);
    EXPECT_FALSE(Insert(false, 1));
    EXPECT_FALSE(Insert(false, 2, notTemplate));
    EXPECT_FALSE(Insert(false, 2, PathOf(QStringLiteral("нет.sldbomtbt"))));
    // The same call with a good template fails on the sheet's own view, so a view of a model is
    // needed. The one table counted afterwards is the demo's own.
    EXPECT_FALSE(view->GetSheet()->SheetView()->InsertBomTable(true, 0, 0, 2, 2, QString(), kTemplate, false));
    EXPECT_EQ(view->GetSheet()->SheetView()->GetTableAnnotationCount(), 1);
}

// A template of more columns than a drawing's table may have makes none:
// the drawing saved with it would not be read again.
TEST_F(DemoDrawing, ATemplateOfMoreColumnsThanATableMayHaveMakesNone)
{
    // Both sides of the limit are tried: 1000 columns are still accepted, 1001 are refused.
    // Without the first case a much lower limit would pass unnoticed.
    for (const auto& [columns, made] : {std::pair{1000, true}, std::pair{1001, false}}) {
        QByteArray json = R"({"format": "tovrin-cad-bom-template", "columns": [{"type": 202})";
        // Counts from 1 because the first column is already in the text: for 1000 columns the loop
        // adds 999.
        for (int i = 1; i < columns; ++i)
            json += R"(, {"property": "Наименование"})";
        const QString path = PathOf(QStringLiteral("%1.sldbomtbt").arg(columns));
        ASSERT_TRUE(WriteFileBytes(path, json + "]}"));
        const BomTableAnnotation* table = Insert(false, 2, path);
        EXPECT_EQ(table != nullptr, made) << columns;
        if (table) {
            EXPECT_EQ(table->GetColumnCount(), columns);
        }
    }
}

// Every fault of a template refuses it with its cause, and no table is made
// of it: values of the wrong type were read as defaults (a list of columns
// that is none made a table of no columns, a title that is no text an empty
// header).
TEST_F(DemoDrawing, EveryFaultOfATemplateRefusesItWithTheCause)
{
    // Wraps a piece of JSON as the columns of an otherwise proper template, so the fault under
    // test is the only one in the file.
    const auto columns = [](const QByteArray& list) {
        return R"({"format": "tovrin-cad-bom-template", "columns": )" + list + "}";
    };
    // A faultless first column puts the fault into the second, and the message must then name
    // column 2, counted from 1.
    const QByteArray item = R"({"type": 202, "title": "Поз."})";
    // Each case pairs a file's bytes with the whole message expected for it. The text cut off
    // after its opening bracket is 50 bytes long, so its fault is reported at byte 50, where the
    // input ends.
    const struct {
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {columns(R"("x")"), "файл поврежден (столбцы шаблона: текст \"x\", а не список)"},
        {columns("{}"), "файл поврежден (столбцы шаблона: объект, а не список)"},
        {R"({"format": "tovrin-cad-bom-template"})", "в шаблоне таблицы спецификации нет столбцов"},
        {columns("[]"), "в шаблоне таблицы спецификации нет столбцов"},
        {columns("[" + item + ", 5]"), "файл поврежден (столбец 2 шаблона: 5, а не объект)"},
        {columns("[" + item + R"(, {"property": "Наименование", "title": 5}])"),
         "файл поврежден (заголовок столбца 2 шаблона: 5, а не текст)"},
        {columns(R"([{"type": "202", "title": "Поз."}])"),
         "файл поврежден (тип столбца 1 шаблона: текст \"202\", а не целое число)"},
        {columns(R"([{"type": 202.5}])"), "файл поврежден (тип столбца 1 шаблона: 202.5, а не целое число)"},
        {columns("[" + item + R"(, {"property": ["Наименование"]}])"),
         "файл поврежден (свойство столбца 2 шаблона: список, а не текст)"},
        {columns(R"([{"type": 999}])"), "у столбца 1 шаблона нет ни известного типа, ни свойства"},
        {columns(R"([{"type": 202, "property": "Наименование"}])"),
         "у столбца 1 шаблона нет ни известного типа, ни свойства"},
        {columns(R"([{"title": "Пусто"}])"), "у столбца 1 шаблона нет ни известного типа, ни свойства"},
        {R"({"format": "tovrin-cad-document", "columns": [{"type": 202}]})", "не шаблон таблицы спецификации"},
        {"[]", "не шаблон таблицы спецификации"},
        {R"({"format": "tovrin-cad-bom-template", "columns": [)", "файл поврежден (ошибка в байте 50)"},
        {"", "файл пуст"},
    };
    const int tablesBefore = view->GetSheet()->SheetView()->GetTableAnnotationCount();
    const QString path = PathOf(QStringLiteral("Шаблон.sldbomtbt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        QList<TableColumn> read;
        QStringList titles;
        QString error;
        EXPECT_FALSE(ReadBomTemplate(path, read, titles, &error));
        EXPECT_EQ(error, QString::fromUtf8(c.reason));
        // A refused template must hand back nothing, not even the columns read before the fault,
        // such as the good first column in several cases.
        EXPECT_TRUE(read.isEmpty() && titles.isEmpty());
        EXPECT_FALSE(Insert(false, 2, path));
    }
    EXPECT_EQ(view->GetSheet()->SheetView()->GetTableAnnotationCount(), tablesBefore);
    // The refused insertions must not leave a feature behind either. It would have no table and
    // would take the first name from the next one.
    EXPECT_FALSE(drawing->Features().Items().Find(QStringLiteral("Спецификация1")));

    // A column of no title, or of a custom property of type 0, is none.
    ASSERT_TRUE(WriteFileBytes(path, columns(R"([{"type": 202}, {"type": 0, "property": "Наименование"}])")));
    const BomTableAnnotation* table = Insert(false, 2, path);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetColumnCount(), 2);
    EXPECT_EQ(table->GetColumnTitle(0), QString());
    // Type 0 together with a property makes a property column, so its first data row shows the
    // name of the base.
    EXPECT_EQ(table->GetText(1, 1), QStringLiteral("Основание"));
}

TEST_F(DemoDrawing, WrittenCellsSortAndVisibilitySurviveSaveAndReload)
{
    BomTableAnnotation* table = Insert(false);
    ASSERT_TRUE(table);
    // Row 8 is the tape and column 4 the remark. After the sort the tape stands in row 7, and the
    // written text must have moved with it.
    ASSERT_TRUE(table->SetText(8, 4, QStringLiteral("0,5 м")));
    ASSERT_TRUE(table->SetLockRowHeight(2, true));
    ASSERT_TRUE(table->SetRowHeight(2, 0.012));
    // A height of 0 is refused and the 0.012 set before stays, as the reloaded row shows.
    EXPECT_FALSE(table->SetRowHeight(2, 0));
    // Quantity descending, then the designation: "4" before "2" before "1",
    // and among equal quantities the designations as text. The axle's row
    // (item 2) goes from row 2 to row 5.
    BomSortData* sort = table->GetBomTableSortData();
    ASSERT_TRUE(sort->SetColumnIndex(0, 3));
    ASSERT_TRUE(sort->SetAscending(0, false));
    ASSERT_TRUE(sort->SetColumnIndex(1, 1));
    // There are three sort keys, numbered 0 to 2, so key 3 is refused. Key 2 is left unset and
    // reads back as -1.
    EXPECT_FALSE(sort->SetColumnIndex(3, 0));
    // The rows keep the numbers they had before the sort, which lets the test recognise them by
    // column 0.
    sort->SetKeepItemNumbers(true);
    ASSERT_TRUE(table->Sort(sort));
    // Items 5, 6 and 7 have quantity 4 and stand as Болт, Гайка, Шайба. Item 4 has quantity 2.
    // Those with 1 follow by designation: АБВГ.715 (2), АБВГ.741 (1), Лента (8), Подшипник (3).
    const QStringList order{"5", "6", "7", "4", "2", "1", "8", "3"};
    const auto itemColumn = [](const TableAnnotation& t) {
        QStringList items;
        for (int row = 1; row < t.GetRowCount(); ++row)
            items.append(t.GetText(row, 0));
        return items;
    };
    EXPECT_EQ(itemColumn(*table), order);

    const auto reopened = Reopened();
    ASSERT_TRUE(reopened);
    const QList<TableAnnotation*> tables = reopened->Sheets().At(0)->SheetView()->GetTableAnnotations();
    ASSERT_EQ(tables.size(), 2);
    // Index 0 is the demo's own table, so the one inserted here comes second. The cast also checks
    // that it was read back as a table of components and not as a plain one.
    auto* read = dynamic_cast<BomTableAnnotation*>(tables.at(1));
    ASSERT_TRUE(read);
    EXPECT_EQ(itemColumn(*read), order);
    EXPECT_EQ(read->GetText(7, 4), QStringLiteral("0,5 м"));
    EXPECT_TRUE(read->GetLockRowHeight(5));
    EXPECT_DOUBLE_EQ(read->GetRowHeight(5), 0.012);
    const BomSortData* readSort = read->GetBomTableSortData();
    EXPECT_EQ(readSort->GetColumnIndex(0), 3);
    EXPECT_FALSE(readSort->GetAscending(0));
    EXPECT_EQ(readSort->GetColumnIndex(1), 1);
    EXPECT_EQ(readSort->GetColumnIndex(2), -1);
    EXPECT_TRUE(readSort->KeepItemNumbers());
    EXPECT_EQ(read->GetAnnotation()->GetVisible(), kAnnotationShown);
    QString item, part;
    // Row 1 now lists the bolts. The link from a row to its components has to follow the sort and
    // survive the file, giving 4 components under item 5.
    EXPECT_EQ(read->GetComponentsCount(1, item, part), 4);
    EXPECT_EQ(item, QStringLiteral("5"));
    EXPECT_EQ(read->GetBomFeature()->GetFeature()->GetSpecificBomFeature(), read->GetBomFeature());
}

TEST_F(DemoDrawing, SortPutsNumbersByValueAheadOfTextsAndKeepsTiesInPlace)
{
    BomTableAnnotation* table = Insert(false);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->GetRowCount(), 9);
    // The mix covers a negative number, a decimal with a comma, two equal numbers and two equal
    // texts. As text "10" would come before "9", so the result tells sorting by value from sorting
    // by letters.
    const QStringList cells{"10", "текст", "9", "0,5", "абв", "9", "-1", "текст"};
    for (int row = 1; row <= cells.size(); ++row)
        ASSERT_TRUE(table->SetText(row, 4, cells.at(row - 1)));
    struct Case {
        bool ascending;
        QStringList items;
    };
    // Ascending gives -1, 0,5, 9, 9, 10 and then the texts. Descending puts the texts first but is
    // no mere reversal: the equal rows 3 and 6, and 2 and 8, stand in the same order both times.
    // The second case starts from the table as the first one left it.
    for (const Case& c : {Case{true, {"7", "4", "3", "6", "1", "5", "2", "8"}},
                          Case{false, {"2", "8", "5", "1", "3", "6", "4", "7"}}}) {
        BomSortData* sort = table->GetBomTableSortData();
        ASSERT_TRUE(sort->SetColumnIndex(0, 4));
        ASSERT_TRUE(sort->SetAscending(0, c.ascending));
        ASSERT_TRUE(table->Sort(sort));
        QStringList items;
        for (int row = 1; row < table->GetRowCount(); ++row)
            items.append(table->GetText(row, 0));
        EXPECT_EQ(items, c.items) << c.ascending;
        EXPECT_EQ(table->GetText(0, 0), QStringLiteral("Поз.")) << "the header row stays first";
    }
}

TEST_F(DemoDrawing, ColumnTitleByHeaderRowRaisesBeforeRevision26)
{
    BomTableAnnotation* table = Insert(false);
    ASSERT_TRUE(table);
    // The instance is stopped and both the application and the document are released before
    // another revision starts. The drawing and view pointers from SetUp refer to the released
    // document, so the test takes new ones.
    StopInstance();
    app.reset();
    doc.reset();
    StartInstance(QStringLiteral("25.0.0"));
    app = Application::Attach();
    ASSERT_TRUE(app);
    doc = app->OpenDoc(PathOf(kDrawing), DocDrawing, 0, QString());
    const auto* old = dynamic_cast<DrawingDoc*>(doc.get());
    ASSERT_TRUE(old);
    // The table inserted above was not saved, so the drawing opened again has the demo's own table
    // as its first.
    TableAnnotation* first = old->Sheets().At(0)->SheetView()->GetTableAnnotations().value(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetColumnTitle(0), QStringLiteral("Поз."));
    // The older call above still answers on revision 25. This one raises an error there instead of
    // returning an empty title, so callers have to choose by revision.
    EXPECT_THROW(first->GetColumnTitle2(0, 0), CadError);
}

TEST_F(DemoDrawing, BalloonShowsItemNumberAndQuantityOfTheRowListingItsComponent)
{
    // The demo's balloons point at the base, the support's axle, a bushing
    // and a bolt; the demo's table lists them.
    const struct {
        const char* balloon;
        const char* item;
        const char* quantity;
    } cases[] = {
        {"Позиция1", "1", "1"},
        {"Позиция2", "2", "1"}, // a child of the promoted support
        {"Позиция3", "4", "2"},
        {"Позиция4", "5", "4"},
    };
    for (const auto& c : cases) {
        Note* balloon = view->Notes().Find(QString::fromUtf8(c.balloon));
        ASSERT_TRUE(balloon) << c.balloon;
        ASSERT_TRUE(balloon->IsBomBalloon());
        // Read before the custom texts are set: a balloon showing item numbers takes its text from
        // the table row that lists its component.
        EXPECT_EQ(balloon->GetBomBalloonText(true), QString::fromUtf8(c.item)) << c.balloon;
        ASSERT_TRUE(balloon->SetBomBalloonText(BalloonCustom, QStringLiteral("А"), BalloonCustom, QStringLiteral("Б")));
        // Asking for a kind gives the table's value even while the balloon shows custom text. For
        // the bushing that is still "4" and "2", although the balloon reads "А" and "Б".
        EXPECT_EQ(balloon->GetBomBalloonTextOfKind(BalloonItemNumber, true), QString::fromUtf8(c.item)) << c.balloon;
        EXPECT_EQ(balloon->GetBomBalloonTextOfKind(BalloonQuantity, false), QString::fromUtf8(c.quantity)) << c.balloon;
        EXPECT_EQ(balloon->GetBomBalloonTextKind(true), BalloonCustom);
        EXPECT_EQ(balloon->GetBomBalloonTextKind(false), BalloonCustom);
        EXPECT_EQ(balloon->GetText(), QStringLiteral("А"));
        EXPECT_EQ(balloon->GetBomBalloonText(false), QStringLiteral("Б"));
    }
    Note* figure = view->Notes().Find(QStringLiteral("Примечание1"));
    ASSERT_TRUE(figure);
    EXPECT_FALSE(figure->IsBomBalloon());
    // An ordinary note has no balloon texts to set and refuses them. On the next line a real
    // balloon refuses the kind 4.
    EXPECT_FALSE(figure->SetBomBalloonText(BalloonCustom, QStringLiteral("1"), BalloonCustom, QString()));
    EXPECT_FALSE(view->Notes().Find(QStringLiteral("Позиция1"))->SetBomBalloonText(4, QString(), 1, QString()));
}

TEST_F(DemoDrawing, BalloonAnnotationHidesAndNamesWhatItIsAttachedTo)
{
    Note* balloon = view->Notes().Find(QStringLiteral("Позиция2"));
    ASSERT_TRUE(balloon);
    Annotation* annotation = balloon->GetAnnotation();
    EXPECT_EQ(annotation->GetVisible(), kAnnotationShown);
    EXPECT_EQ(annotation->GetView(), view);
    ASSERT_EQ(annotation->GetAttachedEntityCount(), 1);
    EXPECT_EQ(annotation->GetAttachedEntityTypes(), QList<int>{SelFaces});
    // The balloon is attached to a face, and the face leads on to its component and that
    // component's file. The second balloon thus names the axle inside the support.
    const std::shared_ptr<Entity> face = annotation->GetAttachedEntities().value(0);
    ASSERT_TRUE(face);
    ASSERT_TRUE(face->GetComponent());
    EXPECT_EQ(face->GetComponent()->GetPathName(), PathOf(QStringLiteral("АБВГ.715432.003 Ось.SLDPRT")));

    // Both values count as hidden. The loop ends on 3, and that exact value is expected from the
    // file below, so the file keeps more than shown or hidden.
    for (const int hidden : {0, 3}) {
        ASSERT_TRUE(annotation->SetVisible(hidden));
        EXPECT_NE(annotation->GetVisible(), kAnnotationShown);
    }
    const auto reopened = Reopened();
    ASSERT_TRUE(reopened);
    const Note* read = reopened->FindView(kBaseView)->Notes().Find(QStringLiteral("Позиция2"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->NoteAnnotation().GetVisible(), 3);
    EXPECT_EQ(read->GetBomBalloonTextKind(true), BalloonItemNumber);
}

TEST_F(DemoDrawing, EdgesAndFacesSelectByComponentAndView)
{
    // An edge or face is named by its component and its view. For a component inside a subassembly
    // the name is a path, as in the next call: the support, a slash, then the axle.
    const QString bolt = kBolt + "-1@" + kBaseView;
    ASSERT_TRUE(drawing->SelectByID(bolt, QStringLiteral("EDGE")));
    ASSERT_TRUE(drawing->SelectByID(QStringLiteral("АБВГ.303651.005 Опора-1/АБВГ.715432.003 Ось-1@") + kBaseView,
                                    QStringLiteral("FACE"), true));
    SelectionManager* selection = drawing->GetSelectionManager();
    ASSERT_EQ(selection->GetSelectedObjectCount(), 2);
    EXPECT_EQ(selection->GetSelectedObjectType(1), SelEdges);
    EXPECT_EQ(selection->GetSelectedObjectType(2), SelFaces);
    // The selected object and the one the view gives for the same component are compared by
    // address, so asking twice for an edge must not make a second object.
    EXPECT_EQ(selection->GetSelectedObject(1), view->EntityOf(SelEdges, kBolt + "-1").get());
    EXPECT_FALSE(drawing->SelectByID(QStringLiteral("Нет-1@") + kBaseView, QStringLiteral("EDGE")));
    // The bolt exists, but the name after "@" is a sheet and not the view that shows it, so
    // nothing is selected.
    EXPECT_FALSE(drawing->SelectByID(kBolt + "-1@Лист1", QStringLiteral("FACE")));
}

TEST_F(DemoDrawing, AnEdgeHeldPastItsViewNamesNothing)
{
    // Shared ownership lets the edge outlive its view. After the deletion it must answer with null
    // and an empty name instead of reaching into the view that is gone.
    const std::shared_ptr<Entity> edge = view->EntityOf(SelEdges, kBolt + "-1");
    ASSERT_TRUE(drawing->SelectByID(kBaseView, QStringLiteral("DRAWINGVIEW")));
    ASSERT_TRUE(drawing->DeleteSelection());
    ASSERT_FALSE(drawing->FindView(kBaseView));
    EXPECT_FALSE(edge->GetView());
    EXPECT_TRUE(edge->KeyForSelection().name.isEmpty());
    EXPECT_FALSE(edge->GetComponent());
}

TEST_F(DemoDrawing, ViewsHideAndRenameUnlessTheNameIsTaken)
{
    ASSERT_TRUE(view->SetVisible(false));
    EXPECT_FALSE(view->GetVisible());
    View* projected = drawing->FindView(QStringLiteral("Чертежный вид2"));
    ASSERT_TRUE(projected);
    // The other view's name is written here in different letter case and still counts as taken.
    EXPECT_FALSE(view->SetName(QStringLiteral("чертежный ВИД2")));
    EXPECT_FALSE(view->SetName(QStringLiteral("Чертежный вид3"))); // on the other sheet
    ASSERT_TRUE(view->SetName(QStringLiteral("Главный")));
    EXPECT_EQ(drawing->FindView(QStringLiteral("Главный")), view);
    // The projected view refers to its base by name, so renaming the base has to change that
    // reference too, or the link between the two would break.
    EXPECT_EQ(projected->BaseViewName(), QStringLiteral("Главный"));
    ASSERT_TRUE(view->ReferencedDocument());
    // The model shown in the view is loaded for it without becoming a visible document.
    EXPECT_FALSE(view->ReferencedDocument()->Visible());

    const auto reopened = Reopened();
    ASSERT_TRUE(reopened);
    const View* read = reopened->FindView(QStringLiteral("Главный"));
    ASSERT_TRUE(read);
    // The view is found under its new name and is still hidden, so both changes reached the file.
    EXPECT_FALSE(read->GetVisible());
}
