#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ComponentRows.h"
#include "DbFixture.h"
#include "InputBoxScript.h"
#include "RecordingFileChooser.h"
#include "SectWindowFixture.h"
#include "UserTyping.h"
#include "app/SettingsLoader.h"
#include "app/clsFunc.h"
#include "cad/BomDrawingFixture.h"
#include "excel/PrintedPdf.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/Feature.h"
#include "platform/workbook/Application.h"
#include "specification/SpecTable.h"
#include "ui/launcher/frmSelect.h"
#include "ui/specification/LoadWindowFixture.h"
#include "ui/specification/WorkbookOutputSetup.h"
#include "ui/specification/frmExec.h"
#include "ui/specification/frmLoad.h"
#include "ui/specification/frmSpec.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/InputBox.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"

// The program's road on the demo project: the specification window opened
// as "-sp" opens it, the load window's "&Загрузить" with both executions,
// then the execute dialog, writing a real workbook.
class SpecExecEndToEnd : public LoadWindowTest {
protected:
    void SetUp() override
    {
        LoadWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        output.SetUpForExecution();
    }
    void TearDown() override
    {
        output.TearDown();
        LoadWindowTest::TearDown();
    }

    // "-sp" and "&Загрузить" on the demo drawing; the loaded window.
    frmSpec* Loaded()
    {
        OpenDemoExecutions();
        auto* spec = qobject_cast<frmSpec*>(Forms::Load(QStringLiteral("frmSpec")));
        auto* load = qobject_cast<frmLoad*>(Forms::Find(QStringLiteral("frmLoad")));
        if (!spec || !load)
            return nullptr;
        load->cmdLoad->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return spec;
    }
    // Ticks the box unless it is ticked already.
    static void Tick(QCheckBox* box)
    {
        if (!box->isChecked())
            box->click();
    }
    // The names of the top-level folders of an assembly's feature tree.
    QStringList Folders(const QString& sAssembly) const
    {
        QStringList names;
        const SwModelDoc doc = tovrin.m_swApp->GetOpenDocumentByName(sAssembly);
        if (!doc)
            return names;
        const cadhost::FeatureTree& tree = doc->Features();
        for (int i = 0; i < tree.Items().Count(); ++i)
            if (tree.Items().At(i)->IsFolder())
                names << tree.Items().At(i)->Name();
        return names;
    }

    // Once the execute dialog is up, chooses the Excel output for printing
    // in the project root (or beside the drawing), the components as in the
    // specification and the item numbers, and executes.
    void ExecuteWhenShown(frmSpec* spec, bool bPlaceAsInSpec = true, bool bBesideDrawing = false)
    {
        auto* poll = new QTimer(spec);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, bPlaceAsInSpec, bBesideDrawing] {
            auto* dialog = qobject_cast<frmExec*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            Tick(dialog->chkBox[0]);
            dialog->optAct[1]->click();
            Tick(dialog->chkBox[bBesideDrawing ? 18 : 1]);
            if (bPlaceAsInSpec)
                Tick(dialog->chkBox[6]);
            else if (dialog->chkBox[6]->isChecked())
                dialog->chkBox[6]->click();
            Tick(dialog->chkBox[7]);
            if (const QString sShot = qEnvironmentVariable("TOVRIN_GRAB"); !sShot.isEmpty())
                dialog->grab().save(sShot);
            dialog->cmdBtn[0]->click();
        });
        poll->start(10);
    }

    void FromTheDemoAssemblyToAFormedWorkbook()
    {
        frmSpec* spec = Loaded();
        ASSERT_NE(spec, nullptr);
        ASSERT_TRUE(spec->isVisible());
        ASSERT_EQ(spec->tsVars->TabCount(), 2);
        ExecuteWhenShown(spec);
        spec->mnuFileExec->trigger();

        EXPECT_EQ(spec->sbOccu->Panel(QStringLiteral("state"))->Text(), QStringLiteral("Спецификация выведена"));
        // The components arranged as in the specification, the children the
        // sub-assembly "Опора" promotes left to it.
        for (const auto& m : sink.messages)
            EXPECT_FALSE(m.prompt.startsWith(QStringLiteral("SP_OccurienceReorder"))) << m.prompt.toStdString();
        for (const QString& assembly : {kAssembly, kAssembly01})
            EXPECT_TRUE(Folders(InProject(assembly)).contains(QStringLiteral("Детали"))) << assembly.toStdString();
        const auto drawing = std::dynamic_pointer_cast<cadhost::DrawingDoc>(
            tovrin.m_swApp->GetOpenDocumentByName(InProject(kBracketDrawing)));
        ASSERT_TRUE(drawing);
        for (const char* name : {"TovrinBomTable00", "TovrinBomTable01"}) {
            const cadhost::BomTableAnnotation* table = TableNamed(*drawing, QString::fromUtf8(name));
            ASSERT_NE(table, nullptr) << name;
            const QStringList items = Column(table, 0);
            EXPECT_FALSE(items.isEmpty()) << name;
            EXPECT_FALSE(items.contains(QString())) << name;
        }

        const QString sBook = InProject(QStringLiteral("КР-12.xlsx"));
        EXPECT_TRUE(QFileInfo::exists(sBook));
        ASSERT_TRUE(wb::Application::Running());
        const wb::WorkbookPtr book = wb::Application::Running()->FindWorkbook(sBook);
        ASSERT_TRUE(book);
        QStringList sheets;
        for (const wb::WorksheetPtr& sheet : book->AllWorksheets())
            sheets << sheet->Name();
        EXPECT_TRUE(sheets.contains(QStringLiteral("список"))) << sheets.join(u',').toStdString();
        // The specification's own sheet, named by the designation, is
        // formed into pages.
        wb::WorksheetPtr formed;
        for (const wb::WorksheetPtr& sheet : book->AllWorksheets())
            if (sheet->Name().startsWith(QStringLiteral("АБВГ.301318.001")))
                formed = sheet;
        ASSERT_TRUE(formed) << sheets.join(u',').toStdString();
        EXPECT_EQ(formed->View().View(), wb::xlPageBreakPreview);
        EXPECT_TRUE(spec->isVisible());
        if (QString sShot = qEnvironmentVariable("TOVRIN_GRAB"); !sShot.isEmpty()) {
            sShot.insert(sShot.lastIndexOf(u'.'), QStringLiteral("-window"));
            QApplication::processEvents();
            spec->grab().save(sShot);
        }
        if (const QString sCopy = qEnvironmentVariable("TOVRIN_BOOK"); !sCopy.isEmpty()) {
            QFile::remove(sCopy);
            QFile::copy(sBook, sCopy);
        }
        ExpectPrintedNamesWholeInTheirColumn(*book, QFileInfo(sBook).dir().filePath(QStringLiteral("печать.xlsx")));
    }

    // Printed, the formed pages show every name of the demo whole, no word
    // across the line between the names and the quantities, and the title
    // block the designation and litera the record holds.
    static void ExpectPrintedNamesWholeInTheirColumn(wb::Workbook& book, const QString& sPath)
    {
        QStringList pdfs;
        if (CanMeasurePdf())
            PrintAllToPdf({{&book, sPath}}, &pdfs);
        if (pdfs.isEmpty())
            return;
        QStringList words;
        int nFormed = 0;
        for (const PdfPage& page : ReadPdfPages(pdfs[0])) {
            const auto kol = std::ranges::find_if(page.words, [](const PdfPage::Word& w) { return w.text == u"Кол."; });
            if (kol == page.words.end())
                continue;
            ++nFormed;
            // The line left of the quantity head, down the table.
            PdfPage::Line line;
            for (const PdfPage::Line& l : page.Joined())
                if (l.Vertical() && l.a.x() < kol->box.left() && l.a.y() <= kol->box.top() && l.a.x() > line.a.x())
                    line = l;
            for (const PdfPage::Word& w : page.words) {
                words << w.text;
                const double x = line.a.x(), y = w.box.center().y();
                EXPECT_FALSE(y > line.a.y() && y < line.b.y() && w.box.left() < x - 0.2 && w.box.right() > x + 0.2)
                    << w.text.toStdString() << " crosses the line at " << x << " mm";
            }
        }
        EXPECT_GE(nFormed, 1);
        for (const char* name : {"Подшипник 180204 ГОСТ 8882-75", "Болт М8-6gx25.58.019 ГОСТ 7798-70",
                                 "Гайка М8-6Н.5.019 ГОСТ 5915-70", "Шайба 8.01.019 ГОСТ 11371-78"})
            for (const QString& word : QString::fromUtf8(name).split(u' '))
                EXPECT_TRUE(words.contains(word)) << word.toStdString();
        for (const char* text : {"АБВГ.301318.001", "О1"})
            EXPECT_TRUE(words.contains(QString::fromUtf8(text))) << text;
    }

    WorkbookOutputSetup output;
};

