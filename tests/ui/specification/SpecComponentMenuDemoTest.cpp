/*
 * Runs the component menu of the specification window over a demo assembly: adding a virtual
 * component, moving it to a section, changing quantities, and leaving everything alone when an
 * insertion is refused. The tests trigger the window's own menu actions while scripted answers
 * serve the quantity box. They then compare places that must agree: the record in arrOccu, the row
 * in lvOccu and the "Количество" property in the assembly. Messages pile up in sink, so a block
 * that checks an exact list clears it for the next one. The assembly pointer must be set before
 * the assembly is queried, either by Load or by the test itself.
 */
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ComponentRows.h"
#include "InputBoxScript.h"
#include "SpecLoadingFixture.h"
#include "UserTyping.h"
#include "specification/OccuList.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/InputBox.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PopupMenu.h"

// The demo loaded as "&Загрузить" loads it with the demo assembly active,
// automatic sorting off, in the detailed view; rows and menu items chosen
// and the quantity box answered as the user does it, the CAD layer's
// writes read back from the assembly. TOVRIN_GRAB names a folder that
// receives the window with the component menu open over it.
class SpecComponentMenuDemo : public SpecLoading, public InputBoxScript {
protected:
    // The assertions here end only this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    void Load()
    {
        cfgAutosorting = false;
        assembly = std::dynamic_pointer_cast<cadhost::AssemblyDoc>(Open(kDemoAssembly));
        ASSERT_TRUE(assembly);
        LoadShownInDetail();
        // A fatal failure inside LoadShownInDetail returns from that helper alone; without this
        // check the activation would go on after a broken load.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(tovrin.m_swApp->ActivateDoc(assembly));
    }
    void Choose(const QString& sNaim) const { ChooseRow(form->lvOccu, sNaim); }
    // The defaults of the boxes asked, each the quantity box.
    QStringList Defaults() const
    {
        // The title check is non-fatal, so a wrong box is reported and its default is still
        // collected, which keeps the list as long as the number of boxes asked.
        QStringList defaults;
        for (const InputBoxAsked& box : asked) {
            EXPECT_EQ(box.title, "Изменение количества");
            defaults << box.sDefault;
        }
        return defaults;
    }
    QStringList Prompts() const
    {
        QStringList prompts;
        for (const auto& message : sink.messages)
            prompts << message.prompt;
        return prompts;
    }
    QString QuantityInAssembly(const QString& sCompName) const
    {
        const cadhost::ComponentPtr comp = assembly->FindComponent(sCompName);
        // A missing component gives a text of its own, so a failed comparison tells it apart from
        // a component whose property is empty.
        return comp ? Property(comp->GetModelDoc(), QStringLiteral("Количество")) : QStringLiteral("нет компонента");
    }

    // Null until Load or the test sets it; QuantityInAssembly dereferences it without a check.
    std::shared_ptr<cadhost::AssemblyDoc> assembly;
};

