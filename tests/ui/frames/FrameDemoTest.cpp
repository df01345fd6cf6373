#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "PdfText.h"
#include "PrintedDrawing.h"
#include "app/FileHelpers.h"
#include "app/StartTovrinSwitches.h"
#include "app/widgets/FormSwitch.h"
#include "platform/cadhost/SheetDrawing.h"
#include "ui/frames/FrameWindowFixture.h"
#include "ui/widgets/StatusBar.h"

// The demo environment: its documents and database, the formats master the
// demo's settings name, and the frame window on the demo part's drawing.
class FrameDemoTest : public FrameCommandsTest {
protected:
    void SetUp() override
    {
        FrameCommandsTest::SetUp();
        if (HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(Db::RunSql(
            DbPath(), QString::fromUtf8(ReadFileBytes(SourcePath(QStringLiteral("data/demo/seed.sql")))), &error))
            << error.toStdString();
        sComputerName = QStringLiteral("DEMO-PC");
    }

    // A click at a point of the window given in points from the chosen
    // picture's top-left corner.
    void ClickBesideThePicture(frmFrame* frame, double dx, double dy)
    {
        const double L = FramePoints::Left(frame->lblOrient), T = FramePoints::Top(frame->lblOrient);
        QTest::mouseClick(Client(frame), Qt::LeftButton, {}, At(L + dx, T + dy));
    }
    // The custom properties of a drawing's file: name and value in order.
    QStringList SavedProperties(const QString& name) const
    {
        QStringList properties;
        const QJsonObject json = QJsonDocument::fromJson(ReadFileBytes(PathOf(name))).object();
        for (const QJsonValue& property : json.value("properties").toArray())
            properties << property.toObject().value("name").toString() + QStringLiteral(" = ")
                              + property.toObject().value("value").toString();
        return properties;
    }

    // The word printed where the note stands: the word of the page whose box
    // begins nearest the note's place, within 2 mm; "" for none.
    static QString PrintedAt(const PdfText::Page& page, const cadhost::Note& note)
    {
        const double k = PdfText::kPointsPerMm * 1000;
        const QPointF at(note.X() * k, page.size.height() - note.Y() * k);
        QString word;
        double nearest = 2 * PdfText::kPointsPerMm;
        for (const PdfText::Word& found : page.words) {
            const double distance = QLineF(found.box.bottomLeft(), at).length();
            if (distance < nearest) {
                nearest = distance;
                word = found.text;
            }
        }
        return word;
    }

    const QString sPartDrawing = QStringLiteral("АБВГ.741124.002 Основание.SLDDRW");
    const QString sAssemblyDrawing = QStringLiteral("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW");
};

TEST_F(FrameDemoTest, InsertAddAndDeleteOnTheDemoPartDrawing)
{
    const QString sDrawing = QStringLiteral("АБВГ.741124.002 Основание.SLDDRW");
    for (const bool bLauncher : {true, false}) {
        SCOPED_TRACE(bLauncher ? "from the launcher" : "by -fr");
        UnloadForms();
        Forms::RegisterForms();
        const QString sFolder = bLauncher ? QStringLiteral("launcher") : QStringLiteral("switch");
        CopyDemoDocuments(sFolder);
        for (const QString& name : {QStringLiteral("АБВГ.741124.002 Основание.SLDPRT"), sDrawing})
            Open(sFolder + u'/' + name);
        frmFrame* frame = nullptr;
        if (bLauncher) {
            frame = FromLauncher();
        } else {
            const StartTovrin::StartSwitch* sw = StartTovrin::FirstSwitch(QStringLiteral("-fr"));
            ASSERT_TRUE(sw);
            Commun::FormSwitch(sw->sForm, nullptr);
            frame = qobject_cast<frmFrame*>(Forms::Find(QStringLiteral("frmFrame")));
        }
        ASSERT_TRUE(frame);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        EXPECT_EQ(frame->sFormatSize + frame->sFormatOrient + frame->sFormatTitle, QStringLiteral("A4v1"));

        // Above-left the next size up, then left of it its landscape.
        ClickBesideThePicture(frame, -20, -20);
        ClickBesideThePicture(frame, -20, FramePoints::Height(frame->lblOrient) / 2);
        ASSERT_EQ(frame->FormatName(), QStringLiteral("ESKD_A3h1"));
        cadhost::CustomPropertyManager* props = tovrin.m_swApp->ActiveDoc()->GetCustomPropertyManager(QString());
        props->Set(QStringLiteral("Разраб."), QStringLiteral("Петров"));
        props->Set(QStringLiteral("Утв."), QString());
        QTest::mouseClick(frame->cmdInsert, Qt::LeftButton);
        const auto drawing = ActiveDrawing();
        ASSERT_TRUE(drawing);
        const cadhost::Sheet* first = drawing->Sheets().At(0);
        EXPECT_EQ(TemplateOf(first).toUpper(), QStringLiteral("ESKD_A3H1"));
        // The drawing's own values stay, the computer's defaults fill the gaps.
        EXPECT_EQ(Property(drawing, QStringLiteral("Разраб.")), QStringLiteral("Петров"));
        EXPECT_EQ(Property(drawing, QStringLiteral("Утв.")), QStringLiteral("Орлов"));
        EXPECT_EQ(first->FormatNotes().Find(QStringLiteral("OBOZ"))->GetText(), QStringLiteral("АБВГ.741124.002"));
        EXPECT_EQ(first->FormatNotes().Find(QStringLiteral("NAIM"))->GetText(), QStringLiteral("Основание"));
        EXPECT_EQ(frame->sFormatSize + frame->sFormatOrient + frame->sFormatTitle, QStringLiteral("A3h1"));
        if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty() && bLauncher)
            frame->grab().save(sGrabs + QStringLiteral("/frame-after-insert.png"));

        QTest::mouseClick(frame->lblTitle, Qt::LeftButton);
        QTest::mouseClick(frame->cmdAdd, Qt::LeftButton);
        ASSERT_EQ(drawing->GetSheetCount(), 2);
        EXPECT_EQ(TemplateOf(drawing->Sheets().At(1)).toUpper(), QStringLiteral("ESKD_A3H2"));

        // The added sheet made active in the CAD application, then deleted.
        drawing->ActivateSheet(QStringLiteral("Лист2"));
        frame->Form_Activate();
        EXPECT_EQ(frame->sFormatTitle, QStringLiteral("2"));
        sink.answers = {vbYes};
        QTest::mouseClick(frame->cmdDel, Qt::LeftButton);
        EXPECT_EQ(drawing->GetSheetNames(), QStringList{"Лист1"});
        EXPECT_EQ(frame->sFormatSize + frame->sFormatOrient + frame->sFormatTitle, QStringLiteral("A3h1"));
        EXPECT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Вы действительно хотите удалить выбранный лист?\r\n\r\nЛист "
                                                    "«Лист2» чертежа «АБВГ.741124.002 Основание.SLDDRW»"));
        sink.messages.clear();

        // "&PDF" writes its progress into the window's panel.
        QString sMeanwhile;
        QTimer::singleShot(0, [&] { sMeanwhile = frame->sbStatus->Panel(1)->Text(); });
        frame->mnuPDF->trigger();
        EXPECT_EQ(sMeanwhile, QStringLiteral("Создание PDF-файла..."));
        EXPECT_TRUE(
            ReadFileBytes(PathOf(sFolder + QStringLiteral("/АБВГ.741124.002 Основание.pdf"))).startsWith("%PDF-"));
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    }
}

