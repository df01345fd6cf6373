/*
 * Checks the options window as a whole: its frame, the tabs, the first page, client markers, and
 * opening it from the launcher. Most paths run from stored text through the loader and Open to the
 * widgets, then from simulated clicks and keys to Edits(), whose differences from the store switch
 * the Apply button. Values must be put before the loader runs. The tests that go through
 * Forms::Load instead of Open also cover the window's life: closing drops pending edits and
 * deletes the object later, through a deferred delete that the tests deliver themselves.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "OptionsWindowFixture.h"
#include "QtPrinters.h"
#include "SettingsTestFixture.h"
#include "UserTyping.h"
#include "app/Commun.h"
#include "app/Globals.h"
#include "app/SettingsLoader.h"
#include "app/SettingsStore.h"
#include "app/Twips.h"
#include "app/widgets/FormRegistry.h"
#include "ui/FormCatalog.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/launcher/frmSelect.h"
#include "ui/settings/frmOptions.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/TwipsGeometry.h"

TEST_F(frmOptionsTest, FrameTabsAndTheirTips)
{
    frmOptions* w = Open();
    EXPECT_EQ(w->windowTitle(), Commun::CaptionWithVersion("Параметры"));
    EXPECT_EQ(w->size(), QSize(Twips::ToPixels(12800), Twips::ToPixels(8300)));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    const char* const captions[] = {"О&формление", "&ОН", "&Сп", "", "", "Тов&рин", "", "", "&Модели", "&Чертежи"};
    const char* const tips[] = {"Оформление", "Основная надпись",       "Спецификация",           "", "", "Товрин", "",
                                "",           "Что связано с моделями", "Что связано с чертежами"};
    ASSERT_EQ(w->tsOptions->TabCount(), 10);
    // Tabs count from 1 and frames from 0, so i = 5 pairs tab 6 with frame 5. An empty caption
    // marks a page not in use, whose frame is hidden. Pages merely not selected are not hidden, so
    // isVisibleTo holds for all those with captions.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w->tsOptions->TabCaption(i + 1), QString::fromUtf8(captions[i]));
        EXPECT_EQ(w->tsOptions->TabToolTip(i + 1), QString::fromUtf8(tips[i]));
        EXPECT_EQ(w->fraOptions[i]->isVisibleTo(w), captions[i][0] != '\0');
    }
    EXPECT_EQ(w->cmdOK->text(), "&OK");
    EXPECT_EQ(w->cmdCancel->text(), "Закрыть");
    EXPECT_EQ(w->cmdApply->text(), "&Принять");
    EXPECT_EQ(Twips::Left(w->cmdApply), 11280);
}

TEST_F(frmOptionsTest, OpeningShowsTheRememberedTabAndStoresNothing)
{
    // Tab numbers out of range ("42", "0") and text that is no number fall back to tab 1. "5" is
    // in range but its page is not in use: frame 4 takes the page place, yet only the notice is
    // visible.
    struct TabCase {
        const char* stored; // nullptr: nothing stored
        int tab;
        int page;
        bool bNotice; // only the notice is seen
    } const cases[] = {
        {nullptr, 1, 0, false}, {"", 1, 0, false},  {"5", 5, 4, true},  {"9", 9, 8, false},
        {"42", 1, 0, false},    {"0", 1, 0, false}, {"x", 1, 0, false},
    };
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        FreshStore();
        if (c.stored)
            Put("LastTabOptionsSelecteted", c.stored);
        // Taken before Open, so that the byte comparison below catches any write during opening,
        // including one that would replace a bad tab number such as "42" with the fallback.
        const QByteArray before = ReadFileBytes(Settings::StoreFile());
        frmOptions* w = Open();
        EXPECT_EQ(w->tsOptions->SelectedItem(), c.tab);
        EXPECT_EQ(PageInView(w), c.page);
        EXPECT_EQ(w->fraOptions[c.page]->isVisible(), !c.bNotice);
        EXPECT_EQ(Twips::Width(w->fraOptions[c.page]), 12135);
        EXPECT_EQ(ReadFileBytes(Settings::StoreFile()), before);
    }
}

TEST_F(frmOptionsTest, ClickOnATabShowsItsPageAndStoresItAtOnce)
{
    frmOptions* w = Open();
    ClickTab(w->tsOptions, 9);
    EXPECT_EQ(PageInView(w), 8);
    EXPECT_EQ(Settings::GetSetting("LastTabOptionsSelecteted"), "9");
    // Tab 4 has no page in use, but it is handled like the others: its frame is moved to the page
    // place and the number is stored. Only the visibility differs, with the notice shown instead
    // of the frame.
    ClickTab(w->tsOptions, 4);
    EXPECT_EQ(PageInView(w), 3);
    EXPECT_FALSE(w->fraOptions[3]->isVisible());
    EXPECT_TRUE(w->txtNotUsed->isVisible());
    EXPECT_EQ(w->txtNotUsed->text(), "Не используется");
    EXPECT_EQ(Settings::GetSetting("LastTabOptionsSelecteted"), "4");
    // The remembered tab goes straight to the store and never through the pending edits, so
    // switching tabs must not turn Apply on.
    EXPECT_FALSE(ApplyOn(w));
}

TEST_F(frmOptionsTest, NameSourceCaptionsWithoutAWindow)
{
    // A static function, so its texts can be had without Open and without a loaded store.
    EXPECT_EQ(frmOptions::OccuNameSpecFrom(1), "Из имен компонентов (быстрее)");
    EXPECT_EQ(frmOptions::OccuNameSpecFrom(2), "Из свойств конфигурации \"Параметры спецификации\"");
    EXPECT_EQ(frmOptions::OccuNameSpecFrom(3), "Из свойств файлов \"Обозначение\" и \"Наименование\"");
}

TEST_F(frmOptionsTest, OpeningSetsNoFlagAndATickTakenBackClearsIt)
{
    const char* const keys[] = {"AddLR",
                                "AddLRIfSheetsCountGreateThan",
                                "LinedLR",
                                "AccountFields",
                                "CustomFields",
                                "LinesExtWeight",
                                "LinesIntWeight",
                                "ExcelFontName",
                                "FontItalic",
                                "ProjIndexName",
                                "FirmCode",
                                "FirmCodeToNdoc",
                                "AddSheetsSizesToPDF",
                                "LoadTopMost",
                                "LanguageSpec",
                                "DefaultPath0",
                                "DefaultPath3",
                                "UserPath0",
                                "UserPath4"};
    // The same text goes under every key, so "Шифр9" also reaches settings that expect a number or
    // a tick. Opening must absorb such values without flagging a change. For "0" and "1" the sheet
    // and its ruled variant agree, which avoids the mismatch that
    // RuledSheetStoredWithoutTheSheetIsTakenBackAtTheFirstClick covers.
    for (const char* stored : {static_cast<const char*>(nullptr), "0", "1", "Шифр9"}) {
        SCOPED_TRACE(stored ? stored : "(defaults)");
        FreshStore();
        if (stored)
            for (const char* key : keys)
                Put(key, stored);
        frmOptions* w = Open();
        EXPECT_FALSE(ApplyOn(w));
        EXPECT_FALSE(w->Edits().AnyChanged());
        for (QAbstractButton* box : {w->chkBox[20], w->chkBox[1], w->chkBox[12]}) {
            SCOPED_TRACE(box->objectName().toStdString());
            // The first click departs from the loaded state and the second restores it, whichever
            // way the box stood at first, so the same pair of checks serves all the stored values.
            Click(box);
            EXPECT_TRUE(ApplyOn(w));
            Click(box);
            EXPECT_FALSE(ApplyOn(w));
        }
        w->chkDefPaths[2]->click();
        EXPECT_TRUE(w->Edits().Changed("DefaultPath2"));
        w->chkDefPaths[2]->click();
        EXPECT_FALSE(ApplyOn(w));
    }
}

TEST_F(frmOptionsTest, ClosedWithAChangeTheNextOpeningStartsAfresh)
{
    Forms::RegisterForms();
    // Runs once, ahead of both openings. A pending edit that leaked into the globals on closing
    // would therefore still be there at the second opening and fail the checks of the first state.
    Commun::GetSettingReg();
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        // Cleared in each pass, since the value left by the first closing would satisfy the check
        // of the second.
        bChildWindowClosed = false;
        auto* w = qobject_cast<frmOptions*>(Forms::Load("frmOptions"));
        ASSERT_NE(w, nullptr);
        w->show();
        EXPECT_TRUE(w->chkBox[20]->isChecked());
        EXPECT_TRUE(w->optLangSp[0]->isChecked());
        EXPECT_FALSE(ApplyOn(w));
        Click(w->chkBox[20]);
        Click(w->optLangSp[1]);
        EXPECT_TRUE(ApplyOn(w));
        // The title bar's close box.
        EXPECT_TRUE(w->close());
        // Closing only schedules the deletion. Deferred deletes wait for control to return to an
        // event loop, which does not happen inside this test, so they are sent by hand before Find
        // is asked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Forms::Find("frmOptions"), nullptr);
        EXPECT_TRUE(bChildWindowClosed);
    }
    // The default "none" comes back only if the key is absent, which proves that neither closing
    // stored the unapplied tick.
    EXPECT_EQ(Settings::GetSetting("AccountFields", "none"), "none");
}

TEST_F(frmOptionsTest, ChangeRegistrationSheetGroup)
{
    Put("AddLR", "0");
    frmOptions* w = Open();
    // With the sheet off, everything that depends on it is shut, greyed or emptied, but the count
    // list keeps its choice: it still reads "2" while disabled.
    EXPECT_FALSE(w->chkBox[4]->isChecked());
    EXPECT_FALSE(w->cboLRSheets->isEnabled());
    EXPECT_FALSE(w->lblLRSheets->isEnabled());
    EXPECT_FALSE(w->chkBox[21]->isEnabled());
    EXPECT_TRUE(Has(w->cboLRSheets, Colors::vbButtonFace));
    EXPECT_TRUE(w->picLR->Picture().isNull());
    EXPECT_EQ(w->cboLRSheets->currentText(), "2");

    Click(w->chkBox[4]);
    EXPECT_TRUE(w->cboLRSheets->isEnabled());
    EXPECT_TRUE(w->chkBox[21]->isEnabled());
    EXPECT_TRUE(Has(w->cboLRSheets, Colors::vbWindowBackground));
    // Shows compares cache keys, so the box must hold the very picture kept in the window's image
    // list under "LR"; a separate picture with equal pixels would not do.
    EXPECT_TRUE(Shows(w->picLR, "LR"));
    EXPECT_TRUE(w->Edits().Changed("AddLR"));
    EXPECT_EQ(w->Edits().StoredText("AddLR"), "1");
    EXPECT_TRUE(ApplyOn(w));
}

TEST_F(frmOptionsTest, RuledSheetStoredWithoutTheSheetIsTakenBackAtTheFirstClick)
{
    // A contradictory store: the ruled variant is on while the sheet itself is off. Opening shows
    // the box unticked but records no change for it.
    Put("AddLR", "0");
    Put("LinedLR", "1");
    frmOptions* w = Open();
    EXPECT_FALSE(w->chkBox[21]->isChecked());
    EXPECT_FALSE(ApplyOn(w));
    // Box 1 belongs to another setting and only serves as the first click. That click makes the
    // window take in the state of box 21 too: unticked is "0" against the stored "1", so LinedLR
    // becomes a change.
    Click(w->chkBox[1]);
    EXPECT_TRUE(w->Edits().Changed("LinedLR"));
    EXPECT_EQ(w->Edits().StoredText("LinedLR"), "0");
    Click(w->chkBox[1]);
    // The ruled sheet stays pending off, so Apply would store it.
    EXPECT_TRUE(ApplyOn(w));
}

TEST_F(frmOptionsTest, SheetPreviewFollowsWeightsAndFields)
{
    // The picture depends on both weights. In these cases it is thin where the inner number is
    // below the outer one (1 with 3, 0 with 1) and thick where it is equal or greater (2 with 2, 3
    // with 0). Unreadable weights give thin. The two field flags then choose the Acco and Cust
    // parts of the key independently.
    struct PreviewCase {
        const char* intWeight;
        const char* extWeight;
        const char* acco;
        const char* cust;
        const char* key;
    } const cases[] = {
        {"1", "3", "1", "1", "ThinAccoCust"},     {"2", "2", "1", "1", "ThickAccoCust"},
        {"3", "0", "0", "1", "ThickNoAccoCust"},  {"0", "1", "1", "0", "ThinAccoNoCust"},
        {"x", "y", "0", "0", "ThinNoAccoNoCust"},
    };
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.key);
        FreshStore();
        Put("LinesIntWeight", c.intWeight);
        Put("LinesExtWeight", c.extWeight);
        Put("AccountFields", c.acco);
        Put("CustomFields", c.cust);
        frmOptions* w = Open();
        EXPECT_TRUE(Shows(w->Picture1[0], c.key));
        EXPECT_FALSE(ApplyOn(w));
    }
    // Outer lines "Толстые", horizontal ones chosen down from "Тонкие" to
    // "Толстые": the preview turns thick and the weight is pending.
    FreshStore();
    Put("LinesIntWeight", "1");
    Put("LinesExtWeight", "3");
    frmOptions* w = Open();
    w->cboLinesIntWeight->setFocus();
    QTest::keyClick(w->cboLinesIntWeight, Qt::Key_Down);
    // One step down is not enough: beside the outer weight 3 the middle entry still gives the thin
    // picture. Only the next step, stored as 3 like the outer lines, turns it thick.
    EXPECT_TRUE(Shows(w->Picture1[0], "ThinAccoCust"));
    QTest::keyClick(w->cboLinesIntWeight, Qt::Key_Down);
    EXPECT_EQ(w->cboLinesIntWeight->currentText(), "Толстые");
    EXPECT_TRUE(Shows(w->Picture1[0], "ThickAccoCust"));
    EXPECT_EQ(w->Edits().StoredText("LinesIntWeight"), "3");
    EXPECT_TRUE(w->Edits().Changed("LinesIntWeight"));
    EXPECT_FALSE(w->Edits().Changed("AccountFields"));
    // Switches the account fields off while the chosen weight is still pending; the picture must
    // combine both unsaved edits.
    Click(w->chkBox[20]);
    EXPECT_TRUE(Shows(w->Picture1[0], "ThickNoAccoCust"));
}

TEST_F(frmOptionsTest, FirmCodeComparesExactlyFoldersIgnoringLetterCase)
{
    const QString sFolder = dir.path() + QStringLiteral("/Экспорт");
    ASSERT_TRUE(QDir().mkpath(sFolder));
    Put("FirmCode", "АБВГ");
    Put("UserPath0", sFolder);
    frmOptions* w = Open();
    EXPECT_EQ(w->txtUserPaths[0]->toolTip(), sFolder);
    EXPECT_EQ(ForeColor(w->txtUserPaths[0]), Colour(0));

    // The same letters in lower case are a different firm code, whereas the folder typed in
    // capitals below counts as the stored one and as existing, so it stays black and unflagged.
    Retype(w->txtFirmCode, "абвг");
    EXPECT_TRUE(w->Edits().Changed("FirmCode"));
    Retype(w->txtUserPaths[0], dir.path() + QStringLiteral("/ЭКСПОРТ"));
    EXPECT_FALSE(w->Edits().Changed("UserPath0"));
    EXPECT_EQ(ForeColor(w->txtUserPaths[0]), Colour(0));
    Retype(w->txtFirmCode, "АБВГ");
    EXPECT_FALSE(ApplyOn(w));

    // Red is only a warning: a folder that does not exist is still held pending and Apply is
    // available for it.
    Retype(w->txtUserPaths[0], sFolder + "/нет");
    EXPECT_TRUE(w->Edits().Changed("UserPath0"));
    EXPECT_EQ(ForeColor(w->txtUserPaths[0]), Colour(Colors::vbRed));
    EXPECT_TRUE(ApplyOn(w));
}

TEST_F(frmOptionsTest, FolderPickedForStepAndPickerCancelled)
{
    const QString sFolder = dir.path() + QStringLiteral("/step");
    ASSERT_TRUE(QDir().mkpath(sFolder));
    Put("UserPath1", dir.path());
    frmOptions* w = Open();
    QString sTitle;
    // Set up before the click, which blocks in the picker's own loop; the timer set by WhenModal
    // fires inside that loop and closes the picker.
    WhenModal([&](QWidget* modal) {
        auto* picker = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(picker, nullptr);
        sTitle = picker->windowTitle();
        picker->setDirectory(sFolder);
        // QFileDialog makes accept protected, while QDialog has it public, so the call goes
        // through the base class and still reaches the override.
        static_cast<QDialog*>(picker)->accept();
    });
    Click(w->cmdPaths[1]);
    EXPECT_EQ(sTitle, "Выберите папку для файлов STEP+ ...");
    EXPECT_EQ(w->txtUserPaths[1]->text(), sFolder);
    EXPECT_EQ(w->txtUserPaths[1]->toolTip(), sFolder);
    EXPECT_TRUE(w->Edits().Changed("UserPath1"));
    EXPECT_TRUE(ApplyOn(w));

    // Cancelling does not keep the folder picked just before: the row is emptied and the empty
    // text becomes the pending value.
    WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    Click(w->cmdPaths[1]);
    EXPECT_EQ(w->txtUserPaths[1]->text(), "");
    EXPECT_EQ(w->Edits().StoredText("UserPath1"), "");
}

TEST_F(frmOptionsTest, DefaultFolderShutsItsRow)
{
    Put("UserPath3", dir.path() + "/missing");
    frmOptions* w = Open();
    EXPECT_EQ(ForeColor(w->txtUserPaths[3]), Colour(Colors::vbRed));
    // Ticking the default folder shuts the row but leaves its path alone, so only DefaultPath3 is
    // flagged and UserPath3 is not. That is why unticking is enough to bring the row back and turn
    // Apply off.
    Click(w->chkDefPaths[3]);
    EXPECT_FALSE(w->txtUserPaths[3]->isEnabled());
    EXPECT_FALSE(w->cmdPaths[3]->isEnabled());
    EXPECT_TRUE(Has(w->txtUserPaths[3], Colors::vbButtonFace));
    EXPECT_TRUE(w->Edits().Changed("DefaultPath3"));
    EXPECT_FALSE(w->Edits().Changed("UserPath3"));
    Click(w->chkDefPaths[3]);
    EXPECT_TRUE(w->txtUserPaths[3]->isEnabled());
    EXPECT_TRUE(Has(w->txtUserPaths[3], Colors::vbWindowBackground));
    EXPECT_FALSE(ApplyOn(w));
}

TEST_F(frmOptionsTest, SimpleChoicesTrackTheirKeys)
{
    Put("AddLRIfSheetsCountGreateThan", "9");
    frmOptions* w = Open();
    // 9 is not offered: nothing chosen, nothing pending.
    EXPECT_EQ(w->cboLRSheets->currentIndex(), -1);
    EXPECT_FALSE(w->Edits().Pending("AddLRIfSheetsCountGreateThan").isValid());

    w->cboProjIndexName->setFocus();
    QTest::keyClick(w->cboProjIndexName, Qt::Key_Down);
    EXPECT_EQ(w->Edits().StoredText("ProjIndexName"), "Шифр");
    Click(w->chkLoadTopMost);
    Click(w->chkAddSheetsSizesToPDF);
    Click(w->optLangSp[1]);
    Click(w->chkBox[25]);
    // The sample label follows the tick at once, before anything is applied.
    EXPECT_TRUE(w->lblFontName->font().italic());
    for (const char* key : {"ProjIndexName", "LoadTopMost", "AddSheetsSizesToPDF", "LanguageSpec", "FontItalic"})
        EXPECT_TRUE(w->Edits().Changed(key)) << key;
    EXPECT_EQ(w->Edits().StoredText("LanguageSpec"), "1");
}

TEST_F(frmOptionsTest, ClientMarkersShutTheirControls)
{
    // Dalvo shuts the line, index, font and sheet-count controls, Sorvek the firm code, PDF sizes
    // and folder rows, and Wirsk neither group. The language group is hidden under all three
    // markers.
    struct MarkerCase {
        const char* marker;
        bool bDalvoShut;
        bool bSorvekShut;
        bool bLanguageHidden;
    } const cases[] = {
        {nullptr, false, false, false},
        {"Dalvo.txt", true, false, true},
        {"Sorvek.txt", false, true, true},
        {"Wirsk.txt", false, false, true},
    };
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.marker ? c.marker : "(none)");
        FreshStore();
        if (c.marker)
            Marker(c.marker);
        // Without a stored "1" the count list could be shut because the sheet is off, and its
        // state would say nothing about the marker.
        Put("AddLR", "1");
        frmOptions* w = Open();
        for (QWidget* control : std::initializer_list<QWidget*>{
                 w->cboLinesExtWeight, w->lblLinesExtWeight, w->cboLinesIntWeight, w->lblLinesIntWeight,
                 w->cboProjIndexName, w->lblProjIndexName, w->chkBox[25], w->lblFontName, w->cboLRSheets})
            EXPECT_EQ(control->isEnabled(), !c.bDalvoShut) << control->objectName().toStdString();
        std::initializer_list<QWidget*> sorvek = {w->txtFirmCode, w->chkBox[12], w->chkAddSheetsSizesToPDF};
        for (QWidget* control : sorvek)
            EXPECT_EQ(control->isEnabled(), !c.bSorvekShut) << control->objectName().toStdString();
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(w->chkDefPaths[i]->isEnabled(), !c.bSorvekShut);
            EXPECT_EQ(w->txtUserPaths[i]->isEnabled(), !c.bSorvekShut);
            EXPECT_EQ(w->cmdPaths[i]->isEnabled(), !c.bSorvekShut);
        }
        EXPECT_EQ(w->fraLang->isVisible(), !c.bLanguageHidden);
        // The sheet box's click keeps the count list shut for the marker.
        Click(w->chkBox[4]);
        // The second click returns the box to its stored state, so the final check of Apply sees
        // no pending change from this detour.
        Click(w->chkBox[4]);
        EXPECT_EQ(w->cboLRSheets->isEnabled(), !c.bDalvoShut);
        EXPECT_FALSE(ApplyOn(w));
    }
}

TEST_F(frmOptionsTest, OpenedFromTheLauncherOverItEveryTabInTurn)
{
    Forms::RegisterForms();
    sUserName = QStringLiteral("ivanov");
    auto* launcher = qobject_cast<frmSelect*>(Forms::Load("frmSelect"));
    ASSERT_NE(launcher, nullptr);
    launcher->show();
    QWidget* seen = nullptr;
    QWidget* owner = nullptr;
    QList<int> pages;
    bool bLauncherOnTopMeanwhile = true;
    // trigger below does not return until the options window has closed, so all work on the open
    // window happens in this callback and the results are checked afterwards.
    WhenModal([&](QWidget* modal) {
        seen = modal;
        auto* w = qobject_cast<frmOptions*>(modal);
        ASSERT_NE(w, nullptr);
        owner = w->FormOwner();
        bLauncherOnTopMeanwhile = OnTop(launcher);
        for (int tab = 1; tab <= 10; ++tab) {
            ClickTab(w->tsOptions, tab);
            // PageInView gives -1 when no frame stands in the page place and -2 when several do,
            // so the expected list 0 to 9 also proves that exactly one page was in place after
            // each click.
            pages.append(PageInView(w));
        }
        w->close();
    });
    launcher->mnuSettOpt->trigger();
    // Still null if no modal window came up, in which case the callback never ran and the checks
    // below would have nothing to judge.
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(owner, launcher);
    EXPECT_FALSE(bLauncherOnTopMeanwhile);
    EXPECT_EQ(pages, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Forms::Find("frmOptions"), nullptr);
    EXPECT_TRUE(OnTop(launcher));
    EXPECT_TRUE(bChildWindowClosed);
    // The last tab clicked was stored by the click itself, so it is kept although the window was
    // closed without Apply.
    EXPECT_EQ(Settings::GetSetting("LastTabOptionsSelecteted"), "10");
}

TEST_F(frmOptionsTest, FromTheLauncherOneChangeOnEachPageTakenBack)
{
    Forms::RegisterForms();
    sUserName = QStringLiteral("ivanov");
    const QString sFormats = dir.path() + QStringLiteral("/Форматы");
    ASSERT_TRUE(QDir().mkpath(sFormats));
    Put("FormatsFolder", sFormats);
    // Open is not used here, so the catalogue and the stored formats folder have to be loaded by
    // hand before the launcher builds the window.
    Commun::AttrCatalogInit();
    Commun::GetSettingReg();
    auto* launcher = qobject_cast<frmSelect*>(Forms::Load("frmSelect"));
    ASSERT_NE(launcher, nullptr);
    launcher->show();
    // Aims at a point half the height in from the left edge, where the indicator is. The centre of
    // a wide box with a short caption may lie outside the part that takes clicks.
    const auto press = [](QAbstractButton* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->height() / 2, b->height() / 2));
    };
    const auto step = [](QWidget* list, Qt::Key key) {
        list->setFocus();
        QTest::keyClick(list, key);
    };
    // One reversible edit for each page in use, with the key it must flag. Boxes are undone by a
    // second press, the option buttons by pressing the first one, and the list by stepping back
    // up.
    struct PageChange {
        int tab;
        const char* key;
        std::function<void(frmOptions*)> change, back;
    } const pages[] = {
        {1, "AccountFields", [&](frmOptions* w) { press(w->chkBox[20]); },
         [&](frmOptions* w) { press(w->chkBox[20]); }},
        {2, "WorkersList", [&](frmOptions* w) { press(w->chkBox[28]); }, [&](frmOptions* w) { press(w->chkBox[28]); }},
        {3, "VariantSpec", [&](frmOptions* w) { press(w->optVarSp[1]); },
         [&](frmOptions* w) { press(w->optVarSp[0]); }},
        {6, "AutoAbbrWordsTT", [&](frmOptions* w) { press(w->chkAutoAbbr); },
         [&](frmOptions* w) { press(w->chkAutoAbbr); }},
        {9, "ObozNaimFrom", [&](frmOptions* w) { step(w->cboObozNaimFrom, Qt::Key_Down); },
         [&](frmOptions* w) { step(w->cboObozNaimFrom, Qt::Key_Up); }},
        {10, "OnlyBaseFrames", [&](frmOptions* w) { press(w->chkOnlyBaseFrames); },
         [&](frmOptions* w) { press(w->chkOnlyBaseFrames); }},
    };
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        // Counts the pages worked through. Without it a callback that never ran, or stopped early,
        // would leave the opening looking successful.
        int nPagesSeen = 0;
        WhenModal([&](QWidget* modal) {
            auto* w = qobject_cast<frmOptions*>(modal);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->txtTovrinPath[3]->text(), sFormats);
            EXPECT_EQ(w->chkBox[20]->isChecked(), cfgAccountFields);
            EXPECT_TRUE(w->optVarSp[0]->isChecked());
            EXPECT_EQ(w->chkAutoAbbr->isChecked(), cfgAutoAbbrWordsTT);
            EXPECT_FALSE(ApplyOn(w));
            for (const PageChange& page : pages) {
                SCOPED_TRACE(page.key);
                ClickTab(w->tsOptions, page.tab);
                page.change(w);
                EXPECT_TRUE(w->Edits().Changed(page.key));
                EXPECT_TRUE(ApplyOn(w));
                page.back(w);
                EXPECT_FALSE(ApplyOn(w));
                ++nPagesSeen;
            }
            // Leaves two edits pending on different pages when the window closes. The second
            // opening must start with Apply off again, and neither edit may reach the store.
            press(w->chkBox[20]);
            press(w->chkAutoAbbr);
            w->close();
        });
        launcher->mnuSettOpt->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(nPagesSeen, 6);
    }
    EXPECT_EQ(Settings::GetSetting("AccountFields", "none"), "none");
}

// A fixed dialog frame: the close box only, one size.
TEST_F(frmOptionsTest, FrameIsAFixedDialog)
{
    const Qt::WindowFlags flags = Open()->windowFlags();
    // The window type is a value spread over several bits, and Qt::Dialog includes the bit of
    // Qt::Window, so the masked value is compared as a whole. The separate hints below can be
    // tested one by one.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

// The font list holds the document fonts this machine has, directly or by
// their metric twins (the test machine has Arial's and Calibri's), with the
// font in effect chosen; choosing another makes it pending.
TEST_F(frmOptionsTest, FontListOffersTheDocumentFontsInstalled)
{
    frmOptions* w = Open();
    QStringList listed;
    for (int i = 0; i < w->cboFonts->count(); ++i)
        listed << w->cboFonts->itemText(i);
    // Only these two fonts are required, since what else is listed depends on the fonts installed
    // on the machine.
    EXPECT_TRUE(listed.contains("Arial") && listed.contains("Calibri")) << listed.join(", ").toStdString();
    EXPECT_EQ(w->cboFonts->currentText(), "Arial");

    w->cboFonts->setFocus();
    // Relies on Calibri standing directly after Arial in the list; a font listed between them
    // would be chosen instead.
    QTest::keyClick(w->cboFonts, Qt::Key_Down);
    EXPECT_EQ(w->cboFonts->currentText(), "Calibri");
    EXPECT_EQ(w->Edits().StoredText("ExcelFontName"), "Calibri");
    EXPECT_TRUE(w->Edits().Changed("ExcelFontName"));
    // The label previews the chosen font while the choice is only pending.
    EXPECT_EQ(w->lblFontName->font().family(), "Calibri");
    EXPECT_EQ(w->cboFonts->toolTip(), "Calibri");
}
