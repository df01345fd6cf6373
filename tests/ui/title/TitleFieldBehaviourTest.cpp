/*
 * Drives the text boxes, check boxes and labels of the title-block window as a user would, then
 * reads back colours, bold type, tooltips, button visibility and stored settings. A test puts
 * first values into the shared record or sets cfg globals, then changes a control; the handlers
 * run inside setText, click or the mouse event, so the checks can follow at once. Globals that
 * loading takes up have to be set before Reloaded(), which replaces the form and leaves pointers
 * to the old controls invalid. Expected date texts and colours rest on the fixed day, 14.12.2026.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/Clock.h"
#include "app/Cp1251.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/title/TitleDbWindowFixture.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/VbColor.h"

namespace {

using namespace TitleColors;

// The title-block window on a database without rows, today fixed.
class TitleFieldBehaviourTest : public TitleDbWindowTest {
protected:
    void SetUp() override
    {
        SetUpWithRows("");
        // With this day "14.12.26" counts as today and "01.02.24" as another day, which is what
        // the date colours below tell apart.
        Clock::SetToday(QDate(2026, 12, 14));
    }
    void TearDown() override
    {
        // The clock is static state that outlives the fixture, so the fixed day is taken away
        // before the next test can see it.
        Clock::SetToday(QDate());
        TitleDbWindowTest::TearDown();
    }
    // The window made again, so that its loading sets the boxes from the
    // globals as they are now.
    void Reloaded() { form = std::make_unique<frmTitle1>(); }
    // Bold type goes together with the blue text of a doubtful value, so the mark tests read both.
    bool Bold(const QWidget* w) const { return w->font().bold(); }
    QColor Back(const QWidget* w) const { return BackColor(w); }
    QColor Fore(const QWidget* w) const { return ForeColor(w); }
};

// The record's first value is the baseline of the comparison. A field that differs from it turns
// to the modified colour and takes the input button with it; typing the first value back makes the
// field white again.
TEST_F(TitleFieldBehaviourTest, ColourAgainstTheFirstValueAndTheDefaultTextMode)
{
    record.set_aDesiFirst(QStringLiteral("Иванов"));
    record.set_aIcusFirst(QStringLiteral("И-1"));
    // txtProj gets no first value in this test, so its baseline is the empty string and clearing
    // it counts as going back.
    const struct {
        QLineEdit* frmTitle1::*field;
        const char* first;
    } cases[] = {{&frmTitle1::txtDesi, "Иванов"}, {&frmTitle1::txtIcus, "И-1"}, {&frmTitle1::txtProj, ""}};
    for (const auto& c : cases) {
        QLineEdit* field = form.get()->*c.field;
        SCOPED_TRACE(field->objectName().toStdString());
        // This text differs from the three baselines. It also makes the later return to the first
        // value a real change: QLineEdit sends no textChanged when the same text is set again.
        field->setText(QStringLiteral("Другое"));
        EXPECT_EQ(Back(field), Colour(kModified));
        EXPECT_EQ(Back(form->cmdInput), Colour(kInputModified));
        field->setText(QString::fromUtf8(c.first));
        EXPECT_EQ(Back(field), Colour(kWhite));
    }

    // The default texts: most fields are not compared, the customer's are.
    form->mnuSettDefu->setCheckable(true);
    // Qt reports an action as checked only while it is checkable, so setCheckable has to come
    // first.
    form->mnuSettDefu->setChecked(true);
    // Neither text equals its first value: "КР-12" stands against an empty one and stays white,
    // "И-2" stands against "И-1" and is coloured.
    form->txtProj->setText(QStringLiteral("КР-12"));
    form->txtIcus->setText(QStringLiteral("И-2"));
    EXPECT_EQ(Back(form->txtProj), Colour(kWhite));
    EXPECT_EQ(Back(form->txtIcus), Colour(kModified));
}

// A group's clear button is shown while the group holds text and hides once the click has emptied
// it. The click goes through the fields' own change handling, so colours and visibility follow
// without further calls.
TEST_F(TitleFieldBehaviourTest, ClearButtonsFollowTheirGroups)
{
    form->txtDesi->setText(QStringLiteral("Иванов"));
    form->txtDesd->setText(QStringLiteral("01.02.24"));
    // isHidden() tells whether the button itself was hidden and works with a window that is not on
    // screen, where isVisible() would be false in either case.
    ASSERT_FALSE(form->cmdDesiClear->isHidden());
    form->cmdDesiClear->click();
    EXPECT_EQ(form->txtDesi->text(), "");
    EXPECT_EQ(form->txtDesd->text(), "");
    // Both change handlings ran: the empty date is red, the button hidden.
    EXPECT_EQ(Fore(form->txtDesd), Colour(kRed));
    // The emptied name equals its first value, which is not set here, so it is white and not
    // modified.
    EXPECT_EQ(Back(form->txtDesi), Colour(kWhite));
    EXPECT_TRUE(form->cmdDesiClear->isHidden());

    // The accounting group shows its button while any of its five holds text.
    QLineEdit* const accounting[] = {form->txtInpo, form->txtInpd, form->txtInvz, form->txtIndu, form->txtIndd};
    // One field is filled at a time and emptied again before the next, so a visible button can
    // only come from the field under test.
    for (QLineEdit* field : accounting) {
        SCOPED_TRACE(field->objectName().toStdString());
        // Blanks alone do not count as text.
        field->setText(QStringLiteral("  "));
        EXPECT_TRUE(form->cmdInpoClear->isHidden());
        // The same date goes into number boxes too: the button asks whether there is text, not
        // what kind.
        field->setText(QStringLiteral("01.02.24"));
        EXPECT_FALSE(form->cmdInpoClear->isHidden());
        form->cmdInpoClear->click();
        EXPECT_EQ(field->text(), "");
        EXPECT_TRUE(form->cmdInpoClear->isHidden());
    }

    // The change record's button empties all four.
    form->txtIzme->setText(QStringLiteral("2"));
    form->txtNdoc->setText(QStringLiteral("АБВГ.15"));
    form->txtIzmd->setText(QStringLiteral("01.02.24"));
    form->cmdIzmeClear->click();
    // txtIzml gets no text from the test itself but has to end empty too, since entering a change
    // number can fill it.
    for (QLineEdit* field : {form->txtIzme, form->txtIzml, form->txtNdoc, form->txtIzmd})
        EXPECT_EQ(field->text(), "") << field->objectName().toStdString();
    EXPECT_TRUE(form->cmdIzmeClear->isHidden());
}

// A double click writes today's date into an empty date box and empties a box that holds today's
// date; other text stays. The text colour tells today from another day and from an unusable date.
TEST_F(TitleFieldBehaviourTest, DateColoursAndDoubleClicks)
{
    QLineEdit* ched = form->txtChed;
    QTest::mouseDClick(ched, Qt::LeftButton);
    EXPECT_EQ(ched->text(), "14.12.26");
    EXPECT_EQ(Fore(ched), Colour(kBlack));
    QTest::mouseDClick(ched, Qt::LeftButton);
    EXPECT_EQ(ched->text(), "");
    EXPECT_EQ(Fore(ched), Colour(kRed));
    // Text that is no date must survive the double click, or a note typed in place of a date would
    // be lost.
    ched->setText(QStringLiteral("подпись"));
    QTest::mouseDClick(ched, Qt::LeftButton);
    EXPECT_EQ(ched->text(), "подпись");

    // Today is black and another full date magenta. "0102" lacks the dots and the year and is red,
    // just like an empty box.
    const struct {
        const char* text;
        qint64 colour;
    } cases[] = {{"14.12.26", kBlack}, {"01.02.24", kMagenta}, {"0102", kRed}, {"", kRed}};
    for (const auto& c : cases) {
        form->txtIzmd->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(Fore(form->txtIzmd), Colour(c.colour)) << c.text;
    }
    // Focus blackens a date until its next change.
    form->txtIzmd->setText(QStringLiteral("01.02.24"));
    Focus(form->txtIzmd);
    EXPECT_EQ(Fore(form->txtIzmd), Colour(kBlack));
    EXPECT_EQ(Fore(form->lblDate), Colour(kBlack));
    // The date has to be a new one: setting "01.02.24" again would raise no change and leave the
    // black of the focus.
    form->txtIzmd->setText(QStringLiteral("02.02.24"));
    EXPECT_EQ(Fore(form->txtIzmd), Colour(kMagenta));
}

TEST_F(TitleFieldBehaviourTest, FocusHighlightsItsLabels)
{
    // Shown by hand first, so that the check for a hidden spinner below proves that a date's focus
    // puts it away.
    form->scrNumb->show();
    // A date box in the first job row lights two captions, its row's and the date column's, while
    // the others are grey.
    Focus(form->txtDesd);
    EXPECT_EQ(Fore(form->lblJob1), Colour(kBlack));
    EXPECT_EQ(Fore(form->lblDate), Colour(kBlack));
    for (const QLabel* label : {form->lblJob2, form->lblProj, form->lblIzme, form->lblInpo, form->lblLite})
        EXPECT_EQ(Fore(label), Colour(kLabelGrey)) << label->objectName().toStdString();
    EXPECT_TRUE(form->scrNumb->isHidden());

    // The next focus must undo the last highlight as well as set its own, and it moves the target
    // of the floating list.
    Focus(form->txtAtop);
    EXPECT_EQ(Fore(form->lblJob1), Colour(kLabelGrey));
    EXPECT_EQ(Fore(form->txtAtop), Colour(kBlack));
    EXPECT_EQ(form->FloatListTarget(), form->txtAtop);

    // With the project box unticked its field's focus does nothing.
    Focus(form->txtDesi);
    form->chkProj->setCheckState(Qt::Unchecked);
    Focus(form->txtProj);
    // These are still the highlight and the list target left by txtDesi; a focus handling of
    // txtProj would have changed them.
    EXPECT_EQ(Fore(form->lblJob1), Colour(kBlack));
    EXPECT_EQ(Fore(form->lblProj), Colour(kLabelGrey));
    EXPECT_EQ(form->FloatListTarget(), form->txtDesi);

    // A click on a caption moves the focus into its field; one on the
    // window's background greys every label.
    form->show();
    form->activateWindow();
    // Focus events reach widgets only in the active window, so the clicks below have to wait for
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The list the window's first focus may have opened is closed first.
    form->cmdInput->setFocus();
    QTest::mouseClick(form->lblNdoc, Qt::LeftButton);
    EXPECT_EQ(Fore(form->lblNdoc), Colour(kBlack));
    EXPECT_EQ(form->FloatListTarget(), form->txtNdoc);
    QWidget* background = form->centralWidget();
    QPoint bare;
    // Walks down the column x = 2 to the first point not covered by a child widget. A point found
    // there is never QPoint(0, 0), so isNull() can stand for "nothing found yet".
    for (int y = 0; y < background->height() && bare.isNull(); ++y)
        if (!background->childAt(2, y))
            bare = QPoint(2, y);
    ASSERT_FALSE(bare.isNull());
    QTest::mouseClick(background, Qt::LeftButton, {}, bare);
    EXPECT_EQ(Fore(form->lblNdoc), Colour(kLabelGrey));
}

// One click moves the box one state on: unchecked, checked, partly checked, unchecked. Qt's own
// three-state order has partly checked before checked, and Qt's numbers differ from the stored
// ones too: here checked is "1" and partly checked "2".
TEST_F(TitleFieldBehaviourTest, RenewBoxStepsOnceAClickAndDatesItsRow)
{
    // Set before the reload, so that the new window starts from the unchecked box.
    cfgRenewChecDate = QStringLiteral("0");
    Reloaded();
    record.set_aChedFirst(QStringLiteral("01.02.24"));
    form->txtChec->setText(QStringLiteral("Петров"));
    QCheckBox* box = form->chkChed;
    ASSERT_EQ(box->checkState(), Qt::Unchecked);
    // Checked writes today, partly checked brings back the record's first date, unchecked empties
    // the date.
    const struct {
        Qt::CheckState state;
        const char* date;
        const char* stored;
    } steps[] = {{Qt::Checked, "14.12.26", "1"}, {Qt::PartiallyChecked, "01.02.24", "2"}, {Qt::Unchecked, "", "0"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.stored);
        box->click();
        EXPECT_EQ(box->checkState(), s.state);
        EXPECT_EQ(form->txtChed->text(), QString::fromUtf8(s.date));
        EXPECT_EQ(record.aChed(), QString::fromUtf8(s.date));
        EXPECT_EQ(Settings::GetSetting(QStringLiteral("RenewChecDate")), s.stored);
        EXPECT_EQ(cfgRenewChecDate, s.stored);
    }

    // The loading sets the box from the stored state and steps nothing.
    cfgRenewChecDate = QStringLiteral("2");
    form->Form_Load();
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    // The store still holds the "0" of the last click, although the global was set to "2"; a step
    // during loading would have overwritten it.
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("RenewChecDate")), "0");

    // In the default-text mode the box cycles and is saved, no date changes.
    form->mnuSettDefu->setCheckable(true);
    form->mnuSettDefu->setChecked(true);
    // Neither today, nor the first date, nor empty, so a date written by one of the two clicks
    // would show.
    form->txtChed->setText(QStringLiteral("05.05.25"));
    box->click();
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    box->click();
    EXPECT_EQ(box->checkState(), Qt::Checked);
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("RenewChecDate")), "1");
    EXPECT_EQ(form->txtChed->text(), "05.05.25");
}

// Two sources of the bold blue mark: a name missing from the list of workers, and an approval
// letter that differs from the project's.
TEST_F(TitleFieldBehaviourTest, DismissedWorkerAndLiteraApprovalMarks)
{
    cfgWorkersList = true;
    // Names are compared without regard to case. A list holding just an empty string counts as no
    // list, and then nobody is marked.
    const struct {
        const char* key;
        QStringList workers;
        const char* name;
        bool marked;
    } cases[] = {
        {"not a worker", {QStringLiteral("Иванов")}, "Смирнов", true},
        {"a worker in other case", {QStringLiteral("Иванов")}, "иванов", false},
        {"no workers", {QString()}, "Смирнов", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        form->arrWorkers = c.workers;
        // Emptied first, so that entering the name is a change and the check runs against the new
        // list.
        form->txtTcon->clear();
        form->txtTcon->setText(QString::fromUtf8(c.name));
        EXPECT_EQ(Bold(form->txtTcon), c.marked);
        EXPECT_EQ(Fore(form->txtTcon), Colour(c.marked ? kBlue : Colors::vbWindowText));
        EXPECT_EQ(form->txtTcon->toolTip(), c.marked ? "Работник уволен" : "");
    }

    record.set_AlitProj(QStringLiteral("Р-5"));
    form->txtAlit->setText(QStringLiteral("Р-6"));
    EXPECT_TRUE(Bold(form->txtAlit));
    EXPECT_EQ(Fore(form->txtAlit), Colour(kBlue));
    form->txtAlit->setText(QStringLiteral("Р-5"));
    EXPECT_FALSE(Bold(form->txtAlit));
}

// A double click on the inventory number looks up the designation in the book. A number that
// differs from the book's is then marked, on the field and on the button that opens more.
TEST_F(TitleFieldBehaviourTest, InventoryNumberFromTheBookAndItsMark)
{
    // The book is Windows-1251 text with tabs between the columns: number, another number,
    // designation, basis. Designation and basis make up the tooltip.
    cfgInvBookFile = dir.path() + QStringLiteral("/book.txt");
    ASSERT_TRUE(
        WriteFileBytes(cfgInvBookFile, Cp1251::Encode(QStringLiteral("0123\tА-1\tАБВГ.741124.002\tОснование\r\n"))));
    Reloaded();
    form->txtOboz->setText(QStringLiteral("АБВГ.741124.002"));
    QTest::mouseDClick(form->txtInpo, Qt::LeftButton);
    // The leading zero of "0123" is dropped.
    EXPECT_EQ(form->txtInpo->text(), "123");
    EXPECT_EQ(form->txtInpo->toolTip(), "АБВГ.741124.002 Основание");
    EXPECT_FALSE(Bold(form->txtInpo));
    EXPECT_FALSE(form->cmdInpoClear->isHidden());

    form->txtInpo->setText(QStringLiteral("124"));
    EXPECT_TRUE(Bold(form->txtInpo));
    EXPECT_EQ(Fore(form->txtInpo), Colour(kBlue));
    EXPECT_EQ(Back(form->cmdMore), Colour(kBlue));
}

} // namespace
