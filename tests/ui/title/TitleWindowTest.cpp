/*
 * Exercises the drawing title-block window as a live Qt form and compares what it shows with the
 * globals, stored settings and CAD documents behind it. The fixture sets up a program folder, a
 * settings store and the form registry; tests then load the window by name and act on its widgets,
 * menus and toolbar. The window takes its state from globals and settings while it loads, so a
 * test sets those before opening it, or calls Form_Load again after a change. Positions and sizes
 * are compared in twips, converted from the widgets' geometry. Teardown deletes the windows before
 * it clears the registrations and globals they were made with.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "BoundedChild.h"
#include "CadInstanceFixture.h"
#include "RecordingMessageSink.h"
#include "TestSupport.h"
#include "app/Commun.h"
#include "app/Globals.h"
#include "app/SettingsLoader.h"
#include "app/SettingsStore.h"
#include "app/widgets/FormRegistry.h"
#include "attributes/clsAttDoc.h"
#include "cad/clsTovrin.h"
#include "excel/clsQuorel.h"
#include "ui/FormCatalog.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/Toolbar.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbColor.h"

namespace {

// Ends with a slash, so a file name can be appended directly.
const QString kDemoCad = SourcePath(QStringLiteral("data/demo/cad/"));

} // namespace

// A program folder with its settings store and log; the window made as the
// launcher makes it.
class TitleWindowTest : public CadInstanceFixture {
protected:
    // The base fixture comes first because PathOf is used right after it. The globals are reset
    // before sExeName and sAppPath are given their test values; the other way round the reset
    // could wipe them. A failed mkpath returns from here at once, before the store is set and the
    // forms are registered.
    void SetUp() override
    {
        CadInstanceFixture::SetUp();
        ResetGlobals();
        sExeName = QStringLiteral("tovrin");
        sAppPath = PathOf(QStringLiteral("program"));
        ASSERT_TRUE(QDir().mkpath(sAppPath));
        Settings::SetStoreFile(PathOf(QStringLiteral("tovrin.ini")));
        Forms::RegisterForms();
    }
    // Undoes SetUp in reverse: windows go first, while the store, registrations and globals still
    // stand, and the base fixture goes last. A test may therefore end with its window still open.
    void TearDown() override
    {
        for (QWidget* w : Forms::Loaded())
            delete w;
        // A test may have deleted this window already; the QPointer is then null and the delete
        // does nothing.
        delete spec;
        // Windows closed during a test may only have posted their deletion. No event loop runs
        // between tests, so those events are delivered here, before the registrations go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Forms::ClearRegistrations();
        Settings::SetStoreFile(QString());
        ResetGlobals();
        CadInstanceFixture::TearDown();
    }

    // Loads through the registry, so RegisterForms must have run: the result of the cast is used
    // without a check. The layout and the flags derived from settings are in place on return, so
    // whatever should influence them is set beforehand.
    frmTitle1* Open()
    {
        auto* title = qobject_cast<frmTitle1*>(Forms::Load(QStringLiteral("frmTitle1")));
        title->show();
        return title;
    }
    // An ASSERT inside a helper ends only the helper. If saving fails the test is marked as failed
    // but goes on running.
    void Put(const QString& sKey, const QString& sValue) { ASSERT_TRUE(Settings::SaveSetting(sKey, sValue)); }
    // A visible window with this caption, standing for the specification
    // window.
    void ShowWindowCaptioned(const QString& sCaption)
    {
        // The pointer is overwritten, not freed, so a test that shows a second window deletes the
        // first one beforehand, as the caption test does at the end of each round.
        spec = new QWidget;
        spec->setWindowTitle(sCaption);
        spec->show();
    }
    // Reads the file anew on every call, so it shows what has been written up to that moment. The
    // text is decoded as UTF-8 because the words searched for are Cyrillic.
    QString LogText() const { return QString::fromUtf8(ReadFileBytes(sAppPath + QStringLiteral("/tovrin.log"))); }

    // Becomes null by itself when the window is destroyed, which lets both a test and TearDown
    // delete it.
    QPointer<QWidget> spec;
};

namespace {

// Lists what a user would find in a menu, in order: hidden actions are left out and a separator
// becomes "-". Comparing the whole list catches an entry that is missing, extra or out of place.
QStringList VisibleTexts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* a : actions)
        if (a->isVisible())
            texts.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

} // namespace

TEST_F(TitleWindowTest, OpensByNameInItsNormalState)
{
    // With no specification window and no settings stored by the test, this is the plain layout
    // that the other tests measure their changes against.
    frmTitle1* title = Open();
    EXPECT_EQ(title->windowTitle(), Commun::ProgramTitleVersion() + QStringLiteral("   Основная надпись"));
    EXPECT_TRUE(title->TitleIsLoaded());
    EXPECT_FALSE(bFromSpecWindow);
    EXPECT_EQ(title->txtNaim->toPlainText(), QStringLiteral("\nОЖИДАЕМ...\n"));
    EXPECT_EQ(Twips::Height(title->fraTitle1), 4300);
    // The button frame sits right under the title frame: 660 + 4300 = 4960 here. When the
    // additional fields open, the same sum is made with the larger frame height.
    EXPECT_EQ(Twips::Top(title->fraCmd), 660 + 4300);
    EXPECT_EQ(title->cmdMore->text(), ">>");
    EXPECT_FALSE(title->mnuViewFields->isChecked());

    EXPECT_EQ(VisibleTexts(title->menuBar()->actions()),
              (QStringList{"&Файл", "&Вид", "&Документ", "Н&астройка", "&?", "Про&ект", "&Рамка", "&Сп", "&ТТ", "&1:1",
                           "&Поиск", "Ра&зное", "&CAD", "&PDF"}));
    EXPECT_EQ(VisibleTexts(title->mnuDocu->actions()),
              (QStringList{"О&бновить ведомость документов на носителях данных ВН", "Поместить документ в извещение"}));
    EXPECT_EQ(VisibleTexts(title->mnuFile->actions()),
              (QStringList{"&Загрузить", "-", "&Ввод", "-", "В&ыход   Alt+F4"}));
    EXPECT_EQ(VisibleTexts(title->mnuView->actions()),
              (QStringList{"Доп.& графы", "-", "&Поверх всех окон", "-", "&Обновить основную надпись"}));
    // Toolbar entries are compared by object name, which also fixes the names the tests use to
    // fetch a button.
    QStringList buttons;
    for (QAction* a : title->tbSp->actions())
        if (a->isVisible())
            buttons.append(a->objectName());
    EXPECT_EQ(buttons, (QStringList{"wtop", "pdf", "sepa4", "sett", "help"}));

    // Fields by name carry their codes as tags; the title-page pair is
    // always disabled.
    const std::pair<const char*, const char*> tags[] = {{"txtOboz", "OBOZ"}, {"txtJob7", "JOB7"}, {"txtDat7", "NODEF"},
                                                        {"txtTdoc", ""},     {"lblAdju", "LBL"},  {"lblProj", "NODEF"},
                                                        {"txtIcus", "ICUS"}, {"txtIzmk", "NODEF"}};
    // findChild searches by object name, so a renamed widget fails here even if its member still
    // exists. The ASSERT is needed because the pointer is dereferenced on the next line.
    for (const auto& [name, tag] : tags) {
        const QWidget* w = title->findChild<QWidget*>(QLatin1String(name));
        ASSERT_TRUE(w) << name;
        EXPECT_EQ(w->property("Tag").toString(), QString::fromLatin1(tag)) << name;
    }
    // This button's tag repeats its menu caption, unlike the field tags above, which hold codes.
    EXPECT_EQ(title->cmdInput->property("Tag").toString(), "&Ввод");
    EXPECT_FALSE(title->chkTitPage->isEnabled());
    EXPECT_FALSE(title->cmdTitPage->isEnabled());
    EXPECT_EQ(Twips::Left(title->picToParam[43]), 600);
    // The Index property equals the position in the array, so a marker can be traced back to its
    // number.
    EXPECT_EQ(title->picToParam[25]->property("Index").toInt(), 25);
    // Below the largest frame, out of view.
    EXPECT_GT(Twips::Top(title->txtIzmk), 6135);
}

// Checks the five global flags that describe the active document. A drawing sets bActiveDrawDoc
// and one of the two flags for the model it shows; a part or an assembly sets its own flag alone.
TEST_F(TitleWindowTest, DocumentKindOfTheActiveDocument)
{
    StartInstance();
    clsTovrin tovrin;
    ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
    oTovrin = &tovrin;
    struct Case {
        QString file;
        bool part, asse, draw, showsPart, showsAsse;
    };
    const Case cases[] = {
        {QStringLiteral("АБВГ.741124.002 Основание.SLDDRW"), false, false, true, true, false},
        {QStringLiteral("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW"), false, false, true, false, true},
        {QStringLiteral("АБВГ.715432.003 Ось.SLDPRT"), true, false, false, false, false},
        {QStringLiteral("АБВГ.301318.001 Кронштейн поворотный.SLDASM"), false, true, false, false, false},
    };
    // One window serves all the cases, so each Form_Load must also clear what the case before left
    // set. The third case, for example, follows an assembly drawing and expects bDrawShowsAsse to
    // be false again.
    frmTitle1* title = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        tovrin.OpenDocument(kDemoCad + c.file, 0, QString());
        title->Form_Load();
        EXPECT_EQ(bActivePartDoc, c.part);
        EXPECT_EQ(bActiveAsseDoc, c.asse);
        EXPECT_EQ(bActiveDrawDoc, c.draw);
        EXPECT_EQ(bDrawShowsPart, c.showsPart);
        EXPECT_EQ(bDrawShowsAsse, c.showsAsse);
    }
    RecordingMessageSink sink;
    // The last case left bActiveAsseDoc true. With the instance stopped and a CAD object that was
    // never connected, loading again has to clear all five flags instead of keeping the old
    // answer.
    StopInstance();
    clsTovrin detached;
    oTovrin = &detached;
    title->Form_Load();
    EXPECT_FALSE(bActivePartDoc || bActiveAsseDoc || bActiveDrawDoc || bDrawShowsPart || bDrawShowsAsse);
}

// Covers the layout used when the specification window is on screen, and the return to the normal
// one. The window is shown before Open because the caption is looked for while the form loads.
TEST_F(TitleWindowTest, SpecificationModeLayoutAndItsUndoing)
{
    ShowWindowCaptioned(Commun::ProgramTitleVersion() + QStringLiteral("   Спецификация"));
    frmTitle1* title = Open();
    ASSERT_TRUE(bFromSpecWindow);
    // Left, top, width and height in twips, in that order, compared exactly.
    auto place = [](const QWidget* w) {
        return QList<double>{Twips::Left(w), Twips::Top(w), Twips::Width(w), Twips::Height(w)};
    };
    EXPECT_EQ(Twips::Top(title->txtOboz), 1565);
    // The fields must meet without gaps. Across, 3315 + 4200 = 7515 is where txtLite starts, 7515
    // + 900 = 8415 where txtPage starts, and 8415 + 960 = 9375 where txtPags starts. Down, 2580 +
    // 315 = 2895 is the top of txtFirm, and both txtNaim (2265 + 1565) and txtFirm (2895 + 935)
    // end at 3830.
    EXPECT_EQ(place(title->txtNaim), (QList<double>{3315, 2265, 4200, 1565}));
    EXPECT_EQ(place(title->txtLite), (QList<double>{7515, 2580, 900, 315}));
    EXPECT_EQ(place(title->txtPage), (QList<double>{8415, 2580, 960, 315}));
    EXPECT_EQ(place(title->txtPags), (QList<double>{9375, 2580, 1140, 315}));
    EXPECT_EQ(Twips::Top(title->txtFirm), 2895);
    EXPECT_EQ(Twips::Height(title->txtFirm), 935);
    EXPECT_EQ(Twips::Top(title->chkProj), 1095);
    EXPECT_EQ(Twips::Top(title->chkIzmd), 1715);
    EXPECT_EQ(Twips::Top(title->cmdProjClear), 1720);
    // isVisibleTo asks whether a widget would show together with the window, so the answer does
    // not depend on the window itself being on screen.
    for (QWidget* w : std::initializer_list<QWidget*>{title->txtTcon, title->lblJob3, title->txtMate, title->txtMass,
                                                      title->txtScal, title->chkSaveFile})
        EXPECT_FALSE(w->isVisibleTo(title)) << w->objectName().toStdString();
    EXPECT_FALSE(title->mnuViewWtop->isVisible());
    EXPECT_FALSE(title->tbSp->Button("wtop")->isVisible());
    for (PictureBox* marker : title->picToParam)
        EXPECT_FALSE(marker->isVisibleTo(title));

    // A second set-up moves nothing; one after the window closed brings the
    // normal layout back.
    QList<QList<double>> places;
    // findChildren walks the nested children in the same order both times, so the two lists can be
    // compared position by position as long as no child is added or removed.
    for (QWidget* w : title->fraTitle1->findChildren<QWidget*>())
        places.append(place(w));
    // Guards against shifts that add up: if the layout were moved relative to the current
    // positions, a repeated load would push the fields down again.
    title->Form_Load();
    QList<QList<double>> again;
    for (QWidget* w : title->fraTitle1->findChildren<QWidget*>())
        again.append(place(w));
    EXPECT_EQ(again, places);
    // A plain QWidget is only hidden by close, not destroyed. The caption still exists, so the
    // form has to ignore windows that are not visible.
    spec->close();
    title->Form_Load();
    EXPECT_FALSE(bFromSpecWindow);
    // txtNaim goes back from top 2265 to 1305 and from height 1565 to 1575; size has to be
    // restored as well as position.
    EXPECT_EQ(place(title->txtNaim), (QList<double>{3315, 1305, 4200, 1575}));
    EXPECT_EQ(place(title->txtLite), (QList<double>{7560, 1920, 840, 495}));
    EXPECT_EQ(Twips::Top(title->txtOboz), 585);
    EXPECT_EQ(Twips::Top(title->cmdProjClear), 1080);
    EXPECT_TRUE(title->txtMate->isVisibleTo(title));
}

// The caption must match in full. The first one differs only in the case of one letter, the second
// lacks the program title in front; neither may switch the layout.
TEST_F(TitleWindowTest, CaptionsThatAreNotTheSpecificationWindow)
{
    for (const QString& sCaption :
         {Commun::ProgramTitleVersion() + QStringLiteral("   спецификация"), QStringLiteral("Спецификация")}) {
        SCOPED_TRACE(sCaption.toStdString());
        ShowWindowCaptioned(sCaption);
        frmTitle1* title = Open();
        EXPECT_FALSE(bFromSpecWindow);
        EXPECT_EQ(Twips::Top(title->txtOboz), 585);
        // Both windows go before the next round, so the form is built anew and only one caption is
        // on screen at a time.
        delete title;
        delete spec;
    }
}

// In arrAttrCatalog the second index is the marker number. Row 1 decides whether the marker is
// shown: "1" shows markers 0 and 1, while "0" hides marker 2 although a name is set for it in row
// 0.
TEST_F(TitleWindowTest, MarkersFollowTheCatalogue)
{
    arrAttrCatalog[1][0] = "1";
    arrAttrCatalog[0][0] = "Проект";
    // Marker 0 has the same name in rows 0 and 6 and turns cyan. Marker 1 gets a name in row 6
    // only and stays white, and that name appears in its tooltip.
    arrAttrCatalog[6][0] = "Проект";
    arrAttrCatalog[1][1] = "1";
    arrAttrCatalog[6][1] = "Перв. примен.";
    arrAttrCatalog[1][2] = "0";
    arrAttrCatalog[0][2] = "Справ";
    frmTitle1* title = Open();
    EXPECT_TRUE(title->picToParam[0]->isVisibleTo(title));
    EXPECT_EQ(title->picToParam[0]->BackColor(), QColor(0, 255, 255));
    EXPECT_TRUE(title->picToParam[1]->isVisibleTo(title));
    EXPECT_EQ(title->picToParam[1]->BackColor(), QColor(255, 255, 255));
    EXPECT_FALSE(title->picToParam[2]->isVisibleTo(title));
    EXPECT_EQ(title->picToParam[1]->toolTip(), "\"Перв. примен.\" будет вставлено в свойство чертежа");
    EXPECT_EQ(title->picToParam[25]->toolTip(), "\"Обозначение\" будет вставлено в свойство чертежа");
}

// The setting's alignment code and the one given to clsQuorel differ: "1" means right and becomes
// 2, "0" means left and becomes 1, "3" means centre and stays 3. With bClientSorvek set, "1" gives
// left instead.
TEST_F(TitleWindowTest, CustomerIndexFromTheSettings)
{
    struct Case {
        const char* align;
        const char* size;
        bool sorvek;
        Qt::Alignment shown;
        int quorelAlign; // 1 left, 2 right, 3 centre
        const char* quorelSize;
    };
    // For the size, "16" is passed on as it is, while "13", an empty value and, with
    // bClientSorvek, "14" all end as "12".
    const Case cases[] = {
        {"3", "13", false, Qt::AlignHCenter, 3, "12"},
        {"1", "", false, Qt::AlignRight, 2, "12"},
        {"1", "14", true, Qt::AlignLeft, 1, "12"},
        {"0", "16", false, Qt::AlignLeft, 1, "16"},
    };
    clsQuorel quorel;
    oQuorel = &quorel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        Put("IcusAlignment", c.align);
        Put("IcusFontSize", c.size);
        bClientSorvek = c.sorvek;
        // Built directly, without the registry and without being shown, so the constructor alone
        // has to apply the settings. It goes out of scope at the end of the round, and the next
        // one reads the new values.
        frmTitle1 title;
        // The mask drops the vertical bits, which this test does not care about.
        EXPECT_EQ(title.txtIcus->alignment() & Qt::AlignHorizontal_Mask, c.shown);
        EXPECT_EQ(quorel.IcusAlignCode(), c.quorelAlign);
        EXPECT_EQ(quorel.IcusFontSizeText(), c.quorelSize);
    }
}

// Setting a check box from code fires the same signals as a click, so loading could write the
// values back to the store. The last line checks that it does not: the key is still absent and the
// default "none" comes back.
TEST_F(TitleWindowTest, CheckBoxesFromTheSettingsStoreNothing)
{
    cfgSaveFileTI = true;
    // These settings have three states: "2" gives a partly checked box and "1" a checked one.
    cfgRenewIzmeDate = "2";
    cfgRenewDesiDate = "1";
    cfgRenewProject = "1";
    bClientSorvek = true;
    frmTitle1* title = Open();
    EXPECT_TRUE(title->chkSaveFile->isChecked());
    EXPECT_EQ(title->chkIzmd->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(title->chkDesd->checkState(), Qt::Checked);
    EXPECT_EQ(title->chkChed->checkState(), Qt::Unchecked);
    EXPECT_TRUE(title->chkProj->isChecked());
    EXPECT_FALSE(title->chkProj->isEnabled());
    EXPECT_FALSE(title->lblOstrelDoc->isVisibleTo(title));
    EXPECT_EQ(Settings::GetSetting("SaveFileTI", "none"), "none");
}

// Either source is enough to put the window on top: the value stored under the form's name, or
// cfgLoadTopMost when that value is empty.
TEST_F(TitleWindowTest, OnTopFromTheSettingsAndToggled)
{
    Put("frmTitle1", "LoadTopMost");
    frmTitle1* title = Open();
    EXPECT_TRUE(title->mnuViewWtop->isChecked());
    EXPECT_TRUE(title->windowFlags() & Qt::WindowStaysOnTopHint);
    // The View menu's caption is in capitals while the window stays on top and returns to normal
    // case afterwards.
    EXPECT_EQ(title->mnuView->title(), "&ВИД");
    EXPECT_TRUE(title->tbSp->Button("wtop")->isChecked());
    delete title;

    Put("frmTitle1", "");
    cfgLoadTopMost = true;
    title = Open();
    EXPECT_TRUE(title->mnuViewWtop->isChecked());
    delete title;

    cfgLoadTopMost = false;
    title = Open();
    EXPECT_FALSE(title->mnuViewWtop->isChecked());
    // Switched on through the menu and off through the toolbar, to show that both controls drive
    // one state. Each change is stored at once, not at closing.
    title->mnuViewWtop->trigger();
    EXPECT_EQ(Settings::GetSetting("frmTitle1"), "LoadTopMost");
    title->tbSp->Button("wtop")->trigger();
    EXPECT_FALSE(title->mnuViewWtop->isChecked());
    EXPECT_EQ(title->mnuView->title(), "&Вид");
    // The default "none" tells a key that was written from one that is absent: switching off
    // writes the key and does not remove it.
    EXPECT_EQ(Settings::GetSetting("frmTitle1", "none"), "");
}

// cfgCustomFields and cfgAccountFields choose which additional fields open and how tall the frame
// grows: 5300 with custom fields alone, 6135 with account fields alone, against 4300 when closed.
TEST_F(TitleWindowTest, AdditionalFieldsOpenAndClose)
{
    cfgAccountFields = false;
    cfgCustomFields = true;
    frmTitle1* title = Open();
    const double dSetupHeight = title->FormHeight();
    // The status bar's height depends on the style and font, so it is measured instead of being
    // written as a number.
    const double dBar = Twips::FromPixels(title->sbStatus->sizeHint().height());
    // Besides the bar, the closed form measures 660 + 4300 + 2080 = 7040 twips, and 8040 once the
    // frame is 5300 high.
    EXPECT_EQ(dSetupHeight, dBar + 660 + 4300 + 1.6 * 1300);
    // Typed before opening, to show that opening clears the additional fields, even txtInpo, which
    // stays hidden in this mode.
    title->txtSpra->setText("typed");
    title->txtInpo->setText("12345");

    title->cmdMore->click();
    EXPECT_EQ(Twips::Height(title->fraTitle1), 5300);
    EXPECT_EQ(Twips::Top(title->fraCmd), 660 + 5300);
    EXPECT_EQ(title->FormHeight(), dBar + 660 + 5300 + 1.6 * 1300);
    EXPECT_EQ(title->cmdMore->text(), "<<");
    EXPECT_TRUE(title->mnuViewFields->isChecked());
    EXPECT_TRUE(title->txtSpra->isVisibleTo(title));
    EXPECT_EQ(title->txtSpra->text(), "");
    EXPECT_EQ(title->txtInpo->text(), "");
    EXPECT_FALSE(title->txtInpo->isVisibleTo(title));
    for (QLineEdit* box : {title->txtAlit, title->txtAdoc, title->txtIcus})
        EXPECT_TRUE(box->isVisibleTo(title));

    // Closed through the menu after being opened with the button; both must leave the caption, the
    // check mark and the form height in agreement.
    title->mnuViewFields->trigger();
    EXPECT_EQ(title->cmdMore->text(), ">>");
    EXPECT_FALSE(title->mnuViewFields->isChecked());
    EXPECT_EQ(title->FormHeight(), dSetupHeight);

    // The settings change while the fields are closed and take effect at the next opening, without
    // a reload of the form.
    cfgAccountFields = true;
    cfgCustomFields = false;
    title->txtAlit->setText("x");
    title->mnuViewFields->trigger();
    EXPECT_EQ(Twips::Height(title->fraTitle1), 6135);
    EXPECT_TRUE(title->mnuViewFields->isChecked());
    EXPECT_EQ(title->txtAlit->text(), "");
}

// The button sums up the additional fields while they are out of sight: a field's background
// passes to the button, and a coloured text makes its caption bold.
TEST_F(TitleWindowTest, MoreButtonColourFollowsTheFields)
{
    frmTitle1* title = Open();
    // Colour numbers are in Visual Basic order, blue first and red last, so 0xC0C0FF is pink and
    // 0xFF0000 is blue.
    const QColor pink = Colors::Color(0xC0C0FF);
    SetBackColor(title->txtAtop, pink);
    title->MoreBackColor();
    EXPECT_EQ(BackColor(title->cmdMore), pink);
    EXPECT_FALSE(title->cmdMore->font().bold());
    // White again, so that only the text colour of txtIcus is left to act: the button returns to
    // its plain face and turns bold.
    SetBackColor(title->txtAtop, Qt::white);
    SetForeColor(title->txtIcus, Colors::Color(0xFF0000));
    title->MoreBackColor();
    EXPECT_EQ(BackColor(title->cmdMore), Colors::Color(Colors::vbButtonFace));
    EXPECT_TRUE(title->cmdMore->font().bold());
    // While the inventory number is marked blue with the button, other
    // fields leave the button as it is.
    SetForeColor(title->txtInpo, Colors::Color(0xFF0000));
    // Both the field's text and the button have to be blue for this case. The pink that won
    // earlier in the test then no longer reaches the button.
    SetBackColor(title->cmdMore, Colors::Color(0xFF0000));
    SetBackColor(title->txtAtop, pink);
    title->MoreBackColor();
    EXPECT_EQ(BackColor(title->cmdMore), Colors::Color(0xFF0000));
}

TEST_F(TitleWindowTest, LogoOverTheOrganisationCell)
{
    RecordingMessageSink sink;
    cfgLogoAdd = true;
    // The extension is in capitals, so the file type must be recognised whatever the case. The
    // format is named in the save call, which keeps the content independent of the name.
    cfgLogoPath = PathOf("logo.PNG");
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(cfgLogoPath, "PNG"));
    frmTitle1* title = Open();
    EXPECT_FALSE(title->txtFirm->isVisibleTo(title));
    EXPECT_FALSE(title->imgLogo->pixmap().isNull());
    EXPECT_EQ(Twips::Top(title->imgLogo), Twips::Top(title->txtFirm));
    EXPECT_EQ(Twips::Width(title->imgLogo), Twips::Width(title->txtFirm));
    // LogoAddOrDelete reads cfgLogoAdd at each call, so clearing it and calling again is enough to
    // bring the organisation field back.
    cfgLogoAdd = false;
    title->LogoAddOrDelete();
    EXPECT_TRUE(title->txtFirm->isVisibleTo(title));
    EXPECT_TRUE(sink.messages.isEmpty());

    // A picture name over content that is no picture.
    cfgLogoAdd = true;
    cfgLogoPath = PathOf("broken.png");
    ASSERT_TRUE(WriteFileBytes(cfgLogoPath, "not a picture"));
    title->LogoAddOrDelete();
    // Must stop here if there is no message, as the next line reads the first one. The failure is
    // told once, and the field is shown so that the cell is not left empty.
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].prompt.startsWith("LogoAddOrDelete: ")) << sink.messages[0].prompt.toStdString();
    EXPECT_TRUE(title->txtFirm->isVisibleTo(title));
}

// The settings name a pipe or a device as the inventory book and a pipe as
// the logo: the window appears at once, without the book's numbers and with
// the organisation field in place of the logo; the logo is told once, by
// the settings' load.
TEST_F(TitleWindowTest, WindowAppearsWhenTheSettingsNameAPipeOrADevice)
{
    // Opening a pipe that nobody writes to blocks, and /dev/zero never ends, so a wrong read would
    // hang the whole run. The body therefore runs under a time limit, and this process leaves when
    // it is not the one to run it.
    if (!InBoundedChild(60000))
        return;
    RecordingMessageSink sink;
    const QString sPipeBook = PathOf(QStringLiteral("book.txt"));
    const QString sPipeLogo = PathOf(QStringLiteral("logo.png"));
    for (const QString& sPipe : {sPipeBook, sPipeLogo})
        ASSERT_EQ(::mkfifo(QFile::encodeName(sPipe).constData(), 0600), 0);
    Put(QStringLiteral("LogoAdd"), QStringLiteral("1"));
    Put(QStringLiteral("LogoPath"), sPipeLogo);
    for (const QString& sBook : {sPipeBook, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(sBook.toStdString());
        Put(QStringLiteral("InvBookFile"), sBook);
        // Carries the stored values into the globals the window uses, so it has to come after Put
        // and before Open.
        Commun::GetSettingReg();
        frmTitle1* title = Open();
        EXPECT_TRUE(title->isVisible());
        // Equal to a fresh 4 by 1 table: nothing was read from the pipe or the device.
        EXPECT_EQ(arrInvBook, Table2D(4, 1));
        EXPECT_TRUE(title->txtFirm->isVisibleTo(title));
        delete title;
    }
    // The settings are loaded twice, once for each book, and the sink lives through both rounds.
    // One prompt in the list thus proves that the second load did not repeat it.
    EXPECT_EQ(sink.Prompts().filter("LogoPath"),
              QStringList{QStringLiteral("GetSettingReg:\nПараметр \"LogoPath\": значение «%1» не является файлом "
                                         "рисунка PNG, JPEG, GIF или BMP не больше 32 МБ. Использовано значение по "
                                         "умолчанию.")
                              .arg(sPipeLogo)});
    EXPECT_TRUE(sink.Prompts().filter("LogoAddOrDelete").isEmpty()) << sink.Prompts().join(u'|').toStdString();
}

TEST_F(TitleWindowTest, EveryWayOfClosingLogsOnce)
{
    // Menu, button, Escape key and the window's own close; a path that logged for itself and then
    // closed the window would count two entries.
    const std::function<void(frmTitle1*)> ways[] = {
        [](frmTitle1* t) { t->mnuFileExit->trigger(); },
        [](frmTitle1* t) { t->cmdExit->click(); },
        [](frmTitle1* t) { QTest::keyClick(t, Qt::Key_Escape); },
        [](frmTitle1* t) { t->close(); },
    };
    int nWay = 0;
    for (const auto& close : ways) {
        SCOPED_TRACE(nWay++);
        // Removed in each round so that the count covers this way of closing alone.
        QFile::remove(sAppPath + "/tovrin.log");
        frmTitle1* title = Open();
        QPointer<frmTitle1> kept(title);
        QApplication::setActiveWindow(title);
        close(title);
        // The close only posts the deletion. Once it is delivered here, the guarded pointer must
        // be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(kept.isNull());
        const QString log = LogText();
        EXPECT_EQ(log.count("закрыто"), 1) << log.toStdString();
        EXPECT_TRUE(log.contains("закрыто " + Commun::ProgramTitleVersion()));
        EXPECT_FALSE(log.contains("\tзакрыто"));
        // The registry must forget the closed window, or the next Load could not start from a new
        // one.
        EXPECT_EQ(Forms::Find("frmTitle1"), nullptr);
    }
}

TEST_F(TitleWindowTest, LoadedStateEndsWithTheClose)
{
    frmTitle1* title = Open();
    // Keeps the object alive after close, so that TitleIsLoaded can still be asked. The test then
    // has to delete it itself.
    title->setAttribute(Qt::WA_DeleteOnClose, false);
    title->close();
    EXPECT_FALSE(title->TitleIsLoaded());
    delete title;
    frmTitle1* again = Open();
    EXPECT_TRUE(again->TitleIsLoaded());
}

// A value set without its "First" counterpart counts as modified, as with aOboz; aLite equals
// aLiteFirst and stays white. The label takes the colour of its field. The document type stays
// white even though a value is set for it.
TEST_F(TitleWindowTest, ColoursAfterEntryFollowTheModifiedFlags)
{
    frmTitle1* title = Open();
    SetBackColor(title->cmdMore, Colors::Color(Colors::vbButtonFace));
    SetBackColor(title->txtInpo, Colors::Color(TitleColors::kModified));
    clsAttDoc oAD;
    oAD.set_aOboz(QStringLiteral("АБВГ.713161.004"));
    oAD.set_aTdoc(QStringLiteral("Сборочный чертеж"));
    oAD.set_aMate(QStringLiteral("Заготовка АБВГ.713161.004"));
    oAD.set_aLite(QStringLiteral("О1"));
    oAD.set_aLiteFirst(QStringLiteral("О1"));
    // The box breaks the line where the attribute has a space, and the field still gets the
    // modified colour.
    title->txtMate->setPlainText(QStringLiteral("Заготовка\nАБВГ.713161.004"));
    Commun::ModifiedColorsToForm(title, oAD);
    const auto has = [](const QWidget* w, qint64 color) { return BackColor(w) == Colors::Color(color); };
    EXPECT_TRUE(has(title->txtOboz, TitleColors::kModified));
    EXPECT_TRUE(has(title->lblOboz, TitleColors::kModified));
    EXPECT_TRUE(has(title->txtTdoc, TitleColors::kWhite));
    EXPECT_TRUE(has(title->txtMate, TitleColors::kModified));
    EXPECT_TRUE(has(title->txtLite, TitleColors::kWhite));
    EXPECT_TRUE(has(title->lblLiteBG, TitleColors::kWhite));
    // The additional field went white, and MoreBackColor ran on it.
    EXPECT_TRUE(has(title->txtInpo, TitleColors::kWhite));
    EXPECT_TRUE(has(title->cmdMore, Colors::vbButtonFace));
    SetBackColor(title->txtInpo, Colors::Color(TitleColors::kModified));
    // Called by name through the meta-object system, so the method has to stay a slot or otherwise
    // invokable; if the call failed, the button would keep its plain face and the next check would
    // fail.
    QMetaObject::invokeMethod(title, "MoreBackColor");
    EXPECT_TRUE(has(title->cmdMore, TitleColors::kModified));

    // With both values equal the material is no longer modified, yet it gets kZagot and not white,
    // unlike aLite in the same situation.
    oAD.set_aMateFirst(oAD.aMate());
    Commun::ModifiedColorsToForm(title, oAD);
    EXPECT_TRUE(has(title->txtMate, TitleColors::kZagot));
}

// The CAD layer with the part's material in view.
class MaterialProbe : public clsTovrin {
public:
    using clsTovrin::GetPartMaterial;
};

// Follows a material from the part shown in a drawing to the two combo boxes: its name comes from
// the CAD layer, the choices from the instance's material database.
TEST_F(TitleWindowTest, MaterialOfTheDemoPartFromTheInstanceList)
{
    StartInstance();
    SetMaterialDatabases({SourcePath(QStringLiteral("data/cad/materials/ГОСТ.sldmat"))});
    MaterialProbe tovrin;
    ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
    oTovrin = &tovrin;
    tovrin.OpenDocument(kDemoCad + QStringLiteral("АБВГ.741124.002 Основание.SLDDRW"), 0, QString());
    frmTitle1* title = Open();
    ASSERT_TRUE(bDrawShowsPart);
    const QString sMate = tovrin.GetPartMaterial(nullptr).sName;
    ASSERT_EQ(sMate, QStringLiteral("Сталь 20 ГОСТ 1050-2013"));
    Table2D dens;
    // Fills dens along with the returned list; both tables are handed on together to
    // FillingPartMates.
    Table2D mates = tovrin.PartMateList(dens);
    TitleWindow& window = *title;
    // Given the material's name, it finds the category by itself: "Стали" is selected and the
    // second combo lists the 8 materials of that category.
    window.FillingPartMates(mates, dens, sMate);
    EXPECT_EQ(title->icGrMates->Text(), QStringLiteral("Стали"));
    EXPECT_EQ(title->lblGrMates->text(), QStringLiteral("Стали"));
    EXPECT_EQ(title->icMates->Text(), sMate);
    EXPECT_EQ(ForeColor(title->lblGrMates), QColor(Qt::black));
    EXPECT_EQ(title->icMates->count(), 8);
    QString sDens;
    EXPECT_EQ(title->MateMCADFromImageComboMates(sDens), sMate);

    // Another category chosen lists its materials.
    title->icGrMates->SetSelectedIndex(title->icGrMates->findText(QStringLiteral("Чугуны")));
    EXPECT_EQ(title->icMates->count(), 2);
    EXPECT_EQ(title->lblGrMates->text(), QStringLiteral("Чугуны"));

    // Runs only when the variable names a file to save a picture to; nothing is checked here. The
    // combos are filled again first because the step above left another category selected.
    if (const QString sShot = qEnvironmentVariable("TOVRIN_GRAB"); !sShot.isEmpty()) {
        window.FillingPartMates(mates, dens, sMate);
        // The combos lie below the collapsed frame.
        title->MoreFieldsShow(2);
        for (QWidget* w :
             std::initializer_list<QWidget*>{title->lblGrMates, title->icGrMates, title->icMates, title->cmdMateDens})
            w->show();
        title->grab().save(sShot);
    }
}