TEST_F(SpecComponentMenuDemo, AVirtualComponentAddedNamedPutAmongOtherItemsAndCounted)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    // Records start at index 1, so the size before the addition is also the index of the new
    // record, which is what OccuID is compared with below.
    const qsizetype nBefore = arrOccu.size();
    // A marker typed into the grid; finding it again after the addition shows that the command did
    // not rewrite this cell.
    form->fgSpec[0]->SetTextMatrix(1, 4, QStringLiteral("не заполнено"));
    form->mnuAsseAddVirt->trigger();
    ASSERT_EQ(arrOccu.size(), nBefore + 1);
    const std::shared_ptr<clsOccu> added = arrOccu.last();
    EXPECT_TRUE(added->ThisVirtComp);
    EXPECT_EQ(added->Filename, OccuList::kVirtualCompMarker + QStringLiteral(" 1"));
    EXPECT_EQ(added->LineNew, "—Виртуальный компонент 1");
    EXPECT_EQ(added->LineOld, "—Виртуальный компонент 1");
    EXPECT_EQ(added->Pieces, "1");
    EXPECT_EQ(added->OccuID, nBefore);
    EXPECT_EQ(added->VarCode, arrVar(VarCode, 0));
    EXPECT_EQ(added->VarNumb, arrVar(VarIsp, 0));
    EXPECT_EQ(added->VarLite, arrVar(VarLite, 0));
    EXPECT_EQ(added->Sect(), "9");
    // The component name is the line, a caret, and a further name ending in -1. This whole string,
    // not LineNew, is the key FindComponent takes.
    EXPECT_EQ(added->CompName, "—Виртуальный компонент 1^АБВГ.301318.001 Кронштейн поворотный-1");
    ASSERT_TRUE(assembly->FindComponent(added->CompName));
    EXPECT_TRUE(assembly->FindComponent(added->CompName)->IsVirtual());
    EXPECT_EQ(QuantityInAssembly(added->CompName), "1");
    ASSERT_NE(form->lvOccu->SelectedItem(), nullptr);
    // The leading dash belongs to the record's line only; the row shows the name without it.
    EXPECT_EQ(form->lvOccu->SelectedItem()->SubItem(2), "Виртуальный компонент 1");
    EXPECT_EQ(form->lvOccu->SelectedItem()->SmallIcon(), "vcothe");
    EXPECT_EQ(form->fgSpec[0]->TextMatrix(1, 4), "не заполнено");

    // Outside the sections it has no quantity to change.
    {
        // The script holds no answers: asked staying empty proves that the refusal comes before
        // any box is opened.
        const InputBoxAnswering answering(Answers({}));
        form->mnuOccuChangeKoli->trigger();
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_EQ(Prompts(),
                  QStringList{"Для изменения количества поместите запись \r\nв один из разделов спецификации"});
        sink.messages.clear();
    }

    // SelectAllText and TypeText are given no widget, so the focus decides which box receives the
    // text. F6 then applies it to the chosen record.
    form->txtNaim->setFocus();
    SelectAllText();
    TypeText(QStringLiteral("Поковка 40х60"));
    QTest::keyClick(form.get(), Qt::Key_F6);
    EXPECT_EQ(added->LineNew, "—Поковка 40х60");
    // The typed name had no dash, yet the record kept one while in section 9. Moving it to section
    // 5 drops the dash, so the row is looked up by the bare name afterwards.
    form->mnuOccuPrch->trigger();
    EXPECT_EQ(added->Sect(), "5");
    EXPECT_EQ(added->LineNew, "Поковка 40х60");
    Choose(QStringLiteral("Поковка 40х60"));
    ASSERT_EQ(form->lvOccu->SelectedItem()->SmallIcon(), "vcprch");

    // No natural number: warned and asked again with the first default.
    {
        // Five answers are turned down and the sixth is taken, hence six boxes and five messages.
        // "шт 040" passes as 40: the text before the number and the leading zero are dropped,
        // while "шт 000" fails because its number is zero.
        const InputBoxAnswering answering(Answers({"0", "шт", "-3", "2,5", "шт 000", "шт 040"}));
        form->mnuOccuChangeKoli->trigger();
        EXPECT_EQ(Defaults(), QStringList(6, QStringLiteral("1")));
        EXPECT_EQ(Prompts(), QStringList(5, QStringLiteral("Для указания количества используйте натуральное число")));
        EXPECT_EQ(QuantityInAssembly(added->CompName), "40");
        EXPECT_EQ(added->Pieces, "40");
        // Here the count is kept in Pieces and Quantity stays empty, unlike the tape in the next
        // test, whose amount with its unit is kept in Quantity.
        EXPECT_EQ(added->Quantity(), "");
        sink.messages.clear();
    }
    {
        const InputBoxAnswering answering(Answers({"3"}));
        form->mnuOccuChangeKoli->trigger();
        // The default is now the count accepted last. One entry is expected, not seven, so asked
        // starts over with each script.
        EXPECT_EQ(Defaults(), QStringList{"40"});
    }
    EXPECT_EQ(QuantityInAssembly(added->CompName), "3");
    EXPECT_EQ(added->Pieces, "3");
    ASSERT_NE(form->lvOccu->SelectedItem(), nullptr);
    EXPECT_EQ(form->lvOccu->SelectedItem()->SubItem(2), "Поковка 40х60");
    EXPECT_EQ(form->lvOccu->SelectedItem()->SubItem(4), "3");
    EXPECT_TRUE(form->lvOccu->SelectedItem()->Checked());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    // Without the variable the test is complete here; the rest only produces the picture.
    const QString sGrab = qEnvironmentVariable("TOVRIN_GRAB");
    if (sGrab.isEmpty())
        return;
    // The menu shown where the right button opens it over the row.
    ListItem* row = form->lvOccu->SelectedItem();
    // The menu is opened by code and not by a right click, so its entries are prepared for this
    // row by hand.
    form->MenuKoliVisible(row);
    const QPoint at =
        form->lvOccu->viewport()->mapTo(form.get(), form->lvOccu->visualItemRect(row).center() + QPoint(0, 4));
    form->mnuOccu->popup(form->mapToGlobal(at));
    // Lets the menu be laid out and shown before its size is read.
    QApplication::processEvents();
    const QRect menuRect(at, form->mnuOccu->size());
    // The menu may reach past the window, so the picture covers both: a window of 800x600 with a
    // menu of 200x300 at (700, 400) gives 900x700. The white fill shows where neither lies.
    QPixmap shot(form->rect().united(menuRect).size());
    shot.fill(Qt::white);
    QPainter painter(&shot);
    painter.drawPixmap(0, 0, form->grab());
    painter.drawPixmap(at, form->mnuOccu->grab());
    painter.end();
    form->mnuOccu->hide();
    EXPECT_TRUE(shot.save(sGrab + QStringLiteral("/spec-component-menu.png")));
}

