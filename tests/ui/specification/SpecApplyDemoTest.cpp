#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

#include "SpecLoadingFixture.h"
#include "UserTyping.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ListView.h"

// The demo loaded as "&Загрузить" loads it, automatic sorting off; records
// edited and moved as the user does it. TOVRIN_GRAB names a folder that
// receives the window at the end of a test, as a PNG named after the test.
class SpecApplyDemo : public SpecLoading {
protected:
    void Load()
    {
        cfgAutosorting = false;
        LoadShownInDetail();
    }
    void Choose(const QString& sStart)
    {
        for (int i = 1; i <= form->lvOccu->ItemCount(); ++i) {
            ListItem* item = form->lvOccu->Item(i);
            if (item->SubItem(2).startsWith(sStart)) {
                QTest::mouseClick(form->lvOccu->viewport(), Qt::LeftButton, {},
                                  form->lvOccu->visualItemRect(item).center());
                return;
            }
        }
        ADD_FAILURE() << "no row " << sStart.toStdString();
    }
    void GrabIfAsked() const
    {
        const QString sGrab = qEnvironmentVariable("TOVRIN_GRAB");
        if (!sGrab.isEmpty()) {
            const QString sName = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
            EXPECT_TRUE(form->grab().save(sGrab + u'/' + sName + QStringLiteral(".png")));
        }
    }
    // Grid A's name cells from the row after sHead on, up to the next empty one.
    QStringList NamesUnder(const QString& sHead) const
    {
        const FlexGrid* grid = form->fgSpec[0];
        QStringList names;
        bool bUnder = false;
        for (int r = 1; r < grid->Rows(); ++r) {
            const QString sName = grid->TextMatrix(r, 4).trimmed();
            if (bUnder && sName.isEmpty() && !names.isEmpty())
                break;
            if (bUnder && !sName.isEmpty())
                names << sName;
            bUnder = bUnder || sName == sHead;
        }
        return names;
    }
};

TEST_F(SpecApplyDemo, TheAxleRenamedOnTwoLinesShowsTwoNameRows)
{
    Load();
    Choose(QStringLiteral("АБВГ.715432.003 Ось"));
    ASSERT_EQ(FieldText(form->txtNaim), "АБВГ.715432.003\r\nОсь");
    form->txtNaim->setFocus();
    form->txtNaim->moveCursor(QTextCursor::End);
    QTest::keyClick(form->txtNaim, Qt::Key_Return);
    TypeText(QStringLiteral("поворотная"));
    QTest::keyClick(form.get(), Qt::Key_F6);
    EXPECT_EQ(NamesUnder(QStringLiteral("Детали")), (QStringList{"Втулка", "Ось", "поворотная", "Основание"}));
    EXPECT_TRUE(form->lvOccu->SelectedItem()->SubItem(2).startsWith(QStringLiteral("АБВГ.715432.003 Ось поворотная")));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    GrabIfAsked();
}

TEST_F(SpecApplyDemo, TheAxleMovedUpHeadsTheDetailsAndStaysThere)
{
    Load();
    ASSERT_EQ(NamesUnder(QStringLiteral("Детали")), (QStringList{"Втулка", "Ось", "Основание"}));
    Choose(QStringLiteral("АБВГ.715432.003 Ось"));
    QTest::mouseClick(form->cmdMove[0], Qt::LeftButton);
    EXPECT_EQ(NamesUnder(QStringLiteral("Детали")), (QStringList{"Ось", "Втулка", "Основание"}));
    EXPECT_TRUE(form->lvOccu->SelectedItem()->SubItem(2).startsWith(QStringLiteral("АБВГ.715432.003 Ось")));

    // Another refill on the axle, by applying it unchanged, keeps the order.
    QTest::keyClick(form.get(), Qt::Key_F6);
    EXPECT_EQ(NamesUnder(QStringLiteral("Детали")), (QStringList{"Ось", "Втулка", "Основание"}));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    GrabIfAsked();
}
