/*
 * Takes a production variant through the real window on the loaded demo: a recording chooser
 * replaces the file dialog, a component row is clicked, and the shortcut is pressed with the
 * answer ready. Refusal, cancellation, success and a repeat follow one another in a single test,
 * so the message count runs on and each step starts from the records the former one left. Results
 * are read from the global arrOccu as well as from the list.
 */
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "RecordingFileChooser.h"
#include "SpecLoadingFixture.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"

namespace {

const QString kBronzeBushing = QStringLiteral("АБВГ.713161.014 Втулка бронзовая.SLDPRT");

} // namespace

// The demo loaded as "&Загрузить" loads it, in the detailed view; the
// bronze bushing chosen in the file dialog as the production variant.
// TOVRIN_GRAB names a folder that receives the window with the variant.
class SpecVariantsDemo : public SpecLoading {
protected:
    // A fatal failure inside the loading helper returns from that helper alone, so it is checked
    // before the form is used. Callers wrap Load in ASSERT_NO_FATAL_FAILURE for the same reason.
    void Load()
    {
        cfgObozRecognition = true;
        cfgObozNaimFrom = QStringLiteral("1");
        LoadShownInDetail();
        if (HasFatalFailure())
            return;
        // The form takes ownership of the dialog; chooser is a borrowed pointer, valid while the
        // form keeps it.
        chooser = new RecordingFileChooser;
        form->cdCommonDialog.reset(chooser);
    }
    // Clicks the first row whose text starts with sStart. Without such a row the failure is not
    // fatal, and the selection stays as it was.
    void Choose(const QString& sStart) const
    {
        for (int i = 1; i <= form->lvOccu->ItemCount(); ++i) {
            ListItem* item = form->lvOccu->Item(i);
            if (item->SubItem(2).startsWith(sStart)) {
                ClickListRow(form->lvOccu, item);
                return;
            }
        }
        ADD_FAILURE() << "no row " << sStart.toStdString();
    }
    // Shift+Ins with the file the dialog answers.
    void AddVariant(const QString& sFile) const
    {
        // Set before the key, because keyClick delivers the event at once and the dialog is asked
        // while it is handled.
        chooser->answer = sFile;
        QTest::keyClick(form.get(), Qt::Key_Insert, Qt::ShiftModifier);
    }
    // Each record's line and section.
    static QStringList LinesAndSections()
    {
        // Compared before and after a refused command, the list shows that no record was added,
        // dropped, moved or renamed.
        QStringList lines;
        for (qsizetype k = 1; k < arrOccu.size(); ++k)
            lines << arrOccu[k]->LineNew + u'|' + arrOccu[k]->Sect();
        return lines;
    }
    // The pointers are borrowed from arrOccu and must not outlive its records.
    static QList<const clsOccu*> OfFile(const QString& sName, const QString& sVar)
    {
        QList<const clsOccu*> found;
        for (qsizetype k = 1; k < arrOccu.size(); ++k)
            if (arrOccu[k]->Filename == sName && arrOccu[k]->VarNumb == sVar)
                found << arrOccu[k].get();
        return found;
    }

    RecordingFileChooser* chooser = nullptr;
};

