/*
 * Drives the title-block window through text changes, keys and clicks, and checks how one field's
 * change spreads to its neighbours. The usual path starts at the designation: its change consults
 * the register, the notices, the document types and the products, then sets the message, colours,
 * first use, type, material, supplier and technology. The tests share the fixture's form and
 * record, and they set globals that the window reads. Values a change handler reads have to be in
 * place before the text that fires it. The last test repeats the path by typing into a demo
 * drawing.
 */
#include "TestSupport.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/widgets/Clipboard.h"
#include "attributes/clsAttDoc.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/title/TitleDbWindowFixture.h"
#include "ui/title/TitleDocsWindowFixture.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/VbColor.h"

namespace {

using namespace TitleColors;

// The rows are chosen as contrasts. Number 002 is plainly registered, while 003 and 004 are
// annulled by their IZME values -1 and 1000. Two types share the name Схема under different codes,
// so that name alone gives no code. The product is keyed by the bare designation, without a
// document code. Number 001 and the type СБ, which tests also look up, are not among these rows
// and must already be in the database.
const char* const kFieldRows = R"(
INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM, DATA, DESI) VALUES ('АБВГ', '123456', '002', 'Крышка', '01.02.26', 'Петров');
INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM, DATA, DESI) VALUES ('АБВГ', '123456', '003', 'Вал', '01.02.26', 'Петров');
INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM, DATA, DESI) VALUES ('АБВГ', '123456', '004', 'Ось', '01.02.26', 'Петров');
INSERT INTO ECO_ATTR (ECO_ID, CODE, NUMB, YY) VALUES (1, 'ИИ', '1', '26');
INSERT INTO ECO_CONT (ECO_ID, OBOZ, IZME) VALUES (1, 'АБВГ.123456.003', -1);
INSERT INTO ECO_CONT (ECO_ID, OBOZ, IZME) VALUES (1, 'АБВГ.123456.004', 1000);
INSERT INTO TDOCS (TDOC_ID, TDOC, CDOC) VALUES (3, 'Габаритный чертеж', 'ГЧ');
INSERT INTO TDOCS (TDOC_ID, TDOC, CDOC) VALUES (4, 'Схема', 'Э3');
INSERT INTO TDOCS (TDOC_ID, TDOC, CDOC) VALUES (5, 'Схема', 'Э4');
INSERT INTO PRODUCTS (PRODUCT, PROD_SUPP, PROD_TECH) VALUES ('АБВГ.301318.001', 'Завод №1', 'Сварка');
)";

