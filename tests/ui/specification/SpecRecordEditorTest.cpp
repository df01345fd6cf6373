/*
 * Works the boxes of the record editor as a user would: typing, heading line breaks, dragging the
 * limit markers, copying attributes and file names into the name, and picking a suggestion. Text
 * typed or copied stays in the boxes, and arrOccu keeps its LineNew because nothing is applied.
 * Two things do last beyond the boxes: marker positions, read back through Settings::GetSetting,
 * and heading line breaks, which oHalvin returns and the next Refill lays out in table B.
 */
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "RecordEditingFixture.h"
#include "UserTyping.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbColor.h"

// The record editor of a window listing one detail, its row chosen.
class SpecRecordEditor : public RecordEditing {
protected:
    void SetUp() override
    {
        RecordEditing::SetUp();
        // The second name is long enough to wrap in table B, which the heading test needs.
        Add({{"3", "АБВГ.715432.003 Ось"}, {"5", "Болты с шестигранной головкой"}});
        Refill();
    }
    // The left or right button drags the marker dx pixels and lets go.
    static void Drag(PictureBox* marker, Qt::MouseButton button, int dx)
    {
        const QPoint at(1, 5);
        QTest::mousePress(marker, button, {}, at);
        // In Qt a move event has no button of its own, so that argument is NoButton and the held
        // button goes into the set of pressed buttons, which is how a drag differs from plain
        // movement.
        QMouseEvent move(QEvent::MouseMove, QPointF(at.x() + dx, at.y()),
                         marker->mapToGlobal(QPointF(at.x() + dx, at.y())), Qt::NoButton, button, Qt::NoModifier);
        QApplication::sendEvent(marker, &move);
        // Let go at the point the move reached, so the release does not shift the marker again.
        QTest::mouseRelease(marker, button, {}, at + QPoint(dx, 0));
    }
};