// Ctrl+I on the part drawing, then the assembly drawing made active in the
// CAD application and «Вставить» clicked: the assembly drawing's file holds
// what the same click gives it alone, and nothing of the part drawing's
// (its material, which the assembly drawing leaves empty); its PDF prints no
// material either.
TEST_F(FrameDemoTest, InsertIntoAnotherDrawingWritesThatDrawingsValuesOnly)
{
    cfgSaveFileFR = true;
    QMap<QString, QStringList> saved;
    for (const QString& sFolder : {QStringLiteral("alone"), QStringLiteral("after")}) {
        SCOPED_TRACE(sFolder.toStdString());
        UnloadForms();
        Forms::RegisterForms();
        CopyDemoDocuments(sFolder);
        const QString ffnAssembly = PathOf(sFolder + u'/' + sAssemblyDrawing);
        Open(sFolder + u'/' + sAssemblyDrawing);
        const bool bAfter = sFolder == QLatin1String("after");
        if (bAfter)
            Open(sFolder + u'/' + sPartDrawing);
        // As in the program: the CAD application's activations reload the window.
        oEventSW.SetSwApp(tovrin.m_swApp);
        Commun::FormSwitch(StartTovrin::FirstSwitch(QStringLiteral("-fr"))->sForm, nullptr);
        auto* frame = qobject_cast<frmFrame*>(Forms::Find(QStringLiteral("frmFrame")));
        ASSERT_TRUE(frame);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        if (bAfter) {
            frame->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
            QTest::keyClick(frame, Qt::Key_I, Qt::ControlModifier);
            // The insertion wrote the part drawing's title block.
            ASSERT_TRUE(SavedProperties(sFolder + u'/' + sPartDrawing).contains(QStringLiteral("TovrinMark = 1")));
            ASSERT_TRUE(tovrin.m_swApp->ActivateDoc(ffnAssembly));
        }
        ASSERT_EQ(tovrin.m_swApp->ActiveDoc()->GetPathName(), ffnAssembly);
        QTest::mouseClick(frame->cmdInsert, Qt::LeftButton);
        saved[sFolder] = SavedProperties(sFolder + u'/' + sAssemblyDrawing);
        EXPECT_TRUE(saved[sFolder].contains(QStringLiteral("Материал = "))) << saved[sFolder].join(u'\n').toStdString();

        frame->mnuPDF->trigger();
        QString missing;
        const QList<PdfText::Page> pages =
            PdfText::Read(PathOf(sFolder + QStringLiteral("/АБВГ.301318.001 СБ Кронштейн поворотный.pdf")), missing);
        if (pages.isEmpty()) {
            EXPECT_FALSE(missing.isEmpty()) << "no pages in the PDF";
            continue;
        }
        QStringList words;
        for (const PdfText::Page& page : pages)
            for (const PdfText::Word& word : page.words)
                words << word.text;
        EXPECT_TRUE(words.contains(QStringLiteral("поворотный")));
        EXPECT_FALSE(words.contains(QStringLiteral("Сталь"))) << words.join(u' ').toStdString();
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    }
    EXPECT_EQ(saved.value(QStringLiteral("after")), saved.value(QStringLiteral("alone")));
}

