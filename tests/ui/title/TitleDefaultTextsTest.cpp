/*
 * Checks the mode in which the title-block window edits the computer's default texts instead of
 * the document's. The same command, mnuSettDefu, enters and leaves it: entering replaces the
 * document's texts with the SETTS row of this computer and shuts fields that have no default, and
 * leaving writes the row, brings the document's texts back and fills its empty fields from the
 * defaults. The tests run that round trip without and with edits, then call the functions that
 * choose and apply defaults directly.
 */
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "attributes/clsAttDoc.h"
#include "ui/title/TitleDbWindowFixture.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/title/TitleTransfer.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/VbColor.h"

namespace {

using namespace TitleColors;

// PC-1 is the computer the tests run as. PC-2 is there to show that storing the defaults leaves
// another computer's row alone.
const char* const kRows = R"(
INSERT INTO SETTS (CMPU, TCON, DESI) VALUES ('PC-1', 'Петров', 'Иванов');
INSERT INTO SETTS (CMPU, DESI) VALUES ('PC-2', 'Чужой');
)";

// Every default of a computer, NULL read as "".
const char* const kSettsRow =
    "SELECT PROJ||'|'||PERV||'|'||OBOZ||'|'||ADDB||'|'||JOB7||'|'||JOB8||'|'||JOB9||'|'||DESI||'|'||CHEC||'|'||"
    "TCON||'|'||ADDF||'|'||NCON||'|'||APPR||'|'||FAM7||'|'||FAM8||'|'||FAM9||'|'||NAIM||'|'||MATE||'|'||LITE||'|'||"
    "FIRM||'|'||ATOP||'|'||ALIT||'|'||ADOC||'|'||ICUS FROM (SELECT IFNULL(PROJ,'') PROJ, IFNULL(PERV,'') PERV, "
    "IFNULL(OBOZ,'') OBOZ, IFNULL(ADDB,'') ADDB, IFNULL(JOB7,'') JOB7, IFNULL(JOB8,'') JOB8, IFNULL(JOB9,'') JOB9, "
    "IFNULL(DESI,'') DESI, IFNULL(CHEC,'') CHEC, IFNULL(TCON,'') TCON, IFNULL(ADDF,'') ADDF, IFNULL(NCON,'') NCON, "
    "IFNULL(APPR,'') APPR, IFNULL(FAM7,'') FAM7, IFNULL(FAM8,'') FAM8, IFNULL(FAM9,'') FAM9, IFNULL(NAIM,'') NAIM, "
    "IFNULL(MATE,'') MATE, IFNULL(LITE,'') LITE, IFNULL(FIRM,'') FIRM, IFNULL(ATOP,'') ATOP, IFNULL(ALIT,'') ALIT, "
    "IFNULL(ADOC,'') ADOC, IFNULL(ICUS,'') ICUS FROM SETTS WHERE CMPU = 'PC-1');";

} // namespace

// This computer's defaults: technical control and developer; a document
// with its own developer, change, inventory number, dates and mass, shown.
class TitleDefaultTextsTest : public TitleDbWindowTest {
protected:
    // The computer name is set after SetUpWithRows, because that call resets the globals. The
    // record gets a developer other than the stored default, so the final assertion also shows
    // that the document's "Сидоров" wins over "Иванов" before any test starts.
    void SetUp() override
    {
        SetUpWithRows(kRows);
        sComputerName = QStringLiteral("PC-1");
        record.set_aOboz(QStringLiteral("АБВГ.741124.002"));
        record.set_aNaim(QStringLiteral("Основание"));
        record.set_aDesi(QStringLiteral("Сидоров"));
        record.set_aDesd(QStringLiteral("01.02.26"));
        record.set_aIzme(QStringLiteral("1"));
        record.set_aInpo(QStringLiteral("123"));
        record.set_aMass(QStringLiteral("2,5"));
        record.set_aTdoc(QStringLiteral("Чертеж детали"));
        Commun::AttribsToForm(form.get(), record, QString());
        ASSERT_EQ(form->txtDesi->text(), "Сидоров");
    }
    QString Panel() const { return form->sbStatus->Panel(1)->Text(); }
};