TEST_F(SpecRecordEditor, TheBoxesShowTheirLineCounts)
{
    struct Case {
        QStringList lines;
        const char* tip;
        const char* label;
    };
    QStringList twelve;
    QStringList twentyOne;
    for (int n = 1; n <= 21; ++n)
        (n <= 12 ? twelve : twentyOne) << QStringLiteral("строка %1").arg(n);
    twentyOne = twelve + twentyOne;
    // The cases cover the Russian plural forms: "строка" for 1, "строки" for 2 and 3, "строк" for
    // 12. Above twenty the tip changes to fixed words while the label still gives the number, and
    // an empty box leaves the label without one.
    const Case cases[] = {
        {{}, "Текст отсутствует", "&Наименование: "},
        {{"Ось"}, "1 строка", "&Наименование: 1"},
        {{"АБВГ.715432.003", "Ось", "гладкая"}, "3 строки", "&Наименование: 3"},
        {twelve, "12 строк", "&Наименование: 12"},
        {twentyOne, "Больше двадцати строк", "&Наименование: 21"},
        // Enter after the last letter: the empty line counts.
        {{"а", ""}, "2 строки", "&Наименование: 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TypeLines(form->txtNaim, c.lines);
        EXPECT_EQ(form->txtNaim->toolTip(), QString::fromUtf8(c.tip));
        EXPECT_EQ(form->lblNaim->toolTip(), QString::fromUtf8(c.tip));
        EXPECT_EQ(form->lblNaim->text(), QString::fromUtf8(c.label));
    }
    TypeLines(form->txtPrim, {QStringLiteral("Покупная"), QStringLiteral("деталь")});
    EXPECT_EQ(form->lblPrim->text(), "&Примечание: 2");
    EXPECT_EQ(form->txtPrim->toolTip(), "2 строки");
    EXPECT_EQ(FieldText(form->txtPrim), "Покупная\r\nдеталь");
    // The record keeps what it had: nothing is applied.
    EXPECT_EQ(arrOccu[1]->LineNew, "АБВГ.715432.003 Ось");
}

TEST_F(SpecRecordEditor, HeadingBoxesTakeTheNamesPlaceWhileChecked)
{
    form->chkHead->show();
    QTest::mouseClick(form->chkHead, Qt::LeftButton, {}, QPoint(5, form->chkHead->height() / 2));
    EXPECT_TRUE(form->chkHead->isChecked());
    EXPECT_TRUE(form->txtHead[0]->isVisible());
    EXPECT_TRUE(form->txtHead[1]->isVisible());
    EXPECT_FALSE(form->txtNaim->isVisible());

    TypeLines(form->txtHead[1], {QStringLiteral("Болты"), QStringLiteral("М8")});
    // While the headings are shown the label has no count and no space after the colon, unlike the
    // label of an empty name.
    EXPECT_EQ(form->lblNaim->text(), "&Наименование:");
    EXPECT_EQ(form->txtHead[1]->toolTip(), "Только разбивка по строкам. 2 строки");
    // Emptied when the list's choice put the grids on the axle, untouched since.
    EXPECT_EQ(form->txtHead[0]->toolTip(), "Только разбивка по строкам. Текст отсутствует");

    QTest::mouseClick(form->chkHead, Qt::LeftButton, {}, QPoint(5, form->chkHead->height() / 2));
    EXPECT_FALSE(form->txtHead[0]->isVisible());
    EXPECT_FALSE(form->txtHead[1]->isVisible());
    EXPECT_TRUE(form->txtNaim->isVisible());
}

TEST_F(SpecRecordEditor, AHeadingBoxTakesOnlyNewLineBreaksAndTheFillFollowsThem)
{
    const QString sSize = QStringLiteral("Болты с шестигранной головкой");
    // The name rows of table B from the one that begins the size on.
    const auto nameRows = [this] {
        QStringList rows;
        qsizetype r = 0;
        while (r < form->arrSpB.RowCount() && !form->arrSpB(r, SpecCol::Naim).startsWith(QStringLiteral("Болты")))
            ++r;
        for (; r < form->arrSpB.RowCount() && !form->arrSpB(r, SpecCol::Naim).isEmpty(); ++r)
            rows << form->arrSpB(r, SpecCol::Naim);
        return rows;
    };
    // The starting point: the name is broken by width alone.
    ASSERT_EQ(nameRows(), (QStringList{"Болты с шестигранной", "головкой"}));

    form->msHeadSize = sSize;
    form->chkHead->show();
    form->chkHead->setChecked(true);
    MultiLineTextBox* size = form->txtHead[1];
    SetFieldText(size, sSize);
    size->setFocus();
    // "Болты" and the space are six characters, so the caret stands just before "с".
    size->SetSelStart(6);
    TypeText(QStringLiteral("ж"));
    EXPECT_EQ(FieldText(size), sSize);

    size->SetSelStart(6);
    QTest::keyClick(size, Qt::Key_Return);
    // The break takes the place of the space before the caret, while msHeadSize keeps the heading
    // unbroken.
    EXPECT_EQ(FieldText(size), "Болты\r\nс шестигранной головкой");
    EXPECT_EQ(form->msHeadSize, sSize);
    // The break can now be looked up by the unbroken text, and the Refill below depends on that.
    EXPECT_EQ(oHalvin->StringWithBreak(sSize, QStringLiteral("SP")), "Болты\r\nс шестигранной головкой");

    Refill();
    EXPECT_EQ(nameRows(), (QStringList{"Болты", "с шестигранной головкой"}));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecRecordEditor, TheMarkersAreDraggedInsideTheirBoxesAndStoredWhereLetGo)
{
    PictureBox* naim = form->picLimit[0];
    const double before = Twips::Left(naim);
    Drag(naim, Qt::RightButton, 40);
    EXPECT_EQ(Twips::Left(naim), before);
    EXPECT_FALSE(form->mbDrag);
    // An empty value means nothing has been stored: the right button neither moves the marker nor
    // saves.
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("LimitForNaimSpec")), "");

    // Far beyond the box, so the marker must stop with its right edge on the box's right edge.
    Drag(naim, Qt::LeftButton, 4000);
    EXPECT_FALSE(form->mbDrag);
    const double boxRight = Twips::Left(form->txtNaim) + Twips::Width(form->txtNaim);
    EXPECT_EQ(Twips::Left(naim) + Twips::Width(naim), boxRight);
    // The stored value is the marker's offset from the box's left edge. At the far right that is
    // the box's width less the marker's own 30 twips.
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("LimitForNaimSpec")),
              QString::number(Twips::Width(form->txtNaim) - 30));
    Drag(naim, Qt::LeftButton, -4000);
    EXPECT_EQ(Twips::Left(naim), Twips::Left(form->txtNaim));
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("LimitForNaimSpec")), "0");

    // The marker's left edge goes where the pointer is, pressed a pixel in.
    Drag(naim, Qt::LeftButton, 3);
    // The marker starts at offset 0, is pressed at pixel 1 and pulled 3 further, so the pointer
    // ends at pixel 4; at 15 twips a pixel that is 60.
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("LimitForNaimSpec")), "60");

    // With this value the remark's limit is stored under the name ending in B, and the one ending
    // in A must stay empty.
    cfgVariantSpec = QStringLiteral("1");
    PictureBox* prim = form->picLimit[1];
    Drag(prim, Qt::LeftButton, -10);
    const double offset = Twips::Left(prim) - Twips::Left(form->txtPrim);
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("LimitForPrimSpecB")), QString::number(offset));
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("LimitForPrimSpecA")), "");
    // picVarSp follows the marker: it is centred on it, 15 being half the marker's 30 twips, and
    // its lower edge stays 30 twips above the marker's.
    EXPECT_EQ(Twips::Left(form->picVarSp), Twips::Left(prim) + 15 - Twips::Width(form->picVarSp) / 2);
    EXPECT_EQ(Twips::Top(form->picVarSp) + Twips::Height(form->picVarSp), Twips::Top(prim) + Twips::Height(prim) - 30);
}

