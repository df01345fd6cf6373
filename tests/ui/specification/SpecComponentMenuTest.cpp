#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "ComponentRows.h"
#include "RecordEditingFixture.h"
#include "UserTyping.h"
#include "app/VbText.h"
#include "specification/OccuList.h"
#include "specification/SpecRecordProcessing.h"
#include "ui/widgets/ListView.h"

// The specification window over the test database with two executions
// ("00" listed, "01"), recognition and automatic sorting off; rows chosen
// and menu items chosen as the user does. Each refill of the list chooses
// its row again, so the spy on the list's row choice counts the moves.
class SpecComponentMenu : public RecordEditing {
protected:
    void SetUp() override
    {
        RecordEditing::SetUp();
        cfgObozRecognition = false;
        cfgAutosorting = false;
        arrStandards = {QStringLiteral("ГОСТ"), QStringLiteral("ОСТ")};
        SetIsp({"00", "01"});
        form->tsVars->AddTab(QStringLiteral("01"));
    }

    // A record with a model file of its own name.
    static clsOccu& Record(const char* sect, const char* line, const char* var = "00")
    {
        Add({{sect, line, var}});
        clsOccu& occu = *arrOccu.last();
        occu.Filename = Spec::IncludeExclude(occu.LineNew, true) + QStringLiteral(".SLDPRT");
        occu.FullFileName = QStringLiteral("/w/") + occu.Filename;
        return occu;
    }
    void Choose(const QString& sNaim) const { ChooseRow(form->lvOccu, sNaim); }
    // The row of the record tagged so (its first line).
    void ChooseRecord(const char* line) const
    {
        QString sOut;
        Choose(OccuList::NaimFromLine(Occu(line).LineNew, sOut));
    }
    // The lines of the records, in array order.
    static QStringList Lines()
    {
        QStringList lines;
        for (qsizetype k = 1; k < arrOccu.size(); ++k)
            lines << arrOccu[k]->VarNumb + u' ' + arrOccu[k]->Sect() + u' ' + arrOccu[k]->LineNew;
        return lines;
    }
    static QStringList PoziAsPrev()
    {
        QStringList flags;
        for (qsizetype k = 1; k < arrOccu.size(); ++k)
            flags << arrOccu[k]->VarNumb + u' ' + arrOccu[k]->PoziAsPrev;
        return flags;
    }
};