// TOVRIN_GRAB names a PNG file for the dialog (the window after the
// execution goes beside it, "-window" added), TOVRIN_BOOK a copy of the
// formed workbook.
TEST_F(SpecExecEndToEnd, FormA)
{
    cfgVariantSpec = QStringLiteral("0");
    FromTheDemoAssemblyToAFormedWorkbook();
}

TEST_F(SpecExecEndToEnd, GroupSpecificationFormB)
{
    cfgVariantSpec = QStringLiteral("1");
    FromTheDemoAssemblyToAFormedWorkbook();
}

// The item numbers written into the assembly drawing's table are the
// specification's, also when the components keep the assembly's order.
TEST_F(SpecExecEndToEnd, ItemNumbersOfTheTableAreTheSpecificationsWithoutReordering)
{
    cfgVariantSpec = QStringLiteral("0");
    frmSpec* spec = Loaded();
    ASSERT_NE(spec, nullptr);
    ExecuteWhenShown(spec, false);
    spec->mnuFileExec->trigger();
    const auto drawing = std::dynamic_pointer_cast<cadhost::DrawingDoc>(
        tovrin.m_swApp->GetOpenDocumentByName(InProject(kBracketDrawing)));
    ASSERT_TRUE(drawing);
    const cadhost::BomTableAnnotation* table = TableNamed(*drawing, QStringLiteral("TovrinBomTable00"));
    ASSERT_NE(table, nullptr);
    const QStringList items = Column(table, 0);
    const QStringList names = Column(table, 1);
    QStringList numbered;
    for (qsizetype r = 0; r < names.size(); ++r)
        if (names[r].startsWith(QStringLiteral("АБВГ.")) || names[r].startsWith(QStringLiteral("Подшипник")))
            numbered << names[r] + u'=' + items.value(r);
    numbered.sort();
    EXPECT_EQ(numbered, (QStringList{"АБВГ.713161.004 Втулка=1", "АБВГ.715432.003 Ось=2", "АБВГ.741124.002 Основание=3",
                                     "Подшипник 180204 ГОСТ 8882-75=4"}))
        << items.join(u'|').toStdString() << " / " << names.join(u'|').toStdString();
}

// The tables «Выполнить» puts into the assembly drawing name their parts
// from the drawing's folder, as the table it was read with does: saved and
// copied elsewhere, the project's drawing lists the copy's files.
TEST_F(SpecExecEndToEnd, TheTablesTheItemNumbersMakeMoveWithTheProject)
{
    frmSpec* spec = Loaded();
    ASSERT_NE(spec, nullptr);
    ExecuteWhenShown(spec);
    spec->mnuFileExec->trigger();
    const auto drawing = std::dynamic_pointer_cast<cadhost::DrawingDoc>(
        tovrin.m_swApp->GetOpenDocumentByName(InProject(kBracketDrawing)));
    ASSERT_TRUE(drawing);
    ASSERT_EQ(BomFeatureNames(*drawing), (QStringList{"TovrinBomTable00", "TovrinBomTable01"}));
    ASSERT_TRUE(drawing->Save());

    const QString copy = PathOf(QStringLiteral("копия/КР-12"));
    ASSERT_TRUE(QDir().mkpath(copy));
    const QDir from(project);
    for (const QString& name : from.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(from.filePath(name), copy + u'/' + name));
    QString error;
    const auto moved = std::dynamic_pointer_cast<cadhost::DrawingDoc>(
        cadhost::ReadDocumentFile(copy + u'/' + kBracketDrawing, &error));
    ASSERT_TRUE(moved) << error.toStdString();
    for (const char* name : {"TovrinBomTable00", "TovrinBomTable01"}) {
        SCOPED_TRACE(name);
        const cadhost::BomTableAnnotation* table = TableNamed(*moved, QString::fromUtf8(name));
        ASSERT_NE(table, nullptr);
        int nInCopy = 0;
        for (int row = 1; row < table->GetRowCount(); ++row) {
            QString item, part;
            for (const QString& path : table->GetModelPathNames(row, item, part)) {
                EXPECT_FALSE(path.startsWith(project + u'/')) << path.toStdString();
                nInCopy += path.startsWith(copy + u'/') && QFileInfo::exists(path) ? 1 : 0;
            }
        }
        EXPECT_GE(nInCopy, 10);
    }
}