// Typed key by key; the test keyboard has no Cyrillic keys, so each key
// carries its text.
void Type(QWidget* w, const QString& sText)
{
    // A click is a press and a release, so the field's change runs after each character with the
    // partial text. Handlers therefore meet unfinished designations, as they do with a real user.
    for (const QChar c : sText)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// A designation database with register rows, notices, types and products;
// the title-block window made on it, past its waiting name.
class TitleFieldsTest : public TitleDbWindowTest {
protected:
    void SetUp() override
    {
        SetUpWithRows(kFieldRows);
        // While the waiting text stands in the name, a designation's change does nothing, so the
        // name is emptied before a test begins.
        form->txtNaim->setPlainText(QString());
    }
    // The designation typed anew, so that its change runs.
    void Oboz(const QString& sOboz)
    {
        // QLineEdit reports a change only when the text differs, so setting the same designation
        // twice would be silent. Clearing first forces the second change, but also runs the
        // handler once with an empty designation, which empties the first use. With an empty
        // argument only the clear can fire.
        form->txtOboz->clear();
        form->txtOboz->setText(sOboz);
    }
    bool Bold(const QWidget* w) const { return w->font().bold(); }
};

TEST_F(TitleFieldsTest, DesignationAgainstTheRegisterAndTheNotices)
{
    // The fields naim and oboz go in; the others are expected results. The flag buttons covers
    // both cmdToNaim and cmdToRegistry, which appear together when the name differs from the
    // register's. Failed lookups turn the designation's text red, an annulled one keeps black text
    // on a red background, and a malformed one stays black.
    struct Case {
        const char* key;
        QString naim, oboz, message;
        qint64 obozText;
        bool annulled;
        QString naimAfter;
        qint64 naimText;
        bool buttons;
    } const cases[] = {
        {"not of the form", "Корпус", "ABC-1", "Обозначение не по ГОСТ 2.201", kBlack, false, "Корпус", kBlack, false},
        {"not in the register", "Корпус", "АБВГ.123456.999", "Нет в реестре!", kRed, false, "Корпус", kBlack, false},
        {"without developer", "Корпус", "АБВГ.123456.001", "Есть в реестре, не зарегистрированно!", kRed, false,
         "Корпус", kBlack, false},
        {"registered", "Крышка", "АБВГ.123456.002", "", kBlack, false, "Крышка", kBlack, false},
        {"under another name", "Кожух", "АБВГ.123456.002", "", kBlack, false, "Кожух", kBlue, true},
        {"name compared by case", "крышка", "АБВГ.123456.002", "", kBlack, false, "крышка", kBlue, true},
        {"empty name filled", "", "АБВГ.123456.002", "", kBlack, false, "Крышка", kBlack, false},
        {"annulled by -1, name not compared", "Кожух", "АБВГ.123456.003", "Документ аннулирован!!!", kBlack, true,
         "Кожух", kBlack, false},
        {"annulled by 1000", "Кожух", "АБВГ.123456.004", "Документ аннулирован!!!", kBlack, true, "Кожух", kBlack,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The designation goes first, so that the new name is not compared with the previous row's
        // designation. Colour and buttons are then reset by hand: a blue name or an open button
        // left by the row before would otherwise pass for this row's result.
        Oboz(QString());
        form->txtNaim->setPlainText(c.naim);
        SetForeColor(form->txtNaim, Colour(kBlack));
        form->cmdToNaim->hide();
        form->cmdToRegistry->hide();
        Oboz(c.oboz);
        EXPECT_EQ(form->lblOboz->text(), c.message);
        EXPECT_EQ(ForeColor(form->txtOboz), Colour(c.obozText));
        // Compared as a yes or no: a row that is not annulled must merely not be red, and its
        // exact background is left open.
        EXPECT_EQ(BackColor(form->txtOboz) == Colour(kRed), c.annulled);
        EXPECT_EQ(form->txtNaim->toPlainText(), c.naimAfter);
        EXPECT_EQ(ForeColor(form->txtNaim), Colour(c.naimText));
        // isHidden() reads the button's own flag. isVisible() would also be false whenever the
        // window itself is not shown.
        EXPECT_EQ(form->cmdToNaim->isHidden(), !c.buttons);
        EXPECT_EQ(form->cmdToRegistry->isHidden(), !c.buttons);
        if (c.buttons) {
            EXPECT_EQ(form->txtNaim->toolTip(), "В реестре: Крышка");
            EXPECT_EQ(form->cmdToNaim->toolTip(), "Крышка");
        }
    }

    // The name typed to the register's name turns black, the buttons go.
    form->txtNaim->setPlainText(QStringLiteral("Кожух"));
    // This first brings back the blue name and the open buttons, as in the table's row for Кожух.
    // The next line then changes the name alone, which shows that the name's own change repeats
    // the comparison.
    Oboz(QStringLiteral("АБВГ.123456.002"));
    form->txtNaim->setPlainText(QStringLiteral("Крышка"));
    EXPECT_EQ(ForeColor(form->txtNaim), Colour(kBlack));
    EXPECT_TRUE(form->cmdToNaim->isHidden());
}

TEST_F(TitleFieldsTest, NothingHappensWhileTheNameWaits)
{
    form->txtNaim->setPlainText(QStringLiteral("\nОЖИДАЕМ...\n"));
    // In the next test this designation fills the first use and the type, so the empty fields
    // below are due to the waiting name.
    Oboz(QStringLiteral("АБВГ.301318.001 СБ"));
    EXPECT_EQ(form->lblOboz->text(), "");
    EXPECT_EQ(form->txtPerv->text(), "");
    EXPECT_EQ(form->txtTdoc->text(), "");
}

TEST_F(TitleFieldsTest, DesignationFillsFirstUseTypeMaterialAndProduct)
{
    // The field is emptied for an assembly drawing, but the record keeps this material, and the
    // later designation without a code brings it back from there.
    record.set_aMate(QStringLiteral("Сталь 45 ГОСТ 1050-2013"));
    form->txtObozLU->setText(QStringLiteral("АБВГ.301318.001 СБ-ЛУ"));
    // The designation is used in two parts. АБВГ.301318.001 becomes the first use and finds the
    // product's supplier and technology; СБ gives the type Сборочный чертеж, which empties and
    // disables the material. The approval sheet's designation stays black because it is this text
    // plus -ЛУ.
    Oboz(QStringLiteral("АБВГ.301318.001 СБ"));
    EXPECT_EQ(form->txtPerv->text(), "АБВГ.301318.001");
    EXPECT_EQ(form->txtTdoc->text(), "Сборочный чертеж");
    EXPECT_EQ(form->txtOboz->text(), "АБВГ.301318.001 СБ");
    EXPECT_EQ(form->txtMate->toPlainText(), "");
    EXPECT_FALSE(form->txtMate->isEnabled());
    EXPECT_EQ(form->cboSupp->currentText(), "Завод №1");
    EXPECT_EQ(form->chkSupp->text(), "Завод №1");
    EXPECT_EQ(form->cboTech->currentText(), "Сварка");
    EXPECT_EQ(form->chkTech->text(), "Сварка");
    EXPECT_FALSE(Bold(form->cboSupp));
    EXPECT_FALSE(Bold(form->cboTech));
    EXPECT_EQ(ForeColor(form->txtObozLU), Colour(kBlack));

    // A first use held by the record takes precedence, so the box shows АБВГ.300000.001 and
    // nothing derived from the new designation.
    record.set_aPerv(QStringLiteral("АБВГ.300000.001"));
    Oboz(QStringLiteral("АБВГ.301318.002"));
    EXPECT_EQ(form->txtPerv->text(), "АБВГ.300000.001");
    EXPECT_EQ(form->txtTdoc->text(), "");
    EXPECT_TRUE(form->txtMate->isEnabled());
    EXPECT_EQ(form->txtMate->toPlainText(), "Сталь 45 ГОСТ 1050-2013");
    // No product row exists for 002, so the box is emptied and the check boxes return from the
    // product's values to their general captions.
    EXPECT_EQ(form->cboSupp->currentText(), "");
    EXPECT_EQ(form->chkSupp->text(), "Поставщик (изготовитель) изделия");
    EXPECT_EQ(form->chkTech->text(), "Осноые технологические операции");
    EXPECT_EQ(ForeColor(form->txtObozLU), Colour(kRed));

    // An empty designation empties the first use and leaves the rest.
    Oboz(QString());
    EXPECT_EQ(form->txtPerv->text(), "");
    EXPECT_EQ(form->txtMate->toPlainText(), "Сталь 45 ГОСТ 1050-2013");
}

TEST_F(TitleFieldsTest, PasteButtonsInTheWindow)
{
    // The two source texts are plain members and fire no change, so they are set before the fields
    // whose changes decide on the buttons.
    form->sObozNaimFromFile = QStringLiteral("АБВГ.741124.002(1) Основание [копия]");
    form->sObozNaimFromProps = QString();
    form->txtIzme->setText(QStringLiteral("1"));
    form->txtNaim->setPlainText(QStringLiteral("Основание"));
    Oboz(QStringLiteral("АБВГ.741124.002"));
    EXPECT_TRUE(form->cmdToObozNaim[0]->isHidden());
    EXPECT_TRUE(form->cmdToObozNaim[1]->isHidden());

    // Setting the flag alone updates nothing; the name's change on the next line makes the window
    // decide again.
    bDrawShowsPart = true;
    form->txtNaim->setPlainText(QStringLiteral("Основание\nлевое"));
    EXPECT_FALSE(form->cmdToObozNaim[0]->isHidden());
    EXPECT_EQ(form->cmdToObozNaim[0]->toolTip(), "АБВГ.741124.002(1) Основание [копия]");
    EXPECT_FALSE(form->cmdToObozNaim[1]->isHidden());
    // An empty source still gets its button, with a placeholder in the tool tip in place of the
    // text.
    EXPECT_EQ(form->cmdToObozNaim[1]->toolTip(), "(пусто)");

    bFromSpecWindow = true;
    // No field changes after the flag is set, so the check is called directly.
    form->CommandToObozVisible();
    EXPECT_TRUE(form->cmdToObozNaim[0]->isHidden());
    EXPECT_TRUE(form->cmdToObozNaim[1]->isHidden());
}

TEST_F(TitleFieldsTest, RightClickPastesDesignationAndNameFromTheClipboard)
{
    // The run of five spaces is what divides designation from name. The left click comes first to
    // show that the paste belongs to the right button.
    ASSERT_TRUE(Commun::ClipboardSetText(QStringLiteral("АБВГ.1     Корпус")));
    QTest::mouseClick(form->txtOboz, Qt::LeftButton);
    EXPECT_EQ(form->txtOboz->text(), "");
    QTest::mouseClick(form->txtOboz, Qt::RightButton);
    EXPECT_EQ(form->txtOboz->text(), "АБВГ.1");
    EXPECT_EQ(form->txtNaim->toPlainText(), "Корпус");

    // A single space does not divide the text, so nothing is pasted and the field keeps АБВГ.1.
    ASSERT_TRUE(Commun::ClipboardSetText(QStringLiteral("АБВГ.2 Крышка")));
    QTest::mouseClick(form->txtOboz, Qt::RightButton);
    EXPECT_EQ(form->txtOboz->text(), "АБВГ.1");
}

TEST_F(TitleFieldsTest, TypeKeepsTheDesignationsCodeAndShutsTheMaterial)
{
    // A type name with one code replaces the designation's code, СБ by ГЧ, or adds it where there
    // was none. Схема has two codes, Э3 and Э4, and an unknown name has none, so both leave the
    // designation as it was.
    struct Case {
        QString oboz, tdoc, expected;
    } const cases[] = {
        {"АБВГ.301318.001 СБ", "Габаритный чертеж", "АБВГ.301318.001 ГЧ"},
        {"АБВГ.301318.001", "Габаритный чертеж", "АБВГ.301318.001 ГЧ"},
        {"АБВГ.301318.001 СБ", "Схема", "АБВГ.301318.001 СБ"},
        {"АБВГ.301318.001 СБ", "Нет такого", "АБВГ.301318.001 СБ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.oboz + " / " + c.tdoc).toStdString());
        // The designation resets the type as well. Without that, the second row would set the type
        // text already left by the first, and no change would run.
        Oboz(c.oboz);
        form->txtTdoc->setText(c.tdoc);
        EXPECT_EQ(form->txtOboz->text(), c.expected);
    }
    EXPECT_EQ(form->txtTdoc->text(), "Нет такого");

    Oboz(QStringLiteral("АБВГ.301318.001"));
    form->txtMate->setPlainText(QStringLiteral("Сталь"));
    // The modified mark is set by hand to show that shutting the material also takes its
    // background back to white.
    SetBackColor(form->txtMate, Colour(kModified));
    form->txtTdoc->setText(QStringLiteral("Схема"));
    EXPECT_EQ(form->txtMate->toPlainText(), "");
    EXPECT_EQ(BackColor(form->txtMate), Colour(kWhite));
    EXPECT_FALSE(form->txtMate->isEnabled());
    // Emptying the type opens the field again but does not bring back the text it lost.
    form->txtTdoc->setText(QString());
    EXPECT_TRUE(form->txtMate->isEnabled());
    EXPECT_EQ(form->txtMate->toPlainText(), "");
}

TEST_F(TitleFieldsTest, MaterialAndOrganisationAgainstTheDatabaseLists)
{
    form->arrMates = QStringList{QStringLiteral("Сталь 45 ГОСТ 1050-2013")};
    form->arrFirms = QStringList{QStringLiteral("ООО Ромашка")};
    // A line break in the field counts as a space, so Сталь 45 on one line and its standard on the
    // next still match the list's single-line entry and stay black. A text missing from its list
    // turns blue.
    const std::tuple<QPlainTextEdit*, QString, qint64> cases[] = {
        {form->txtMate, "Сталь 45\nГОСТ 1050-2013", kBlack},
        {form->txtMate, "Сталь 40", kBlue},
        {form->txtFirm, "ООО\nРомашка", kBlack},
        {form->txtFirm, "ООО Лютик", kBlue},
    };
    for (const auto& [box, text, colour] : cases) {
        SCOPED_TRACE(text.toStdString());
        box->setPlainText(text);
        EXPECT_EQ(ForeColor(box), Colour(colour));
    }

    // The organisation is compared with its first value in the default-text
    // mode too; the name is not.
    record.set_aFirmFirst(QStringLiteral("ООО Ромашка"));
    record.set_aNaimFirst(QStringLiteral("Корпус"));
    // An action has to be checkable before it can be checked. The mode and the first values are
    // set ahead of the texts, whose changes do the comparing.
    form->mnuSettDefu->setCheckable(true);
    form->mnuSettDefu->setChecked(true);
    form->txtFirm->setPlainText(QStringLiteral("ООО Лютик"));
    form->txtNaim->setPlainText(QStringLiteral("Крышка"));
    EXPECT_EQ(BackColor(form->txtFirm), Colour(kModified));
    EXPECT_EQ(BackColor(form->txtNaim), Colour(kWhite));
}

TEST_F(TitleFieldsTest, BlankMaterialLetsOnlyItsLineBreaksMove)
{
    const QString sMate = QStringLiteral("Загот. АБВГ.713161.004 Втулка");
    record.set_aMate(sMate);
    QPlainTextEdit* mate = form->txtMate;
    mate->setPlainText(sMate);
    // textCursor() returns a copy, so moving it has no effect on the field until it is set back.
    const auto caretAt = [mate](int n) {
        QTextCursor cursor = mate->textCursor();
        cursor.setPosition(n);
        mate->setTextCursor(cursor);
    };

    // Position 3 lies inside the word Загот., where a break would split it, so Return is refused
    // just as the letter is.
    caretAt(3);
    QTest::keyClick(mate, Qt::Key_Return);
    EXPECT_EQ(mate->toPlainText(), sMate);
    QTest::keyClick(mate, Qt::Key_X);
    EXPECT_EQ(mate->toPlainText(), sMate);
    EXPECT_EQ(record.aMate(), sMate);

    // Position 6 is between the full stop and the space. Return turns that space into the break,
    // so the length stays the same and the caret lands at 7. The record stores the break as CR and
    // LF, the field as a single LF.
    caretAt(6);
    QTest::keyClick(mate, Qt::Key_Return);
    EXPECT_EQ(mate->toPlainText(), "Загот.\nАБВГ.713161.004 Втулка");
    EXPECT_EQ(record.aMate(), "Загот.\r\nАБВГ.713161.004 Втулка");
    EXPECT_EQ(mate->textCursor().position(), 7);
    // Backspace turns the break into a space again; merely deleting it would run the two words
    // together.
    QTest::keyClick(mate, Qt::Key_Backspace);
    EXPECT_EQ(mate->toPlainText(), sMate);

    // Emptied as a whole, the field takes a new material.
    mate->selectAll();
    QTest::keyClick(mate, Qt::Key_Delete);
    EXPECT_EQ(mate->toPlainText(), "");
    // Typed in steps to show that partial texts such as С and Ст are accepted once the blank's
    // text is gone.
    Type(mate, QStringLiteral("Сталь"));
    EXPECT_EQ(mate->toPlainText(), "Сталь");
}

TEST_F(TitleFieldsTest, SupplierConfirmedWithEnterIsStoredForTheBase)
{
    Oboz(QStringLiteral("АБВГ.301318.002-01 СБ"));
    // Editing stores nothing yet; the bold font marks the text as unconfirmed until Enter.
    form->cboSupp->setEditText(QStringLiteral("Завод №2"));
    EXPECT_TRUE(Bold(form->cboSupp));
    QTest::keyClick(form->cboSupp, Qt::Key_Return);
    // The execution number -01 and the code СБ are dropped, so variants and documents of one
    // product share a row.
    EXPECT_EQ(Rows("SELECT PROD_SUPP FROM PRODUCTS WHERE PRODUCT = 'АБВГ.301318.002'"), QStringList{"Завод №2"});
    EXPECT_EQ(form->cboSupp->currentText(), "Завод №2");
    EXPECT_EQ(form->chkSupp->text(), "Завод №2");
    EXPECT_FALSE(Bold(form->cboSupp));

    // Without a designation nothing is stored and nothing said.
    sink.messages.clear();
    Oboz(QString());
    form->cboSupp->setEditText(QStringLiteral("Неизвестный завод"));
    QTest::keyClick(form->cboSupp, Qt::Key_Return);
    EXPECT_TRUE(sink.messages.isEmpty());
    // The text that could not be stored is discarded, while the bold mark stays.
    EXPECT_EQ(form->cboSupp->currentText(), "");
    EXPECT_TRUE(Bold(form->cboSupp));
    EXPECT_EQ(form->chkSupp->text(), "Поставщик (изготовитель) изделия");
}

TEST_F(TitleFieldsTest, CheckBoxesKeepTheirStateOnlyFromTheUser)
{
    // The flag stands for the window setting its own boxes: the supplier list still opens, but the
    // state is not saved.
    form->bActivating = true;
    form->chkSupp->setChecked(true);
    EXPECT_FALSE(form->cboSupp->isHidden());
    // The second argument comes back when nothing is stored, which tells a missing setting from a
    // saved 0.
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("SuppVisible"), QStringLiteral("none")), "none");
    form->bActivating = false;
    form->chkSupp->setChecked(false);
    form->chkTech->setChecked(true);
    EXPECT_TRUE(form->cboSupp->isHidden());
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("SuppVisible")), "0");
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("TechVisible")), "1");
}