TEST_F(TitleDefaultTextsTest, EnteringShowsTheStoredDefaultsAndShutsTheRest)
{
    // Read before the mode is entered, to compare the button's colour once it is left.
    const QColor pasteFace = BackColor(form->cmdToObozNaim[2]);
    // Change, inventory number, date and mass belong to one document and have no column among the
    // defaults, so the mode empties and disables them.
    const std::initializer_list<QWidget*> shut{form->txtIzme, form->txtInpo, form->txtDesd, form->txtMass};
    QStringList shown{form->txtOboz->text(), form->txtDesi->text()};
    for (QWidget* w : shut)
        shown.append(FieldText(w));
    form->mnuSettDefu->trigger();
    ASSERT_TRUE(form->DefaultTextMode());
    EXPECT_EQ(Panel(), "Введите текст и повторите команду Настройки > По умолчанию");

    // The technical control too, though the designation names no assembly.
    EXPECT_EQ(form->txtTcon->text(), "Петров");
    EXPECT_EQ(form->txtDesi->text(), "Иванов");
    EXPECT_EQ(form->txtOboz->text(), "");
    EXPECT_EQ(form->txtNaim->toPlainText(), "");
    // One field with a stored default and one without: both must be open and white. The casts give
    // the braced list a single element type, which two different pointer types would not.
    for (QWidget* w : {static_cast<QWidget*>(form->txtTcon), static_cast<QWidget*>(form->txtNaim)}) {
        EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(BackColor(w), Colors::Color(kWhite));
    }
    for (QWidget* w : shut) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(FieldText(w), "");
        EXPECT_FALSE(w->isEnabled());
        EXPECT_EQ(BackColor(w), Colors::Color(Colors::vbButtonFace));
    }
    // The document type is neither emptied nor shut, unlike the fields above.
    EXPECT_EQ(form->txtTdoc->text(), "Чертеж детали");
    EXPECT_TRUE(form->txtTdoc->isEnabled());
    EXPECT_FALSE(form->cmdToObozNaim[2]->isEnabled());

    // Left at once: the row as it was, the document back.
    const QStringList before = Rows(QString::fromLatin1(kSettsRow));
    form->mnuSettDefu->trigger();
    EXPECT_FALSE(form->DefaultTextMode());
    // The query turns NULL into "" because in SQLite joining NULL with || makes the whole result
    // NULL. A NULL stored back as "" therefore counts as unchanged here.
    EXPECT_EQ(Rows(QString::fromLatin1(kSettsRow)), before);
    QStringList back{form->txtOboz->text(), form->txtDesi->text()};
    for (QWidget* w : shut) {
        back.append(FieldText(w));
        EXPECT_TRUE(w->isEnabled());
    }
    EXPECT_EQ(back, shown);
    // Pins real values, so the comparison above cannot pass merely because both lists hold empty
    // texts.
    EXPECT_EQ(shown.mid(0, 3), (QStringList{"АБВГ.741124.002", "Сидоров", "1"}));
    EXPECT_EQ(Panel(), "");
    // The paste buttons keep their face, open again.
    EXPECT_TRUE(form->cmdToObozNaim[2]->isEnabled());
    EXPECT_EQ(BackColor(form->cmdToObozNaim[2]), pasteFace);
}