// Form B of the demo with the own-design marks and the drawings' formats:
// the marks are texts in the note column, Втулка (no drawing of its own)
// gets no format note, the assembly drawing's format note stays on its own
// row, and reading the specification back (F5) shows the same notes.
TEST_F(SpecExecEndToEnd, FormBNotesHoldWhatTheRecordsHold)
{
    cfgVariantSpec = QStringLiteral("1");
    cfgFindPartDraw = true;
    cfgFindAsseDraw = true;
    cfgMarkSymbols = true;
    frmSpec* spec = Loaded();
    ASSERT_NE(spec, nullptr);
    ExecuteWhenShown(spec);
    spec->mnuFileExec->trigger();

    const wb::WorkbookPtr book = wb::Application::Running()->FindWorkbook(InProject(QStringLiteral("КР-12.xlsx")));
    ASSERT_TRUE(book);
    const wb::WorksheetPtr sheet = book->Worksheets(QStringLiteral("АБВГ.301318.001"));
    ASSERT_TRUE(sheet);
    const wb::Range noteHead = sheet->UsedRange().Find(QStringLiteral("Примечание"), wb::FindOptions{});
    ASSERT_FALSE(noteHead.IsNothing());
    QMap<QString, QString> notes;
    for (int r = 1; r <= sheet->UsedRange().RowsCount(); ++r) {
        const wb::Value note = sheet->Cells(r, noteHead.Column()).Value();
        EXPECT_FALSE(note.kind() == wb::Value::Kind::Number) << r;
        QString sRow;
        for (int c = 1; c < noteHead.Column(); ++c)
            sRow += sheet->Cells(r, c).Value().ToString();
        if (!note.ToString().isEmpty())
            notes.insert(sRow.isEmpty() ? QStringLiteral("row %1").arg(r) : sRow, note.ToString());
    }
    EXPECT_EQ(notes.value(QStringLiteral("*)АБВГ.301318.001 СБСборочный чертежXX")), QStringLiteral("*)A4, A3"));
    EXPECT_EQ(notes.value(QStringLiteral("1АБВГ.713161.004Втулка22")), QStringLiteral("0"));
    for (auto it = notes.cbegin(); it != notes.cend(); ++it)
        EXPECT_FALSE(it.key().startsWith(QStringLiteral("row "))) << it.value().toStdString();

    spec->mnuViewRefresh->trigger();
    const FlexGrid* grid = spec->fgSpec[1];
    QStringList rows;
    for (int r = 2; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, SpecCol::Oboz).startsWith(QStringLiteral("АБВГ."))
            || !grid->TextMatrix(r, 15).isEmpty())
            rows << grid->TextMatrix(r, SpecCol::Format) + u'|' + grid->TextMatrix(r, SpecCol::Oboz) + u'|'
                        + grid->TextMatrix(r, 15);
    EXPECT_EQ(rows, (QStringList{"*)|АБВГ.301318.001 СБ|*)A4, A3", "|АБВГ.713161.004|0", "A3|АБВГ.715432.003|0",
                                 "A4|АБВГ.741124.002|0"}))
        << rows.join(u'/').toStdString();
}

// The same road with the designation database the program connects at its
// start: it keeps the names of bought and other items.
class SpecEditEndToEnd : public SpecExecEndToEnd, public InputBoxScript {
protected:
    void SetUp() override
    {
        SpecExecEndToEnd::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(SchemaOf::BuildDatabase(sAppPath + QStringLiteral("/BAZA.db")));
        halvin.ThisAppPath(sAppPath);
        func.SetHalvin(&halvin);
        oHalvin = &halvin;
        oFunc = &func;
    }
    void TearDown() override
    {
        SpecExecEndToEnd::TearDown();
        oHalvin = nullptr;
        oFunc = nullptr;
    }

    // The launcher's "&Сп" and the load window's "&Загрузить" with the
    // drawing active, then the assembly made active again, as the user
    // goes back to it; the window shown active in the detailed view.
    frmSpec* LoadedFromTheLauncher()
    {
        OpenDemoExecutions();
        auto* launcher = qobject_cast<frmSelect*>(Forms::Load(QStringLiteral("frmSelect")));
        if (!launcher)
            return nullptr;
        launcher->show();
        launcher->mnuSpec->trigger();
        auto* load = qobject_cast<frmLoad*>(Forms::Find(QStringLiteral("frmLoad")));
        if (!load)
            return nullptr;
        load->cmdLoad->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* spec = qobject_cast<frmSpec*>(Forms::Find(QStringLiteral("frmSpec")));
        if (!spec || !tovrin.m_swApp->ActivateDoc(tovrin.m_swApp->GetOpenDocumentByName(InProject(kAssembly))))
            return nullptr;
        spec->activateWindow();
        if (!QTest::qWaitForWindowActive(spec))
            return nullptr;
        spec->mnuViewOccuDeta_Click();
        QApplication::processEvents();
        return spec;
    }
    // The name box typed over, then applied by the key.
    static void Rename(frmSpec* spec, const QStringList& lines, Qt::Key apply = Qt::Key_F6)
    {
        TypeLines(spec->txtNaim, lines);
        QTest::keyClick(spec, apply);
    }
    // Item, designation, name, quantity and note of every row that holds
    // one of them.
    static QStringList FilledRows(const FlexGrid& grid)
    {
        QStringList rows;
        for (int r = 1; r < grid.Rows(); ++r)
            rows << grid.TextMatrix(r, SpecCol::Pozi) + u'|' + grid.TextMatrix(r, SpecCol::Oboz) + u'|'
                        + grid.TextMatrix(r, SpecCol::Naim) + u'|' + grid.TextMatrix(r, SpecCol::KoliA) + u'|'
                        + grid.TextMatrix(r, SpecCol::PrimA);
        rows.removeAll(QStringLiteral("||||"));
        return rows;
    }
    static QStringList FilledRows(wb::Worksheet& sheet)
    {
        QList<int> columns;
        for (const char* head : {"Поз.", "Обозначение", "Наименование", "Кол.", "Приме"})
            columns << sheet.UsedRange().Find(QString::fromUtf8(head), wb::FindOptions{}).Column();
        QStringList rows;
        for (int r = 1; r <= sheet.UsedRange().RowsCount(); ++r) {
            QStringList cells;
            for (const int c : columns)
                cells << sheet.Cells(r, c).Value().ToString();
            rows << cells.join(u'|');
        }
        rows.removeAll(QStringLiteral("||||"));
        return rows;
    }
    // The rows of the edit, each run on consecutive filled rows.
    static void ExpectTheEdit(const QStringList& rows)
    {
        const QList<QStringList> runs{
            {"1|АБВГ.715432.003|Ось|1|", "||поворотная||"},
            {"||Прочие изделия||", "-||Поковка 40х60|2|", "||(Заготовка для||", "||АБВГ.715432.003)||"},
            {"4|АБВГ.713161.004|Втулка||2 шт.,", "||||допуск.", "||||замена", "||||на поз. 5",
             "5|АБВГ.713161.014|Втулка бронзовая||2 шт.,", "||||допуск.", "||||замена", "||||на поз. 4"}};
        for (const QStringList& run : runs)
            EXPECT_FALSE(std::ranges::search(rows, run).empty())
                << run.join(u'/').toStdString() << "\n in " << rows.join(u'/').toStdString();
    }

