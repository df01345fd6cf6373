#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "app/Globals.h"
#include "attributes/AttDocMembers.h"
#include "attributes/clsAttDoc.h"
#include "cad/TitleDocsFixture.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/title/TitleTransfer.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/VbColor.h"

namespace {

using namespace TitleColors;

} // namespace

// The title-block window with the field members the transfer calls by
// name, recording the calls.
class RecordingTitle : public frmTitle1 {
    Q_OBJECT
public:
    // Q_INVOKABLE puts the member into the meta-object, where a call by name looks for it; a plain
    // method of the same name would not be found.
    Q_INVOKABLE void txtProj_Change() { calls.append(QStringLiteral("txtProj_Change")); }
    Q_INVOKABLE void txtMass_Change() { calls.append(QStringLiteral("txtMass_Change")); }
    Q_INVOKABLE void txtScal_Change() { calls.append(QStringLiteral("txtScal_Change")); }
    Q_INVOKABLE bool MateMCADItemSelected(const QString& sMateMCAD, const QString& sMateDB)
    {
        calls.append(QStringLiteral("MateMCADItemSelected ") + sMateMCAD + u'|' + sMateDB);
        return false;
    }
    QStringList calls;
};

namespace {

// A record as the reading of a drawing leaves it: first values set.
clsAttDoc Read()
{
    clsAttDoc oAD;
    oAD.set_aFile(QStringLiteral("C:\\P\\АБВГ.123456.001 СБ(2) Корпус.SLDDRW"));
    oAD.set_aFileNameCAD(QStringLiteral("АБВГ.123456.001 СБ(2) Корпус.SLDDRW"));
    // The file name alone would give АБВГ.123456.001 СБ. The shorter designation here lets a test
    // see that the record's first value wins over the name.
    oAD.set_aObozFirst(QStringLiteral("АБВГ.123456.001"));
    oAD.set_aNaimFirst(QStringLiteral("Корпус"));
    oAD.set_aProjFirst(QStringLiteral("ПР-01"));
    oAD.set_aDesiFirst(QStringLiteral("Петров"));
    oAD.set_aChecFirst(QStringLiteral("Сидоров"));
    oAD.set_aLiteFirst(QStringLiteral("О1,,"));
    oAD.set_aIzmeFirst(QStringLiteral("1"));
    oAD.set_aNdocFirst(QStringLiteral("12-24"));
    oAD.set_aFirmFirst(QStringLiteral("ООО Тест"));
    oAD.set_aInpoFirst(QStringLiteral("00123"));
    oAD.set_aMassFirst(QStringLiteral(" 5 "));
    oAD.set_aScalFirst(QStringLiteral("1:2"));
    oAD.set_aPags(QStringLiteral("2"));
    oAD.set_TrueMass(QStringLiteral("1,4 кг"));
    oAD.set_TrueScal(QStringLiteral("1:2"));
    oAD.set_aTdoc(QStringLiteral("Сборочный чертеж"));
    return oAD;
}

} // namespace

class TitleTransferTest : public DbFixture {
protected:
    void SetUp() override
    {
        ResetGlobals();
        DbFixture::SetUp();
        form = std::make_unique<RecordingTitle>();
        // With this box off the transfer empties the project in the record and in the field, so a
        // test that expects a project needs it on.
        form->chkProj->setChecked(true);
        // The name in the square brackets is what the reading back puts into aFile.
        form->setWindowTitle(QStringLiteral("Основная надпись - [Корпус.SLDDRW]"));
    }
    void TearDown() override
    {
        form.reset();
        ResetGlobals();
    }
    std::unique_ptr<RecordingTitle> form;
};

