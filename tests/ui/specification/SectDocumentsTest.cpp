#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "SectWindowFixture.h"
#include "UserTyping.h"
#include "app/Globals.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/StatusBar.h"

using namespace SectUse;
using namespace SpecLists;

// The sections window's documents as the user ticks them and edits their
// fields; the fixture's specification holds «СБ» of every execution and
// «ПЗ» of execution "01".
class SectDocumentsTest : public SectWindowTest {
protected:
    frmSect* OpenDoku()
    {
        frmSect* sect = Open(QStringLiteral("Документация"));
        if (sect)
            Activate(sect);
        return sect;
    }
    // "code key number" per record.
    static QStringList Records(const Table2D& arr)
    {
        QStringList lines;
        for (qsizetype d = 0; d < arr.RowCount(); ++d)
            lines << arr(DokuCode, d) + u' ' + arr(DokuIsp, d) + u' ' + arr(DokuBaseIsp, d);
        return lines;
    }
    // Types sText over the combo box's text.
    static void TypeOver(QComboBox* box, const QString& sText)
    {
        box->setFocus();
        SelectAllText();
        TypeText(sText);
    }
    QString Status(const frmSect* sect) const { return sect->sbSect->Panel(1)->Text(); }
    // The specification window holds the window's documents and shows the
    // name in grid A.
    void ExpectHandedOver(const frmSect* sect, const QString& sShown) const
    {
        EXPECT_EQ(spec->arrDoku(), sect->arrDoku);
        if (!sShown.isEmpty()) {
            EXPECT_FALSE(GridLines(spec->fgSpec[0]).filter(sShown).isEmpty()) << sShown.toStdString();
        }
    }
};