    using SchemaOf = DbFiles;

    clsHalvin halvin;
    clsFunc func;
};

// From the launcher, the demo assembly active: a virtual component named
// as the axle's blank, put among other items with two pieces; the axle
// named on two lines; the bronze bushing made the bushing's production
// variant. Grid A and the formed sheet show the same rows. TOVRIN_GRAB
// names a PNG file for the execute dialog, the edited window goes beside
// it ("-edited" added); TOVRIN_BOOK a copy of the formed workbook.
TEST_F(SpecEditEndToEnd, ABlankARenamedAxleAndAVariantReachTheFormedSheet)
{
    cfgVariantSpec = QStringLiteral("0");
    cfgObozRecognition = true;
    cfgObozNaimFrom = QStringLiteral("1");
    frmSpec* spec = LoadedFromTheLauncher();
    ASSERT_NE(spec, nullptr);
    ASSERT_EQ(spec->tsVars->TabCount(), 2);
    // Only the note that no specification was placed before.
    sink.messages.clear();

    spec->mnuAsseAddVirt->trigger();
    Rename(spec, {QStringLiteral("Поковка 40х60")});
    spec->mnuOccuPrch->trigger();
    ChooseRow(spec->lvOccu, QStringLiteral("Поковка 40х60"));
    {
        const InputBoxAnswering answering(Answers({QStringLiteral("2")}));
        spec->mnuOccuChangeKoli->trigger();
    }
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].sDefault, "1");
    const ListItem* axle = RowNamed(spec->lvOccu, QStringLiteral("АБВГ.715432.003 Ось:1"));
    ASSERT_NE(axle, nullptr);
    const QString sAxleItem = axle->Tag();
    ASSERT_FALSE(sAxleItem.isEmpty());
    ChooseRow(spec->lvOccu, QStringLiteral("Поковка 40х60"));
    {
        const InputBoxAnswering answering(Answers({sAxleItem}));
        spec->mnuOccuZagotDlya->trigger();
    }
    EXPECT_EQ(asked.size(), 1);
    ChooseRow(spec->lvOccu, QStringLiteral("АБВГ.715432.003 Ось:1"));
    // One designation names one item: the new name goes to every execution.
    Rename(spec, {QStringLiteral("АБВГ.715432.003"), QStringLiteral("Ось"), QStringLiteral("поворотная")}, Qt::Key_F8);
    ChooseRow(spec->lvOccu, QStringLiteral("АБВГ.713161.004 Втулка:1"));
    spec->cdCommonDialog =
        std::make_unique<RecordingFileChooser>(InProject(QStringLiteral("АБВГ.713161.014 Втулка бронзовая.SLDPRT")));
    QTest::keyClick(spec, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    ExpectTheEdit(FilledRows(*spec->fgSpec[0]));
    if (QString sShot = qEnvironmentVariable("TOVRIN_GRAB"); !sShot.isEmpty()) {
        sShot.insert(sShot.lastIndexOf(u'.'), QStringLiteral("-edited"));
        spec->grab().save(sShot);
    }

    ExecuteWhenShown(spec);
    QTest::keyClick(spec, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(spec->sbOccu->Panel(QStringLiteral("state"))->Text(), QStringLiteral("Спецификация выведена"));
    const QString sBook = InProject(QStringLiteral("КР-12.xlsx"));
    const wb::WorkbookPtr book = wb::Application::Running()->FindWorkbook(sBook);
    ASSERT_TRUE(book);
    const wb::WorksheetPtr sheet = book->Worksheets(QStringLiteral("АБВГ.301318.001"));
    ASSERT_TRUE(sheet);
    ExpectTheEdit(FilledRows(*sheet));
    if (const QString sCopy = qEnvironmentVariable("TOVRIN_BOOK"); !sCopy.isEmpty()) {
        QFile::remove(sCopy);
        QFile::copy(sBook, sCopy);
    }
}

// The same road with the demo database, whose document types the
// sections window lists.
class SpecNotesEndToEnd : public SpecEditEndToEnd {
protected:
    void SetUp() override
    {
        SpecEditEndToEnd::SetUp();
        if (HasFatalFailure())
            return;
        QFile seed(SourcePath(QStringLiteral("data/demo/seed.sql")));
        ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
        ASSERT_TRUE(SchemaOf::RunSql(sAppPath + QStringLiteral("/BAZA.db"), QString::fromUtf8(seed.readAll())));
    }

    // The database's document row of the designation: name and project.
    QStringList DocumentRow(const QString& sOboz) const
    {
        return SchemaOf::Rows(sAppPath + QStringLiteral("/BAZA.db"),
                              QStringLiteral("SELECT NAIM || '|' || PROJ FROM DOCUS WHERE OBOZ = '%1'").arg(sOboz));
    }
    // The register row of the designation in the project's workbook, by the
    // captions of its head row.
    QMap<QString, QString> RegisterRow(const QString& sOboz) const
    {
        QMap<QString, QString> row;
        const wb::WorkbookPtr book = wb::Application::Running()->FindWorkbook(InProject(QStringLiteral("КР-12.xlsx")));
        const wb::WorksheetPtr spis = book ? book->Worksheets(QStringLiteral("список")) : nullptr;
        if (!spis)
            return row;
        const wb::Range used = spis->UsedRange();
        const int nOboz = used.Find(QStringLiteral("Обозначение"), wb::FindOptions{}).Column();
        for (int r = 2; r <= used.RowsCount(); ++r)
            if (spis->Cells(r, nOboz).Value().ToString() == sOboz)
                for (int c = 1; c <= used.ColumnsCount(); ++c)
                    row.insert(spis->Cells(1, c).Value().ToString(), spis->Cells(r, c).Value().ToString());
        return row;
    }
    // The words of the project's workbook printed; none where no printed
    // page can be read.
    QStringList PrintedWords() const
    {
        const QString sBook = InProject(QStringLiteral("КР-12.xlsx"));
        QStringList words;
        QStringList pdfs;
        if (CanMeasurePdf())
            PrintAllToPdf({{wb::Application::Running()->FindWorkbook(sBook).get(),
                            QFileInfo(sBook).dir().filePath(QStringLiteral("печать.xlsx"))}},
                          &pdfs);
        for (const QString& pdf : pdfs)
            for (const PdfPage& page : ReadPdfPages(pdf))
                for (const PdfPage::Word& w : page.words)
                    words << w.text;
        return words;
    }
    // The title-block window once shown and done with reading its record
    // (the reading lets events through); else none.
    static frmTitle1* TitleWindowRead()
    {
        auto* title = qobject_cast<frmTitle1*>(Forms::Find(QStringLiteral("frmTitle1")));
        if (!title || !title->isVisible() || title->bActivating || title->txtProj->text().isEmpty())
            return nullptr;
        return title;
    }
    // Opens the title-block window by `open` and does `act` in it once it
    // has read its record.
    static void InTitleWindowOpenedBy(const std::function<void()>& open, const std::function<void(frmTitle1*)>& act)
    {
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
            frmTitle1* title = TitleWindowRead();
            if (!title)
                return;
            watch.stop();
            act(title);
        });
        watch.start(10);
        open();
    }
    // The title-block window opened by «Основная надпись» of the parts-list
    // window, «Ввод» and «Выход» pressed; the name and the project it showed.
    QStringList TitleBlockEntered(frmSpec* spec)
    {
        QStringList shown;
        InTitleWindowOpenedBy([&] { spec->mnuTitle->trigger(); },
                              [&](frmTitle1* title) {
                                  shown << FieldText(title->txtNaim).trimmed() << title->txtProj->text();
                                  QTest::mouseClick(title->cmdInput, Qt::LeftButton);
                                  QTest::mouseClick(title->cmdExit, Qt::LeftButton);
                              });
        return shown;
    }
    // The first «Выполнить» after "&Загрузить" writes the register row and
    // the database row a run after the title-block window's «Ввод» writes,
    // and prints the name on the formed sheet. TOVRIN_BOOK names a copy of
    // the first run's workbook.
    void FirstExecutionWritesTheTitleBlock()
    {
        cfgVariantSpec = QStringLiteral("0");
        const QString sOboz = QStringLiteral("АБВГ.301318.001");
        frmSpec* spec = Loaded();
        ASSERT_NE(spec, nullptr);
        ExecuteWhenShown(spec);
        spec->mnuFileExec->trigger();
        ASSERT_EQ(spec->sbOccu->Panel(QStringLiteral("state"))->Text(), QStringLiteral("Спецификация выведена"));
        const QMap<QString, QString> first = RegisterRow(sOboz);
        EXPECT_EQ(first.value(QStringLiteral("Лист")), sOboz);
        EXPECT_EQ(first.value(QStringLiteral("Наименование")).trimmed(), QStringLiteral("Кронштейн поворотный"));
        EXPECT_EQ(first.value(QStringLiteral("Проект")), QStringLiteral("КР-12"));
        EXPECT_EQ(DocumentRow(sOboz), QStringList{QStringLiteral("Кронштейн поворотный|КР-12")});
        const QString sBook = InProject(QStringLiteral("КР-12.xlsx"));
        if (const QString sCopy = qEnvironmentVariable("TOVRIN_BOOK"); !sCopy.isEmpty()) {
            QFile::remove(sCopy);
            QFile::copy(sBook, sCopy);
        }
        const QStringList words = PrintedWords();
        if (!words.isEmpty()) {
            EXPECT_TRUE(words.contains(QStringLiteral("поворотный"))) << words.join(u' ').toStdString();
        }

        EXPECT_EQ(TitleBlockEntered(spec), (QStringList{"Кронштейн поворотный", "КР-12"}));
        ExecuteWhenShown(spec);
        spec->mnuFileExec->trigger();
        EXPECT_EQ(RegisterRow(sOboz), first);
        EXPECT_EQ(DocumentRow(sOboz), QStringList{QStringLiteral("Кронштейн поворотный|КР-12")});
    }
    // The program ends (its windows go, the spreadsheet with them), then
    // "-sp" and "&Загрузить" again.
    frmSpec* LoadedAgain()
    {
        for (QWidget* w : Forms::Loaded())
            delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        wb::Application::Running()->Quit();
        sink.messages.clear();
        return Loaded();
    }
};

