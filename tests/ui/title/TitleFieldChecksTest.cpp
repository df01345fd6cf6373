/*
 * Checks the window's judgement of what is typed against outside facts: the document's folder, the
 * using assembly and the open change notices in the database. A doubtful value becomes bold and
 * blue with a warning tooltip, a confirmed one gets its plain look back. The checks run on a text
 * change, so the facts they compare with, such as the path, WhereUsed or the designation, are set
 * before the field itself. The last test repeats the change-number steps in a window opened by the
 * launcher, with real focus.
 */
#include "TestSupport.h"
#include "ui/WidgetTestHelpers.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "app/FileHelpers.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/widgets/FormRegistry.h"
#include "cad/TovrinFixture.h"
#include "cad/title/ProjectNameOfHost.h"
#include "platform/cadhost/PartDoc.h"
#include "ui/FormCatalog.h"
#include "ui/launcher/frmSelect.h"
#include "ui/title/TitleDbWindowFixture.h"
#include "ui/title/TitleDocsWindowFixture.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/VbColor.h"

namespace {

using namespace TitleColors;

// Change 3 of "АБВГ.741124.005" belongs to the notice "АБВГ" number "15", which the database gives
// back as "АБВГ.15   3". "АБВГ.741124.002" has no row and serves as the document without an open
// notice.
const char* const kFieldCheckRows = R"(
INSERT INTO ECO_ATTR (ECO_ID, CODE, NUMB, YY) VALUES (1, 'АБВГ', '15', '');
INSERT INTO ECO_CONT (ECO_ID, OBOZ, IZME) VALUES (1, 'АБВГ.741124.005', 3);
)";

bool Bold(const QWidget* w)
{
    return w->font().bold();
}

// A database with one open notice for «АБВГ.741124.005» and the window on
// it, the change record's default action "Зам.".
class TitleFieldChecksTest : public TitleDbWindowTest {
protected:
    void SetUp() override
    {
        SetUpWithRows(kFieldCheckRows);
        cfgIzmlValue = QStringLiteral("Зам.");
        form->txtNaim->setPlainText(QString());
    }
    void TearDown() override
    {
        // The global points at a member of this fixture and would dangle once the test object is
        // gone.
        oTovrin = nullptr;
        TitleDbWindowTest::TearDown();
    }
    // The active document at this path for the project check.
    void DocumentAt(const QString& path)
    {
        // The test writes no file at the path; it only gives the part a path name. The shared
        // pointer in tovrin keeps the part alive after this function returns.
        auto part = std::make_shared<cadhost::PartDoc>(QStringLiteral("a.SLDPRT"));
        part->SetPathName(path);
        tovrin.swModelDoc = part;
        oTovrin = &tovrin;
    }

    // Reached through the global oTovrin only after DocumentAt(); tests that do not call it leave
    // the global alone.
    TovrinProbe tovrin;
};

// The expected index is the folder right below "РАЗРАБОТКА", compared with regard to case: "КР-12"
// fits, "кр-12" is marked. With no such folder in the path a filled index is marked, an empty one
// is not.
TEST_F(TitleFieldChecksTest, ProjectIndexAgainstTheDocumentsProjectFolder)
{
    const struct {
        const char* path;
        const char* proj;
        bool marked;
    } cases[] = {
        {"/srv/РАЗРАБОТКА/КР-12/Узел/a.SLDPRT", "КР-12", false},
        {"/srv/РАЗРАБОТКА/КР-12/Узел/a.SLDPRT", "кр-12", true},
        {"/srv/Проекты/a.SLDPRT", "КР-12", true},
        {"/srv/Проекты/a.SLDPRT", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proj);
        DocumentAt(QString::fromUtf8(c.path));
        // A changed document alone starts no check, and setting the same text again raises no
        // signal. The "?" makes the next entry a change whatever the field held before.
        form->txtProj->setText(QStringLiteral("?"));
        form->txtProj->setText(QString::fromUtf8(c.proj));
        EXPECT_EQ(Bold(form->txtProj), c.marked);
        EXPECT_EQ(ForeColor(form->txtProj), Colour(c.marked ? kBlue : Colors::vbWindowText));
        EXPECT_EQ(form->txtProj->toolTip(),
                  c.marked ? "Проверьте различительный индекс проекта" : "Различительный индекс проекта");
    }
}

// Ticking the box brings the project back from the record's first value, unticking empties it;
// field, record, global and stored setting move together.
TEST_F(TitleFieldChecksTest, ProjectBoxTakesTheProjectBackOrEmptiesIt)
{
    // Only the part before the underscore is the index, so "КР-12_1" gives "КР-12".
    record.set_aProjFirst(QStringLiteral("КР-12_1"));
    // The third step repeats the first: emptying the project must not lose the first value it is
    // restored from.
    const struct {
        Qt::CheckState state;
        const char* proj;
        const char* stored;
    } steps[] = {{Qt::Checked, "КР-12", "1"}, {Qt::Unchecked, "", "0"}, {Qt::Checked, "КР-12", "1"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.stored);
        form->chkProj->setCheckState(s.state);
        EXPECT_EQ(form->txtProj->text(), QString::fromUtf8(s.proj));
        EXPECT_EQ(record.aProj(), QString::fromUtf8(s.proj));
        EXPECT_EQ(Settings::GetSetting(QStringLiteral("RenewProject")), s.stored);
        EXPECT_EQ(cfgRenewProject, s.stored);
    }
}