TEST_F(SectDocumentsTest, TickingAndUntickingEntriesChangesTheRecordsAndHandsThemOver)
{
    frmSect* sect = OpenDoku();
    ASSERT_NE(sect, nullptr);
    ASSERT_EQ(Records(sect->arrDoku), QStringList({"СБ  00", "ПЗ 01 00"}));

    // One rebuild of the specification's tables per change: grid A's rows
    // are laid out as often as by one direct call.
    QSignalSpy rowsLaid(spec->fgSpec[0]->model(), &QAbstractItemModel::rowsInserted);
    spec->FillingSpecAndOccu(true, QString(), false, false, 0);
    const qsizetype nPerRebuild = rowsLaid.size();
    ASSERT_GT(nPerRebuild, 0);
    rowsLaid.clear();

    // Г3 goes before ПЗ, whose order number is greater: its line is shown.
    TickEntry(sect->lstNaim, 2);
    EXPECT_EQ(rowsLaid.size(), nPerRebuild);
    EXPECT_EQ(sect->lstNaim->ListIndex(), 2);
    EXPECT_EQ(Records(sect->arrDoku), QStringList({"СБ  00", "Г3  00", "ПЗ 01 00"}));
    EXPECT_EQ(Status(sect), "АБВГ.301318.001 Г3 Схема гидравлическая принципиальная");
    EXPECT_EQ(sect->lblCount->text(), "2 / 4");
    ExpectHandedOver(sect, QStringLiteral("Схема гидравлическая"));

    // ПЗ of execution "01" becomes the constant record: nothing is added.
    TickEntry(sect->lstNaim, 3);
    EXPECT_EQ(Records(sect->arrDoku), QStringList({"СБ  00", "Г3  00", "ПЗ  00"}));
    EXPECT_EQ(sect->txtBase->text(), "АБВГ.301318.001");
    EXPECT_EQ(Status(sect), "АБВГ.301318.001 ПЗ Пояснительная записка");
    ExpectHandedOver(sect, QStringLiteral("Пояснительная записка"));

    // Unticking removes the record; the fields show the unticked type.
    TickEntry(sect->lstNaim, 0);
    EXPECT_EQ(Records(sect->arrDoku), QStringList({"Г3  00", "ПЗ  00"}));
    EXPECT_EQ(Status(sect), "");
    EXPECT_EQ(sect->cboIsp->currentText(), "00");
    EXPECT_EQ(sect->cboSize->currentText(), "A3");
    EXPECT_EQ(sect->txtBase->text(), "");
    EXPECT_EQ(sect->lblCount->text(), "2 / 4");
    ExpectHandedOver(sect, {});
    EXPECT_TRUE(GridLines(spec->fgSpec[0]).filter(QStringLiteral("Сборочный чертеж")).isEmpty());

    TickEntry(sect->lstNaim, 2);
    TickEntry(sect->lstNaim, 3);
    EXPECT_EQ(sect->arrDoku, EmptyDoku());
    ExpectHandedOver(sect, {});

    // The kits leave the documents alone.
    ClickNode(sect, QStringLiteral("Комплекты"));
    TickEntry(sect->lstNaim, 1);
    EXPECT_EQ(Entries(sect).value(1), "[x]АБВГ.305311.007 Комплект запасных частей");
    EXPECT_EQ(sect->arrDoku, EmptyDoku());
    EXPECT_EQ(spec->arrDoku(), EmptyDoku());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// The kits section: a ticked kit goes into the specification's kits with
// the quantity chosen for it, at once, and stays ticked when the window
// opens again; unticking takes it out.
TEST_F(SectDocumentsTest, TickedKitsGoIntoTheKitsSectionWithTheirQuantities)
{
    frmSect* sect = Open(QStringLiteral("Комплекты"));
    ASSERT_NE(sect, nullptr);
    Activate(sect);
    ASSERT_EQ(Entries(sect), (QStringList{"[ ]АБВГ.305311.006 Комплект монтажных частей",
                                          "[ ]АБВГ.305311.007 Комплект запасных частей"}));
    // "code quantity" per kit row; the grid rows of the kits section.
    const auto kits = [](const Table2D& komt) {
        QStringList lines;
        for (qsizetype k = 0; k < komt.RowCount(); ++k)
            lines << komt(KomtOboz, k) + u' ' + komt(KomtKoli, k);
        return lines;
    };
    const auto kitRows = [this] {
        const QStringList lines = GridLines(spec->fgSpec[0]);
        const qsizetype head = lines.indexOf(QStringLiteral("||||Комплекты|||"));
        return head < 0 ? QStringList() : lines.mid(head, 6);
    };

    // An unticked entry's quantity goes back to the empty one.
    ClickEntry(sect->lstNaim, 1);
    QTest::keyClick(sect->cboQty, Qt::Key_Down);
    EXPECT_EQ(sect->cboQty->currentText(), "");
    EXPECT_EQ(spec->arrKomt(), EmptyKomt());

    // Ticked without a quantity, the kit counts one; a number chosen then
    // is its quantity.
    TickEntry(sect->lstNaim, 1);
    EXPECT_EQ(sect->cboQty->currentText(), "1");
    EXPECT_EQ(sect->lblCount->text(), "1 / 2");
    ASSERT_EQ(sect->arrKomt.RowCount(), 1);
    EXPECT_EQ(sect->arrKomt.Row(0),
              (QStringList{"0", "", "", "", "АБВГ.305311.007", "Комплект запасных частей", "1", "", "7"}));
    EXPECT_EQ(spec->arrKomt(), sect->arrKomt);
    QTest::keyClick(sect->cboQty, Qt::Key_Down);
    EXPECT_EQ(kits(spec->arrKomt()), QStringList({"АБВГ.305311.007 2"}));
    EXPECT_EQ(kitRows(), (QStringList{"||||Комплекты|||", "|||||||", "|||АБВГ.305311.007|Комплект запасных частей|2||",
                                      "|||||||", "|||||||", "|||||||"}));

    // The name keeps its stored line break; the empty entry takes no
    // quantity away.
    TickEntry(sect->lstNaim, 0);
    EXPECT_EQ(sect->cboQty->currentText(), "1");
    EXPECT_EQ(kits(sect->arrKomt), QStringList({"АБВГ.305311.007 2", "АБВГ.305311.006 1"}));
    QTest::keyClick(sect->cboQty, Qt::Key_Up);
    EXPECT_EQ(sect->cboQty->currentText(), "1");
    EXPECT_EQ(sect->arrKomt(KomtNaim, 1), "Комплект\r\nмонтажных частей");
    EXPECT_EQ(kits(spec->arrKomt()), QStringList({"АБВГ.305311.007 2", "АБВГ.305311.006 1"}));
    EXPECT_EQ(kitRows().mid(2, 3), (QStringList{"|||АБВГ.305311.007|Комплект запасных частей|2||",
                                                "|||АБВГ.305311.006|Комплект|1||", "||||монтажных частей|||"}));
    ClickEntry(sect->lstNaim, 1);
    EXPECT_EQ(sect->cboQty->currentText(), "2");

    CloseByButton(sect);
    sect = Open(QStringLiteral("Комплекты"));
    ASSERT_NE(sect, nullptr);
    Activate(sect);
    EXPECT_EQ(Entries(sect), (QStringList{"[x]АБВГ.305311.006 Комплект монтажных частей",
                                          "[x]АБВГ.305311.007 Комплект запасных частей"}));
    EXPECT_EQ(sect->lblCount->text(), "2 / 2");
    EXPECT_EQ(sect->cboQty->currentText(), "1");

    TickEntry(sect->lstNaim, 1);
    EXPECT_EQ(kits(spec->arrKomt()), QStringList({"АБВГ.305311.006 1"}));
    EXPECT_EQ(sect->cboQty->currentText(), "");
    TickEntry(sect->lstNaim, 0);
    EXPECT_EQ(spec->arrKomt(), EmptyKomt());
    EXPECT_TRUE(kitRows().isEmpty());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SectDocumentsTest, FormatAndExecutionNumberGoIntoTheSelectedDocument)
{
    frmSect* sect = OpenDoku();
    ASSERT_NE(sect, nullptr);
    ASSERT_EQ(sect->lstNaim->ListIndex(), 0);

    TypeOver(sect->cboSize, QStringLiteral("A1"));
    EXPECT_EQ(sect->arrDoku(DokuFormat, 0), "A1");
    ExpectHandedOver(sect, {});

    // An unticked document keeps its default format.
    ClickEntry(sect->lstNaim, 1);
    EXPECT_EQ(sect->cboSize->currentText(), "A3");
    TypeOver(sect->cboSize, QStringLiteral("A2"));
    EXPECT_EQ(sect->cboSize->currentText(), "A3");
    EXPECT_EQ(Records(sect->arrDoku), QStringList({"СБ  00", "ПЗ 01 00"}));

    // The number is applied by Enter: typing alone changes nothing.
    ClickEntry(sect->lstNaim, 0);
    const struct {
        const char* number;
        const char* status;
    } numbers[] = {
        {"01", "АБВГ.301318.001-01 СБ Сборочный чертеж"},
        {"000", "АБВГ.301318.001-000 СБ Сборочный чертеж"},
        {"00.00", "АБВГ.301318.001-00.00 СБ Сборочный чертеж"},
        {"00", "АБВГ.301318.001 СБ Сборочный чертеж"},
    };
    for (const auto& n : numbers) {
        TypeOver(sect->cboIsp, QString::fromUtf8(n.number));
        EXPECT_NE(sect->arrDoku(DokuBaseIsp, 0), n.number);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(sect->arrDoku(DokuBaseIsp, 0), n.number);
        EXPECT_EQ(sect->cboIsp->currentText(), n.number);
        EXPECT_EQ(Status(sect), n.status) << n.number;
        ExpectHandedOver(sect, {});
    }
    // Emptied, the box means the main execution.
    TypeOver(sect->cboIsp, QStringLiteral("01"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    SelectAllText();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(sect->cboIsp->currentText(), "00");
    EXPECT_EQ(sect->arrDoku(DokuBaseIsp, 0), "00");
    // Choosing an entry applies it at once.
    sect->cboIsp->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(sect->cboIsp->view(), Qt::Key_Down);
    QTest::keyClick(sect->cboIsp->view(), Qt::Key_Return);
    EXPECT_EQ(sect->arrDoku(DokuBaseIsp, 0), "01");
    EXPECT_EQ(sect->cboIsp->count(), 8);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SectDocumentsTest, FieldsGoIntoTheConstantRecordAndMergeOnlyOverSeveralExecutions)
{
    // «СБ» of execution "01" numbered "01" before the constant one.
    QStringList keyed = doku.Row(0);
    keyed[DokuIsp] = QStringLiteral("01");
    keyed[DokuBaseIsp] = QStringLiteral("01");
    Table2D arr(DokuFieldCount, 0);
    arr.AppendRow(keyed);
    arr.AppendRow(doku.Row(0));
    for (const qsizetype nVar : {1, 2}) {
        SetIsp(nVar == 1 ? QStringList{"00"} : QStringList{"00", "01"}, QStringLiteral("АБВГ.301318.001"));
        spec->SetArrDoku(arr);
        frmSect* sect = OpenDoku();
        ASSERT_NE(sect, nullptr);
        ASSERT_EQ(Entries(sect).value(0), "[x] СБ\tСборочный чертеж");
        TypeOver(sect->cboSize, QStringLiteral("A2"));
        EXPECT_EQ(sect->arrDoku(DokuFormat, 0), "A3");
        EXPECT_EQ(sect->arrDoku(DokuFormat, 1), "A2");

        TypeOver(sect->cboIsp, QStringLiteral("01"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (nVar == 1)
            EXPECT_EQ(Records(sect->arrDoku), QStringList({"СБ 01 01", "СБ  01"}));
        else
            EXPECT_EQ(Records(sect->arrDoku), QStringList({"СБ  01"}));
        ExpectHandedOver(sect, {});
        CloseByButton(sect);
    }
}

TEST_F(SectDocumentsTest, ApprovalSheetBoxAddsAndRemovesTheSheetOfTheSelectedDocument)
{
    cfgPageApprovalNote = QStringLiteral("Размножать по особому указанию");
    frmSect* sect = OpenDoku();
    ASSERT_NE(sect, nullptr);
    TypeOver(sect->cboIsp, QStringLiteral("01"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QTest::mouseClick(sect->chkLU, Qt::LeftButton);
    ASSERT_EQ(Records(sect->arrDoku), QStringList({"СБ  01", "СБ-ЛУ  01", "ПЗ 01 00"}));
    EXPECT_EQ(sect->arrDoku(DokuNaim, 1), "Сборочный чертеж Лист утверждения");
    EXPECT_EQ(sect->arrDoku(DokuFormat, 1), "A4");
    EXPECT_EQ(sect->arrDoku(DokuPrim, 1), "Размножать по особому указанию");
    EXPECT_TRUE(sect->chkLU->font().bold());
    EXPECT_EQ(sect->chkLU->palette().color(QPalette::WindowText), QColor(Qt::red));
    ExpectHandedOver(sect, QStringLiteral("Лист утверждения"));

    // The list click sets the box and changes no record.
    const Table2D withSheet = sect->arrDoku;
    ClickEntry(sect->lstNaim, 1);
    EXPECT_FALSE(sect->chkLU->isChecked());
    EXPECT_FALSE(sect->chkLU->font().bold());
    ClickEntry(sect->lstNaim, 0);
    EXPECT_TRUE(sect->chkLU->isChecked());
    EXPECT_EQ(sect->arrDoku, withSheet);

    // A number typed and not applied matches no document: the box goes back.
    TypeOver(sect->cboIsp, QStringLiteral("05"));
    QTest::mouseClick(sect->chkLU, Qt::LeftButton);
    EXPECT_TRUE(sect->chkLU->isChecked());
    EXPECT_EQ(sect->arrDoku, withSheet);
    ClickEntry(sect->lstNaim, 1);
    ClickEntry(sect->lstNaim, 0);
    EXPECT_EQ(sect->cboIsp->currentText(), "01");

    QTest::mouseClick(sect->chkLU, Qt::LeftButton);
    EXPECT_EQ(Records(sect->arrDoku), QStringList({"СБ  01", "ПЗ 01 00"}));
    EXPECT_FALSE(sect->chkLU->font().bold());
    ExpectHandedOver(sect, {});
    EXPECT_TRUE(GridLines(spec->fgSpec[0]).filter(QStringLiteral("Лист утверждения")).isEmpty());

    // On an unticked document the box ticks it and adds both.
    ClickEntry(sect->lstNaim, 1);
    QTest::mouseClick(sect->chkLU, Qt::LeftButton);
    EXPECT_EQ(Entries(sect).value(1), "[x] Э3\tСхема электрическая принципиальная");
    EXPECT_EQ(Records(sect->arrDoku), QStringList({"СБ  01", "Э3  00", "Э3-ЛУ  00", "ПЗ 01 00"}));
    ExpectHandedOver(sect, QStringLiteral("Лист утверждения"));
    // Unticking the document takes its sheet with it.
    TickEntry(sect->lstNaim, 1);
    EXPECT_EQ(Records(sect->arrDoku), QStringList({"СБ  01", "ПЗ 01 00"}));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SectDocumentsTest, RemarkShowsTheLineBreaksOfTheVariantOnShow)
{
    const QString sPrim = QStringLiteral("Размножать по особому указанию");
    ASSERT_EQ(halvin.MaskToDB(QStringLiteral("Размножать\r\nпо особому указанию"), QStringLiteral("SP_PRMA")), 1);
    ASSERT_EQ(halvin.MaskToDB(QStringLiteral("Размножать по\r\nособому указанию"), QStringLiteral("SP_PRMB")), 1);
    Table2D arr = doku;
    arr(DokuPrim, 0) = sPrim;
    spec->SetArrDoku(arr);
    const std::pair<const char*, const char*> variants[] = {{"0", "Размножать\r\nпо особому указанию"},
                                                            {"1", "Размножать по\r\nособому указанию"},
                                                            {"0", "Размножать\r\nпо особому указанию"}};
    for (const auto& [variant, shown] : variants) {
        // The variant's grid shows, as the settings command leaves it.
        const bool bVariantA = variant[0] == '0';
        spec->fgSpec[0]->setVisible(bVariantA);
        spec->fgSpec[1]->setVisible(!bVariantA);
        frmSect* sect = OpenDoku();
        ASSERT_NE(sect, nullptr);
        EXPECT_EQ(FieldText(sect->txtPrim), shown) << variant;
        // Shown so, the remark is still stored on one line.
        EXPECT_EQ(sect->arrDoku(DokuPrim, 0), sPrim);
        CloseByButton(sect);
    }
}