TEST_F(TitleDefaultTextsTest, LeavingStoresEveryFieldAndFillsTheDocumentsEmptyOnes)
{
    const QString sNaim = form->txtNaim->toPlainText();
    form->mnuSettDefu->trigger();
    // Three kinds of edit: a stored default is cleared, another is replaced, and fields without
    // one are filled. The line break in the name shows how multi-line text is stored.
    form->txtTcon->clear();
    form->txtDesi->setText(QStringLiteral("Петрова"));
    form->txtAtop->setText(QStringLiteral("Над основной надписью"));
    form->txtNaim->setPlainText(QStringLiteral("Корпус\nсварной"));
    form->mnuSettDefu->trigger();

    // quote() writes '' for an empty text and NULL for a null, so this proves that the cleared
    // TCON and the untouched PROJ are both stored as empty texts. The name's \n goes into the row
    // as \r\n.
    EXPECT_EQ(Rows(QStringLiteral("SELECT quote(TCON) || '|' || DESI || '|' || ATOP || '|' || NAIM || '|' || "
                                  "quote(PROJ) FROM SETTS WHERE CMPU = 'PC-1';")),
              QStringList{"''|Петрова|Над основной надписью|Корпус\r\nсварной|''"});
    EXPECT_EQ(Rows(QStringLiteral("SELECT DESI FROM SETTS WHERE CMPU = 'PC-2';")), QStringList{"Чужой"});

    // The document's own texts back; its empty fields take the defaults.
    EXPECT_EQ(form->txtDesi->text(), "Сидоров");
    EXPECT_EQ(form->txtNaim->toPlainText(), sNaim);
    EXPECT_TRUE(sNaim.contains(QStringLiteral("Основание")));
    // This field was empty in the document and takes the new default, while the developer above
    // keeps "Сидоров" although the default is now "Петрова". The technical control stays empty,
    // since its default was cleared.
    EXPECT_EQ(form->txtAtop->text(), "Над основной надписью");
    EXPECT_EQ(form->txtTcon->text(), "");
}

TEST_F(TitleDefaultTextsTest, DefaultsChosenAndAppliedByTag)
{
    // With the flag true the default is taken even when it is empty, as on entering the mode; with
    // false it is taken only where the text is empty, as on leaving.
    EXPECT_EQ(frmTitle1::AddTextByDef("Текст", "По умолчанию", true), "По умолчанию");
    EXPECT_EQ(frmTitle1::AddTextByDef("", "", true), "");
    EXPECT_EQ(frmTitle1::AddTextByDef("Текст", "По умолчанию", false), "Текст");
    EXPECT_EQ(frmTitle1::AddTextByDef("", "По умолчанию", false), "По умолчанию");

    // Controls of other tags keep text, colour and state both ways.
    form->chkSaveFile->setEnabled(false);
    // Coloured first, so that the white expected after FormAddDefault has to come from that call
    // and not from the starting state.
    SetBackColor(form->lblLiteBG, Colors::Color(kModified));
    clsAttDoc defaults;
    defaults.set_aChec(QStringLiteral("Козлов"));
    form->txtChec->setText(QStringLiteral("Свой"));
    // Only the checker has a default here, and the flag is false, so a field with its own text
    // keeps it: "Свой" stays, and so does the change number "1". Once the field is cleared, the
    // same call puts in "Козлов".
    form->FormAddDefault(defaults, false);
    EXPECT_EQ(form->txtChec->text(), "Свой");
    EXPECT_EQ(form->txtIzme->text(), "1");
    EXPECT_TRUE(form->txtIzme->isEnabled());
    EXPECT_EQ(BackColor(form->lblLiteBG), Colors::Color(kWhite));
    form->txtChec->clear();
    form->FormAddDefault(defaults, false);
    EXPECT_EQ(form->txtChec->text(), "Козлов");
    // Called without the menu command: it empties the checker field but leaves the document type
    // and the disabled check box as they were.
    form->FormIsEnabled();
    EXPECT_EQ(form->txtChec->text(), "");
    EXPECT_EQ(form->txtTdoc->text(), "Чертеж детали");
    EXPECT_FALSE(form->chkSaveFile->isEnabled());
    EXPECT_EQ(form->chkSaveFile->text(), form->chkSaveFile->property("Tag").toString());
}