// A first use is confirmed either by the document's own designation without its "СБ" or by the
// assembly in WhereUsed; otherwise it is marked.
TEST_F(TitleFieldChecksTest, FirstUseAgainstTheDesignationAndTheUsingAssembly)
{
    // "СПО" is not taken off as "СБ" is, so the second case fails by itself and passes in the
    // third, where the using assembly bears the number. In the last, the start of the assembly's
    // designation is enough and case does not matter.
    const struct {
        const char* oboz;
        const char* whereUsed;
        const char* perv;
        bool confirmed;
    } cases[] = {
        {"АБВГ.123456.001 СБ", "", "АБВГ.123456.001", true},
        {"АБВГ.123456.001 СПО", "", "АБВГ.123456.001", false},
        {"АБВГ.123456.001 СПО", "АБВГ.123456.001 СБ Насос", "АБВГ.123456.001", true},
        {"АБВГ.741124.002", "АБВГ.301318.001 Кронштейн", "абвг.301318", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.perv);
        // Both have to be in place before txtPerv changes, as its check reads them.
        record.set_WhereUsed(QString::fromUtf8(c.whereUsed));
        form->txtOboz->setText(QString::fromUtf8(c.oboz));
        form->txtPerv->setText(QString::fromUtf8(c.perv));
        // Without the "?" the second entry of the same text would raise no change. The emptied
        // tooltip makes sure that an expected warning comes from that last entry and not from the
        // "?".
        form->txtPerv->setText(QStringLiteral("?"));
        form->txtPerv->setToolTip(QString());
        form->txtPerv->setText(QString::fromUtf8(c.perv));

        EXPECT_EQ(Bold(form->txtPerv), !c.confirmed);
        EXPECT_EQ(ForeColor(form->txtPerv), Colour(c.confirmed ? kBlack : kBlue));
        EXPECT_EQ(form->txtPerv->toolTip(), c.confirmed ? "" : "Уточните Перв. примен.");
        // Two neighbouring cases share a designation; clearing it makes the next entry a change
        // again.
        form->txtOboz->clear();
    }
    // Qt returns null only when no override cursor is left, so a busy cursor set during a check
    // must have been restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The change number rules its row: a dash gives "Нов.", a number the default action, an empty
// number empties the rest. Number and notice are then compared with the open notice for the
// designation.
TEST_F(TitleFieldChecksTest, ChangeRecordRuleAndCheck)
{
    // No notice is open for this designation, so a number typed for it is doubtful.
    form->txtOboz->setText(QStringLiteral("АБВГ.741124.002"));
    form->txtIzme->setText(QStringLiteral("—"));
    EXPECT_EQ(form->txtIzml->text(), "Нов.");
    form->txtIzme->setText(QStringLiteral("3"));
    EXPECT_EQ(form->txtIzml->text(), "Зам.");
    // No open notice: the number is wrong, the empty notice is right.
    EXPECT_TRUE(Bold(form->txtIzme));
    EXPECT_EQ(ForeColor(form->txtIzme), Colour(kBlue));
    EXPECT_EQ(form->txtIzme->toolTip(), "Уточните номер изменения!");
    EXPECT_FALSE(Bold(form->txtIzml));
    EXPECT_EQ(BackColor(form->txtNdoc), Colour(kWhite));
    EXPECT_EQ(form->txtNdoc->toolTip(), "Обозначение ИИ");

    // Filled so that clearing the number has something to empty.
    form->txtNdoc->setText(QStringLiteral("ИИ-1"));
    form->txtIzmd->setText(QStringLiteral("01.02.24"));
    form->txtIzme->clear();
    for (QLineEdit* field : {form->txtIzml, form->txtNdoc, form->txtIzmd})
        EXPECT_EQ(field->text(), "") << field->objectName().toStdString();

    // The open notice «АБВГ.15   3»: its number and the notice without the
    // organisation's letters are right; an empty notice is a blue box.
    ASSERT_EQ(halvin.LastEcoIzme(QStringLiteral("АБВГ.741124.005")), "АБВГ.15   3");
    // Set before the number, whose check looks up the notice by designation. The number was
    // cleared above, so "3" is a change again.
    form->txtOboz->setText(QStringLiteral("АБВГ.741124.005"));
    form->txtIzme->setText(QStringLiteral("3"));
    // An empty box has no text to turn blue, so its background carries the mark.
    EXPECT_EQ(BackColor(form->txtNdoc), Colour(kBlue));
    EXPECT_EQ(form->txtNdoc->toolTip(), "Уточните обозначение ИИ!");
    form->txtNdoc->setText(QStringLiteral("15"));
    for (QLineEdit* field : {form->txtIzme, form->txtIzml, form->txtNdoc}) {
        EXPECT_FALSE(Bold(field)) << field->objectName().toStdString();
        EXPECT_EQ(ForeColor(field), Colour(Colors::vbWindowText)) << field->objectName().toStdString();
    }
    EXPECT_EQ(form->txtIzme->toolTip(), "Порядковый номер изменения документа");
}

// Covers the side effects of entering the number field, the spinner shared by two fields, and the
// actions a double click runs through.
TEST_F(TitleFieldChecksTest, ChangeNumberFocusSpinnerAndActionCycle)
{
    form->txtIzme->setText(QStringLiteral("—"));
    form->txtNdoc->setText(QStringLiteral("ИИ-1"));
    // Focus on a dash empties the number, and the rest of the record goes with it.
    Focus(form->txtIzme);
    EXPECT_EQ(form->txtIzme->text(), "");
    EXPECT_EQ(form->txtIzml->text(), "");
    EXPECT_EQ(form->txtNdoc->text(), "");
    EXPECT_EQ(ForeColor(form->lblIzme), Colour(kBlack));

    form->txtIzme->setText(QStringLiteral("3"));
    Focus(form->txtIzme);
    EXPECT_FALSE(form->scrNumb->isHidden());
    // The spinner runs one ahead of the number because the dash takes a place before 1: 3 stands
    // at 4, and one step up, to 5, gives 4. Placing the spinner must not write into the field.
    EXPECT_EQ(form->scrNumb->value(), 4);
    EXPECT_EQ(form->txtIzme->text(), "3");
    // The spinner straddles the field's right edge.
    const QRect field = form->txtIzme->geometry();
    EXPECT_LT(form->scrNumb->geometry().left(), field.right());
    EXPECT_GT(form->scrNumb->geometry().right(), field.right());
    form->scrNumb->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(form->txtIzme->text(), "4");

    // The sheet number places the spinner at its own number.
    form->txtPage->setText(QStringLiteral("7"));
    Focus(form->txtPage);
    EXPECT_EQ(form->scrNumb->value(), 7);
    // The spinner moved from the change number's place to 7 for the sheet; that move must not
    // reach the field it served before.
    EXPECT_EQ(form->txtIzme->text(), "4");

    // Clearing the number empties the action too, so the cycle starts from its empty end.
    form->txtIzme->clear();
    const QStringList cycle = {QStringLiteral("Все"), QStringLiteral("Зам."), QStringLiteral("—"), QString()};
    for (const QString& next : cycle) {
        QTest::mouseDClick(form->txtIzml, Qt::LeftButton);
        EXPECT_EQ(form->txtIzml->text(), next);
    }
    form->txtIzme->setText(QStringLiteral("—"));
    // With a dash as number the cycle is not taken: the action stays "Нов.".
    QTest::mouseDClick(form->txtIzml, Qt::LeftButton);
    EXPECT_EQ(form->txtIzml->text(), "Нов.");
}

// The demo drawing read into the window the launcher opens.
using TitleFieldChecksDemoTest = TitleLauncherDemoTest;

TEST_F(TitleFieldChecksDemoTest, ChangeNumberSteppedUpInTheWindowTheLauncherOpened)
{
    // Both globals are set before the launcher opens the window, so that they hold while it loads
    // and is filled.
    cfgIzmlValue = QStringLiteral("Зам.");
    cfgRenewProject = QStringLiteral("1");
    frmTitle1* title = TitleFromLauncher();
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(title->txtOboz->text(), "АБВГ.741124.002");
    title->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(title));
    // The window's first focus opens the project's list; leaving it gives
    // the focus to "Ввод", and the next click enters the change number.
    ASSERT_EQ(title->FloatListTarget(), title->txtProj);
    title->txtIzme->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(title->cmdInput));
    title->txtIzme->setFocus();
    ASSERT_FALSE(title->scrNumb->isHidden());
    // The step up passes through the dash before it reaches 1, and the action follows: "Нов." for
    // the dash, the configured "Зам." for the number.
    title->scrNumb->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(title->txtIzme->text(), "—");
    EXPECT_EQ(title->txtIzml->text(), "Нов.");
    title->scrNumb->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(title->txtIzme->text(), "1");
    EXPECT_EQ(title->txtIzml->text(), "Зам.");
    // The demo's notice is issued: no open one expects a number.
    EXPECT_EQ(ForeColor(title->txtIzme), Colour(kBlue));
    EXPECT_TRUE(Bold(title->txtIzme));
    EXPECT_EQ(title->txtIzme->toolTip(), "Уточните номер изменения!");

    // TOVRIN_GRAB=<folder> keeps a picture of the window.
    const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB");
    // An unset variable reads as an empty string, so an ordinary run writes no picture.
    if (!sGrabs.isEmpty())
        title->grab().save(sGrabs + QStringLiteral("/title-change-number.png"));
}

} // namespace