TEST_F(SpecNotesEndToEnd, TheFirstExecutionAfterALoadWritesTheTitleBlockALaterOneWrites)
{
    FirstExecutionWritesTheTitleBlock();
}

// «Основная надпись» opened by Ctrl+B before the first «Выполнить» and left
// by Esc: the register row and the printed title block hold the litera of
// the executions, as they do without it.
TEST_F(SpecNotesEndToEnd, TheTitleBlockOpenedAndLeftBeforeTheFirstExecutionChangesNothing)
{
    cfgVariantSpec = QStringLiteral("0");
    frmSpec* spec = Loaded();
    ASSERT_NE(spec, nullptr);
    spec->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(spec));
    QString sShownLite;
    InTitleWindowOpenedBy([&] { QTest::keyClick(spec, Qt::Key_B, Qt::ControlModifier); },
                          [&](frmTitle1* title) {
                              sShownLite = FieldText(title->txtLite);
                              title->activateWindow();
                              if (QTest::qWaitForWindowActive(title))
                                  QTest::keyClick(title, Qt::Key_Escape);
                          });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidget* title = Forms::Find(QStringLiteral("frmTitle1"));
    ASSERT_TRUE(!title || !title->isVisible()) << "the title block stayed open";
    EXPECT_EQ(sShownLite, QStringLiteral("О1"));

    ExecuteWhenShown(spec);
    spec->mnuFileExec->trigger();
    ASSERT_EQ(spec->sbOccu->Panel(QStringLiteral("state"))->Text(), QStringLiteral("Спецификация выведена"));
    EXPECT_EQ(RegisterRow(QStringLiteral("АБВГ.301318.001")).value(QStringLiteral("Лит")), QStringLiteral("О1,,"));
    const QStringList words = PrintedWords();
    if (!words.isEmpty()) {
        EXPECT_TRUE(words.contains(QStringLiteral("О1"))) << words.join(u' ').toStdString();
    }
}

// The placement in the project chosen only in the execute dialog: the load
// looked no workbook up, yet the sheet is named by the designation.
TEST_F(SpecNotesEndToEnd, APlacementChosenAfterTheLoadNamesTheSheetByTheDesignation)
{
    ASSERT_TRUE(Settings::SaveSetting(QStringLiteral("ReadSpecOstrelDoc"), QStringLiteral("0")));
    Commun::GetSettingReg();
    FirstExecutionWritesTheTitleBlock();
}

