/*
 * Runs the window's Execute with different update options and checks the order of its work and the
 * state it leaves behind. The global option flags choose the steps: assembly update, item numbers,
 * table update and output. Most tests set marker texts or changed numbers first, so that a step
 * that should not run would show, and afterwards check that controls and pointer are released.
 * Further fixtures alter the demo assembly on disk before it is loaded, or let the window write a
 * real workbook in place of the recorder.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

#include <stdexcept>

#include "FileStamps.h"
#include "TestSupport.h"
#include "app/Commun.h"
#include "app/DesktopOpener.h"
#include "attributes/clsAttDoc.h"
#include "cad/BomDrawingFixture.h"
#include "excel/clsQuorel.h"
#include "platform/cadhost/Feature.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/XlsxFileFormat.h"
#include "ui/specification/SpecExecuteFixture.h"
#include "ui/specification/WorkbookOutputSetup.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/Toolbar.h"

class SpecExecute : public SpecExecuteFixture {};

TEST_F(SpecExecute, WithoutUpdatesTheChosenTableGoesStraightToTheOutput)
{
    // The third case writes "print" in lower case: the comparison is case-sensitive, so this does
    // not count as printing. Its output also answers false, which changes the final state text.
    struct Case {
        const char* variant;
        const char* specFor;
        bool bDone;
        const char* state;
    };
    const Case cases[] = {
        {"0", "Print", true, "Спецификация выведена"},
        {"1", "Edit", true, "Спецификация выведена"},
        {"0", "print", false, "Спецификация не выведена"},
    };
    bGetSpecification = true;
    // With the second tab chosen instead of the initial first, a run that reset the selection or
    // refilled the list for another execution would be noticed below.
    form.tsVars->SetSelectedItem(2);
    const QStringList rows = ListNames();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variant << " " << c.specFor);
        outputs.clear();
        cfgVariantSpec = QString::fromLatin1(c.variant);
        sSpecificationFor = QString::fromLatin1(c.specFor);
        bOutputDone = c.bDone;
        form.Execute(3);
        ASSERT_EQ(outputs.size(), 1);
        const OutputCall& out = outputs[0];
        if (cfgVariantSpec == QLatin1String("1")) {
            // For variant "1" the window passes arrSpB whole.
            EXPECT_EQ(out.table, form.arrSpB);
        } else {
            // For the other variant the output gets seven columns. Just those are compared with
            // arrSpA, and the row counts must agree.
            ASSERT_EQ(out.table.ColumnCount(), 7);
            ASSERT_EQ(out.table.RowCount(), form.arrSpA.RowCount());
            for (qsizetype r = 0; r < out.table.RowCount(); ++r)
                for (qsizetype col = 0; col < 7; ++col)
                    ASSERT_EQ(out.table(r, col), form.arrSpA(r, col)) << r << " " << col;
        }
        // The forming flag is expected to follow the print flag in these cases.
        const bool bPrint = sSpecificationFor == QLatin1String("Print");
        EXPECT_EQ(out.nFirstPage, 3);
        EXPECT_EQ(out.bForPrint, bPrint);
        EXPECT_EQ(out.bForming, bPrint);
        EXPECT_EQ(out.sProj, QStringLiteral("КР-12"));
        EXPECT_EQ(out.sFolder, dir.path());
        EXPECT_EQ(State(), QString::fromUtf8(c.state));
        EXPECT_EQ(form.tsVars->SelectedItem(), 2);
        EXPECT_EQ(ListNames(), rows);
        EXPECT_TRUE(Unlocked());
        EXPECT_TRUE(PointerDefault());
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecExecute, TheTableUpdateAloneWritesNoItemButTakesTheNumbersAsWritten)
{
    // Makes the records differ from the drawing, for example 80 against 8. Without this the checks
    // after the run would hold even if nothing had been done.
    Renumber();
    ASSERT_FALSE(ItemsAsLoaded());
    const QStringList items = Items();
    bTableUpdate = true;
    // A marker: a run without output must leave this text in the panel, not one of the two result
    // texts.
    Panel("state")->SetText(QStringLiteral("Загружено"));
    const QString sRec = Panel("rec")->Text();

    form.Execute(1);
    EXPECT_EQ(Items(), items);
    // The old and current numbers agree again although the table's item column has not changed, so
    // the update reconciled the records without writing the drawing.
    EXPECT_TRUE(ItemsAsLoaded());
    EXPECT_TRUE(outputs.isEmpty());
    EXPECT_EQ(State(), QStringLiteral("Загружено"));
    EXPECT_EQ(Panel("rec")->Text(), sRec);
    EXPECT_TRUE(Panel("rec")->HasPicture());
    EXPECT_FALSE(form.cmdStop->isVisible());
    EXPECT_TRUE(Unlocked());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecExecute, NothingHappensInTheListViewWithAnEmptyListOrAPartActive)
{
    bGetSpecification = true;
    // Output and number update are both switched on, so a run that wrongly went ahead would leave
    // an output call or bring the renumbered records back into agreement.
    bPoziUpdate = true;
    Renumber();
    const QString sNaim = QStringLiteral("Основание");
    // The markers are set anew for each situation, so one that disturbed them cannot hide behind
    // the next. The records must stay renumbered, which is why ItemsAsLoaded is expected to be
    // false.
    const auto expectUntouched = [&](const char* what) {
        SCOPED_TRACE(what);
        Panel("state")->SetText(QStringLiteral("Загружено"));
        form.txtNaim->setPlainText(sNaim);
        form.Execute(1);
        EXPECT_TRUE(outputs.isEmpty());
        EXPECT_FALSE(ItemsAsLoaded());
        EXPECT_EQ(State(), QStringLiteral("Загружено"));
        EXPECT_EQ(form.txtNaim->toPlainText(), sNaim);
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    };
    form.mnuViewEditData_Click();
    expectUntouched("database lists");
    // Back in the component view the list holds the components again.
    form.mnuViewEditData_Click();
    ASSERT_GT(form.lvOccu->ItemCount(), 0);
    // Emptied after the refill has been confirmed, so the empty list is the one reason for Execute
    // to refuse here.
    form.lvOccu->ClearItems();
    expectUntouched("empty list");
    // Fills the list again before the part is opened; otherwise the empty list would still explain
    // the refusal and the part would prove nothing.
    form.FillingOccu(QString(), 0);
    ASSERT_TRUE(Open(QStringLiteral("АБВГ.715432.003 Ось.SLDPRT")));
    expectUntouched("part");
}

TEST_F(SpecExecute, AStopDuringTheAssemblyUpdateSkipsDrawingsAndOutput)
{
    bPlaceAsInSpec = true;
    bPoziUpdate = true;
    bGetSpecification = true;
    // Gives the number update something to do, so that its absence after the stop can be seen.
    Renumber();
    const QStringList items = Items();
    form.tsVars->SetSelectedItem(2);
    Panel("state")->SetText(QStringLiteral("Загружено"));
    const QString sRec = Panel("rec")->Text();
    // The user presses the stop button as the first assembly is shown.
    form.Timer2->setInterval(0);
    bool bBlankSeen = false;
    // With an interval of zero the handler runs as soon as the execution lets events through,
    // possibly several times. The button is clicked just while it is visible, and bBlankSeen keeps
    // the result of the latest tick.
    QObject::connect(form.Timer2, &QTimer::timeout, &form, [&] {
        bBlankSeen = Panel("rec")->Picture().toImage() == form.ilOccu.Picture(QStringLiteral("nothing")).toImage();
        if (form.cmdStop->isVisible())
            form.cmdStop->click();
    });
    // What the window shows when the message comes.
    struct Seen : RecordingMessageSink {
        // Called before the message is recorded, so the test samples the window at the moment the
        // user would see the message, not after Execute has tidied up.
        std::function<void()> onShow;
        int Show(const QString& prompt, int style, const QString& caption) override
        {
            onShow();
            return RecordingMessageSink::Show(prompt, style, caption);
        }
    } stop;
    int nTabSeen = 0;
    bool bRebuiltSeen = false;
    // Runs for each message, so when two arrive the values that remain are those from the last
    // one, the stop message.
    stop.onShow = [&] {
        nTabSeen = form.tsVars->SelectedItem();
        bRebuiltSeen = form.arrSpB.RowCount() > 0;
    };
    // Emptied beforehand so that rows found when the message comes prove that the specification
    // was rebuilt before the user was told.
    form.arrSpB = SpecTable();

    form.Execute(1);
    // The CAD layer may name the nested parts it cannot place first.
    ASSERT_FALSE(stop.messages.isEmpty());
    ASSERT_LE(stop.messages.size(), 2);
    if (stop.messages.size() == 2) {
        EXPECT_TRUE(stop.messages[0].prompt.startsWith(QStringLiteral("SP_OccurienceReorder:")));
    }
    EXPECT_EQ(stop.messages.last().prompt, QStringLiteral("Остановлено пользователем"));
    EXPECT_EQ(stop.messages.last().style, vbOKOnly + vbExclamation);
    EXPECT_EQ(stop.messages.last().caption, Commun::ProgramTitle());
    EXPECT_TRUE(bBlankSeen);
    // The chosen tab must already be selected again when the message is shown, even though the
    // assembly update goes through the executions.
    EXPECT_EQ(nTabSeen, 2);
    EXPECT_TRUE(bRebuiltSeen);
    EXPECT_EQ(Items(), items);
    EXPECT_FALSE(ItemsAsLoaded());
    EXPECT_TRUE(outputs.isEmpty());
    EXPECT_EQ(State(), QStringLiteral("Загружено"));
    EXPECT_EQ(Panel("rec")->Text(), sRec);
    EXPECT_FALSE(form.cmdStop->isVisible());
    // The stop flag is a global, so it must be down again after the run and not carry over into
    // the next one.
    EXPECT_FALSE(bCancel);
    EXPECT_TRUE(Unlocked());
    EXPECT_TRUE(PointerDefault());
}

// The save after the assembly update saves the assembly of each execution,
// whatever the user makes active meanwhile, and nothing else.
TEST_F(SpecExecute, TheSaveAfterTheUpdateSavesTheExecutionsAssembliesAlone)
{
    bPlaceAsInSpec = true;
    bAsseSaveAfterUpdate = true;
    const QString axle = PathOf(QStringLiteral("АБВГ.715432.003 Ось.SLDDRW"));
    // The order matters for the check at the end: the two assemblies that must be saved come
    // first, the two drawings that must stay untouched follow.
    const QStringList files = {PathOf(QStringLiteral("АБВГ.301318.001 Кронштейн поворотный.SLDASM")),
                               PathOf(QStringLiteral("АБВГ.301318.001-01 Кронштейн поворотный.SLDASM")),
                               PathOf(kDemoDrawing), axle};
    // Moving the stamps back first makes a save visible even when it falls close to the time the
    // files were created.
    ASSERT_TRUE(FileStamps::SetBack(files));
    const QStringList before = FileStamps::Of(files);
    bool bActedInCommand = false;
    // Fires when the execution first processes events and brings another drawing to the front. The
    // flag starts false and records whether a command was running, so a timer that fired too late,
    // or not at all, fails the test.
    QTimer::singleShot(0, [&] {
        bActedInCommand = tovrin.CommandRunning();
        OutsideOpen(axle);
        EXPECT_TRUE(tovrin.m_swApp->Sync());
    });
    form.Execute(1);
    EXPECT_TRUE(bActedInCommand);
    const QStringList after = FileStamps::Of(files);
    // Indexes 0 and 1 must have a new stamp and indexes 2 and 3 the old one; a save of whatever
    // document is active would change the stamp at index 3.
    for (qsizetype i = 0; i < files.size(); ++i)
        EXPECT_EQ(after[i] != before[i], i < 2) << files[i].toStdString();
}

TEST_F(SpecExecute, AFailureInTheMiddleIsReportedOnceAndUnlocksTheWindow)
{
    bGetSpecification = true;
    // Switched on together with the output so that work has been done before the exception comes.
    bTableUpdate = true;
    Panel("state")->SetText(QStringLiteral("Загружено"));
    // The exception has to be caught inside Execute: one that escaped would fail the test before
    // the checks. Its text is expected inside the message, between the quotation marks.
    form.OutputSpec = [](const SpecTable&, qint32, bool, bool, const QString&, const QString&) -> bool {
        throw std::runtime_error("Сбой вывода");
    };
    form.Execute(1);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt, QStringLiteral("Execute: Непредвиденная ошибка программы: «Сбой вывода»"));
    EXPECT_EQ(State(), QStringLiteral("Загружено"));
    EXPECT_TRUE(Panel("rec")->HasPicture());
    EXPECT_TRUE(Unlocked());
    EXPECT_TRUE(PointerDefault());
}

// The demo's assembly changed after its table was made: one bolt taken
// out, the bronze bushing put in. The table keeps its rows, so the bushing's
// new number has no row and the numbers of the rows below it move on.
class SpecExecuteChanged : public SpecExecuteFixture {
protected:
    void ChangeDemo() override
    {
        const QString path = PathOf(kDemoAssembly);
        // Edits the assembly's file on disk. This works because the base setup calls ChangeDemo
        // before it loads the documents.
        QJsonObject assembly = QJsonDocument::fromJson(ReadFileBytes(path)).object();
        QJsonArray components = assembly["components"].toArray();
        // Removing an element moves the next one into its place, so the index steps back to meet
        // it: after a removal at 4 it becomes 3 and the loop returns it to 4. The index type is
        // signed, so a removal at 0 works as well.
        for (qsizetype i = 0; i < components.size(); ++i)
            if (components[i].toObject()["name"].toString() == QStringLiteral("Болт М8-6gx25.58.019 ГОСТ 7798-70-4"))
                components.removeAt(i--);
        components.append(QJsonObject{{"name", "АБВГ.713161.014 Втулка бронзовая-1"},
                                      {"file", "АБВГ.713161.014 Втулка бронзовая.SLDPRT"},
                                      {"configuration", "По умолчанию"}});
        // The array taken out above is a separate value, so the changes reach the document when it
        // is put back.
        assembly.insert("components", components);
        QFile file(path);
        // Truncation keeps the tail of a longer old text from remaining after the new one. The
        // file is closed when the function ends, before the loading reads it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(assembly).toJson());
    }
    // The rows of the drawing's table as its saved file holds them: item
    // number and designation.
    QStringList SavedRows(const QString& feature) const
    {
        QStringList rows;
        const QJsonObject drawingFile = QJsonDocument::fromJson(ReadFileBytes(PathOf(kDemoDrawing))).object();
        for (const QJsonValue& sheet : drawingFile["sheets"].toArray())
            for (const QJsonValue& table : sheet.toObject()["tables"].toArray())
                if (table.toObject()["feature"].toString() == feature)
                    for (const QJsonValue& row : table.toObject()["rows"].toArray())
                        rows << row.toObject()["texts"].toArray()[0].toString() + u' '
                                    + row.toObject()["texts"].toArray()[1].toString();
        // The first row is the header and is dropped. A row without an item number begins with a
        // blank, which the test uses to tell it apart.
        return rows.mid(1);
    }
};

// The tape left out of the specification keeps its row and its old 8 in
// the table, until the renumbering gives 8 to another row.
TEST_F(SpecExecuteChanged, NoItemNumberStandsOnTwoRowsAndTheClearedRowIsNamed)
{
    // The dash put before the line marks the record as left out, and the filling that follows then
    // numbers the records without it.
    for (qsizetype i = 1; i < arrOccu.size(); ++i)
        if (arrOccu[i]->LineNew.startsWith(u"Лента"))
            arrOccu[i]->LineNew.prepend(u'—');
    form.FillingSpecAndOccu(true, QString(), false, true, 0);
    bPoziUpdate = true;
    form.Execute(1);
    // SavedRows reads the file and not the open document, so the drawing must be saved before the
    // rows are taken.
    ASSERT_TRUE(drawing->Save());
    const QStringList rows = SavedRows(QStringLiteral("TovrinBomTable00"));
    // The bushing has 5 and no row; the washer takes the tape's 8.
    EXPECT_EQ(rows, (QStringList{"3 АБВГ.741124.002 Основание", "2 АБВГ.715432.003 Ось",
                                 "4 Подшипник 180204 ГОСТ 8882-75", "1 АБВГ.713161.004 Втулка",
                                 "7 Болт М8-6gx25.58.019 ГОСТ 7798-70", "6 Гайка М8-6Н.5.019 ГОСТ 5915-70",
                                 "8 Шайба 8.01.019 ГОСТ 11371-78", " Лента ПВХ^АБВГ.301318.001 Кронштейн поворотный"}));
    QStringList numbers;
    // Cleared rows have no number and are skipped, as several of them would count as duplicates.
    // For the others the text before the first blank is the number: "8 Шайба 8.01.019 ГОСТ
    // 11371-78" gives "8".
    for (const QString& row : rows)
        if (!row.startsWith(u' '))
            numbers << row.section(u' ', 0, 0);
    // The call returns how many entries it removed, so 0 means that the numbers are all different.
    EXPECT_EQ(numbers.removeDuplicates(), 0) << rows.join(u'|').toStdString();
    QStringList prompts;
    for (const auto& m : sink.messages)
        prompts << m.prompt;
    // Looked for among all messages, not as the sole one, so other reports of the same run do not
    // disturb the check. The number named is the old 8, which the row itself no longer shows.
    EXPECT_TRUE(prompts.contains(QStringLiteral("Таблица BOM исполнения \"АБВГ.301318.001\":\r\n"
                                                "номер снят: его получила другая строка\r\n"
                                                "  поз. 8  Лента ПВХ^АБВГ.301318.001 Кронштейн поворотный")))
        << prompts.join(u'|').toStdString();
}

// The same window writing into a real workbook from the template, with the
// spreadsheet's files as .xlsx; files handed to the desktop are recorded.
class SpecExecuteDemo : public SpecExecuteFixture {
protected:
    void SetUp() override
    {
        SpecExecuteFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Takes away the recorder that the base setup installed, so the window goes through its
        // own workbook output and outputs stays empty in these tests.
        form.OutputSpec = nullptr;
        oAttDoc = &attDoc;
        // The designation comes from the first execution, so the arrays must already be loaded,
        // which the base setup has done.
        attDoc.set_aOboz(arrVar(VarBase, 0));
        attDoc.set_aNaim(QStringLiteral("Кронштейн поворотный"));
        output.SetUp();
    }
    void TearDown() override
    {
        // Undone in the reverse order of the setup: the workbook environment first, then the
        // window's fixture.
        output.TearDown();
        SpecExecuteFixture::TearDown();
    }
    // The assembly's tree as "folder{what it holds}" and names.
    QString Tree(qsizetype v) const
    {
        // The row index picks the execution. An assembly that is not open gives an empty string,
        // so the caller's search fails with a plain message and not on a null document.
        const SwModelDoc doc = tovrin.m_swApp->GetOpenDocumentByName(arrVar(VarAssePath, v));
        if (!doc)
            return QString();
        QStringList parts;
        const cadhost::FeatureTree& tree = doc->Features();
        for (int i = 0; i < tree.Items().Count(); ++i) {
            const cadhost::Feature* feature = tree.Items().At(i);
            // A folder adds an opening brace to its name and its end marker becomes a closing one,
            // so a folder "Детали" holding one part reads "Детали{|part|}" after joining. Nesting
            // and order can then be checked by text search.
            parts << (feature->IsFolderEnd()
                          ? QStringLiteral("}")
                          : feature->Name() + (feature->IsFolder() ? QStringLiteral("{") : QString()));
        }
        return parts.join(u'|');
    }

    clsAttDoc attDoc;
    WorkbookOutputSetup output;
};

// Every option on and "Print". TOVRIN_GRAB names a PNG file that receives
// the window afterwards.
TEST_F(SpecExecuteDemo, EveryUpdateAndAPrintedSpecification)
{
    // The list holds the addresses of the global options, so the assignment changes the options
    // themselves and not copies.
    for (bool* option : {&bPlaceAsInSpec, &bRenameOccurences, &bCompUpdate, &bNaimToPartNumber, &bAsseSaveAfterUpdate,
                         &bPoziUpdate, &bTableUpdate, &bGetSpecification})
        *option = true;
    sSpecificationFor = QStringLiteral("Print");
    // The filling has numbered the records afresh.
    ASSERT_FALSE(ItemsAsLoaded());
    // Items changed since the loading end in two blanks (shown red).
    const auto changedItems = [this] {
        // Counts the rows whose number carries the two-blank mark; after a complete run none may
        // be left.
        int n = 0;
        for (qsizetype r = 0; r < form.arrSpA.RowCount(); ++r)
            n += form.arrSpA(r, SpecCol::Pozi).endsWith(QStringLiteral("  ")) ? 1 : 0;
        return n;
    };
    const QStringList itemsBefore = Items();

    form.Execute(1);
    // The parts the subassembly "Опора" promotes stay in it; the folder of
    // the parts follows the specification around them, and nothing fails.
    for (const auto& m : sink.messages)
        EXPECT_FALSE(m.prompt.startsWith(QStringLiteral("SP_OccurienceReorder:"))) << m.prompt.toStdString();
    for (qsizetype v = 0; v < 2; ++v) {
        const QString tree = Tree(v);
        EXPECT_TRUE(tree.contains(QStringLiteral("Детали{|АБВГ.713161.004 Втулка-1|АБВГ.713161.004 Втулка-2|"
                                                 "АБВГ.741124.002 Основание-1|}")))
            << tree.toStdString();
        EXPECT_TRUE(tree.contains(QStringLiteral("Стандартные изделия{|Гайка"))) << tree.toStdString();
    }
    QStringList numbers;
    // Collected after the run so that the tables are compared with the final numbers. An item in
    // either table that matches no record is a number the update left behind.
    for (qsizetype i = 1; i < arrOccu.size(); ++i)
        numbers << arrOccu[i]->CompPozi;
    // Guards against an idle pass: had the run written nothing, the old items might still satisfy
    // the checks that follow.
    EXPECT_NE(Items(), itemsBefore);
    for (const char* name : {"TovrinBomTable00", "TovrinBomTable01"}) {
        const cadhost::BomTableAnnotation* table = TableNamed(*drawing, QString::fromUtf8(name));
        ASSERT_NE(table, nullptr) << name;
        const QStringList items = Column(table, 0);
        ASSERT_FALSE(items.isEmpty()) << name;
        for (const QString& item : items)
            EXPECT_TRUE(numbers.contains(item)) << name << " " << item.toStdString();
    }
    EXPECT_EQ(changedItems(), 0);
    EXPECT_TRUE(ItemsAsLoaded());
    EXPECT_EQ(form.tsVars->SelectedItem(), 1);
    EXPECT_GT(form.lvOccu->ItemCount(), 0);

    ASSERT_EQ(output.opened.size(), 1);
    // The path handed to the desktop is also the key to the workbook still open in the running
    // application, so its sheet can be examined without loading the file.
    const wb::WorkbookPtr book = wb::Application::Running()->FindWorkbook(output.opened[0]);
    ASSERT_TRUE(book);
    const wb::WorksheetPtr sheet = book->Worksheets(1);
    EXPECT_EQ(sheet->View().View(), wb::xlPageBreakPreview);
    EXPECT_FALSE(sheet->HPageBreaks().isEmpty());
    EXPECT_EQ(State(), QStringLiteral("Спецификация выведена"));
    EXPECT_FALSE(form.cmdStop->isVisible());
    EXPECT_TRUE(Unlocked());
    EXPECT_TRUE(PointerDefault());

    if (const QString sShot = qEnvironmentVariable("TOVRIN_GRAB"); !sShot.isEmpty()) {
        QApplication::processEvents();
        form.grab().save(sShot);
    }
}

// A second «Выполнить» in the same session writes the specification again
// into the file the first one wrote, the earlier workbook still open.
TEST_F(SpecExecuteDemo, ASecondExecutionWritesTheSpecificationAgain)
{
    // Declared before the override, so the folder is removed after the override has ended, even
    // when an assertion leaves the test early.
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // Held in an optional so that the override can be ended by hand before the test does; in_place
    // builds it inside the optional without a copy or move.
    std::optional<TempFolderOverride> tempFolder(std::in_place, temp.path());
    bGetSpecification = true;
    sSpecificationFor = QStringLiteral("Print");
    const auto naimRow = [this] {
        for (qsizetype r = 0; r < form.arrSpA.RowCount(); ++r)
            if (form.arrSpA(r, SpecCol::Naim).startsWith(QStringLiteral("Основание")))
                return r;
        // The cast is required: both returns of the lambda must have the same type, and a bare -1
        // would be an int.
        return qsizetype(-1);
    };
    // Whether a cell of the file's workbook holds the text.
    const auto fileHolds = [](const QString& sPath, const QString& sText) {
        // Loads the file into a workbook of its own, so the answer comes from the disk and not
        // from the copy still open from the first run.
        wb::Workbook book(wb::Application::Running());
        wb::XlsxFileFormat().Load(sPath, book);
        bool bFound = false;
        for (const wb::WorksheetPtr& sheet : book.AllWorksheets())
            sheet->ForEachCell([&](const wb::CellSnapshot& cell) { bFound = bFound || cell.value.Text() == sText; });
        return bFound;
    };

    form.Execute(1);
    ASSERT_EQ(State(), QStringLiteral("Спецификация выведена"));
    ASSERT_EQ(output.opened.size(), 1);
    const qsizetype r = naimRow();
    ASSERT_GE(r, 0);
    // Changes one name between the runs. Finding it in the file afterwards proves that the second
    // run wrote again and did not just reopen the earlier result.
    form.arrSpA.Set(r, SpecCol::Naim, QStringLiteral("Основание сварное"));
    form.Execute(1);
    tempFolder.reset();

    EXPECT_EQ(State(), QStringLiteral("Спецификация выведена"));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    ASSERT_EQ(output.opened.size(), 2);
    // The same path both times: the second run replaces the file and does not choose a new name,
    // although the first workbook is still open.
    EXPECT_EQ(output.opened[1], output.opened[0]);
    EXPECT_TRUE(output.opened[1].startsWith(temp.path()));
    EXPECT_TRUE(fileHolds(output.opened[1], QStringLiteral("Основание сварное")));
}
