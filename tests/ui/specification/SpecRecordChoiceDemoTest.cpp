/*
 * Clicks rows of the loaded demo's component list with simulated mouse events and checks what the
 * window shows for the chosen record: its name, section, name suggestions, context menu and
 * previews. Both tests load first, switch to the detailed view and then look rows up by the start
 * of their names, since row numbers hold for the view that is filled.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "SpecLoadingFixture.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/PopupMenu.h"

// The demo loaded as "&Загрузить" loads it, with the demo database's pick
// lists; rows chosen as the user chooses them. TOVRIN_GRAB names a PNG file
// that receives the window with the component menu open over it.
class SpecRecordChoiceDemo : public SpecLoading {
protected:
    // The first row whose name begins with sStart.
    int RowNamed(const QString& sStart) const
    {
        for (int i = 1; i <= form->lvOccu->ItemCount(); ++i)
            if (form->lvOccu->Item(i)->SubItem(2).startsWith(sStart))
                return i;
        // Rows count from 1, so 0 is free to mean that no name matched. RowCentre needs a row that
        // was found, hence the tests' checks before clicking.
        return 0;
    }
    QPoint RowCentre(int row) const { return form->lvOccu->visualItemRect(form->lvOccu->Item(row)).center(); }
};

TEST_F(SpecRecordChoiceDemo, TheAxleIsADetailAndTheBoltAStandardItemWithItsSuggestions)
{
    form->LoadData(false);
    ASSERT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    form->mnuViewOccuDeta_Click();
    QApplication::processEvents();

    const int nAxle = RowNamed(QStringLiteral("АБВГ.715432.003 Ось"));
    ASSERT_GT(nAxle, 0);
    // An item view takes mouse events in its viewport, and RowCentre is in the viewport's
    // coordinates too.
    QTest::mouseClick(form->lvOccu->viewport(), Qt::LeftButton, {}, RowCentre(nAxle));
    EXPECT_EQ(FieldText(form->txtNaim), "АБВГ.715432.003\r\nОсь");
    EXPECT_TRUE(form->optDeta->isChecked());

    const int nBolt = RowNamed(QStringLiteral("Болт"));
    ASSERT_GT(nBolt, 0);
    QTest::mouseClick(form->lvOccu->viewport(), Qt::LeftButton, {}, RowCentre(nBolt));
    EXPECT_TRUE(form->optStan->isChecked());
    EXPECT_TRUE(form->optMate->isEnabled());
    EXPECT_FALSE(form->optSbor->isEnabled());
    QStringList suggestions;
    for (int i = 0; i < form->imcNaim->count(); ++i)
        suggestions << form->imcNaim->itemText(i);
    // М8 stands before М10, so the suggestions are not in plain text order, which would put М10
    // first.
    EXPECT_EQ(suggestions, (QStringList{"Болт М8-6gx25.58.019 ГОСТ 7798-70", "Болт М10-6gx30.58.019 ГОСТ 7798-70"}));

    {
        // The recorder lives for this block alone; the menu is opened on screen further down, for
        // the picture. The bolt is still the chosen row here, so the right press lands on a row
        // other than the current one.
        PopupMenuRecording popups;
        QTest::mousePress(form->lvOccu->viewport(), Qt::RightButton, {}, RowCentre(nAxle));
        QTest::mouseRelease(form->lvOccu->viewport(), Qt::RightButton, {}, RowCentre(nAxle));
        ASSERT_EQ(popups.menus.size(), 1);
        EXPECT_EQ(popups.menus[0], form->mnuOccu);
        EXPECT_EQ(form->mnuOccuDeta->text(), "&ДЕТАЛИ");
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    const QString sGrab = qEnvironmentVariable("TOVRIN_GRAB");
    if (sGrab.isEmpty())
        return;
    // The menu shown where the right button opened it, drawn over the window.
    const QPoint at = form->lvOccu->viewport()->mapTo(form.get(), RowCentre(nAxle));
    form->mnuOccu->popup(form->mapToGlobal(at));
    QApplication::processEvents();
    QPixmap shot = form->grab();
    QPainter painter(&shot);
    painter.drawPixmap(at, form->mnuOccu->grab());
    painter.end();
    form->mnuOccu->hide();
    EXPECT_TRUE(shot.save(sGrab));
}

TEST_F(SpecRecordChoiceDemo, TheTickedPreviewsShowTheChosenPartAndItsDrawing)
{
    form->LoadData(false);
    ASSERT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    form->mnuViewOccuDeta_Click();
    QApplication::processEvents();
    QTest::mouseClick(form->chkOccuShow, Qt::LeftButton);
    QTest::mouseClick(form->chkOccuDrawShow, Qt::LeftButton);
    // A click toggles, so this confirms that both boxes started unticked and are on now.
    ASSERT_TRUE(form->chkOccuShow->isChecked() && form->chkOccuDrawShow->isChecked());

    const int nBase = RowNamed(QStringLiteral("АБВГ.741124.002 Основание"));
    const int nBush = RowNamed(QStringLiteral("АБВГ.713161.004 Втулка"));
    ASSERT_GT(nBase, 0);
    ASSERT_GT(nBush, 0);
    QTest::mouseClick(form->lvOccu->viewport(), Qt::LeftButton, {}, RowCentre(nBase));
    EXPECT_EQ(form->picOccuModel->toolTip(), PathOf("АБВГ.741124.002 Основание.SLDPRT"));
    EXPECT_FALSE(form->picOccuModel->Picture().isNull());
    EXPECT_EQ(form->txtOccuDrawFileName->text(), "АБВГ.741124.002 Основание.SLDDRW");
    EXPECT_FALSE(form->picOccuDraw->Picture().isNull());

    // The bushing has no drawing; unticked, the model's preview goes too.
    QTest::mouseClick(form->lvOccu->viewport(), Qt::LeftButton, {}, RowCentre(nBush));
    EXPECT_EQ(form->txtOccuDrawFileName->text(), "");
    EXPECT_TRUE(form->picOccuDraw->Picture().isNull());
    QTest::mouseClick(form->chkOccuShow, Qt::LeftButton);
    // The same part gave a picture before, so the blank model box comes from the tick alone; the
    // drawing's box is still ticked and keeps showing.
    QTest::mouseClick(form->lvOccu->viewport(), Qt::LeftButton, {}, RowCentre(nBase));
    EXPECT_TRUE(form->picOccuModel->Picture().isNull());
    EXPECT_EQ(form->txtOccuDrawFileName->text(), "АБВГ.741124.002 Основание.SLDDRW");
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}