// The title block of a part's drawing read and left before the load: the
// specification's record takes nothing of the part's.
TEST_F(SpecNotesEndToEnd, ATitleBlockReadBeforeTheLoadLeavesNothingInTheSpecifications)
{
    OpenInProject(QStringLiteral("АБВГ.741124.002 Основание.SLDPRT"));
    OpenInProject(QStringLiteral("АБВГ.741124.002 Основание.SLDDRW"));
    auto* launcher = qobject_cast<frmSelect*>(Forms::Load(QStringLiteral("frmSelect")));
    ASSERT_NE(launcher, nullptr);
    launcher->show();
    launcher->mnuTitle->trigger();
    auto* title = qobject_cast<frmTitle1*>(Forms::Find(QStringLiteral("frmTitle1")));
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(title));
    ASSERT_TRUE(QTest::qWaitFor([title] { return !title->bActivating && !FieldText(title->txtNaim).isEmpty(); }));
    ASSERT_EQ(FieldText(title->txtNaim).trimmed(), QStringLiteral("Основание"));
    QTest::mouseClick(title->cmdExit, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FirstExecutionWritesTheTitleBlock();
}

// The axle, in both executions, renamed in the first with F6: the component
// list, grid A, the formed sheet and the database's document row hold the
// new name, the other execution's axle with them (the specification has one
// row per designation). TOVRIN_GRAB names a PNG file for the execute
// dialog, the window after F6 goes beside it ("-applied" added).
TEST_F(SpecNotesEndToEnd, ANameAppliedByF6ToAPartWithADesignationReachesTheGridAndTheSheet)
{
    cfgVariantSpec = QStringLiteral("0");
    frmSpec* spec = LoadedFromTheLauncher();
    ASSERT_NE(spec, nullptr);
    sink.messages.clear();
    const QString sAxle = QStringLiteral("2|АБВГ.715432.003|Ось M2|1|");
    ChooseRow(spec->lvOccu, QStringLiteral("АБВГ.715432.003 Ось:1"));
    ASSERT_EQ(FieldText(spec->txtNaim), QStringLiteral("АБВГ.715432.003\r\nОсь"));
    spec->txtNaim->setFocus();
    QTest::keyClick(spec->txtNaim, Qt::Key_End, Qt::ControlModifier);
    TypeText(QStringLiteral(" M2"));
    QTest::keyClick(spec, Qt::Key_F6);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    EXPECT_NE(RowNamed(spec->lvOccu, QStringLiteral("АБВГ.715432.003 Ось M2:1")), nullptr);
    const QStringList rows = FilledRows(*spec->fgSpec[0]);
    EXPECT_TRUE(rows.contains(sAxle)) << rows.join(u'/').toStdString();
    EXPECT_EQ(SchemaOf::Rows(sAppPath + QStringLiteral("/BAZA.db"),
                             QStringLiteral("SELECT NAIM FROM DOCUS WHERE OBOZ = 'АБВГ.715432.003'")),
              QStringList{QStringLiteral("Ось M2")});
    if (QString sShot = qEnvironmentVariable("TOVRIN_GRAB"); !sShot.isEmpty()) {
        sShot.insert(sShot.lastIndexOf(u'.'), QStringLiteral("-applied"));
        spec->grab().save(sShot);
    }

    ExecuteWhenShown(spec);
    QTest::keyClick(spec, Qt::Key_E, Qt::ControlModifier);
    const wb::WorkbookPtr book = wb::Application::Running()->FindWorkbook(InProject(QStringLiteral("КР-12.xlsx")));
    ASSERT_TRUE(book);
    const wb::WorksheetPtr sheet = book->Worksheets(QStringLiteral("АБВГ.301318.001"));
    ASSERT_TRUE(sheet);
    const QStringList sheetRows = FilledRows(*sheet);
    EXPECT_TRUE(sheetRows.contains(sAxle)) << sheetRows.join(u'/').toStdString();
}

// Notes written in the sections window and the assembly drawing's approval
// sheet ticked, the specification executed for print beside the drawing;
// the program closed, "-sp" with "&Загрузить" again reads them back and the
// sections window shows the notes as written. TOVRIN_GRAB names a PNG file
// for the reloaded notes ("-reloaded-notes" added), TOVRIN_BOOK a copy of
// the formed workbook.
TEST_F(SpecNotesEndToEnd, NotesAndTheApprovalSheetComeBackWithTheNextLoad)
{
    ASSERT_TRUE(Settings::SaveSetting(QStringLiteral("ReadSpecOstrelDoc"), QStringLiteral("0")));
    ASSERT_TRUE(Settings::SaveSetting(QStringLiteral("SpecByDrawing"), QStringLiteral("1")));
    Commun::GetSettingReg();
    cfgVariantSpec = QStringLiteral("0");
    const QStringList written = {QStringLiteral("1 Размеры для справок."),
                                 QStringLiteral("2 Маркировать шрифтом 5-Пр3.")};
    frmSpec* spec = Loaded();
    ASSERT_NE(spec, nullptr);
    ASSERT_EQ(spec->tsVars->TabCount(), 2);

    spec->mnuSectNote->trigger();
    auto* sect = qobject_cast<frmSect*>(Forms::Find(QStringLiteral("frmSect")));
    ASSERT_NE(sect, nullptr);
    SectUse::Activate(sect);
    TypeLines(sect->txtNote, written);
    SectUse::CloseByButton(sect);
    spec->mnuSectDoku->trigger();
    sect = qobject_cast<frmSect*>(Forms::Find(QStringLiteral("frmSect")));
    ASSERT_NE(sect, nullptr);
    SectUse::Activate(sect);
    const int nSB = int(SectUse::Entries(sect).indexOf(QStringLiteral("[x] СБ\tСборочный чертеж")));
    ASSERT_GE(nSB, 0) << SectUse::Entries(sect).join(u'|').toStdString();
    SectUse::ClickEntry(sect->lstNaim, nSB);
    QTest::mouseClick(sect->chkLU, Qt::LeftButton);
    SectUse::CloseByButton(sect);
    ASSERT_EQ(spec->arrNote(), written);

    ExecuteWhenShown(spec, true, true);
    spec->mnuFileExec->trigger();
    ASSERT_EQ(spec->sbOccu->Panel(QStringLiteral("state"))->Text(), QStringLiteral("Спецификация выведена"));
    const QStringList books = QDir(project).entryList({QStringLiteral("*.xlsx")});
    ASSERT_EQ(books.size(), 1);
    ASSERT_TRUE(books[0].startsWith(QStringLiteral("АБВГ.301318.001"))) << books[0].toStdString();
    if (const QString sCopy = qEnvironmentVariable("TOVRIN_BOOK"); !sCopy.isEmpty()) {
        QFile::remove(sCopy);
        QFile::copy(InProject(books[0]), sCopy);
    }

    spec = LoadedAgain();
    ASSERT_NE(spec, nullptr);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    EXPECT_EQ(spec->arrNote(), written);
    EXPECT_EQ(::Column(spec->arrDoku(), SpecLists::DokuCode), (QStringList{"СБ", "СБ-ЛУ"}));
    spec->mnuSectNote->trigger();
    sect = qobject_cast<frmSect*>(Forms::Find(QStringLiteral("frmSect")));
    ASSERT_NE(sect, nullptr);
    EXPECT_EQ(FieldText(sect->txtNote), written.join(QStringLiteral("\r\n")));
    if (QString sShot = qEnvironmentVariable("TOVRIN_GRAB"); !sShot.isEmpty()) {
        sShot.insert(sShot.lastIndexOf(u'.'), QStringLiteral("-reloaded-notes"));
        QApplication::processEvents();
        sect->grab().save(sShot);
    }
}