TEST_F(SpecVariantsDemo, TheBronzeBushingBecomesTheVariantOfTheBushingOncePerExecution)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    const QString sBronze = dir.path() + u'/' + kBronzeBushing;
    Choose(QStringLiteral("АБВГ.713161.004 Втулка"));
    const QString sBushing = OfFile(QStringLiteral("АБВГ.713161.004 Втулка.SLDPRT"), "00").value(0)->FullFileName;
    const QStringList before = LinesAndSections();

    // The component's own file, named in other letters.
    AddVariant(QString(sBushing).replace(QStringLiteral(".SLDPRT"), QStringLiteral(".sldprt")));
    ASSERT_EQ(chooser->asked.size(), 1);
    EXPECT_EQ(chooser->asked[0].title, QStringLiteral("Выбор производственно-технологического варианта изделия"));
    EXPECT_EQ(chooser->asked[0].filter, QStringLiteral("Сборки и детали SOLIDWORKS|*.SLDASM;*.SLDPRT"));
    EXPECT_EQ(chooser->asked[0].folder, form->dirPj());
    // The file differs from the component's own in the case of its extension, so the refusal shows
    // that paths are not compared letter for letter.
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(),
              QStringLiteral("Производственно-технологический вариант изделия должен иметь отличное имя файла"));
    EXPECT_EQ(sink.messages[0].style, vbCritical);
    EXPECT_EQ(LinesAndSections(), before);

    // Stopped while the model is read.
    QTimer::singleShot(0, [] { bCancel = true; });
    // The zero timer fires at the next turn of the event loop, which comes inside this command,
    // not before it.
    AddVariant(sBronze);
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Остановлено пользователем"));
    EXPECT_EQ(sink.messages[1].style, vbCritical);
    EXPECT_EQ(LinesAndSections(), before);
    // The flag is global, so it has to be down again before the next command.
    EXPECT_FALSE(bCancel);

    AddVariant(sBronze);
    ASSERT_EQ(sink.messages.size(), 2) << sink.LastPrompt().toStdString();
    // before leaves out element 0 of arrOccu. With 10 records it has 10 entries and arrOccu 11, so
    // a size of 12 means one record added.
    ASSERT_EQ(arrOccu.size(), before.size() + 2);
    const QList<const clsOccu*> variants = OfFile(kBronzeBushing, "00");
    ASSERT_EQ(variants.size(), 1);
    const clsOccu& variant = *variants[0];
    EXPECT_EQ(variant.LineNew, QStringLiteral("АБВГ.713161.014 Втулка бронзовая"));
    // One variant record answers for both bushing records of "00".
    EXPECT_EQ(variant.Pieces, QStringLiteral("2"));
    EXPECT_EQ(variant.Sect(), QStringLiteral("3"));
    EXPECT_TRUE(variant.ThisSubstitute);
    // The link runs both ways by full path: from the variant to the bushing here, and back through
    // SubstitutePath below.
    EXPECT_EQ(variant.DetachablePath, sBushing);
    const QList<const clsOccu*> bushings = OfFile(QStringLiteral("АБВГ.713161.004 Втулка.SLDPRT"), "00");
    ASSERT_EQ(bushings.size(), 2);
    for (const clsOccu* bushing : bushings) {
        EXPECT_TRUE(bushing->ThisDetachable);
        EXPECT_EQ(bushing->SubstitutePath, sBronze);
    }
    // The same file in "01" stays unmarked until a variant is added on that tab.
    for (const clsOccu* bushing : OfFile(QStringLiteral("АБВГ.713161.004 Втулка.SLDPRT"), "01"))
        EXPECT_FALSE(bushing->ThisDetachable);
    EXPECT_TRUE(form->lvOccu->SelectedItem()->SubItem(2).startsWith(QStringLiteral("АБВГ.713161.004 Втулка")));
    int nChecked = 0;
    for (int n = 1; n <= form->lvOccu->ItemCount(); ++n)
        nChecked += form->lvOccu->Item(n)->Checked() ? 1 : 0;
    // The expected numbers are counted from the list itself, so the check holds for whatever
    // number of rows is listed.
    EXPECT_EQ(form->sbOccu->Panel(QStringLiteral("rec"))->Text(),
              QStringLiteral("%1 / %2").arg(nChecked).arg(form->lvOccu->ItemCount()));
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty()) {
        EXPECT_TRUE(form->grab().save(sGrabs + QStringLiteral("/spec-variant-added.png")));
    }

    // Another component of the execution cannot take it; the other
    // execution's bushing can.
    Choose(QStringLiteral("АБВГ.741124.002 Основание"));
    AddVariant(sBronze);
    // "00" already has this variant, though for another component. The notice is informational,
    // unlike the two critical ones before it.
    ASSERT_EQ(sink.messages.size(), 3);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Выбранный производственно-технологический вариант изделия\r\n"
                                                "уже присутствует в текущем исполнении"));
    EXPECT_EQ(sink.messages[2].style, vbInformation);
    // Tabs count from 1, so 2 is "01". Pending events run before its rows are searched.
    form->tsVars->SetSelectedItem(2);
    QApplication::processEvents();
    Choose(QStringLiteral("АБВГ.713161.004 Втулка"));
    AddVariant(sBronze);
    EXPECT_EQ(sink.messages.size(), 3) << sink.LastPrompt().toStdString();
    ASSERT_EQ(OfFile(kBronzeBushing, "01").size(), 1);
    EXPECT_EQ(OfFile(kBronzeBushing, "01")[0]->Pieces, QStringLiteral("2"));
}