// Every sheet prints its own number: the part drawing with a following
// sheet added, the assembly drawing after «На всех листах» + «Вставить»;
// read back from the saved file and from the pages of its PDF.
TEST_F(FrameDemoTest, EverySheetPrintsItsOwnNumber)
{
    cfgSaveFileFR = true;
    CopyDemoDocuments();
    for (const bool bAdd : {true, false}) {
        SCOPED_TRACE(bAdd ? "a sheet added" : "on every sheet");
        UnloadForms();
        Forms::RegisterForms();
        const QString sDrawing = bAdd ? sPartDrawing : sAssemblyDrawing;
        Open(sDrawing);
        frmFrame* frame = FromLauncher();
        ASSERT_TRUE(frame);
        if (bAdd) {
            // The title block of following sheets.
            QTest::mouseClick(frame->lblTitle, Qt::LeftButton);
            ASSERT_EQ(frame->FormatName(), QStringLiteral("ESKD_A4v2"));
            QTest::mouseClick(frame->cmdAdd, Qt::LeftButton);
        } else {
            QTest::mouseClick(frame->chkUpdateAllFormats, Qt::LeftButton);
            QTest::mouseClick(frame->cmdInsert, Qt::LeftButton);
        }
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

        ASSERT_TRUE(tovrin.m_swApp->CloseDoc(PathOf(sDrawing)));
        Open(sDrawing);
        const auto drawing = ActiveDrawing();
        ASSERT_TRUE(drawing);
        ASSERT_EQ(drawing->GetSheetCount(), 2);
        for (int i = 0; i < 2; ++i) {
            const cadhost::Note* page = drawing->Sheets().At(i)->FormatNotes().Find(QStringLiteral("PAGE"));
            ASSERT_TRUE(page) << i;
            EXPECT_EQ(page->GetText(), QString::number(i + 1)) << page->GetTextRaw().toStdString();
        }

        frame->mnuPDF->trigger();
        QString missing;
        const QList<PdfText::Page> pages =
            PdfText::Read(PathOf(QFileInfo(sDrawing).completeBaseName() + QStringLiteral(".pdf")), missing);
        if (pages.isEmpty()) {
            EXPECT_FALSE(missing.isEmpty()) << "no pages in the PDF";
            continue;
        }
        ASSERT_EQ(pages.size(), 2);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(PrintedAt(pages.at(i), *drawing->Sheets().At(i)->FormatNotes().Find(QStringLiteral("PAGE"))),
                      QString::number(i + 1))
                << "page " << i + 1;
        if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
            QFile::copy(PathOf(QFileInfo(sDrawing).completeBaseName() + QStringLiteral(".pdf")),
                        sGrabs + u'/' + QFileInfo(sDrawing).completeBaseName() + QStringLiteral(".pdf"));
    }
}

