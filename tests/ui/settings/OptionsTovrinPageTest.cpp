/*
 * Plays a user on the sixth tab: retypes and picks folders, ticks boxes and starts the update of
 * the drawing formats. Folder rows, the name source and the other boxes wait in Edits(), but the
 * two format boxes write to the store at once. The update works from the settings in effect, not
 * from pending ones; tests that get past its first check point the global oTovrin at a local
 * object beforehand. Message sinks record the prompts, so that tests can read them afterwards.
 */
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "OptionsPagesFixture.h"
#include "QtPrinters.h"
#include "cad/clsTovrin.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/VbColor.h"

// The page "Тов&рин" played as a user.
class OptionsTovrinPageTest : public OptionsPagesTest {
protected:
    // Tests point oTovrin at an object on their own stack, which is gone when TearDown runs, so
    // the pointer is cleared before the base takes the window down.
    void TearDown() override
    {
        oTovrin = nullptr;
        OptionsPagesTest::TearDown();
    }
    frmOptions* OpenTovrin()
    {
        frmOptions* w = Open();
        ClickTab(w->tsOptions, 6);
        return w;
    }
    // mkpath also succeeds for a folder that exists, so a name may be asked for again, as "lib" is
    // in both passes of the marker loop.
    QString Folder(const char* name) const
    {
        const QString sFolder = dir.path() + QLatin1Char('/') + QLatin1String(name);
        EXPECT_TRUE(QDir().mkpath(sFolder));
        return sFolder;
    }
    static bool Red(const QWidget* box) { return ForeColor(box) == Colors::Color(Colors::vbRed); }
};

TEST_F(OptionsTovrinPageTest, SorvekShutsTheFolderRowsNotTheFormats)
{
    // The cast gives both items one type; the list's element type could not be deduced from a bare
    // nullptr and a string literal.
    for (const char* marker : {static_cast<const char*>(nullptr), "Sorvek.txt"}) {
        SCOPED_TRACE(marker ? marker : "(none)");
        FreshStore();
        if (marker)
            Marker(marker);
        Put("LibrFolder", Folder("lib"));
        Put("AutoAbbrWordsTT", "1");
        Put("CreateMCAD2", "1");
        Put("OccuNameSpecFrom", "2");
        frmOptions* w = OpenTovrin();
        EXPECT_FALSE(ApplyOn(w));
        const bool bOpen = marker == nullptr;
        // Paths count from 0 and the MCAD boxes from 1, so path row 3 is checked together with box
        // 4.
        for (int i = 0; i < 4; ++i)
            for (QWidget* control : std::initializer_list<QWidget*>{w->lblTovrinPath[i], w->txtTovrinPath[i],
                                                                    w->cmdTovrinPath[i], w->chkCreateMCAD[i + 1]})
                EXPECT_EQ(control->isEnabled(), bOpen) << control->objectName().toStdString();
        EXPECT_EQ(w->chkTovrinBomTableHidden->isEnabled(), bOpen);
        EXPECT_EQ(w->chkAutoAbbr->isEnabled(), bOpen);
        for (QWidget* control : std::initializer_list<QWidget*>{w->chkUpdateBaseFormats, w->chkUpdateMultipleFormats,
                                                                w->cmdFramesUpdateSW})
            EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
        EXPECT_FALSE(w->chkAddZones->isEnabled());
        // Compared with the globals rather than with the values put above: the page must show what
        // the loader made of the store, whatever a marker does to it, even where the controls are
        // shut.
        EXPECT_EQ(w->txtTovrinPath[1]->text(), cfgLibrFolder);
        EXPECT_EQ(w->chkAutoAbbr->isChecked(), cfgAutoAbbrWordsTT);
        EXPECT_EQ(w->chkCreateMCAD[2]->isChecked(), arrCreateMCAD[2]);
        EXPECT_TRUE(w->optOccuNameSpecFrom[cfgOccuNameSpecFrom.toInt()]->isChecked());
    }
}