TEST_F(TitleTransferTest, RecordThroughTheWindowAndBack)
{
    clsAttDoc oAD = Read();
    Commun::AttribsToForm(form.get(), oAD, QStringLiteral("ESKD_A4v1"));
    EXPECT_EQ(FieldText(form->txtOboz), "АБВГ.123456.001");
    EXPECT_EQ(FieldText(form->txtMass), "5");
    EXPECT_EQ(FieldText(form->txtMate), "");
    EXPECT_TRUE(form->updatesEnabled());

    // Apart from the two measured values this record starts blank, so what the loop compares has
    // come out of the window. The mass is checked on its own, because the blanks around it are
    // lost on the way.
    clsAttDoc back;
    back.set_TrueMass(oAD.TrueMass());
    back.set_TrueScal(oAD.TrueScal());
    Commun::AttribsFromForm(form.get(), back, false);
    for (const char* name : {"aOboz", "aNaim", "aProj", "aDesi", "aChec", "aLite", "aIzme", "aNdoc", "aFirm", "aInpo",
                             "aScal", "aPags", "aTdoc"})
        EXPECT_EQ(AttDocMembers::Get(back, name).toString(), AttDocMembers::Get(oAD, name).toString()) << name;
    EXPECT_EQ(back.aFile(), "Корпус.SLDDRW");
    EXPECT_EQ(back.aForm(), "A4");
    EXPECT_EQ(back.aMass(), "5");
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TitleTransferTest, FillingProposesBlankFields)
{
    // The value offered for the blank txtSpra. It shows in the window alone: oAD.aSpra() is still
    // blank after the filling.
    arrAttrCatalog[acfLastWritten][2] = QStringLiteral("X");
    clsAttDoc oAD;
    oAD.set_aFile(QStringLiteral("C:\\P\\АБВГ.123456.001 СБ(2) Корпус.SLDDRW"));
    // The dash here makes the window show Нов. in txtIzml, although the record says Зам.
    oAD.set_aIzme(QStringLiteral("—"));
    oAD.set_aIzml(QStringLiteral("Зам."));
    oAD.set_aTcon(QStringLiteral("Иванов"));
    oAD.set_aTdoc(QStringLiteral("Сборочный чертеж"));
    Commun::AttribsToForm(form.get(), oAD, QString());
    EXPECT_EQ(FieldText(form->txtOboz), "АБВГ.123456.001 СБ");
    EXPECT_EQ(FieldText(form->txtNaim), "Корпус");
    EXPECT_EQ(FieldText(form->txtSpra), "X");
    EXPECT_EQ(oAD.aSpra(), "");
    EXPECT_EQ(FieldText(form->txtIzml), "Нов.");
    EXPECT_EQ(FieldText(form->txtTcon), "Иванов");

    // A designation of another document code keeps the technical control.
    form->txtTcon->setText(QStringLiteral("Петров"));
    // The record still says Иванов, so Петров surviving shows that the field was not filled again.
    oAD.set_aOboz(QStringLiteral("АБВГ.123456.001 ВП"));
    Commun::AttribsToForm(form.get(), oAD, QString());
    EXPECT_EQ(FieldText(form->txtTcon), "Петров");

    oAD.set_aProj(QStringLiteral("ПР-01"));
    form->chkProj->setChecked(false);
    Commun::AttribsToForm(form.get(), oAD, QString());
    EXPECT_EQ(oAD.aProj() + oAD.aProjFirst(), "");
    EXPECT_EQ(FieldText(form->txtProj), "");
}

TEST_F(TitleTransferTest, FirstUseAndMaterial)
{
    clsAttDoc oAD;
    oAD.set_aOboz(QStringLiteral("АБВГ.123456.002"));
    oAD.set_WhereUsed(QStringLiteral("АБВГ.301318.001 Кронштейн поворотный"));
    oAD.set_aMateMCAD(QStringLiteral("Сталь 45"));
    oAD.set_aMateDBSW(QStringLiteral("materials"));
    // The row has to carry the CAD's material name before the transfer, which finds it by that
    // name and takes the full Сталь 45 ГОСТ 1050-2013.
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE MATES SET MATEAI = 'Сталь 45' WHERE MATE_ID = 1;")));
    oHalvin = &halvin;
    Commun::AttribsToForm(form.get(), oAD, QString());
    EXPECT_EQ(FieldText(form->txtPerv), "АБВГ.301318.001");
    EXPECT_EQ(form->txtPerv->toolTip(), oAD.WhereUsed());
    EXPECT_EQ(oAD.aMate(), "Сталь 45 ГОСТ 1050-2013");
    EXPECT_EQ(FieldText(form->txtMate), "Сталь 45 ГОСТ 1050-2013");
    EXPECT_TRUE(form->calls.contains("MateMCADItemSelected Сталь 45|materials"));

    // The material is still in the record, but an assembly drawing shows none.
    oAD.set_aTdoc(QStringLiteral("Сборочный чертеж"));
    Commun::AttribsToForm(form.get(), oAD, QString());
    EXPECT_EQ(FieldText(form->txtMate), "");
}