// The general note written in the sections window (Ctrl+N): both grids show
// it the set number of empty rows under the last row with a name or a note,
// over no record, and the executed workbook holds it under the last record.
class SpecNoteUnderRecords : public SpecNotesEndToEnd {
protected:
    // The rows of a grid from its last record to its notes: the record's
    // name, the count of empty rows between, the first notes line; then a
    // line for each row with a name or a note under the notes.
    static QStringList UnderTheLastRecord(const FlexGrid& grid, int cNote)
    {
        int rLast = -1;
        int rNote = -1;
        QStringList below;
        for (int r = 1; r < grid.Rows(); ++r) {
            const QString sOboz = grid.TextMatrix(r, SpecCol::Oboz);
            const QString sNaim = grid.TextMatrix(r, SpecCol::Naim);
            if (sOboz.contains(QStringLiteral("Примечани")) && rNote < 0) {
                rNote = r;
                continue;
            }
            // A merged row (a heading, a notes line) is no record.
            if ((sNaim.isEmpty() && grid.TextMatrix(r, cNote).isEmpty()) || sNaim == sOboz)
                continue;
            if (rNote < 0)
                rLast = r;
            else
                below << QStringLiteral("below the notes: ") + sNaim;
        }
        if (rLast < 0 || rNote < 0)
            return {QStringLiteral("no record or no notes")};
        return QStringList{grid.TextMatrix(rLast, SpecCol::Naim), QString::number(rNote - rLast - 1),
                           grid.TextMatrix(rNote, SpecCol::Oboz)}
               + below;
    }

    void NoteUnderTheLastRecord(const QString& sVariant, int nEmptyRows)
    {
        ASSERT_TRUE(Settings::SaveSetting(QStringLiteral("EmptyRowsBeteenSections"),
                                          QStringLiteral("1,1,1,1,1,1,1,1,%1").arg(nEmptyRows)));
        Commun::GetSettingReg();
        ASSERT_EQ(cfgEmptyRowsSect8, nEmptyRows);
        cfgVariantSpec = sVariant;
        frmSpec* spec = Loaded();
        ASSERT_NE(spec, nullptr);
        ASSERT_EQ(spec->tsVars->TabCount(), 2);

        QTest::keyClick(spec, Qt::Key_N, Qt::ControlModifier);
        auto* sect = qobject_cast<frmSect*>(Forms::Find(QStringLiteral("frmSect")));
        ASSERT_NE(sect, nullptr);
        SectUse::Activate(sect);
        TypeLines(sect->txtNote, {QStringLiteral("Размеры для справок.")});
        SectUse::CloseByButton(sect);

        const QString sNote = QStringLiteral("   Примечание — Размеры для справок.");
        // The last record is the washer, its standard on the second row.
        const QStringList under = {"11371-78", QString::number(nEmptyRows), sNote};
        EXPECT_EQ(UnderTheLastRecord(*spec->fgSpec[0], SpecCol::PrimA), under);
        EXPECT_EQ(UnderTheLastRecord(*spec->fgSpec[1], SpecCol::PrimB), under);
        if (QString sShot = qEnvironmentVariable("TOVRIN_GRAB"); !sShot.isEmpty()) {
            // Both grids, scrolled to their ends.
            for (FlexGrid* grid : spec->fgSpec) {
                grid->SetTopRow(grid->Rows() - 1);
                QApplication::processEvents();
                grid->grab().save(QString(sShot).insert(sShot.lastIndexOf(u'.'), u'-' + grid->objectName()));
            }
        }

        ExecuteWhenShown(spec);
        spec->mnuFileExec->trigger();
        ASSERT_EQ(spec->sbOccu->Panel(QStringLiteral("state"))->Text(), QStringLiteral("Спецификация выведена"));
        const wb::WorkbookPtr book = wb::Application::Running()->FindWorkbook(InProject(QStringLiteral("КР-12.xlsx")));
        ASSERT_TRUE(book);
        const wb::WorksheetPtr sheet = book->Worksheets(QStringLiteral("АБВГ.301318.001"));
        ASSERT_TRUE(sheet);
        // The formed sheet's frame rows aside, the note follows the washer.
        const QStringList rows = FilledRows(*sheet);
        const qsizetype nNote = rows.indexOf(QStringLiteral("|") + sNote + QStringLiteral("|||"));
        ASSERT_GT(nNote, 0) << rows.join(u'/').toStdString();
        EXPECT_EQ(rows[nNote - 1], "||11371-78||");
        EXPECT_EQ(rows.filter(QStringLiteral("Подшипник 180204 ГОСТ")).size(), 1);
        if (const QString sCopy = qEnvironmentVariable("TOVRIN_BOOK"); !sCopy.isEmpty()) {
            QFile::remove(sCopy);
            QFile::copy(book->FullName(), sCopy);
        }
    }
};

TEST_F(SpecNoteUnderRecords, FormA)
{
    NoteUnderTheLastRecord(QStringLiteral("0"), 1);
}

TEST_F(SpecNoteUnderRecords, GroupFormBWithThreeEmptyRows)
{
    NoteUnderTheLastRecord(QStringLiteral("1"), 3);
}

