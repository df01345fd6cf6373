#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/widgets/Clipboard.h"
#include "ui/title/TitleDbWindowFixture.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/VbColor.h"

namespace {

using namespace TitleColors;

} // namespace

// The window on an empty database, past its waiting name.
class TitleApprovalPasteTest : public TitleDbWindowTest {
protected:
    void SetUp() override
    {
        SetUpWithRows("");
        form->txtNaim->setPlainText(QString());
    }
};

TEST_F(TitleApprovalPasteTest, ApprovalSheetFollowsItsBoxAndTheDesignation)
{
    QLineEdit* lu = form->txtObozLU;
    form->txtOboz->setText(QStringLiteral("АБВГ.741124.002"));
    ASSERT_TRUE(lu->isHidden());

    form->chkLU->setChecked(true);
    EXPECT_FALSE(lu->isHidden());
    EXPECT_EQ(lu->text(), "АБВГ.741124.002-ЛУ");
    EXPECT_EQ(ForeColor(lu), Colors::Color(kBlack));

    lu->setText(QStringLiteral("АБВГ.741124.002-ЛУ1"));
    EXPECT_EQ(ForeColor(lu), Colors::Color(kRed));
    // Against the document's approval sheet (none): changed.
    EXPECT_EQ(BackColor(lu), Colors::Color(kModified));
    QTest::mouseDClick(lu, Qt::LeftButton);
    EXPECT_EQ(lu->text(), "АБВГ.741124.002-ЛУ");
    EXPECT_EQ(ForeColor(lu), Colors::Color(kBlack));

    // A designation already there stays when the box is ticked.
    form->chkLU->setChecked(false);
    EXPECT_TRUE(lu->isHidden());
    EXPECT_EQ(lu->text(), "");
    form->chkLU->setChecked(true);
    EXPECT_EQ(lu->text(), "АБВГ.741124.002-ЛУ");
    form->chkLU->setChecked(false);
    lu->setText(QStringLiteral("АБВГ.000-ЛУ"));
    form->chkLU->setChecked(true);
    EXPECT_EQ(lu->text(), "АБВГ.000-ЛУ");
    EXPECT_EQ(ForeColor(lu), Colors::Color(kRed));
}

// The split itself is tested with its rule; here the buttons' sources.
TEST_F(TitleApprovalPasteTest, PasteButtonsPasteTheirTexts)
{
    struct Case {
        const char* clip; // nullptr: an empty clipboard
        const char* oboz;
        const char* naim;
    } const cases[] = {
        {"  АБВГ.123456.001 СБ Корпус сварной", "АБВГ.123456.001 СБ", "Корпус сварной"},
        {"АБВГ.123456.001", "АБВГ.123456.001", "Прежнее"},
        {"(пусто)", "АБВГ.0", "Прежнее"},
        {nullptr, "АБВГ.0", "Прежнее"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip ? c.clip : "empty clipboard");
        form->txtOboz->setText(QStringLiteral("АБВГ.0"));
        form->txtNaim->setPlainText(QStringLiteral("Прежнее"));
        if (c.clip) {
            ASSERT_TRUE(Commun::ClipboardSetText(QString::fromUtf8(c.clip)));
        } else {
            QGuiApplication::clipboard()->clear();
        }
        // The button shows what it would paste. The move is sent to it
        // alone: a pointer moved by the test would show the window, whose
        // activation reads the document again.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form->cmdToObozNaim[2], &move);
        EXPECT_EQ(form->cmdToObozNaim[2]->toolTip(), c.clip ? QString::fromUtf8(c.clip) : QString());
        form->cmdToObozNaim[2]->click();
        EXPECT_EQ(form->txtOboz->text(), QString::fromUtf8(c.oboz));
        EXPECT_EQ(form->txtNaim->toPlainText(), QString::fromUtf8(c.naim));
    }

    // The file-name and property buttons paste their tool tips.
    form->cmdToObozNaim[0]->setToolTip(QStringLiteral("АБВГ.741124.002(1) Основание"));
    form->cmdToObozNaim[0]->click();
    EXPECT_EQ(form->txtOboz->text(), "АБВГ.741124.002");
    EXPECT_EQ(form->txtNaim->toPlainText(), "Основание");
    form->cmdToObozNaim[1]->setToolTip(QStringLiteral("(пусто)"));
    form->cmdToObozNaim[1]->click();
    EXPECT_EQ(form->txtOboz->text(), "АБВГ.741124.002");
}

TEST_F(TitleApprovalPasteTest, RegisterButtonsPasteTheNameOrAnswerOnly)
{
    form->cmdToNaim->setToolTip(QStringLiteral("Корпус сварной"));
    form->cmdToNaim->show();
    form->cmdToRegistry->show();
    form->cmdToRegistry->click();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), "В разработке");
    EXPECT_FALSE(form->cmdToNaim->isHidden());

    form->cmdToNaim->click();
    EXPECT_EQ(form->txtNaim->toPlainText(), "Корпус сварной");
    EXPECT_TRUE(form->cmdToNaim->isHidden());
    EXPECT_TRUE(form->cmdToRegistry->isHidden());
}