TEST_F(TitleTransferTest, MassShownAsFixedOrActual)
{
    struct Case {
        // A number padded with blanks is a fixed mass and stays; a number with its unit gives way
        // to the measured 1,4 even though it says 12,5; other words are shown as stored.
        QString stored, shown;
    } const cases[] = {{" 5 ", "5"}, {"12,5 кг", "1,4"}, {"см. черт.", "см. черт."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        clsAttDoc oAD;
        oAD.set_aMass(c.stored);
        oAD.set_TrueMass(QStringLiteral("1,4 кг"));
        Commun::AttribsToForm(form.get(), oAD, QString());
        EXPECT_EQ(FieldText(form->txtMass), c.shown);
        EXPECT_EQ(form->cmdTrueMass->text(), "1,4 кг");
    }
    // Shown already: the change handler runs once, the text is not set.
    form->calls.clear();
    // The last row above left см. черт. in the field, and the same text is filled in again here,
    // so reordering the rows would break this part. With no textChanged coming, the handler runs
    // through the call by name.
    int nChanges = 0;
    QObject::connect(form->txtMass, &QPlainTextEdit::textChanged, [&] { ++nChanges; });
    clsAttDoc oAD;
    oAD.set_aMass(QStringLiteral("см. черт."));
    Commun::AttribsToForm(form.get(), oAD, QString());
    EXPECT_EQ(form->calls.count("txtMass_Change"), 1);
    EXPECT_EQ(nChanges, 0);
}

TEST_F(TitleTransferTest, ReadingBack)
{
    clsAttDoc oAD;
    form->txtMass->setPlainText(QString());
    // Set after the text, since a change of text can recolour the field. A blank mass in red is
    // read back as two spaces and not as an empty string.
    SetForeColor(form->txtMass, Colors::Color(kRed));
    form->txtObozLU->setText(QStringLiteral(" АБВГ.1 "));
    cfgFirmCode = QStringLiteral("ABCD");
    form->txtNdoc->setText(QStringLiteral("ABCD.12-24"));
    // A single value is padded to three places, О1,, and the field is rewritten as well.
    form->txtLite->setPlainText(QStringLiteral("О1"));
    Commun::AttribsFromForm(form.get(), oAD, false);
    EXPECT_EQ(oAD.aMass(), "  ");
    EXPECT_EQ(oAD.ObozLU(), "АБВГ.1");
    EXPECT_EQ(oAD.aNdoc(), "12-24");
    EXPECT_EQ(form->txtNdoc->text(), "12-24");
    EXPECT_EQ(FieldText(form->txtLite), "О1,,");

    // With Да in the record and the box unchecked, the reading clears TitYes and keeps the earlier
    // АБВГ.1, although the field now holds АБВГ.2.
    oAD.set_TitYes(QStringLiteral("Да"));
    form->txtObozLU->setText(QStringLiteral("АБВГ.2"));
    form->chkTitPage->setChecked(false);
    Commun::AttribsFromForm(form.get(), oAD, false);
    EXPECT_EQ(oAD.ObozLU(), "АБВГ.1");
    EXPECT_EQ(oAD.TitYes(), "");
}

namespace {

using SchemaOf = DbFiles;

} // namespace

// The demo documents in a running CAD stand-in, an empty designation
// database, and the window as the entry finds it.
class TitleEntryTest : public TitleDocsTest {
protected:
    void SetUp() override
    {
        TitleDocsTest::SetUp();
        CopyDemoDocuments();
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("app")));
        QString error;
        ASSERT_TRUE(SchemaOf::BuildDatabase(PathOf(QStringLiteral("app/BAZA.db")), &error)) << error.toStdString();
        halvin.ThisAppPath(PathOf(QStringLiteral("app")));
        oTovrin = &tovrin;
        sComputerName = QStringLiteral("PC-1");
        form = std::make_unique<RecordingTitle>();
        form->chkProj->setChecked(true);
    }
    void TearDown() override
    {
        form.reset();
        TitleDocsTest::TearDown();
    }
    clsHalvin halvin;
    std::unique_ptr<RecordingTitle> form;
};