// «Комплекты» (Ctrl+K) on the demo: the registered kit ticked, quantity 2,
// «Закрыть». Both grids and the workbook «Выполнить» writes hold it under
// «Комплекты»; the window shows it ticked when it opens again, also after
// the next load has read the workbook back; unticked, it is gone from the
// grids and from the next workbook.
class SpecKitsEndToEnd : public SpecNotesEndToEnd {
protected:
    frmSect* OpenKits(frmSpec* spec)
    {
        QTest::keyClick(spec, Qt::Key_K, Qt::ControlModifier);
        auto* sect = qobject_cast<frmSect*>(Forms::Find(QStringLiteral("frmSect")));
        if (sect)
            SectUse::Activate(sect);
        return sect;
    }
    // The filled rows of a grid's «Комплекты», to its end or to the
    // variable data (a merged row): designation, name and the quantity
    // columns from cFirst to cLast.
    static QStringList KitRows(const FlexGrid& grid, int cFirst, int cLast)
    {
        QStringList rows;
        bool bKits = false;
        for (int r = 1; r < grid.Rows(); ++r) {
            const QString sOboz = grid.TextMatrix(r, SpecCol::Oboz);
            const QString sNaim = grid.TextMatrix(r, SpecCol::Naim);
            if (bKits && !sOboz.isEmpty() && sOboz == sNaim)
                break;
            bKits = bKits || sNaim == u"Комплекты";
            QStringList cells{sOboz, sNaim};
            for (int c = cFirst; c <= cLast; ++c)
                cells << grid.TextMatrix(r, c);
            if (bKits && !cells.join(QString()).isEmpty())
                rows << cells.join(u'|');
        }
        return rows;
    }
    // The rows of the written sheet from its «Комплекты» to its end.
    QStringList WrittenKitRows()
    {
        const wb::WorkbookPtr book = wb::Application::Running()->FindWorkbook(InProject(sBook));
        const wb::WorksheetPtr sheet = book ? book->Worksheets(QStringLiteral("АБВГ.301318.001")) : nullptr;
        if (!sheet)
            return {QStringLiteral("no sheet")};
        const QStringList rows = FilledRows(*sheet);
        const qsizetype head = rows.indexOf(QStringLiteral("||Комплекты||"));
        return head < 0 ? QStringList() : rows.mid(head, 2);
    }
    void Execute(frmSpec* spec)
    {
        ExecuteWhenShown(spec, true, true);
        spec->mnuFileExec->trigger();
        ASSERT_EQ(spec->sbOccu->Panel(QStringLiteral("state"))->Text(), QStringLiteral("Спецификация выведена"));
        sBook = QDir(project).entryList({QStringLiteral("*.xlsx")}).value(0);
        ASSERT_TRUE(sBook.startsWith(QStringLiteral("АБВГ.301318.001"))) << sBook.toStdString();
    }

    void ATickedKitTravels(const QString& sVariant)
    {
        ASSERT_TRUE(Settings::SaveSetting(QStringLiteral("ReadSpecOstrelDoc"), QStringLiteral("0")));
        ASSERT_TRUE(Settings::SaveSetting(QStringLiteral("SpecByDrawing"), QStringLiteral("1")));
        Commun::GetSettingReg();
        cfgVariantSpec = sVariant;
        const QString sKit = QStringLiteral("АБВГ.305311.006 Комплект монтажных частей");
        frmSpec* spec = Loaded();
        ASSERT_NE(spec, nullptr);
        ASSERT_EQ(spec->tsVars->TabCount(), 2);

        frmSect* sect = OpenKits(spec);
        ASSERT_NE(sect, nullptr);
        ASSERT_EQ(SectUse::Entries(sect), QStringList(QStringLiteral("[ ]") + sKit));
        SectUse::TickEntry(sect->lstNaim, 0);
        QTest::keyClick(sect->cboQty, Qt::Key_Down);
        EXPECT_EQ(sect->cboQty->currentText(), "2");
        if (QString sShot = qEnvironmentVariable("TOVRIN_GRAB"); !sShot.isEmpty()) {
            QApplication::processEvents();
            sect->grab().save(sShot.insert(sShot.lastIndexOf(u'.'), QStringLiteral("-kits")));
        }
        SectUse::CloseByButton(sect);

        const QStringList shownA = {"|Комплекты|", "АБВГ.305311.006|Комплект монтажных частей|2"};
        const QStringList shownB = {"|Комплекты||", "АБВГ.305311.006|Комплект монтажных частей|2|2"};
        EXPECT_EQ(KitRows(*spec->fgSpec[0], SpecCol::KoliA, SpecCol::KoliA), shownA);
        EXPECT_EQ(KitRows(*spec->fgSpec[1], SpecCol::KoliB(0), SpecCol::KoliB(1)), shownB);
        if (QString sShot = qEnvironmentVariable("TOVRIN_GRAB"); !sShot.isEmpty()) {
            // Both grids, scrolled to their kits.
            for (FlexGrid* grid : spec->fgSpec) {
                for (int r = 0; r < grid->Rows(); ++r)
                    if (grid->TextMatrix(r, SpecCol::Naim) == u"Комплекты")
                        grid->SetTopRow(std::max(r - 8, 0));
                QApplication::processEvents();
                grid->grab().save(
                    QString(sShot).insert(sShot.lastIndexOf(u'.'), QStringLiteral("-kits-") + grid->objectName()));
            }
        }
        ASSERT_NO_FATAL_FAILURE(Execute(spec));
        const QStringList written = {"||Комплекты||", "|АБВГ.305311.006|Комплект монтажных частей|2|"};
        EXPECT_EQ(WrittenKitRows(), written);
        if (const QString sCopy = qEnvironmentVariable("TOVRIN_BOOK"); !sCopy.isEmpty()) {
            QFile::remove(sCopy);
            QFile::copy(InProject(sBook), sCopy);
        }

        sect = OpenKits(spec);
        ASSERT_NE(sect, nullptr);
        EXPECT_EQ(SectUse::Entries(sect), QStringList(QStringLiteral("[x]") + sKit));
        EXPECT_EQ(sect->cboQty->currentText(), "2");
        SectUse::CloseByButton(sect);

        // The next load reads the kit back.
        spec = LoadedAgain();
        ASSERT_NE(spec, nullptr);
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
        EXPECT_EQ(KitRows(*spec->fgSpec[0], SpecCol::KoliA, SpecCol::KoliA), shownA);
        EXPECT_EQ(KitRows(*spec->fgSpec[1], SpecCol::KoliB(0), SpecCol::KoliB(1)), shownB);
        sect = OpenKits(spec);
        ASSERT_NE(sect, nullptr);
        EXPECT_EQ(SectUse::Entries(sect), QStringList(QStringLiteral("[x]") + sKit));
        EXPECT_EQ(sect->cboQty->currentText(), "2");

        SectUse::TickEntry(sect->lstNaim, 0);
        SectUse::CloseByButton(sect);
        EXPECT_EQ(spec->arrKomt(), SpecLists::EmptyKomt());
        EXPECT_TRUE(KitRows(*spec->fgSpec[0], SpecCol::KoliA, SpecCol::KoliA).isEmpty());
        EXPECT_TRUE(KitRows(*spec->fgSpec[1], SpecCol::KoliB(0), SpecCol::KoliB(1)).isEmpty());
        ASSERT_NO_FATAL_FAILURE(Execute(spec));
        EXPECT_TRUE(WrittenKitRows().isEmpty()) << WrittenKitRows().join(u'/').toStdString();
    }

    QString sBook;
};

TEST_F(SpecKitsEndToEnd, FormA)
{
    ATickedKitTravels(QStringLiteral("0"));
}

TEST_F(SpecKitsEndToEnd, GroupFormB)
{
    ATickedKitTravels(QStringLiteral("1"));
}