TEST_F(SpecRecordEditor, AttributesAndTheFileNameGoIntoTheNameAndStayInTheirBoxes)
{
    struct Case {
        const char* attrToNaim;
        const char* partNumber;
        const char* description;
        const char* name;
    };
    // "1" joins both attributes with a space, and without a leading space when the part number is
    // empty; "2" takes the description, "0" the part number, and "3" leaves the name alone.
    const Case cases[] = {
        {"1", "АБВГ.715432.003", "Ось", "АБВГ.715432.003 Ось"},
        {"1", "", "Ось", "Ось"},
        {"2", "АБВГ.715432.003", "Ось", "Ось"},
        {"0", "АБВГ.715432.003", "Ось", "АБВГ.715432.003"},
        {"3", "АБВГ.715432.003", "Ось", "прежнее"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cfgAttrToNaim = QString::fromUtf8(c.attrToNaim);
        form->txtPartNumber->setText(QString::fromUtf8(c.partNumber));
        form->txtDescription->setText(QString::fromUtf8(c.description));
        // A known earlier text makes an untouched name distinguishable from an emptied one.
        SetFieldText(form->txtNaim, QStringLiteral("прежнее"));
        form->mnuOccuAttrToNaim->trigger();
        EXPECT_EQ(FieldText(form->txtNaim), QString::fromUtf8(c.name));
        EXPECT_EQ(form->txtPartNumber->text(), QString::fromUtf8(c.partNumber));
        EXPECT_EQ(form->txtDescription->text(), QString::fromUtf8(c.description));
        EXPECT_EQ(form->txtDescription->toolTip(), QString::fromUtf8(c.description));
    }

    // Nothing to copy leaves the name as it is.
    form->txtPartNumber->clear();
    form->txtDescription->clear();
    SetFieldText(form->txtNaim, QStringLiteral("Ось\r\nгладкая"));
    for (const char* attrToNaim : {"0", "1", "2"}) {
        cfgAttrToNaim = QString::fromUtf8(attrToNaim);
        form->mnuOccuAttrToNaim->trigger();
        EXPECT_EQ(FieldText(form->txtNaim), "Ось\r\nгладкая") << attrToNaim;
    }

    // What the boxes show on the way: the description leaves from the left
    // and comes back from the right; the name comes down three lines.
    cfgAttrToNaim = QStringLiteral("2");
    form->txtDescription->setText(QStringLiteral("Ось"));
    QStringList sourceSteps;
    QStringList nameSteps;
    const auto a =
        QObject::connect(form->txtDescription, &QLineEdit::textChanged, [&](const QString& s) { sourceSteps << s; });
    const auto b =
        QObject::connect(form->txtNaim, &MultiLineTextBox::Change, [&] { nameSteps << FieldText(form->txtNaim); });
    form->mnuOccuAttrToNaim->trigger();
    // Both connections are cut before the lists are compared, so later changes of the boxes are
    // not recorded.
    QObject::disconnect(a);
    QObject::disconnect(b);
    // "Ось" loses a letter at a time from the front until it is empty, then grows back from its
    // last letter. All the steps have happened by the time trigger returns.
    EXPECT_EQ(sourceSteps, (QStringList{"сь", "ь", "", "ь", "сь", "Ось"}));
    // The name is emptied, then set below three line breaks that are removed one by one.
    EXPECT_EQ(nameSteps, (QStringList{"", "\r\n\r\n\r\nОсь", "\r\n\r\nОсь", "\r\nОсь", "Ось"}));
    EXPECT_EQ(form->lblNaim->text(), "&Наименование: 1");

    // The extension is cut, a trailing "[2]" goes together with its space, and two apostrophes
    // become one double quote.
    const std::pair<const char*, const char*> files[] = {
        {"Болт М6 [2].SLDPRT", "Болт М6"}, {"Болт ''М6''.SLDPRT", "Болт \"М6\""}, {"Корпус.SLDPRT", "Корпус"}};
    for (const auto& [file, name] : files) {
        SCOPED_TRACE(file);
        form->txtOccuFileName->setText(QString::fromUtf8(file));
        // Set bold beforehand, so that the plain font checked below must come from the command.
        SetBold(form->txtOccuFileName, true);
        form->mnuOccuFileToNaim->trigger();
        EXPECT_EQ(FieldText(form->txtNaim), QString::fromUtf8(name));
        EXPECT_EQ(form->txtOccuFileName->text(), QString::fromUtf8(file));
        EXPECT_EQ(form->txtOccuFileName->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        EXPECT_FALSE(form->txtOccuFileName->font().bold());
        EXPECT_EQ(ForeColor(form->txtOccuFileName), Colors::Color(Colors::vbButtonText));
    }
    EXPECT_EQ(arrOccu[1]->LineNew, "АБВГ.715432.003 Ось");
    EXPECT_EQ(arrOccu[2]->LineNew, "Болты с шестигранной головкой");
}

TEST_F(SpecRecordEditor, AChosenSuggestionBecomesTheNameAndTheListOpensWide)
{
    form->imcNaim->ClearItems();
    form->imcNaim->AddItem(QStringLiteral("АБВГ.715432.003 Ось"), QStringLiteral("deta"));
    const QString sLong = QStringLiteral("АБВГ.715432.004 Ось длинная с очень длинным наименованием для списка");
    form->imcNaim->AddItem(sLong, QStringLiteral("deta"));
    SetFieldText(form->txtNaim, QStringLiteral("Ось\r\nгладкая"));

    form->imcNaim->setFocus();
    // The first Down picks the first suggestion, and its single line replaces the two-line name.
    QTest::keyClick(form->imcNaim, Qt::Key_Down);
    EXPECT_EQ(FieldText(form->txtNaim), "АБВГ.715432.003 Ось");

    form->imcNaim->showPopup();
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 30);
    // The list is as wide as its longest text in the window's font plus 50 pixels, so the second
    // item decides.
    EXPECT_EQ(form->imcNaim->view()->minimumWidth(), form->fontMetrics().horizontalAdvance(sLong) + 50);
    form->imcNaim->hidePopup();
    // Stopped by hand, so that it cannot fire after the list has been closed.
    form->Timer1->stop();
}