TEST_F(SpecComponentMenu, SectionItemsMoveTheComponentOnceAndMaterialGroupsDoNothing)
{
    Record("9", "—АБВГ.715432.003 Ось");
    Record("9", "—Шайба 8 ГОСТ 11371-78");
    Record("4", "Гайка М8 ГОСТ 5915-70");
    Refill();
    const struct {
        const char* record;
        QAction* frmSpec::*item;
        const char* sect;
        bool bStanBefore;
    } cases[] = {
        {"—АБВГ.715432.003 Ось", &frmSpec::mnuOccuDeta, "3", false},
        // Standard items: moved once whether the option was selected or not.
        {"—Шайба 8 ГОСТ 11371-78", &frmSpec::mnuOccuStan, "4", false},
        {"Гайка М8 ГОСТ 5915-70", &frmSpec::mnuOccuStan, "4", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        ChooseRecord(c.record);
        ASSERT_EQ(form->optStan->isChecked(), c.bStanBefore);
        QSignalSpy moves(form->lvOccu, &ListView::ItemClick);
        ASSERT_TRUE((form.get()->*c.item)->isEnabled());
        (form.get()->*c.item)->trigger();
        EXPECT_EQ(moves.count(), 1);
        EXPECT_EQ(Occu(c.record).Sect(), c.sect);
    }

    const QStringList before = Lines();
    QSignalSpy moves(form->lvOccu, &ListView::ItemClick);
    for (QAction* group : form->mnuOccuMate->actions())
        group->trigger();
    form->mnuPoziNew->trigger();
    EXPECT_EQ(form->mnuOccuMate->actions().size(), 11);
    EXPECT_EQ(moves.count(), 0);
    EXPECT_EQ(Lines(), before);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecComponentMenu, ApplyKeysAndUpRunTheirButtons)
{
    Record("3", "АБВГ.715432.003 Ось");
    Record("3", "АБВГ.715432.003 Ось");
    Record("3", "АБВГ.715432.003 Ось", "01");
    Record("3", "АБВГ.713161.004 Втулка");
    Refill();
    // Each key gives its note to the records the one before it reached: F8
    // all three, F7 those of the listed execution, F6 the chosen one; the
    // name of the designation goes to all three.
    const struct {
        Qt::Key key;
        const char* from;
        const char* to;
        const char* note;
        int nChanged;
    } cases[] = {
        {Qt::Key_F8, "Ось", "Ось средняя", "П8", 3},
        {Qt::Key_F7, "Ось средняя", "Ось короткая", "П7", 2},
        {Qt::Key_F6, "Ось короткая", "Ось длинная", "П6", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        Choose(QStringLiteral("АБВГ.715432.003 ") + QString::fromUtf8(c.from));
        form->txtNaim->setFocus();
        SelectAllText();
        TypeText(QStringLiteral("АБВГ.715432.003 ") + QString::fromUtf8(c.to));
        form->txtPrim->setFocus();
        SelectAllText();
        TypeText(QString::fromUtf8(c.note));
        QTest::keyClick(form.get(), c.key);
        const QString sNote = u'[' + QString::fromUtf8(c.note) + u']';
        EXPECT_EQ(Lines().filter(sNote).size(), c.nChanged) << Lines().join(u'|').toStdString();
        EXPECT_EQ(Lines().filter(QString::fromUtf8(c.to)).size(), 3) << Lines().join(u'|').toStdString();
    }

    const auto indexOf = [] { return Lines().indexOf(QStringLiteral("00 3 ДЕ АБВГ.715432.003 Ось длинная [П6]")); };
    const qsizetype nBefore = indexOf();
    ASSERT_GT(nBefore, 0) << Lines().join(u'|').toStdString();
    Choose(QStringLiteral("АБВГ.715432.003 Ось длинная"));
    ASSERT_TRUE(form->mnuOccuUp->isEnabled());
    form->mnuOccuUp->trigger();
    EXPECT_LT(indexOf(), nBefore) << Lines().join(u'|').toStdString();
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecComponentMenu, PreviousItemNumberMarksTheNameInEveryExecution)
{
    for (const char* line : {"АБВГ.713161.004 Втулка", "АБВГ.715432.003 Ось", "АБВГ.741124.002 Основание",
                             "АБВГ.741124.003 Плита", "АБВГ.741124.005 Планка"})
        Record("3", line);
    // Two plates in the other execution: variable data, not common to both.
    Record("3", "АБВГ.741124.005 Планка", "01").Pieces = QStringLiteral("2");
    Record("9", "—Шкив");
    Refill();
    const QStringList none = PoziAsPrev();

    // Without an item number from 1 up nothing happens, even where the
    // item was left enabled.
    for (const char* tag : {"", "0"}) {
        SCOPED_TRACE(tag);
        ChooseRecord("—Шкив");
        form->lvOccu->SelectedItem()->SetTag(QString::fromUtf8(tag));
        form->mnuPoziAsPrev->setEnabled(true);
        QSignalSpy refills(form->lvOccu, &ListView::ItemClick);
        form->mnuPoziAsPrev_Click();
        EXPECT_FALSE(form->mnuPoziAsPrev->isChecked());
        EXPECT_EQ(refills.count(), 0);
        EXPECT_EQ(PoziAsPrev(), none);
    }

    ChooseRecord("АБВГ.741124.005 Планка");
    const QString sTag = form->lvOccu->SelectedItem()->Tag();
    ASSERT_TRUE(Text::Like(sTag, QStringLiteral("*[1-9]*"))) << sTag.toStdString();
    ASSERT_TRUE(form->mnuPoziAsPrev->isEnabled());
    form->mnuPoziAsPrev_Click();
    EXPECT_EQ(PoziAsPrev(), (QStringList{"00 ", "00 ", "00 ", "00 ", "00 1", "01 1", "00 "}));
    const ListItem* item = form->lvOccu->SelectedItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->SubItem(2), "АБВГ.741124.005 Планка");
    EXPECT_TRUE(item->SubItem(1).startsWith(u'(') && item->SubItem(1).endsWith(u')')) << item->SubItem(1).toStdString();
    EXPECT_TRUE(form->mnuPoziAsPrev->isChecked());

    form->mnuPoziAsPrev_Click();
    EXPECT_EQ(PoziAsPrev(), (QStringList{"00 ", "00 ", "00 ", "00 ", "00 0", "01 0", "00 "}));
    EXPECT_EQ(form->lvOccu->SelectedItem()->SubItem(1), sTag);
    EXPECT_FALSE(form->mnuPoziAsPrev->isChecked());
}

TEST_F(SpecComponentMenu, APartOfABoughtArticleIsFlaggedAndApplied)
{
    Record("3", "АБВГ.715432.003 Ось");
    clsOccu& supply = Record("5", "Блок питания БП-12");
    supply.ThisVirtComp = true;
    supply.Filename = OccuList::kVirtualCompMarker + QStringLiteral(" 1");
    supply.Pieces = QStringLiteral("2");
    Refill();
    ChooseRecord("Блок питания БП-12");
    ASSERT_TRUE(form->mnuOccuPartOfBoughtArticle->isEnabled());
    ASSERT_FALSE(form->mnuOccuPartOfBoughtArticle->isChecked());
    QSignalSpy refills(form->lvOccu, &ListView::ItemClick);
    form->mnuOccuPartOfBoughtArticle_Click();
    EXPECT_TRUE(supply.PartOfBoughtArticle);
    EXPECT_EQ(refills.count(), 1);
    EXPECT_TRUE(form->mnuOccuPartOfBoughtArticle->isChecked());

    // Chosen again, the row shows the record's flag; unticked, it goes.
    ChooseRecord("АБВГ.715432.003 Ось");
    ChooseRecord("Блок питания БП-12");
    EXPECT_TRUE(form->mnuOccuPartOfBoughtArticle->isChecked());
    form->mnuOccuPartOfBoughtArticle_Click();
    EXPECT_FALSE(supply.PartOfBoughtArticle);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}