TEST_F(TitleEntryTest, StoresTheRowWritesTheDrawingAndRecolours)
{
    struct Case {
        const char* file;
        bool reachable, fromSpec;
    } const cases[] = {
        {"АБВГ.741124.002 Основание.SLDDRW", true, false},
        {"АБВГ.741124.002 Основание.SLDPRT", true, false},
        {"АБВГ.741124.002 Основание.SLDDRW", true, true},
        {"АБВГ.741124.002 Основание.SLDDRW", false, false},
    };
    const QString sDesi = QStringLiteral("Разраб.");
    for (const Case& c : cases) {
        const QString file = QString::fromUtf8(c.file);
        SCOPED_TRACE(file.toStdString() + (c.reachable ? " reachable" : " unreachable") + (c.fromSpec ? " spec" : ""));
        // Three of the cases use the same drawing. A fresh database keeps a row stored by one of
        // them from being found by a later one, above all in the unreachable case, where no row is
        // expected.
        ASSERT_TRUE(QFile::remove(PathOf(QStringLiteral("app/BAZA.db"))));
        QString error;
        ASSERT_TRUE(SchemaOf::BuildDatabase(PathOf(QStringLiteral("app/BAZA.db")), &error)) << error.toStdString();
        const SwModelDoc doc = Open(file);
        ASSERT_TRUE(doc);
        bActiveDrawDoc = file.endsWith(QStringLiteral(".SLDDRW"));
        const QString sBefore = Property(doc, sDesi, true);
        // Not given the folder of the database, so it plays the one that cannot be reached.
        clsHalvin lost;
        oHalvin = c.reachable ? &halvin : &lost;
        bFromSpecWindow = c.fromSpec;
        clsAttDoc oAD = Read();
        oAD.set_aFile(PathOf(file));
        oAD.set_aFileNameCAD(file);
        form->setWindowTitle(QStringLiteral("Основная надпись - [%1]").arg(file));
        Commun::AttribsToForm(form.get(), oAD, QStringLiteral("ESKD_A4v1"));
        form->txtDesi->setText(QStringLiteral("Кузнецов"));
        // A colour put on by hand shows afterwards whether the fields were recoloured; in the
        // fromSpec case it has to remain.
        SetBackColor(form->txtDesi, Colors::Color(kZagot));
        SetBackColor(form->txtTdoc, Colors::Color(kZagot));

        Commun::AttribsFromFormToDocument(form.get(), oAD);

        clsAttDoc stored;
        // These three values identify the row. The search goes through halvin even when the
        // transfer used lost, so 0 shows that nothing was stored.
        stored.set_aOboz(oAD.aOboz());
        stored.set_aProj(oAD.aProj());
        stored.set_aFileNameCAD(file);
        ASSERT_EQ(halvin.AttribsFromDOCUS(stored, QStringLiteral("FileAI")), c.reachable ? 1 : 0);
        if (c.reachable) {
            EXPECT_EQ(stored.aDesi(), "Кузнецов");
        }
        EXPECT_EQ(Property(doc, sDesi, true), bActiveDrawDoc ? QStringLiteral("Кузнецов") : sBefore);
        if (c.fromSpec) {
            EXPECT_TRUE(Has(form->txtDesi, kZagot));
            EXPECT_TRUE(Has(form->txtTdoc, kZagot));
        } else {
            // Once written to the drawing the new value is no longer a change and turns white. The
            // part is not written, so Кузнецов still differs from the first value Петров and is
            // marked.
            EXPECT_TRUE(Has(form->txtDesi, bActiveDrawDoc ? kWhite : kModified));
            EXPECT_TRUE(Has(form->txtTdoc, kWhite));
        }
        tovrin.m_swApp->CloseDoc(PathOf(file));
    }
}

TEST_F(TitleTransferTest, MissingControlIsReportedAndUnlocks)
{
    delete form->txtDesi;
    // Deleting the field takes it off its parent, so the window does not delete it a second time;
    // the null pointer is what the transfer meets.
    form->txtDesi = nullptr;
    clsAttDoc oAD = Read();
    Commun::AttribsToForm(form.get(), oAD, QString());
    EXPECT_TRUE(form->updatesEnabled());
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.LastPrompt().startsWith("AttribsToForm: ")) << sink.LastPrompt().toStdString();
    EXPECT_EQ(FieldText(form->txtSpra), "");
}

#include "TitleTransferTest.moc"