TEST_F(TitleFieldsTest, SupplierAndTechnologistRightsUnderTheClientMode)
{
    bClientSorvek = true;
    sUserName = QStringLiteral("petrov");
    form->arrWorkers = QStringList{QStringLiteral("Иванов"), QStringLiteral("Петров")};
    ASSERT_TRUE(Settings::SaveSetting(QStringLiteral("SuppTechLogins"), QStringLiteral("ivanov")));
    form->txtDesi->setText(QStringLiteral("Петров"));
    EXPECT_FALSE(form->cboSupp->isEnabled());
    EXPECT_FALSE(form->cboTech->isEnabled());

    // The logins are a comma-separated list matched without regard to case or to the space after
    // the comma, so PETROV admits the user petrov.
    ASSERT_TRUE(Settings::SaveSetting(QStringLiteral("SuppTechLogins"), QStringLiteral("Ivanov, PETROV")));
    form->txtChec->setText(QStringLiteral("Иванов"));
    EXPECT_TRUE(form->cboSupp->isEnabled());
    EXPECT_TRUE(form->cboTech->isEnabled());
    // Сидоров is not among the workers, so the right is lost although the login is still on the
    // list.
    form->txtDesi->setText(QStringLiteral("Сидоров"));
    EXPECT_FALSE(form->cboSupp->isEnabled());
}

