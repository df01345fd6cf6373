/*
 * Moves records between specification sections with the option buttons and checks the records, the
 * PRCHS and MATES tables, the pick lists and the selected row. A test adds records with Record,
 * builds the list with Refill, selects a row with Choose and clicks with Press; Of and Named then
 * read the records back by a name that the moves do not change. The line's prefix goes with the
 * section: "СБ " in 2, "ДЕ " in 3 and a leading "—" in 9. Quantity prompts take their replies from
 * a prepared script, while message boxes are recorded in sink and answered from its queue.
 */
#include <QDialogButtonBox>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "ComponentRows.h"
#include "InputBoxScript.h"
#include "LoadedForms.h"
#include "RecordEditingFixture.h"
#include "UserTyping.h"
#include "app/widgets/FormRegistry.h"
#include "specification/SpecRecordProcessing.h"
#include "ui/widgets/InputBox.h"
#include "ui/widgets/PictureBox.h"

// The specification window over the test database with two executions
// ("00" listed, "01"); records chosen and section buttons pressed as the
// user does, the quantity prompts answered from a script.
class SpecSectionButtons : public RecordEditing, protected InputBoxScript {
protected:
    // The base set-up comes first, since the lines after it already use the form. Recognition is
    // turned off because with it on a press on the detail button leaves the record where it is.
    void SetUp() override
    {
        RecordEditing::SetUp();
        cfgObozRecognition = false;
        SetIsp({"00", "01"});
        form->tsVars->AddTab(QStringLiteral("01"));
    }

    // A record with a model file of its own name (bFile) or none.
    static clsOccu& Record(const char* sect, const char* line, const char* var = "00", bool bFile = true)
    {
        // arrOccu holds pointers, so the returned reference stays good while further records are
        // added. Clear drops the record from the array, and tests take new references after it.
        Add({{sect, line, var}});
        clsOccu& occu = *arrOccu.last();
        if (bFile) {
            // Name and path are derived from the line, so two records with the same line share one
            // path.
            occu.Filename = Spec::IncludeExclude(occu.LineNew, true) + QStringLiteral(".SLDPRT");
            occu.FullFileName = QStringLiteral("/w/") + occu.Filename;
        }
        return occu;
    }
    // Slot 0 is kept: the loops start after it and Named falls back on it. Records added next are
    // numbered from 1 again.
    static void Clear() { arrOccu = {arrOccu[0]}; }
    // The first row whose name is sNaim.
    ListItem* Row(const QString& sNaim) const { return RowNamed(form->lvOccu, sNaim); }
    // With nothing selected the result is an empty string, so a comparison fails instead of
    // reading a null row.
    QString SelectedName() const
    {
        const ListItem* item = form->lvOccu->SelectedItem();
        return item ? item->SubItem(2) : QString();
    }
    void Choose(const QString& sNaim) const { ChooseRow(form->lvOccu, sNaim); }
    static void Press(QRadioButton* opt) { QTest::mouseClick(opt, Qt::LeftButton); }
    // Lines and sections of the records named so, in every execution.
    static QStringList Of(const QString& sNaim)
    {
        // CompName keeps the line the record was added with, dash and prefix included. Asking for
        // "—Ролик натяжной" after a move to purchased items therefore yields "00 5 Ролик
        // натяжной": execution, section and present line.
        QStringList out;
        for (qsizetype k = 1; k < arrOccu.size(); ++k)
            if (arrOccu[k]->CompName == sNaim)
                out << arrOccu[k]->VarNumb + u' ' + arrOccu[k]->Sect() + u' ' + arrOccu[k]->LineNew;
        return out;
    }
    // Gives the first match. Without one the failure is recorded and slot 0 is returned, because a
    // reference cannot be empty.
    static clsOccu& Named(const QString& sNaim)
    {
        for (qsizetype k = 1; k < arrOccu.size(); ++k)
            if (arrOccu[k]->CompName == sNaim)
                return *arrOccu[k];
        ADD_FAILURE() << sNaim.toStdString();
        return *arrOccu[0];
    }
};