TEST_F(SpecComponentMenuDemo, TheTapesQuantityAskedUntilItHasAUnitOfMeasure)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    const QString sTape = QStringLiteral("Лента ПВХ");
    // The load leaves the tape outside the sections; the user makes it a
    // material.
    Choose(sTape);
    QTest::mouseClick(form->optMate, Qt::LeftButton);
    Choose(sTape);
    ASSERT_EQ(form->lvOccu->SelectedItem()->SmallIcon(), "vcmate");
    // The row's tooltip carries the index of its record in arrOccu, which leads from the row to
    // the record.
    const qsizetype iTape = form->lvOccu->SelectedItem()->ToolTipText().toLongLong();
    const std::shared_ptr<clsOccu> tape = arrOccu[iTape];
    const QString sBefore = tape->Quantity();
    ASSERT_FALSE(sBefore.isEmpty());

    // Cancel, a blank answer, or Cancel on a message: nothing, no refill.
    for (const QStringList& typed : {QStringList{}, QStringList{""}, QStringList{"abc"}}) {
        SCOPED_TRACE(typed.join(u'|').toStdString());
        const InputBoxAnswering answering(Answers(typed));
        // Set again in each round, so that no answer left from the round before can be used.
        sink.answers = {vbCancel};
        QSignalSpy refills(form->lvOccu, &ListView::ItemClick);
        form->mnuOccuChangeKoli->trigger();
        EXPECT_EQ(refills.count(), 0);
        EXPECT_EQ(tape->Quantity(), sBefore);
        EXPECT_EQ(QuantityInAssembly(tape->CompName), "0.5 м");
        sink.messages.clear();
    }

    {
        // Each answer gets one step further: "abc" has no number, "2,5" has no unit, and "шт" is
        // not accepted as a unit. "2.5 М" passes and is stored as "2,5 м", with a comma and a
        // small letter. Three retries therefore lead to four boxes, all offering the old quantity
        // and not the rejected text.
        const InputBoxAnswering answering(Answers({"abc", "2,5", "2,5 шт", "2.5 М"}));
        sink.answers = {vbRetry, vbRetry, vbRetry};
        form->mnuOccuChangeKoli->trigger();
        EXPECT_EQ(Defaults(), QStringList(4, sBefore));
        ASSERT_EQ(sink.messages.size(), 3);
        EXPECT_TRUE(sink.messages[0].prompt.startsWith(u"Задайте количество вещественным числом"));
        EXPECT_EQ(sink.messages[1].prompt, "Укажите единицу измерения");
        EXPECT_EQ(sink.messages[2].prompt, "Укажите ЕДИНИЦУ измерения");
        EXPECT_EQ(tape->Quantity(), "2,5 м");
        EXPECT_EQ(QuantityInAssembly(tape->CompName), "2,5 м");
        EXPECT_EQ(form->lvOccu->SelectedItem()->SubItem(5), "2,5 м");
        sink.messages.clear();
    }

    // A component the assembly no longer has, with the assembly drawing in
    // front: the user is told, the records stay, the window is refilled and
    // the drawing stays in front.
    const QString sCompName = tape->CompName;
    // Held by pointer, because after the renaming the record's CompName no longer finds it and its
    // property must still be read.
    const cadhost::ComponentPtr renamed = assembly->FindComponent(sCompName);
    ASSERT_TRUE(renamed);
    renamed->SetName(QStringLiteral("Лента ПЭ^АБВГ.301318.001 Кронштейн поворотный-1"));
    ASSERT_FALSE(assembly->FindComponent(sCompName));
    const SwModelDoc drawing = tovrin.m_swApp->ActivateDoc(PathOf(kDemoDrawing));
    ASSERT_TRUE(drawing);
    {
        const InputBoxAnswering answering(Answers({"4 м"}));
        QSignalSpy refills(form->lvOccu, &ListView::ItemClick);
        form->mnuOccuChangeKoli->trigger();
        // One refill although nothing was changed, whereas a cancelled command above gives none.
        EXPECT_EQ(refills.count(), 1);
    }
    // Record and component both keep the earlier value: the new quantity must not enter the record
    // when it cannot be written to the assembly.
    EXPECT_EQ(tape->Quantity(), "2,5 м");
    EXPECT_EQ(Property(renamed->GetModelDoc(), QStringLiteral("Количество")), "2,5 м");
    EXPECT_EQ(Prompts(), QStringList{"Количество не изменено: в сборке «" + kDemoAssembly
                                     + "» нет виртуального компонента «" + sCompName + "»" + VersionTail()});
    EXPECT_EQ(tovrin.m_swApp->ActiveDoc(), drawing);
}