// The title-block window on the demo documents with the demo database.
class TitleFieldsDemoTest : public TitleDocsWindowTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before its database path is used. A failed assertion in SetUp
        // makes the test framework skip the test body, so no test runs on a half-filled database.
        TitleDocsWindowTest::SetUp();
        QFile seed(SourcePath(QStringLiteral("data/demo/seed.sql")));
        ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
        QString error;
        ASSERT_TRUE(Db::RunSql(DbPath(), QString::fromUtf8(seed.readAll()), &error)) << error.toStdString();
        halvin.ThisAppPath(sAppPath);
    }
};

TEST_F(TitleFieldsDemoTest, DesignationTypedIntoTheDemoPartDrawing)
{
    Open(QStringLiteral("АБВГ.741124.002 Основание.SLDDRW"));
    Shown()->Form_Activate();
    ASSERT_EQ(form->txtOboz->text(), "АБВГ.741124.002");
    EXPECT_EQ(form->lblOboz->text(), "");
    EXPECT_EQ(form->chkTech->text(), "Фрезерование, сверление");

    form->txtOboz->selectAll();
    // The first character replaces the selected designation and the rest follow one by one. The
    // message and colours checked below must therefore belong to the full text, whatever the
    // prefixes produced on the way.
    Type(form->txtOboz, QStringLiteral("АБВГ.741524.005 ГЧ"));
    EXPECT_EQ(form->lblOboz->text(), "Есть в реестре, не зарегистрированно!");
    EXPECT_EQ(ForeColor(form->txtOboz), Colour(kRed));
    // The first use the drawing holds stays.
    EXPECT_EQ(form->txtPerv->text(), "АБВГ.301318.001");
    EXPECT_EQ(form->txtTdoc->text(), "Габаритный чертеж");
    EXPECT_EQ(form->txtMate->toPlainText(), "");
    // The typed designation has no product of its own, so the operations shown for the drawing's
    // first designation must not remain.
    EXPECT_EQ(form->chkTech->text(), "Осноые технологические операции");

    // The variable is used as the picture's complete path, and its suffix decides the image
    // format. When it is unset or empty, nothing is written.
    if (const QString sShot = qEnvironmentVariable("TOVRIN_GRAB"); !sShot.isEmpty())
        form->grab().save(sShot);
}