TEST_F(OptionsTovrinPageTest, FoldersRedWhenMissingAndComparedIgnoringCase)
{
    const QString sProjects = Folder("Projects");
    Put("ProjectsFolder", sProjects);
    frmOptions* w = OpenTovrin();
    EXPECT_FALSE(Red(w->txtTovrinPath[0]));
    EXPECT_EQ(w->txtTovrinPath[0]->toolTip(), sProjects);
    EXPECT_TRUE(Red(w->txtTovrinPath[3]));

    // Differs from the stored path in letter case only, "/PROJECTS" against "/Projects", which
    // must not count as a change.
    Retype(w->txtTovrinPath[0], dir.path() + QStringLiteral("/PROJECTS"));
    EXPECT_FALSE(w->Edits().Changed("ProjectsFolder"));
    EXPECT_FALSE(ApplyOn(w));
    const QString sMissing = dir.path() + QStringLiteral("/none");
    // A missing folder turns the row red and moves its tip from the text box to the two buttons,
    // yet it is still taken as a pending value and does not hold Apply back.
    Retype(w->txtTovrinPath[3], sMissing);
    EXPECT_TRUE(Red(w->txtTovrinPath[3]));
    EXPECT_EQ(w->txtTovrinPath[3]->toolTip(), "");
    EXPECT_EQ(w->cmdTovrinPath[3]->toolTip(), sMissing);
    EXPECT_EQ(w->cmdFramesUpdateSW->toolTip(), sMissing);
    EXPECT_EQ(w->Edits().StoredText("FormatsFolder"), sMissing);
    EXPECT_TRUE(ApplyOn(w));

    QString sTitle;
    // Armed before the click, because the click does not return until the folder picker has
    // closed. Rejecting the picker empties the row, and that counts as a change.
    WhenModal([&](QWidget* modal) {
        sTitle = modal->windowTitle();
        qobject_cast<QDialog*>(modal)->reject();
    });
    Click(w->cmdTovrinPath[0]);
    EXPECT_EQ(sTitle, "Выберите папку с проектами");
    EXPECT_EQ(w->txtTovrinPath[0]->text(), "");
    EXPECT_TRUE(w->Edits().Changed("ProjectsFolder"));
}

TEST_F(OptionsTovrinPageTest, ChecksAndNameSourceTrackTheirKeys)
{
    frmOptions* w = OpenTovrin();
    QList<QAbstractButton*> boxes{w->chkTovrinBomTableHidden, w->chkAutoAbbr};
    for (int i = 1; i <= 4; ++i)
        boxes << w->chkCreateMCAD[i];
    for (QAbstractButton* box : boxes)
        ClickIndicator(box);
    ClickIndicator(w->optOccuNameSpecFrom[2]);
    const std::pair<const char*, const char*> pending[] = {{"TovrinBomTableHidden", "1"},
                                                           {"AutoAbbrWordsTT", "1"},
                                                           {"CreateMCAD1", "1"},
                                                           {"CreateMCAD4", "1"},
                                                           {"OccuNameSpecFrom", "2"}};
    for (const auto& [key, value] : pending) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(w->Edits().Changed(key));
        EXPECT_EQ(w->Edits().StoredText(key), value);
    }
    // A second click on each box and the return to name source 0 restore the state at opening, so
    // Apply must go off again.
    for (QAbstractButton* box : boxes)
        ClickIndicator(box);
    ClickIndicator(w->optOccuNameSpecFrom[0]);
    EXPECT_FALSE(ApplyOn(w));
}