// Loaded the usual way, with the assembly drawing in front: the quantity
// reaches the virtual component in the drawing's assembly, which is opened
// to be saved, while the drawing stays in front.
TEST_F(SpecComponentMenuDemo, WithTheAssemblyDrawingActiveTheQuantityReachesItsAssembly)
{
    // Load is not used here, since it would bring the assembly to the front.
    cfgAutosorting = false;
    const SwModelDoc drawing = tovrin.m_swApp->ActiveDoc();
    ASSERT_TRUE(drawing);
    ASSERT_EQ(drawing->GetTitle(), kDemoDrawing);
    ASSERT_NO_FATAL_FAILURE(LoadShownInDetail());
    const QString sTape = QStringLiteral("Лента ПВХ");
    Choose(sTape);
    QTest::mouseClick(form->optMate, Qt::LeftButton);
    Choose(sTape);
    ListItem* row = form->lvOccu->SelectedItem();
    ASSERT_EQ(row->SmallIcon(), "vcmate");
    const std::shared_ptr<clsOccu> tape = arrOccu[row->ToolTipText().toLongLong()];
    {
        PopupMenuRecording popups;
        const QPoint at = form->lvOccu->visualItemRect(row).center();
        // Sent to the viewport, because visualItemRect gives viewport coordinates and an item view
        // receives its mouse events there.
        QTest::mousePress(form->lvOccu->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(form->lvOccu->viewport(), Qt::RightButton, {}, at);
        ASSERT_EQ(popups.menus, QList<QMenu*>{form->mnuOccu});
    }
    // For an action this tells whether the entry is offered in its menu, not whether the menu is
    // open.
    ASSERT_TRUE(form->mnuOccuChangeKoli->isVisible());
    {
        const InputBoxAnswering answering(Answers({"4 м"}));
        form->mnuOccuChangeKoli->trigger();
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    EXPECT_EQ(tape->Quantity(), "4 м");
    ASSERT_NE(form->lvOccu->SelectedItem(), nullptr);
    EXPECT_EQ(form->lvOccu->SelectedItem()->SubItem(5), "4 м");
    // Fetched by path only after the command has run, as this test never opened the assembly
    // itself.
    assembly =
        std::dynamic_pointer_cast<cadhost::AssemblyDoc>(tovrin.m_swApp->GetOpenDocumentByName(PathOf(kDemoAssembly)));
    ASSERT_TRUE(assembly);
    EXPECT_EQ(QuantityInAssembly(tape->CompName), "4 м");
    EXPECT_TRUE(tovrin.m_swApp->GetDocuments().contains(assembly));
    EXPECT_TRUE(assembly->GetSaveFlag());
    EXPECT_EQ(tovrin.m_swApp->ActiveDoc(), drawing);
}

TEST_F(SpecComponentMenuDemo, AnAdditionRefusedOrOnAnEmptyListChangesNothing)
{
    // Nothing is loaded yet and arrOccu holds only its element 0; the command must end without a
    // record or a message.
    form->mnuAsseAddVirt->trigger();
    EXPECT_EQ(arrOccu.size(), 1);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    ASSERT_NO_FATAL_FAILURE(Load());
    const qsizetype nBefore = arrOccu.size();
    const int nRows = form->lvOccu->ItemCount();
    const int nComponents = assembly->GetComponentCount(true);
    cadhost::InjectFailure(QStringLiteral("AssemblyDoc.InsertNewVirtualPart"), cadhost::FailMode::Fail);
    form->mnuAsseAddVirt->trigger();
    // Cleared before the checks, so the injected failure cannot outlast the one command it is
    // meant for.
    cadhost::ClearFailures();
    EXPECT_EQ(Prompts(), QStringList{"Виртуальный компонент не добавлен"});
    EXPECT_EQ(arrOccu.size(), nBefore);
    EXPECT_EQ(form->lvOccu->ItemCount(), nRows);
    EXPECT_EQ(assembly->GetComponentCount(true), nComponents);
}
