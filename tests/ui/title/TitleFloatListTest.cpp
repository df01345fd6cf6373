/*
 * Tests the one combo box that is laid over a title-block field to offer values for it.
 * FloatListFill() picks the source by field, places the list and remembers the field as its
 * target. Enter, a chosen entry or loss of focus writes the text back, while Escape or the word
 * Отмена drops it; either way the list is then parked. The material list also has groups, whose
 * flags on the form carry over from one opening to the next. Most tests send events straight to an
 * unshown window, and the last uses a shown one, where focus matters.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "TestSupport.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "attributes/clsAttDoc.h"
#include "database/clsHalvin.h"
#include "ui/title/TitleDbWindowFixture.h"
#include "ui/title/TitleDocsWindowFixture.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/TwipsGeometry.h"

namespace {

// The deletions make the expected lists exact. Projects and surnames go in against alphabetical
// order, so a sorted list proves that the window sorts. In MATES, FREQUENT separates the groups,
// NOW gives the order of last use, and MATEAI ties a row to a model material. CAD holds the
// positions of a text's line breaks.
const char* const kFloatListRows = R"(
DELETE FROM MATES; DELETE FROM NAIMS; DELETE FROM PROJS; DELETE FROM USERS; DELETE FROM FAMIS; DELETE FROM REGISTRY;
INSERT INTO PROJS (PROJ) VALUES ('КР-15');
INSERT INTO PROJS (PROJ) VALUES ('КР-12');
INSERT INTO FAMIS (FAM1) VALUES ('Петров');
INSERT INTO FAMIS (FAM1) VALUES ('Иванов');
INSERT INTO NAIMS (NAIM, CAD) VALUES ('Кронштейн поворотный', '10');
INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('АБВГ', '301318', '001', 'Кронштейн поворотный');
INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('АБВГ', '741124', '002', 'Основание');
INSERT INTO MATES (MATE, CAD, MATEAI, FREQUENT, NOW) VALUES ('Сталь 20 ГОСТ 1050-2013', '', 'Сталь 20', 0, '2');
INSERT INTO MATES (MATE, CAD, MATEAI, FREQUENT, NOW) VALUES ('Лист Б-ПН-0,8 ГОСТ 19904-90 Ст3 ГОСТ 16523-97', '14,29', '', 0, '3');
INSERT INTO MATES (MATE, CAD, MATEAI, FREQUENT, NOW) VALUES ('Сталь 45 ГОСТ 1050-2013', '', 'Сталь 45', 1, '1');
)";

// Must match the MATES row letter for letter, since entries are looked up by their exact text.
const QString kLongMate = QStringLiteral("Лист Б-ПН-0,8 ГОСТ 19904-90 Ст3 ГОСТ 16523-97");

// A designation database with value lists, the title-block window made on
// it (not shown: the list's events are sent to it directly).
class TitleFloatListTest : public TitleDbWindowTest {
protected:
    void SetUp() override { SetUpWithRows(kFloatListRows); }
    QStringList Entries() const
    {
        // The blank entry at the head of an open list is included, so expected lists begin with an
        // empty string.
        QStringList arr;
        for (int i = 0; i < form->cboFloat->count(); ++i)
            arr.append(form->cboFloat->itemText(i));
        return arr;
    }
    // The entry chosen from the drop-down.
    void Choose(const QString& sEntry)
    {
        const int i = form->cboFloat->findText(sEntry);
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_GE(i, 0) << sEntry.toStdString();
        form->cboFloat->setCurrentIndex(i);
        // Qt emits activated for a user's choice and not for an index set by code, so it is sent
        // by hand.
        emit form->cboFloat->activated(i);
    }
    void Typed(const QString& sText, Qt::Key key)
    {
        // The text need not be among the entries. Return makes the window act on whatever the edit
        // line holds.
        form->cboFloat->setEditText(sText);
        QTest::keyClick(form->cboFloat, key);
    }
    // The resting state has several parts: hidden, emptied, read-only, moved back over lblProj and
    // without a target. A leftover target would tie the idle list to a field it no longer serves.
    bool Parked() const
    {
        QComboBox* list = form->cboFloat;
        return list->isHidden() && list->count() == 0 && list->lineEdit()->isReadOnly()
               && Twips::Left(list) == Twips::Left(form->lblProj) && Twips::Top(list) == Twips::Top(form->lblProj)
               && form->FloatListTarget() == nullptr;
    }
};

TEST_F(TitleFloatListTest, OpensOverTheFieldWithItsSource)
{
    // With this setting on, surnames are limited to users marked as workers, matched without
    // regard to case: иванов admits Иванов. With no workers at all the limit is dropped, and both
    // surnames are offered.
    cfgWorkersList = true;
    struct Case {
        const char* key;
        QWidget* field;
        // These are the inputs a source may depend on. For the first use, the places of use come
        // first and then the designation without its code, АБВГ.741124.002 from АБВГ.741124.002
        // СБ. Without a designation, even the places of use are left out.
        QString sOboz, sWhereUsed, sWorkers;
        QStringList expected;
    } const cases[] = {
        {"projects", form->txtProj, {}, {}, {}, {QString(), QStringLiteral("КР-12"), QStringLiteral("КР-15")}},
        {"no source", form->txtSpra, {}, {}, {}, {QString()}},
        {"developers kept to the workers",
         form->txtDesi,
         {},
         {},
         QStringLiteral("иванов"),
         {QString(), QStringLiteral("Иванов")}},
        {"no workers, unfiltered",
         form->txtDesi,
         {},
         {},
         {},
         {QString(), QStringLiteral("Иванов"), QStringLiteral("Петров")}},
        {"first use",
         form->txtPerv,
         QStringLiteral("АБВГ.741124.002 СБ"),
         QStringLiteral("АБВГ.301318.001 Кронштейн поворотный"),
         {},
         {QString(), QStringLiteral("АБВГ.301318.001 Кронштейн поворотный"), QStringLiteral("АБВГ.741124.002")}},
        {"first use of no designation",
         form->txtPerv,
         {},
         QStringLiteral("АБВГ.301318.001 Кронштейн"),
         {},
         {QString()}},
        {"designations",
         form->txtOboz,
         {},
         {},
         {},
         {QString(), QStringLiteral("АБВГ.301318.001   Кронштейн поворотный"),
          QStringLiteral("АБВГ.741124.002   Основание")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A worker left by one row would filter the surnames of the next, and the row without
        // workers follows directly after the one with иванов.
        ASSERT_TRUE(RunSql(DbPath(), QStringLiteral("DELETE FROM USERS;")));
        if (!c.sWorkers.isEmpty()) {
            ASSERT_TRUE(RunSql(DbPath(), QStringLiteral("INSERT INTO USERS (LOGIN, LAST_NAME, WORKER) VALUES "
                                                        "('u', '%1', 1);")
                                             .arg(c.sWorkers)));
        }
        // Designation and places of use are set before the list is filled, because the entries are
        // built from them at that moment.
        form->txtOboz->setText(c.sOboz);
        record.set_WhereUsed(c.sWhereUsed);
        form->FloatListFill(c.field);
        EXPECT_EQ(Entries(), c.expected);
        EXPECT_EQ(form->FloatListTarget(), c.field);
        EXPECT_FALSE(form->cboFloat->isHidden());
        EXPECT_EQ(Twips::Left(form->cboFloat), Twips::Left(c.field));
        EXPECT_EQ(Twips::Top(form->cboFloat), Twips::Top(c.field));
        // The list is narrower than the field by 10 of the units that Twips::Width returns.
        EXPECT_EQ(Twips::Width(form->cboFloat), Twips::Width(c.field) - 10);
        EXPECT_EQ(form->cboFloat->toolTip(), c.field->toolTip());
        // Отмена closes the list without writing, so the next row starts with it parked.
        Typed(QStringLiteral("Отмена"), Qt::Key_Return);
    }
}

TEST_F(TitleFloatListTest, TheFieldsTextOnOneLineAndBackWithItsBreaks)
{
    SetFieldText(form->txtNaim, QStringLiteral("Кронштейн\r\nповоротный"));
    form->FloatListFill(form->txtNaim);
    EXPECT_EQ(form->cboFloat->currentText(), QStringLiteral("Кронштейн поворотный"));
    // With the field emptied, the text checked below can come only from the list.
    SetFieldText(form->txtNaim, QString());
    Typed(QStringLiteral("Кронштейн поворотный"), Qt::Key_Return);
    // The break is restored from the stored name, whose CAD is 10. Кронштейн has nine letters, so
    // the tenth character is the space, and CR and LF take its place.
    EXPECT_EQ(FieldText(form->txtNaim), QStringLiteral("Кронштейн\r\nповоротный"));
    EXPECT_TRUE(Parked());
}

TEST_F(TitleFloatListTest, EntriesWrittenIntoTheirFields)
{
    // One entry may fill two fields. Three spaces divide it, as in АБВГ.15   3, which gives the
    // notice and the change number. A single space does not, so АБВГ.123456.001 ВН stays whole and
    // the name keeps Кожух. ЭВМ at the start of a name is moved to the designation as its code. An
    // inventory entry is reduced to its leading number: 00123_ gives 123, a text without digits
    // gives 0, and an empty one stays empty.
    struct Case {
        const char* key;
        QWidget* field;
        QString sEntry;
        QString sField;
        // Null where the entry concerns a single field; the second check is then skipped.
        QWidget* other;
        QString sOther;
    } const cases[] = {
        {"first use",
         form->txtPerv,
         QStringLiteral("АБВГ.301318.001 Кронштейн поворотный"),
         QStringLiteral("АБВГ.301318.001"),
         nullptr,
         {}},
        {"first use by a program",
         form->txtPerv,
         QStringLiteral("АБВГ.301318.001 СПО"),
         QStringLiteral("АБВГ.301318.001 СПО"),
         nullptr,
         {}},
        {"notice and change", form->txtNdoc, QStringLiteral("АБВГ.15   3"), QStringLiteral("АБВГ.15"), form->txtIzme,
         QStringLiteral("3")},
        {"inventory number",
         form->txtInpo,
         QStringLiteral("00123_АБВГ.741124.002.pdf"),
         QStringLiteral("123"),
         nullptr,
         {}},
        {"inventory cleared", form->txtInpo, QString(), QString(), nullptr, {}},
        {"inventory without number", form->txtInpo, QStringLiteral("АБВГ"), QStringLiteral("0"), nullptr, {}},
        {"litera", form->txtLite, QStringLiteral("См. А"), QStringLiteral("См.\r\nА"), nullptr, {}},
        {"designation and name", form->txtOboz, QStringLiteral("АБВГ.301318.001 СБ   Кронштейн поворотный"),
         QStringLiteral("АБВГ.301318.001 СБ"), form->txtNaim, QStringLiteral("Кронштейн\r\nповоротный")},
        {"document code taken from the name", form->txtOboz, QStringLiteral("АБВГ.123456.001   ЭВМ блок"),
         QStringLiteral("АБВГ.123456.001 ЭВМ"), form->txtNaim, QStringLiteral("блок")},
        {"name left alone", form->txtOboz, QStringLiteral("АБВГ.123456.001 ВН"), QStringLiteral("АБВГ.123456.001 ВН"),
         form->txtNaim, QStringLiteral("Кожух")},
        {"a typed text", form->txtSpra, QStringLiteral("123"), QStringLiteral("123"), nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Known old values go in first. An entry that is not written shows up as старое, and a
        // name that should be left alone is recognised by Кожух.
        SetFieldText(form->txtNaim, QStringLiteral("Кожух"));
        SetFieldText(c.field, QStringLiteral("старое"));
        c.field->setToolTip(QString());
        form->FloatListFill(c.field);
        Typed(c.sEntry, Qt::Key_Return);
        EXPECT_EQ(FieldText(c.field), c.sField);
        if (c.other) {
            EXPECT_EQ(FieldText(c.other), c.sOther);
        }
        EXPECT_TRUE(Parked());
        // The chosen entry as the first use's tool tip (later designations
        // re-check the first use and mark it).
        if (c.field == form->txtPerv) {
            EXPECT_EQ(form->txtPerv->toolTip(), c.sEntry);
        }
    }
    // The last inventory row wrote 0 into the field, but its tool tip keeps the entry as it was
    // chosen.
    EXPECT_EQ(form->txtInpo->toolTip(), QStringLiteral("АБВГ"));
}

TEST_F(TitleFloatListTest, EscapeOrCancelKeepsTheFieldAndParksTheList)
{
    for (const bool bEscape : {true, false}) {
        SCOPED_TRACE(bEscape ? "Escape" : "Отмена and Enter");
        form->txtProj->setText(QStringLiteral("КР-12"));
        // Set by hand although the project field has no material groups: closing without a choice
        // resets the group whatever field the list was serving.
        form->bMatesFrequent = true;
        form->FloatListFill(form->txtProj);
        if (bEscape) {
            // The edit gives Escape something to discard; with the text unchanged, a wrong write
            // would go unnoticed.
            form->cboFloat->setEditText(QStringLiteral("КР-15"));
            QTest::keyClick(form->cboFloat, Qt::Key_Escape);
        } else {
            Typed(QStringLiteral("Отмена"), Qt::Key_Return);
        }
        EXPECT_EQ(form->txtProj->text(), QStringLiteral("КР-12"));
        EXPECT_TRUE(Parked());
        EXPECT_TRUE(form->bMatesLast);
        EXPECT_FALSE(form->bMatesFrequent);
    }
}

TEST_F(TitleFloatListTest, MaterialListByGroup)
{
    const QStringList kDefault{clsHalvin::ASSIGNED_MATES(), clsHalvin::FREQUENT_MATES(), clsHalvin::INFREQUENT_MATES()};
    // The two rows with FREQUENT 0, in alphabetical order.
    const QStringList kInfrequent{kLongMate, QStringLiteral("Сталь 20 ГОСТ 1050-2013")};
    form->txtMate->setPlainText(QStringLiteral("Сталь 45 ГОСТ 1050-2013"));

    form->txtMate_DblClick();
    // With no model material named, the first opening offers the infrequent materials under the
    // three group headers.
    EXPECT_EQ(Entries(), QStringList{QString()} + kDefault + kInfrequent);

    // A header switches the group and keeps the list open over the field.
    Choose(clsHalvin::FREQUENT_MATES());
    // The header of the group now shown gives way to that of the last used, and Сталь 45 is the
    // one row with FREQUENT 1.
    EXPECT_EQ(Entries(), (QStringList{QString(), clsHalvin::ASSIGNED_MATES(), clsHalvin::LAST_ALL_MATES(),
                                      clsHalvin::INFREQUENT_MATES(), QStringLiteral("Сталь 45 ГОСТ 1050-2013")}));
    EXPECT_EQ(form->FloatListTarget(), form->txtMate);
    // A header is a command and not a material, so it must never reach the field.
    EXPECT_EQ(FieldText(form->txtMate), QStringLiteral("Сталь 45 ГОСТ 1050-2013"));
    EXPECT_EQ(form->icMates->property("Tag").toString(), QString());

    // Escape: the next opening lists the last used.
    QTest::keyClick(form->cboFloat, Qt::Key_Escape);
    EXPECT_TRUE(Parked());
    form->txtMate_DblClick();
    // NOW holds 1, 2 and 3 for Сталь 45, Сталь 20 and the sheet, which is the order listed here;
    // frequent and infrequent materials are mixed.
    EXPECT_EQ(Entries(), QStringList{QString()} + kDefault
                             + QStringList({QStringLiteral("Сталь 45 ГОСТ 1050-2013"),
                                            QStringLiteral("Сталь 20 ГОСТ 1050-2013"), kLongMate}));

    // A material chosen goes in with its stored breaks; the default again.
    Choose(kLongMate);
    // CAD is 14,29. Character 14 is the space after 0,8, and it becomes CR and LF. That lengthens
    // the text by one, so the next space, at 28 in the stored text, is counted as 29: positions
    // refer to the text with the earlier breaks already in.
    EXPECT_EQ(FieldText(form->txtMate), QStringLiteral("Лист Б-ПН-0,8\r\nГОСТ 19904-90\r\nСт3 ГОСТ 16523-97"));
    EXPECT_TRUE(Parked());
    // A material chosen clears all three flags, whereas Escape leaves bMatesLast set. That is why
    // the next opening starts from the default group and not from the last used.
    EXPECT_FALSE(form->bMatesLast || form->bMatesFrequent || form->bMatesInfrequent);

    // With a model material the default group is its assigned materials.
    form->icMates->SetText(QStringLiteral("Сталь 20"));
    form->txtMate_DblClick();
    // Сталь 20 is matched with MATEAI, so only the row tied to that model material is listed.
    EXPECT_EQ(Entries(), (QStringList{QString(), clsHalvin::LAST_ALL_MATES(), clsHalvin::FREQUENT_MATES(),
                                      clsHalvin::INFREQUENT_MATES(), QStringLiteral("Сталь 20 ГОСТ 1050-2013")}));
    // The detour through the last used group is needed because the assigned group, being the one
    // shown, has no header to choose.
    Choose(clsHalvin::LAST_ALL_MATES());
    Choose(clsHalvin::ASSIGNED_MATES());
    EXPECT_EQ(form->icMates->property("Tag").toString(), QStringLiteral("Сталь 20"));
    // The slice skips the blank entry and takes just the three headers.
    EXPECT_EQ(Entries().mid(1, 3),
              (QStringList{clsHalvin::LAST_ALL_MATES(), clsHalvin::FREQUENT_MATES(), clsHalvin::INFREQUENT_MATES()}));

    // A blank opens no list.
    Typed(QStringLiteral("Отмена"), Qt::Key_Return);
    // The leading spaces show that a blank is recognised even when its word is not at the very
    // start.
    form->txtMate->setPlainText(QStringLiteral("  Заготовка"));
    form->txtMate_DblClick();
    EXPECT_TRUE(Parked());
}

// The demo register and materials over the demo part's drawing, read as
// the launcher's window reads it.
class TitleFloatListDemoTest : public TitleDocsWindowTest {};

TEST_F(TitleFloatListDemoTest, DesignationsOfTheDemoRegisterAndTheMaterialHeaders)
{
    QString error;
    // The rows are loaded before the drawing is opened, so that the window finds them from the
    // start.
    ASSERT_TRUE(Db::RunSql(DbPath(), QString::fromUtf8(ReadFileBytes(SourcePath(QStringLiteral("data/demo/seed.sql")))),
                           &error))
        << error.toStdString();
    Open(QStringLiteral("АБВГ.741124.002 Основание.SLDDRW"));
    frmTitle1* title = Shown();
    title->Form_Activate();
    QTest::mouseDClick(title->txtOboz, Qt::LeftButton);
    ASSERT_EQ(title->FloatListTarget(), title->txtOboz);
    const int i = title->cboFloat->findText(QStringLiteral("АБВГ.741124.002   Основание"));
    ASSERT_GE(i, 0);
    // TOVRIN_GRAB=<folder> keeps a picture of the window with the list open.
    const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB");
    if (!sGrabs.isEmpty()) {
        // The offscreen platform gives an opened popup the activation, which
        // parks the list: the rows are drawn where the popup opens instead.
        QPixmap shot = title->grab();
        // A separate view on the combo's own model draws the same rows without opening the popup.
        QListView rows;
        rows.setModel(title->cboFloat->model());
        rows.setFont(title->cboFloat->font());
        // Tall enough for all entries plus the frame at top and bottom, so no row is cut off; the
        // first row's height stands for the rest.
        rows.resize(title->cboFloat->width(),
                    rows.sizeHintForRow(0) * title->cboFloat->count() + 2 * rows.frameWidth());
        // Lays the rows out at once, since the view is grabbed without ever being shown.
        rows.doItemsLayout();
        QPainter painter(&shot);
        // The point just below the combo is converted to window coordinates, because the painter
        // works on a picture of the whole window.
        painter.drawPixmap(title->cboFloat->mapTo(title, QPoint(0, title->cboFloat->height())), rows.grab());
        // The painter has to let go of the pixmap before it is saved.
        painter.end();
        shot.save(sGrabs + QStringLiteral("/title-float-list-oboz.png"));
    }
    // An emptied name proves that Основание below comes from the chosen entry and not from the
    // drawing.
    title->txtNaim->setPlainText(QString());
    title->cboFloat->setCurrentIndex(i);
    emit title->cboFloat->activated(i);
    EXPECT_EQ(title->txtOboz->text(), QStringLiteral("АБВГ.741124.002"));
    EXPECT_EQ(FieldText(title->txtNaim), QStringLiteral("Основание"));
    // After the write the focus must not stay in the list, which is hidden by then.
    EXPECT_EQ(QApplication::focusWidget(), title->cmdInput);

    // Leaving the list writes its text.
    title->FloatListFill(title->txtProj);
    EXPECT_EQ(QApplication::focusWidget(), title->cboFloat);
    title->cboFloat->setEditText(QStringLiteral("КР-15"));
    // Moving to another field takes the focus from the list. No key is pressed, so this change
    // alone must write КР-15 and park the list.
    title->txtSpra->setFocus();
    EXPECT_EQ(title->txtProj->text(), QStringLiteral("КР-15"));
    EXPECT_EQ(title->FloatListTarget(), nullptr);
    EXPECT_TRUE(title->cboFloat->isHidden());

    // A document type disables the material field, which would then ignore the double click.
    title->txtTdoc->clear();
    // A plain text edit is a scroll area and receives mouse events through its viewport, so a
    // click sent to the widget itself would miss the handler's path.
    QTest::mouseDClick(title->txtMate->viewport(), Qt::LeftButton);
    ASSERT_EQ(title->FloatListTarget(), title->txtMate);
    EXPECT_GE(title->cboFloat->findText(clsHalvin::FREQUENT_MATES()), 0);
    EXPECT_GE(title->cboFloat->findText(clsHalvin::INFREQUENT_MATES()), 0);
    if (!sGrabs.isEmpty())
        title->grab().save(sGrabs + QStringLiteral("/title-float-list-mate.png"));
}

} // namespace
