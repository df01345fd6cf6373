/*
 * Checks the mass, scale, litera and number cells of the title window against values measured from
 * a drawing or kept in the record. ShownOver opens a drawing and lets the window finish its
 * reading; the colour tests then set the expected value straight into the shared record and change
 * a field, whose colour follows from comparing the two. Clicks and double-clicks run the commands
 * that read the drawing again and pass the result to the record and the field. The order matters,
 * since a late reading could replace what a test has set.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "attributes/clsAttDoc.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/title/TitleDocsWindowFixture.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/VbColor.h"

namespace {

using namespace TitleColors;

} // namespace

// The title-block window over a drawing of the part P.SLDPRT at 2 : 4, the
// CAD application attached.
class TitleRightCellsTest : public TitleDocsWindowTest {
protected:
    void SetUp() override
    {
        TitleDocsWindowTest::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function alone, so the failure
        // has to be looked up here before the documents are written.
        if (HasFatalFailure())
            return;
        Write(QStringLiteral("P.SLDPRT"),
              {{"configurations", QJsonArray{QJsonObject{{"name", "По умолчанию"}, {"volume", 0.001}}}},
               {"bodies", QJsonArray{QJsonObject{{"name", "Тело1"}}}}});
        Write(QStringLiteral("P.SLDDRW"), Drawing(QStringLiteral("P.SLDPRT"), 1, {}));
        // A drawing with no model in it: the mass command run over it has to end with empty
        // values.
        Write(QStringLiteral("Пустой.SLDDRW"), Drawing(QString(), 1, {}));
        bHostTovrin = true;
    }
    // The window made over the drawing and its reading done, so that what
    // a test sets into the record afterwards stays.
    frmTitle1* ShownOver(const QString& sDrawing)
    {
        Open(sDrawing);
        frmTitle1* title = Shown();
        QCoreApplication::processEvents();
        title->Form_Activate();
        return title;
    }
    static void DefaultTextMode(frmTitle1* title, bool bOn)
    {
        // A QAction that is not checkable does not report itself as checked, so this comes first;
        // otherwise the window would stay out of the mode.
        title->mnuSettDefu->setCheckable(true);
        title->mnuSettDefu->setChecked(bOn);
    }
};

TEST_F(TitleRightCellsTest, MassRedWhereItDiffersFromTheMeasuredMass)
{
    frmTitle1* title = ShownOver(QStringLiteral("P.SLDDRW"));
    record.set_TrueMass(QStringLiteral("1,25 кг"));
    // The comparison is of text, not of numbers: the unit may be missing or in capitals, but 1,250
    // is red although it equals 1,25, and so are a trailing line break and an empty field.
    struct Case {
        QString text;
        bool red;
    } const cases[] = {
        {QStringLiteral("1,25"), false},  {QStringLiteral("1,25 КГ"), false},  {QStringLiteral("1,250"), true},
        {QStringLiteral("1,25\n"), true}, {QStringLiteral("См. табл."), true}, {QString(), true},
    };
    for (const Case& c : cases) {
        // Passing through x makes each case a real change of text, so the colour checked was set
        // for this text and not left by the row before.
        title->txtMass->setPlainText(QStringLiteral("x"));
        title->txtMass->setPlainText(c.text);
        EXPECT_EQ(ForeColor(title->txtMass), Colour(c.red ? kRed : kBlack)) << c.text.toStdString();
    }
    const QString sTip = QStringLiteral("Масса изделия для первого базового вида — 1,25 кг");
    EXPECT_EQ(title->txtMass->toolTip(), sTip);
    EXPECT_EQ(title->lblMassBG->toolTip(), sTip);

    // With no measured mass a filled field differs and is red, while an empty one agrees and is
    // black.
    record.set_TrueMass(QString());
    title->txtMass->setPlainText(QStringLiteral("1,25"));
    EXPECT_EQ(ForeColor(title->txtMass), Colour(kRed));
    title->txtMass->setPlainText(QString());
    EXPECT_EQ(ForeColor(title->txtMass), Colour(kBlack));
}

TEST_F(TitleRightCellsTest, TrueMassFollowsTheModelAndEmptiesWithoutOne)
{
    frmTitle1* title = ShownOver(QStringLiteral("P.SLDDRW"));
    // The expected mass is asked for directly. It must not be empty, or the comparisons below
    // would also pass for a command that read nothing.
    const QString sTrue = tovrin.GetComponentMass(true, nullptr, true);
    ASSERT_FALSE(sTrue.isEmpty());
    title->cmdTrueMass->click();
    EXPECT_EQ(record.TrueMass(), sTrue);
    EXPECT_EQ(title->cmdTrueMass->text(), sTrue);
    // The button and the record keep the unit; the field drops it.
    EXPECT_EQ(title->txtMass->toPlainText(), QString(sTrue).remove(QStringLiteral(" кг")));
    EXPECT_EQ(ForeColor(title->txtMass), Colour(kBlack));

    Open(QStringLiteral("Пустой.SLDDRW"));
    // The window stays while the open drawing changes, so the old mass is still in all three
    // places and has to go without a message. The click is sent to the viewport, the part of a
    // text edit that takes the mouse events.
    QTest::mouseDClick(title->txtMass->viewport(), Qt::LeftButton);
    EXPECT_EQ(record.TrueMass(), QString());
    EXPECT_EQ(title->cmdTrueMass->text(), QString());
    EXPECT_EQ(title->txtMass->toPlainText(), QString());
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TitleRightCellsTest, ScaleAgainstTheMeasuredScaleAndTheTrueScaleCommand)
{
    frmTitle1* title = ShownOver(QStringLiteral("P.SLDDRW"));
    record.set_TrueScal(QStringLiteral("1 : 2"));
    // Spaces do not count and one trailing star is allowed, so 1:2 and 1:2* agree with 1 : 2. A
    // second star or a longer number such as 2,5 makes the field red.
    struct Case {
        QString text;
        bool red;
    } const cases[] = {
        {QStringLiteral("1:2"), false},
        {QStringLiteral("1:2*"), false},
        {QStringLiteral("1:2**"), true},
        {QStringLiteral("1 : 2,5"), true},
    };
    for (const Case& c : cases) {
        title->txtScal->setPlainText(c.text);
        EXPECT_EQ(ForeColor(title->txtScal), Colour(c.red ? kRed : kBlack)) << c.text.toStdString();
    }
    const QString sTip = QStringLiteral("Масштаб базового (первого) вида  1 : 2");
    EXPECT_EQ(title->txtScal->toolTip(), sTip);
    EXPECT_EQ(title->lblScalBG->toolTip(), sTip);

    // The command reads the drawing's scale and gives the panel back.
    record.set_TrueScal(QString());
    StatusPanel* panel = title->sbStatus->Panel(1);
    panel->SetText(QStringLiteral("прежний"));
    QString sDuring;
    // The click returns when the command is over, so the text shown meanwhile is caught by a zero
    // timer, which fires once the command lets the event loop run. Without that, sDuring would
    // stay empty and the check would fail.
    QTimer::singleShot(0, title, [&] { sDuring = panel->Text(); });
    title->cmdTrueScal->click();
    EXPECT_EQ(sDuring, QStringLiteral("Считывание масштаба..."));
    EXPECT_EQ(panel->Text(), QStringLiteral("прежний"));
    EXPECT_EQ(title->txtScal->toPlainText(), QStringLiteral("1 : 2"));
    EXPECT_EQ(ForeColor(title->txtScal), Colour(kBlack));

    // In the default-text mode the cell's background takes no clicks.
    title->txtScal->setPlainText(QStringLiteral("1:5"));
    DefaultTextMode(title, true);
    // The same double-click is sent with the mode on and then off. The second one shows that the
    // label does react, so the first result is due to the mode.
    QTest::mouseDClick(title->lblScalBG, Qt::LeftButton);
    EXPECT_EQ(title->txtScal->toPlainText(), QStringLiteral("1:5"));
    DefaultTextMode(title, false);
    QTest::mouseDClick(title->lblScalBG, Qt::LeftButton);
    EXPECT_EQ(title->txtScal->toPlainText(), QStringLiteral("1 : 2"));
}

// A scale that cannot be read is told; the field keeps the one measured
// before and the panel gets its text back.
TEST_F(TitleRightCellsTest, AScaleThatCannotBeReadIsTold)
{
    frmTitle1* title = ShownOver(QStringLiteral("P.SLDDRW"));
    // Unlike the drawing's own 1 : 2, so finding 1 : 5 in the field afterwards shows that it came
    // from the record and not from a reading that went through.
    record.set_TrueScal(QStringLiteral("1 : 5"));
    StatusPanel* panel = title->sbStatus->Panel(1);
    panel->SetText(QStringLiteral("прежний"));
    sink.messages.clear();
    cadhost::InjectFailure(QStringLiteral("View.GetScaleRatio"), cadhost::FailMode::Raise, -1,
                           QStringLiteral("Сбой чтения"));
    QTest::mouseDClick(title->txtScal->viewport(), Qt::LeftButton);
    // Taken away at once so that no later call runs into the failure.
    cadhost::ClearFailures();
    EXPECT_EQ(sink.Prompts(), QStringList{"txtScal_DblClick:\nСбой чтения"});
    EXPECT_EQ(title->txtScal->toPlainText(), QStringLiteral("1 : 5"));
    EXPECT_EQ(record.TrueScal(), QStringLiteral("1 : 5"));
    EXPECT_EQ(panel->Text(), QStringLiteral("прежний"));
}

TEST_F(TitleRightCellsTest, LiteraMarkedAgainstTheProjectsLitera)
{
    frmTitle1* title = ShownOver(QStringLiteral("P.SLDDRW"));
    // What counts is the value after the last comma: О1,А and ,,А both end in the project's А,
    // while А,О1 ends in О1 and is marked. A project without a litera marks nothing.
    struct Case {
        QString proj;
        QString text;
        bool marked;
    } const cases[] = {
        {QStringLiteral("А"), QStringLiteral("О1,А"), false},
        {QStringLiteral("А"), QStringLiteral(",,А"), false},
        {QStringLiteral("А"), QStringLiteral("А,О1"), true},
        {QString(), QStringLiteral("А,О1"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.proj + u' ' + c.text).toStdString());
        record.set_LiteProj(c.proj);
        title->txtLite->setPlainText(c.text);
        EXPECT_EQ(ForeColor(title->txtLite), Colour(c.marked ? kBlue : kBlack));
        EXPECT_EQ(title->txtLite->font().bold(), c.marked);
    }
    // Against the first value: pink, but white in the default-text mode.
    record.set_aLiteFirst(QStringLiteral(",,А"));
    title->txtLite->setPlainText(QStringLiteral(",,О1"));
    EXPECT_EQ(BackColor(title->txtLite), Colour(kModified));
    EXPECT_EQ(BackColor(title->lblLiteBG), Colour(kModified));
    DefaultTextMode(title, true);
    title->txtLite->setPlainText(QStringLiteral(",,О2"));
    EXPECT_EQ(BackColor(title->txtLite), Colour(kWhite));
}

TEST_F(TitleRightCellsTest, SpinnerStepsTheFieldItWasPlacedAt)
{
    frmTitle1* title = ShownOver(QStringLiteral("P.SLDDRW"));
    // Placed as the focus handlers place it: the value set quietly.
    const auto place = [title](QWidget* field, int nValue) {
        // setValue emits valueChanged just as a step does. The flag is up around it so that
        // placing the spinner is not taken for a step.
        title->bScrollPlacing = true;
        title->scrNumbField = field;
        title->scrNumb->setValue(nValue);
        title->bScrollPlacing = false;
    };
    const auto step = [title](bool bUp) {
        title->scrNumb->triggerAction(bUp ? QAbstractSlider::SliderSingleStepAdd
                                          : QAbstractSlider::SliderSingleStepSub);
    };

    title->txtPage->setText(QStringLiteral("1"));
    place(title->txtPage, 1);
    // The page number does not go below 1, and the spinner's value stops with it, so the two do
    // not drift apart.
    step(false);
    EXPECT_EQ(title->txtPage->text(), QStringLiteral("1"));
    EXPECT_EQ(title->scrNumb->value(), 1);
    title->txtPage->clear();
    place(title->txtPage, 0);
    step(true);
    EXPECT_EQ(title->txtPage->text(), QStringLiteral("1"));

    title->txtIzme->clear();
    place(title->txtIzme, 0);
    QStringList steps;
    // From an empty field the first step up gives the dash and the numbers start one step later,
    // so three steps end at 2 and not at 3.
    for (int i = 0; i < 3; ++i) {
        step(true);
        steps.append(title->txtIzme->text());
    }
    EXPECT_EQ(steps, (QStringList{"—", "1", "2"}));
    // The page's text standing still shows that the steps went to the field placed last.
    EXPECT_EQ(title->txtPage->text(), QStringLiteral("1"));
}