TEST_F(SpecSectionButtons, AnExcludedItemMovedToOtherItemsTakesEveryRecordOfItsNameAlong)
{
    Record("3", "ДЕ АБВГ.711.002 Ось");
    Record("9", "—Ролик натяжной");
    Record("9", "—Ролик натяжной", "01");
    Record("9", "—Шкив");
    // The name starts out in MATES, so the move has to delete it there as well as add it to PRCHS.
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO MATES (MATE) VALUES ('Ролик натяжной');")));
    Refill();
    QStringList before;
    for (int n = 1; n <= form->lvOccu->ItemCount(); ++n)
        before << form->lvOccu->Item(n)->SubItem(2);
    // Four records give three rows: the one of execution "01" is not listed, and the names come
    // without dash or "ДЕ ".
    ASSERT_EQ(before, (QStringList{"АБВГ.711.002 Ось", "Ролик натяжной", "Шкив"}));

    Choose(QStringLiteral("Ролик натяжной"));
    ASSERT_TRUE(form->optOthe->isChecked());
    Press(form->optPrch);
    // The unlisted record of execution "01" moves with the one that was chosen.
    EXPECT_EQ(Of(QStringLiteral("—Ролик натяжной")), (QStringList{"00 5 Ролик натяжной", "01 5 Ролик натяжной"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT PRCH FROM PRCHS WHERE PRCH = 'Ролик натяжной'")),
              QStringList{"Ролик натяжной"});
    EXPECT_TRUE(Rows(QStringLiteral("SELECT MATE FROM MATES WHERE MATE = 'Ролик натяжной'")).isEmpty());
    // The pick lists held by the window have to change together with the tables.
    EXPECT_TRUE(PickTexts(form->arrPrch).contains(QStringLiteral("Ролик натяжной")));
    EXPECT_FALSE(PickTexts(form->arrMate).contains(QStringLiteral("Ролик натяжной")));
    // The excluded row's neighbour is chosen after the refill.
    EXPECT_EQ(SelectedName(), "Шкив");
    EXPECT_TRUE(form->optOthe->isChecked());

    // The last excluded row hands the choice to the row before it.
    Press(form->optPrch);
    // This press needed no new choice, because the previous move had left "Шкив" selected.
    EXPECT_EQ(Of(QStringLiteral("—Шкив")), QStringList{"00 5 Шкив"});
    EXPECT_EQ(SelectedName(), "Ролик натяжной");
    EXPECT_TRUE(form->optPrch->isChecked());

    // Alone in the list, the row itself.
    Clear();
    Record("9", "—Ремень");
    Refill();
    // Works on the row that Refill leaves selected; nothing is chosen by hand here.
    Press(form->optPrch);
    EXPECT_EQ(Of(QStringLiteral("—Ремень")), QStringList{"00 5 Ремень"});
    EXPECT_EQ(SelectedName(), "Ремень");
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecSectionButtons, TheNameReachesTheDatabaseAsTyped)
{
    Record("6", "Шнур 'ШВВП' 2х0,75");
    // Apostrophes are doubled for the SQL literal; the stored name has single ones. A move that
    // passed the name on unescaped would break its statement.
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO MATES (MATE) VALUES ('Шнур ''ШВВП'' 2х0,75');")));
    Refill();
    Choose(QStringLiteral("Шнур 'ШВВП' 2х0,75"));
    Press(form->optPrch);
    // LIKE with the plain first word needs no quoting and would also bring up a second, wrongly
    // quoted copy of the name.
    EXPECT_EQ(Rows(QStringLiteral("SELECT PRCH FROM PRCHS WHERE PRCH LIKE 'Шнур%'")),
              QStringList{"Шнур 'ШВВП' 2х0,75"});
    EXPECT_TRUE(Rows(QStringLiteral("SELECT MATE FROM MATES WHERE MATE LIKE 'Шнур%'")).isEmpty());
    EXPECT_EQ(Of(QStringLiteral("Шнур 'ШВВП' 2х0,75")), QStringList{"00 5 Шнур 'ШВВП' 2х0,75"});
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecSectionButtons, OneWordIsWarnedAboutAndMovedAllTheSame)
{
    Record("5", "Рама");
    Record("5", "Рама", "01");
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO PRCHS (PRCH) VALUES ('Рама');")));
    Refill();
    Choose(QStringLiteral("Рама"));
    Press(form->optSbor);
    // One message for the press, although two records move.
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt,
              "Обозначение и наименование сборочной единицы не могут состоять из одного слова.");
    EXPECT_EQ(sink.messages[0].style, vbInformation);
    EXPECT_EQ(Of(QStringLiteral("Рама")), (QStringList{"00 2 СБ Рама", "01 2 СБ Рама"}));
    // The name leaves the purchased items table even though the warning was shown.
    EXPECT_TRUE(Rows(QStringLiteral("SELECT PRCH FROM PRCHS WHERE PRCH = 'Рама'")).isEmpty());
    EXPECT_TRUE(form->optSbor->isChecked());

    // Back to a detail: the prefix turns, no warning for a name of two words.
    sink.messages.clear();
    Record("3", "ДЕ АБВГ.711.002 Ось");
    Refill();
    Choose(QStringLiteral("АБВГ.711.002 Ось"));
    Press(form->optSbor);
    // "ДЕ " is replaced by "СБ ", not put behind it.
    EXPECT_EQ(Of(QStringLiteral("ДЕ АБВГ.711.002 Ось")), QStringList{"00 2 СБ АБВГ.711.002 Ось"});
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecSectionButtons, OutOfAllSectionsByTheKindOfTheRecord)
{
    Record("4", "Болт М8 ГОСТ 7798-70");
    Record("5", "Клей БФ-2");
    Record("5", "Клей БФ-2", "01");
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO PRCHS (PRCH) VALUES ('Клей БФ-2');")));
    Refill();
    // A refill selects a row and so emits ItemClick, which makes the signal a sign that the list
    // was filled again.
    QSignalSpy choices(form->lvOccu, &ListView::ItemClick);

    // A standard item stays where it is, the list is not filled again.
    Choose(QStringLiteral("Болт М8 ГОСТ 7798-70"));
    // Choose emits ItemClick too, so the count starts over before the button changes.
    choices.clear();
    // Not offered to a standard item: the component menu's section item
    // selects the button by code.
    form->optOthe->setChecked(true);
    EXPECT_EQ(choices.count(), 0);
    EXPECT_EQ(Of(QStringLiteral("Болт М8 ГОСТ 7798-70")), QStringList{"00 4 Болт М8 ГОСТ 7798-70"});
    // The button keeps the new state although the record is still in section 4.
    EXPECT_TRUE(form->optOthe->isChecked());

    Choose(QStringLiteral("Клей БФ-2"));
    Press(form->optOthe);
    // Both executions go to section 9 and get the dash; the box of the listed row is cleared to
    // match.
    EXPECT_EQ(Of(QStringLiteral("Клей БФ-2")), (QStringList{"00 9 —Клей БФ-2", "01 9 —Клей БФ-2"}));
    EXPECT_TRUE(Rows(QStringLiteral("SELECT PRCH FROM PRCHS WHERE PRCH = 'Клей БФ-2'")).isEmpty());
    EXPECT_FALSE(PickTexts(form->arrPrch).contains(QStringLiteral("Клей БФ-2")));
    EXPECT_FALSE(Row(QStringLiteral("Клей БФ-2"))->Checked());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecSectionButtons, WithRecognitionOnADetailMovesNothingButTheButtonsChange)
{
    Record("2", "СБ АБВГ.301.001 Рама сварная");
    Refill();
    Choose(QStringLiteral("АБВГ.301.001 Рама сварная"));
    // A colour picked for this test, so that the limit box can match it only by taking it from
    // mnColorDeta.
    form->mnColorDeta = QColor(246, 248, 52);
    // Switched on after the row is chosen, so the list is built and the record selected under the
    // fixture's setting.
    cfgObozRecognition = true;
    // Automatic sorting locks the move buttons, and cmdMove[0] is expected to be enabled below.
    cfgAutosorting = false;
    QSignalSpy choices(form->lvOccu, &ListView::ItemClick);
    Press(form->optDeta);
    EXPECT_EQ(Of(QStringLiteral("СБ АБВГ.301.001 Рама сварная")), QStringList{"00 2 СБ АБВГ.301.001 Рама сварная"});
    EXPECT_EQ(choices.count(), 0);
    EXPECT_EQ(form->picLimit[0]->BackColor(), form->mnColorDeta);
    EXPECT_TRUE(form->cmdMove[0]->isEnabled());
    const QPixmap onedeta = form->ilApply.Picture(QStringLiteral("onedeta"));
    // QPixmap has no comparison of its own, so both pictures are compared as images, the icon
    // drawn at the size of the expected one.
    EXPECT_EQ(form->cmdApply[0]->icon().pixmap(onedeta.size()).toImage(), onedeta.toImage());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecSectionButtons, QuantityPromptsTakeAPieceCountOrAMaterialWithItsUnit)
{
    const QString sWhole = QStringLiteral("Пожалйста, задайте колчество натуральным числом");
    const QString sReal = QStringLiteral("Пожалуйста, задайте количество вещественным числом");
    const QString sUnit = QStringLiteral("Пожалуйста, укажите единицу измерения материала");
    // Section "5" in a case means the move was given up. In the second case "2,5" is not a whole
    // number, so the message appears; Retry asks again, "шт 040" is read as 40 and the record goes
    // to section 4. For materials the decimal point and the unit are normalised, "2.5 М" to "2,5
    // м". A missing unit and the piece unit "шт" bring the unit message, text without a number the
    // number message.
    const struct {
        const char* name;
        bool bMaterial;
        QStringList typed;    // Cancel after them
        QList<int> buttons;   // the answers to the messages
        QString quantity;     // the record's quantity after
        QString sect;         // its section after
        QStringList messages; // shown
        // The first prompt offers the record's quantity, each later one what was typed before it.
        QStringList defaults; // offered by each prompt
    } cases[] = {
        {"pieces", false, {"12 шт"}, {}, "12", "4", {}, {"3"}},
        {"a fraction, then leading zeros", false, {"2,5", "шт 040"}, {vbRetry}, "40", "4", {sWhole}, {"3", "2,5"}},
        {"zeros only", false, {"шт 000"}, {vbCancel}, "3", "5", {sWhole}, {"3"}},
        {"zero then retry", false, {"0", "7"}, {vbRetry}, "7", "4", {sWhole}, {"3", "0"}},
        {"zero then cancel", false, {"0"}, {vbCancel}, "3", "5", {sWhole}, {"3"}},
        {"cancelled", false, {}, {}, "3", "5", {}, {"3"}},
        {"material", true, {"2.5 М"}, {}, "2,5 м", "6", {}, {"3"}},
        {"no unit",
         true,
         {"2,5", "2,5 шт", "abc"},
         {vbRetry, vbRetry, vbCancel},
         "3",
         "5",
         {sUnit, sUnit, sReal},
         {"3", "2,5", "2,5 шт"}},
        {"empty answer", true, {""}, {}, "3", "5", {}, {"3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a single record, so a move made by the previous case cannot carry
        // over.
        Clear();
        Record("5", "Болт М8 ГОСТ 7798-70", "00", false).set_Quantity(QStringLiteral("3"));
        Refill();
        sink.messages.clear();
        // The replies have to be queued before the press, which shows the messages while it runs.
        sink.answers = c.buttons;
        QSignalSpy choices(form->lvOccu, &ListView::ItemClick);
        {
            // The block limits the scripted answers to the choice and the press.
            InputBoxAnswering answering(Answers(c.typed));
            Choose(QStringLiteral("Болт М8 ГОСТ 7798-70"));
            // Drops the signal caused by Choose itself; what is counted afterwards comes from the
            // press.
            choices.clear();
            Press(c.bMaterial ? form->optMate : form->optStan);
        }
        const clsOccu& occu = Named(QStringLiteral("Болт М8 ГОСТ 7798-70"));
        EXPECT_EQ(occu.Quantity(), c.quantity);
        EXPECT_EQ(occu.Sect(), c.sect);
        QStringList shown;
        for (const auto& m : sink.messages) {
            shown << m.prompt;
            // The style holds whichever of the messages is shown, so Retry and Cancel are offered
            // each time.
            EXPECT_EQ(m.style, vbRetryCancel + vbInformation);
        }
        EXPECT_EQ(shown, c.messages);
        QStringList defaults;
        for (const InputBoxAsked& a : asked) {
            defaults << a.sDefault;
            EXPECT_EQ(a.title, c.bMaterial ? "Изменение количества" : "Изменеие количества");
            EXPECT_EQ(a.prompt, "Пожалуйста, введите новое значение количества");
        }
        EXPECT_EQ(defaults, c.defaults);
        // A cancel chose the row again, showing its own section, and did
        // not fill the list again; a move did.
        EXPECT_EQ(choices.count(), c.sect == u"5" ? 0 : 1);
        EXPECT_EQ(form->optPrch->isChecked(), c.sect == u"5");
    }
}

TEST_F(SpecSectionButtons, ABlankAndAVariantFollowTheirDetail)
{
    clsOccu& detail = Record("3", "ДЕ АБВГ.711.002 Ось");
    Record("3", "ДЕ АБВГ.711.002 Ось");
    clsOccu& blank = Record("6", "Круг 20 ГОСТ 2590-2006");
    detail.ZagotPath = blank.FullFileName;
    // Index 2 is the second detail, whose reference was not kept; both details name the same
    // blank.
    arrOccu[2]->ZagotPath = blank.FullFileName;
    blank.ThisZagot = true;
    Refill();

    Choose(QStringLiteral("АБВГ.711.002 Ось"));
    Press(form->optPrch);
    // Both details have the same name, so a single press moves them together.
    EXPECT_EQ(Of(QStringLiteral("ДЕ АБВГ.711.002 Ось")),
              (QStringList{"00 5 АБВГ.711.002 Ось", "00 5 АБВГ.711.002 Ось"}));
    // With its details in section 5 the blank is excluded, but its count stays 2. Moving the
    // details back to section 3 takes the dash off again.
    EXPECT_EQ(blank.LineNew, "—Круг 20 ГОСТ 2590-2006");
    EXPECT_EQ(blank.Pieces, "2");
    Press(form->optDeta);
    EXPECT_EQ(Of(QStringLiteral("ДЕ АБВГ.711.002 Ось")),
              (QStringList{"00 3 ДЕ АБВГ.711.002 Ось", "00 3 ДЕ АБВГ.711.002 Ось"}));
    EXPECT_EQ(blank.LineNew, "Круг 20 ГОСТ 2590-2006");
    EXPECT_EQ(blank.Pieces, "2");

    // A production variant moved: the detail it belongs to counts it in,
    // and the variant stays chosen by its own name.
    Clear();
    clsOccu& shaft = Record("3", "ДЕ АБВГ.711.005 Вал");
    Record("3", "ДЕ АБВГ.711.005 Вал");
    clsOccu& variant = Record("3", "ДЕ АБВГ.711.005-01 Вал");
    // Both shafts point at the variant by its path, which is why its count is expected to be 2.
    shaft.SubstitutePath = variant.FullFileName;
    arrOccu[2]->SubstitutePath = variant.FullFileName;
    variant.ThisSubstitute = true;
    Refill();
    Choose(QStringLiteral("АБВГ.711.005-01 Вал"));
    Press(form->optSbor);
    EXPECT_EQ(variant.LineNew, "СБ АБВГ.711.005-01 Вал");
    EXPECT_EQ(variant.Sect(), "2");
    EXPECT_EQ(variant.Pieces, "2");
    // The move affects the variant alone: the shaft keeps its prefix and section text.
    EXPECT_EQ(shaft.LineNew, "ДЕ АБВГ.711.005 Вал");
    EXPECT_EQ(SelectedName(), "АБВГ.711.005-01 Вал");
    Press(form->optOthe);
    // Exclusion puts the dash in front of the existing prefix and does not remove it.
    EXPECT_EQ(variant.LineNew, "—СБ АБВГ.711.005-01 Вал");
    EXPECT_EQ(variant.Sect(), "9");
    EXPECT_EQ(shaft.LineNew, "ДЕ АБВГ.711.005 Вал");
    EXPECT_EQ(SelectedName(), "АБВГ.711.005-01 Вал");
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecSectionButtons, WithoutADatabaseOnlyAssemblyUnitsDetailsAndExclusionMove)
{
    Record("5", "Болт М6 ГОСТ 7798-70");
    Record("5", "Клей БФ-2");
    Record("5", "Лента ПЭ", "00", false).set_Quantity(QStringLiteral("1 м"));
    Refill();
    // Renamed after Refill, so the list is built with the database present and the moves then run
    // without it.
    ASSERT_TRUE(QFile::rename(DbPath(), DbPath() + QStringLiteral(".gone")));

    // The quantity entered stays; the sections do not change.
    InputBoxAnswering answering(Answers({"5 м"}));
    Choose(QStringLiteral("Лента ПЭ"));
    Press(form->optMate);
    EXPECT_EQ(Of(QStringLiteral("Лента ПЭ")), QStringList{"00 5 Лента ПЭ"});
    // The quantity is taken over before the move fails, so the record has "5 м" while still in
    // section 5.
    EXPECT_EQ(Named(QStringLiteral("Лента ПЭ")).Quantity(), "5 м");
    // The button shows what was pressed, not the section the record is in.
    EXPECT_TRUE(form->optMate->isChecked());
    Choose(QStringLiteral("Болт М6 ГОСТ 7798-70"));
    Press(form->optStan);
    EXPECT_EQ(Of(QStringLiteral("Болт М6 ГОСТ 7798-70")), QStringList{"00 5 Болт М6 ГОСТ 7798-70"});
    EXPECT_TRUE(form->optStan->isChecked());

    Choose(QStringLiteral("Клей БФ-2"));
    Press(form->optDeta);
    EXPECT_EQ(Of(QStringLiteral("Клей БФ-2")), QStringList{"00 3 ДЕ Клей БФ-2"});
    Press(form->optOthe);
    // The dash goes before "ДЕ "; the next move, to assembly units, has to remove both before it
    // adds "СБ ".
    EXPECT_EQ(Of(QStringLiteral("Клей БФ-2")), QStringList{"00 9 —ДЕ Клей БФ-2"});
    Choose(QStringLiteral("Клей БФ-2"));
    Press(form->optSbor);
    EXPECT_EQ(Of(QStringLiteral("Клей БФ-2")), QStringList{"00 2 СБ Клей БФ-2"});
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecSectionButtons, KitsAndNotesButtonsOpenTheSectionsWindow)
{
    Record("3", "ДЕ АБВГ.711.002 Ось");
    Refill();
    QStringList opened;
    // A plain widget takes the place of the sections window. The factory notes sSectToShow at the
    // moment of creation, so the button has to set it before it opens the form.
    Forms::Register(QStringLiteral("frmSect"), [&opened] {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("frmSect"));
        opened << sSectToShow;
        return w;
    });
    QTest::mouseClick(form->cmdKomt, Qt::LeftButton);
    // Deletes the opened window, so that the next click has to create one again and the factory
    // runs a second time.
    for (QWidget* w : Forms::Loaded())
        delete w;
    QTest::mouseClick(form->cmdNote, Qt::LeftButton);
    for (QWidget* w : Forms::Loaded())
        delete w;
    EXPECT_EQ(opened, (QStringList{"Комплекты", "Примечание"}));

    // While the view is switched over, the clicks open nothing; the second call switches it back.
    form->mnuViewEditData_Click();
    form->cmdKomt->click();
    form->cmdNote->click();
    form->mnuViewEditData_Click();
    Clear();
    // Now the view is the usual one but records and rows are gone, and again nothing opens: the
    // count stays at the 2 from the mouse clicks.
    form->lvOccu->ClearItems();
    form->cmdKomt->click();
    form->cmdNote->click();
    EXPECT_EQ(opened.size(), 2);
    EXPECT_TRUE(Forms::Loaded().isEmpty());
    UnloadForms();
    // This is a global, emptied so that its last value does not reach later tests.
    sSectToShow.clear();
}