TEST_F(OptionsTovrinPageTest, FormatBoxesStoredAtOnceAndNoneChosenWarns)
{
    Put("UpdateBaseFormats", "1");
    Put("UpdateMultipleFormats", "1");
    frmOptions* w = OpenTovrin();
    // These two boxes bypass the pending edits: a click writes the store and the global together,
    // so Apply stays off. With both kinds unticked the update button only warns and the window
    // stays.
    ClickIndicator(w->chkUpdateBaseFormats);
    ClickIndicator(w->chkUpdateMultipleFormats);
    EXPECT_EQ(Settings::GetSetting("UpdateBaseFormats"), "0");
    EXPECT_EQ(Settings::GetSetting("UpdateMultipleFormats"), "0");
    EXPECT_FALSE(cfgUpdateBaseFormats);
    EXPECT_FALSE(ApplyOn(w));
    Click(w->cmdFramesUpdateSW);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), "Не выбраны виды форматов");
    EXPECT_TRUE(w->isVisible());
}

// Records whether the windows were in view when a message came.
struct WindowsSeenSink : RecordingMessageSink {
    // Visibility has to be read while the message is coming in; once the click on the update
    // button returns, both windows are back and nothing would show that they were hidden.
    int Show(const QString& prompt, int style, const QString& caption) override
    {
        bDialogShown = dialog && dialog->isVisible();
        bOwnerShown = owner && owner->isVisible();
        return RecordingMessageSink::Show(prompt, style, caption);
    }
    QWidget* dialog = nullptr;
    QWidget* owner = nullptr;
    // Both start as true, so a sink that is never called fails the EXPECT_FALSE checks instead of
    // passing them.
    bool bDialogShown = true;
    bool bOwnerShown = true;
};

TEST_F(OptionsTovrinPageTest, UpdateTakesTheFolderInEffectAndBringsBothWindowsBack)
{
    clsTovrin tovrin;
    oTovrin = &tovrin;
    const QString sStored = Folder("Ramki");
    const QString sEdited = Folder("Other");
    Put("FormatsFolder", sStored);
    Put("UpdateBaseFormats", "1");
    QWidget owner;
    owner.show();
    frmOptions* w = OpenTovrin();
    w->SetFormOwner(&owner);
    // Leaves "Other" pending over the stored "Ramki". The message must name the stored folder,
    // since the update takes the settings in effect, and the edit must survive the update.
    Retype(w->txtTovrinPath[3], sEdited);
    WindowsSeenSink seen;
    seen.dialog = w;
    seen.owner = &owner;
    Click(w->cmdFramesUpdateSW);
    ASSERT_EQ(seen.messages.size(), 1);
    EXPECT_TRUE(seen.LastPrompt().contains(sStored + QStringLiteral("/Ramki*.SLDDRW")))
        << seen.LastPrompt().toStdString();
    EXPECT_FALSE(seen.bDialogShown);
    EXPECT_FALSE(seen.bOwnerShown);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isModal());
    EXPECT_TRUE(owner.isVisible());
    EXPECT_EQ(w->Edits().StoredText("FormatsFolder"), sEdited);
    EXPECT_TRUE(ApplyOn(w));
}

TEST_F(OptionsTovrinPageTest, UpdateInsideTheModalLoopLeavesTheWindowOpen)
{
    clsTovrin tovrin;
    oTovrin = &tovrin;
    Put("FormatsFolder", Folder("Ramki"));
    Put("UpdateMultipleFormats", "1");
    frmOptions* w = OpenTovrin();
    // Open has shown the window without a modal loop; it is hidden so that exec can show it again
    // with one.
    w->hide();
    bool bLoopAlive = false;
    WhenModal([&](QWidget* modal) {
        // The update hides the window for a while, and hiding a QDialog that runs under exec
        // normally ends its loop. The check is therefore left to a timer that fires after the
        // click's handler has returned.
        Click(w->cmdFramesUpdateSW);
        EXPECT_EQ(sink.messages.size(), 1);
        // Runs only while the window's own loop still turns.
        QTimer::singleShot(0, modal, [&, modal] {
            bLoopAlive = QApplication::activeModalWidget() == modal;
            modal->close();
        });
    });
    w->exec();
    EXPECT_TRUE(bLoopAlive);
}