// The format the frame window inserts shows the literas as the title block
// does, one to a cell, never the list that keeps them («О1,,»).
TEST_F(FrameDemoTest, InsertedFormatShowsTheLiterasInTheirCells)
{
    CopyDemoDocuments();
    Open(sPartDrawing);
    frmFrame* frame = FromLauncher();
    ASSERT_TRUE(frame);
    QTest::mouseClick(frame->cmdInsert, Qt::LeftButton);
    const auto drawing = ActiveDrawing();
    ASSERT_TRUE(drawing);
    QStringList texts;
    for (const cadhost::DrawnText& text : cadhost::DrawSheet(*drawing->Sheets().At(0)).texts)
        texts << text.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("О1"))) << texts.join(u'|').toStdString();
    for (const QString& text : texts)
        EXPECT_FALSE(text.contains(QStringLiteral(",,"))) << text.toStdString();
}

// The demo part drawing's sheet changed by the frame window to A3, A4x3, A1
// and A0, each printed by «PDF»: the page is the sheet, its frame, lines
// and words as a standards checker measures them.
TEST_F(FrameDemoTest, ChangedSheetsPrintAsTheStandardAsks)
{
    if (!CanMeasurePdf())
        GTEST_SKIP() << "no PDF renderer (poppler-utils) on this machine";
    const struct {
        const char* size;
        const char* multiple;
        QSizeF sheet;
    } cases[] = {{"A3", "1", {420, 297}}, {"A4", "3", {630, 297}}, {"A1", "1", {841, 594}}, {"A0", "1", {1189, 841}}};
    // The item chosen from the keyboard, as far down the list as it stands.
    const auto choose = [](QComboBox* list, const QString& item) {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        for (int k = 0; k < list->count() && list->currentText() != item; ++k)
            QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->currentText(), item);
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.size) + 'x' + c.multiple;
        SCOPED_TRACE(name);
        UnloadForms();
        Forms::RegisterForms();
        const QString sFolder = QString::fromStdString(name);
        CopyDemoDocuments(sFolder);
        Open(sFolder + u'/' + sPartDrawing);
        frmFrame* frame = FromLauncher();
        ASSERT_TRUE(frame);
        choose(frame->cboOrient, QStringLiteral("Альбом"));
        choose(frame->cboSize, QString::fromLatin1(c.size));
        choose(frame->cboMulti, QString::fromLatin1(c.multiple));
        QTest::mouseClick(frame->cmdInsert, Qt::LeftButton);
        const auto drawing = ActiveDrawing();
        ASSERT_TRUE(drawing);
        const cadhost::Sheet* sheet = drawing->Sheets().At(0);
        double width = 0, height = 0;
        sheet->GetSize(width, height);
        EXPECT_NEAR(width * 1000, c.sheet.width(), 0.01);
        EXPECT_NEAR(height * 1000, c.sheet.height(), 0.01);

        frame->mnuPDF->trigger();
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
        const QString pdf = PathOf(sFolder + QStringLiteral("/АБВГ.741124.002 Основание.pdf"));
        const QList<PdfPage> pages = ReadPdfPages(pdf);
        ASSERT_EQ(pages.size(), 1);
        ExpectDrawingPage(pages.at(0), c.sheet, true, name);
        if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
            QFile::copy(pdf, sGrabs + QStringLiteral("/frame-") + sFolder + QStringLiteral(".pdf"));
    }
}
