/*
 * Carries the title-block data between a clsAttDoc record and the controls of the window, both
 * ways. FillForm goes from the record to the boxes and stores in the record some values it settles
 * on the way, such as dates, project and material; ReadForm goes from the boxes to the record and
 * tidies a few boxes as it reads. Assignments run the boxes' change handlers, so their order is
 * part of the result. The Commun functions run this work through Reported, which turns an
 * exception into a message, and "Ввод" then hands the record on to the database and the drawing.
 */
#include "ui/title/TitleTransfer.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QMetaObject>
#include <QWidget>

#include <stdexcept>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/TextHelpers.h"
#include "app/VbText.h"
#include "app/title/InventoryNumbers.h"
#include "app/widgets/CallByName.h"
#include "app/widgets/WindowGuards.h"
#include "attributes/TitleTransferRules.h"
#include "attributes/clsAttDoc.h"
#include "cad/clsTovrin.h"
#include "cad/title/ProjectNameOfHost.h"
#include "database/clsHalvin.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/VbColor.h"

using namespace TitleColors;

namespace {

// Catalogue rows of the attributes shown in the window.
enum Row : int {
    // These numbers index the catalogue directly, as in arrAttrCatalog[acfLastWritten][rTDOC], so
    // the order has to match its rows. A name inserted here shifts those after it, down to rLITE,
    // onto another attribute's row.
    rPROJ = 0,
    rPERV,
    rSPRA,
    rINPO,
    rINPD,
    rINVZ,
    rINDU,
    rINDD,
    rIZME,
    rIZML,
    rNDOC,
    rIZMD,
    rDESI,
    rDESD,
    rCHEC,
    rCHED,
    rTCON,
    rTCOD,
    rADDB,
    rADDF,
    rADDD,
    rNCON,
    rNCOD,
    rAPPR,
    rAPPD,
    rOBOZ,
    rNAIM,
    rTDOC,
    rMATE,
    rLITE,
    // rLITE is 29 and the count resumes at 33, so rows 30 to 32 have no name here; the names below
    // run on from 33, which makes rATOP 42.
    rMASS = 33,
    rSCAL,
    rPAGE,
    rPAGS,
    rFIRM,
    rFRMT,
    rICUS,
    rALIT,
    rADOC,
    rATOP
};

// A control of the window by name; a missing one fails the whole transfer.
template <class W = QWidget>
W* Ctl(const QWidget* form, const char* sName)
{
    // The class W is part of the search: a control with the right name but another class is not
    // found and throws too. Nested children are searched as well.
    W* w = form->findChild<W*>(QLatin1String(sName));
    if (!w)
        throw DescribedError(QStringLiteral("Элемент окна «%1» не найден").arg(QLatin1String(sName)));
    return w;
}

// Shares its name with the namespace Text. In Text::Trim the lookup before :: passes over
// functions, so both can be used side by side.
QString Text(const QWidget* form, const char* sName)
{
    return FieldText(Ctl(form, sName));
}

void Put(const QWidget* form, const char* sName, const QString& sText)
{
    SetFieldText(Ctl(form, sName), sText);
}

// nRow must be the row of the attribute that sValue comes from, or a blank field would be offered
// another attribute's last value.
QString LastOr(const QString& sValue, int nRow)
{
    return Commun::AttribOrLastValue(sValue, nRow);
}

// The text into the box, or, when the box shows it already, the box's
// change handler run by name so that its checks still run.
void PutOrChange(QWidget* form, const char* sName, const QString& sText, const char* sHandler)
{
    // A line edit sends no change signal when given the text it already shows, hence the direct
    // call. The handler is found by name at run time, so renaming one means changing the string
    // passed here too.
    if (Text(form, sName) == sText)
        CallByName(form, sHandler);
    else
        Put(form, sName, sText);
}

void SetCheck(const QWidget* form, const char* sName, bool bTicked)
{
    // A box already in the wanted state sends no change signal, so a caller cannot count on its
    // handler having run.
    Ctl<QCheckBox>(form, sName)->setCheckState(bTicked ? Qt::Checked : Qt::Unchecked);
}

// A row's date as read. An unticked update box renews nothing: the stored
// date is shown and kept, never emptied by a reading the user did not edit.
QString Date(const QWidget* form, const char* sName, const char* sDate, const char* sChk, const QString& sValue)
{
    // In the unticked case the box and the returned value, which FillForm stores in the record,
    // are the same date. sName is the box of the row's signer or document number and matters in
    // the other case.
    QCheckBox* box = Ctl<QCheckBox>(form, sChk);
    if (box->checkState() == Qt::Unchecked) {
        Put(form, sDate, sValue);
        return sValue;
    }
    return Commun::DateByCheckBox(Ctl(form, sName), Ctl(form, sDate), box, sValue);
}

void SameBackColor(const QWidget* form, const char* sLabel, const char* sBox)
{
    // A single copy, not a link: call it after the box has its text, since the change handler may
    // recolour the box.
    SetBackColor(Ctl(form, sLabel), BackColor(Ctl(form, sBox)));
}

// Mass or scale: a fixed value as stored, any other the document's own.
void MassScalToForm(QWidget* form, const QString& sValue, const QString& sTrue, bool bWithoutKg, const char* sBox,
                    const char* sButton, const char* sHandler, const char* sLabel)
{
    // The button keeps the document's value with its unit, even when the box below shows a fixed
    // one.
    Ctl<QAbstractButton>(form, sButton)->setText(sTrue);
    QString m = Commun::IsFixedMassScal(sValue) ? sValue : sTrue;
    // Trimming also takes off the blanks that MassScalFromForm puts round a typed value: a fixed "
    // 12,5 " is shown as "12,5".
    m = Text::Trim(bWithoutKg ? Commun::WithoutKg(m) : m);
    PutOrChange(form, sBox, m, sHandler);
    SameBackColor(form, sLabel, sBox);
}

// The window's model-material members, late bound; skipped when absent.
void MateMCADItemSelected(QObject* form, const QString& sMateMCAD, const QString& sMateDB)
{
    // The signature must be in Qt's normalized form, without spaces; a member taking const
    // QString& is listed as QString, so it is found too.
    if (form->metaObject()->indexOfMethod("MateMCADItemSelected(QString,QString)") >= 0)
        QMetaObject::invokeMethod(form, "MateMCADItemSelected", Q_ARG(QString, sMateMCAD), Q_ARG(QString, sMateDB));
}

QString MateMCADFromImageComboMates(QObject* form, QString& sDens)
{
    QString sMate;
    // A non-const reference stays in the normalized signature as QString&. The call has to be
    // direct, in the window's own thread, for sDens and the result to be filled; without the
    // member both come back empty.
    if (form->metaObject()->indexOfMethod("MateMCADFromImageComboMates(QString&)") >= 0)
        QMetaObject::invokeMethod(form, "MateMCADFromImageComboMates", Q_RETURN_ARG(QString, sMate),
                                  Q_ARG(QString&, sDens));
    return sMate;
}

// This panel is input as well as display: ReadForm derives the record's form from the text that
// FillForm put there.
QString PanelText(const QWidget* form)
{
    const StatusPanel* panel = Ctl<StatusBar>(form, "sbStatus")->Panel(2);
    return panel ? panel->Text() : QString();
}

void FillForm(QWidget* form, clsAttDoc& oAD, const QString& sPanel)
{
    QString sObozFile, sNaimFile;
    // These two are kept for later, when the record's own name or designation turns out blank.
    Commun::ObozNaimFromFileTitle(oAD.aFile(), sObozFile, sNaimFile);

    if (StatusPanel* panel = Ctl<StatusBar>(form, "sbStatus")->Panel(2))
        panel->SetText(sPanel);
    // The record's own sheet number goes in ahead of chkTitPage, whose handler leaves the number
    // as loaded. The last written number is considered further down, where txtPage is set again.
    Put(form, "txtPage", oAD.aPage());
    Put(form, "txtIzmk", oAD.aIzmk());

    QString p;
    // Unticked, the project is emptied in record and box alike. Ticked, the order is the record's
    // own, the last written, then the host's project name; of the two substitutes the host's name
    // is stored in the record at once, the last written one goes just to the box.
    if (Ctl<QCheckBox>(form, "chkProj")->checkState() == Qt::Unchecked) {
        oAD.set_aProj(QString());
        oAD.set_aProjFirst(QString());
    } else {
        p = LastOr(oAD.aProj(), rPROJ);
        if (p.isEmpty()) {
            oAD.set_aProjFirst(QString());
            p = Commun::ProjectNameOfHost();
            oAD.set_aProj(p);
        }
    }
    PutOrChange(form, "txtProj", p, "txtProj_Change");

    Put(form, "txtSpra", LastOr(oAD.aSpra(), rSPRA));
    SetCheck(form, "chkTitPage", !oAD.TitYes().isEmpty());
    // The box's own handler sets this too, but it need not run when the tick does not change.
    Ctl(form, "cmdTitPage")->setVisible(!oAD.TitYes().isEmpty());

    Put(form, "txtAddb", LastOr(oAD.aAddb(), rADDB));
    Put(form, "txtDesi", LastOr(oAD.aDesi(), rDESI));
    Put(form, "txtChec", LastOr(oAD.aChec(), rCHEC));
    Put(form, "txtAddf", LastOr(oAD.aAddf(), rADDF));
    Put(form, "txtNcon", LastOr(oAD.aNcon(), rNCON));
    Put(form, "txtAppr", LastOr(oAD.aAppr(), rAPPR));

    // The dates come after the names put above, because entering a signer's name can date his row;
    // the date settled here then replaces that one.
    oAD.set_aDesd(Date(form, "txtDesi", "txtDesd", "chkDesd", LastOr(oAD.aDesd(), rDESD)));
    oAD.set_aChed(Date(form, "txtChec", "txtChed", "chkChed", LastOr(oAD.aChed(), rCHED)));
    oAD.set_aTcod(Date(form, "txtTcon", "txtTcod", "chkTcod", LastOr(oAD.aTcod(), rTCOD)));
    oAD.set_aAddd(Date(form, "txtAddf", "txtAddd", "chkAddd", LastOr(oAD.aAddd(), rADDD)));
    oAD.set_aNcod(Date(form, "txtNcon", "txtNcod", "chkNcod", LastOr(oAD.aNcod(), rNCOD)));
    oAD.set_aAppd(Date(form, "txtAppr", "txtAppd", "chkAppd", LastOr(oAD.aAppd(), rAPPD)));

    const QString n = LastOr(oAD.aNaim(), rNAIM);
    // Blanks count as empty for the test, yet a real name is put untrimmed. d below stays the
    // record's designation even when the box gets the one from the file name, and the later rules
    // work on d.
    Put(form, "txtNaim", Text::Trim(n).isEmpty() ? sNaimFile : n);
    const QString d = LastOr(oAD.aOboz(), rOBOZ);
    Put(form, "txtOboz", Text::Trim(d).isEmpty() ? sObozFile : d);

    Put(form, "txtIzme", LastOr(oAD.aIzme(), rIZME));
    // The dash is looked for in the record itself: "—" there gives "Нов." whatever aIzml holds,
    // while a dash that is just the last written value does not.
    Put(form, "txtIzml", oAD.aIzme() == QStringLiteral("—") ? QStringLiteral("Нов.") : LastOr(oAD.aIzml(), rIZML));
    Put(form, "txtNdoc", LastOr(oAD.aNdoc(), rNDOC));
    oAD.set_aIzmd(Date(form, "txtNdoc", "txtIzmd", "chkIzmd", LastOr(oAD.aIzmd(), rIZMD)));

    // Filled for a designation without a blank, an empty one included, or one ending in "СБ":
    // "АБВ.01 СБ" passes, "АБВ.01 Э3" leaves the box as it was.
    if (!d.contains(u' ') || Text::Like(d, QStringLiteral("*СБ")))
        Put(form, "txtTcon", LastOr(oAD.aTcon(), rTCON));

    // No last written value is offered here: the sheet belongs to this document, and the tick
    // follows from its designation being present.
    Put(form, "txtObozLU", oAD.ObozLU());
    SetCheck(form, "chkLU", !oAD.ObozLU().isEmpty());

    Put(form, "txtPerv", Commun::PervByRule(LastOr(oAD.aPerv(), rPERV), d, oAD.WhereUsed()));
    Ctl(form, "txtPerv")->setToolTip(oAD.WhereUsed());

    // The type last entered fills only a document as new as its designation
    // is empty: a part drawing's empty type is its own, and another
    // document's type would add that type's code to its designation.
    if (Text::Trim(oAD.aTdoc()).isEmpty() && Text::Trim(oAD.aOboz()).isEmpty())
        oAD.set_aTdoc(arrAttrCatalog[acfLastWritten][rTDOC]);
    // With a blank type the box keeps what it shows, as the change handling of txtOboz may just
    // have filled it.
    if (!Text::Trim(oAD.aTdoc()).isEmpty())
        Put(form, "txtTdoc", oAD.aTdoc());
    if (Text(form, "txtTdoc").isEmpty())
        Put(form, "txtTdoc", oAD.aTdoc());

    // A document with a type shows no material. Otherwise a blank one is looked up from the
    // model's material, using the first designation found, or an empty one if the list is empty,
    // and is kept in the record; after that comes the last written value.
    if (!oAD.aTdoc().isEmpty()) {
        Put(form, "txtMate", QString());
    } else {
        if (oAD.aMate().isEmpty() && oHalvin) {
            const QStringList mates = oHalvin->MateObozByMateAI(oAD.aMateMCAD());
            int rid = 0;
            oAD.set_aMate(oHalvin->TextFromDBWidthCrLf(QStringLiteral("MATES"), QStringLiteral("MATE"),
                                                       QStringLiteral("CAD"), mates.value(0), rid));
        }
        Put(form, "txtMate", LastOr(oAD.aMate(), rMATE));
    }

    const bool bModelMate = bDrawShowsPart && !oAD.aMate().contains(QStringLiteral("Загот."));
    for (const char* sName : {"icMates", "icGrMates", "lblGrMates", "cmdMateDens"})
        Ctl(form, sName)->setVisible(bModelMate);
    MateMCADItemSelected(form, oAD.aMateMCAD(), oAD.aMateDBSW());

    QWidget* mate = Ctl(form, "txtMate");
    // The colour that marks a modified field has to survive, so the background is chosen just for
    // an unmarked box. Blanks are removed first, so a spaced-out "З а г о т" is recognised too.
    if (BackColor(mate) != Colors::Color(kModified)) {
        const bool bZagot = FieldText(mate).remove(u' ').contains(QStringLiteral("Загот"));
        SetBackColor(mate, Colors::Color(bZagot ? Commun::ZagotBackColor() : kWhite));
    }

    QString l = LastOr(oAD.aLite(), rLITE);
    // ",," is three cells with nothing in them, so it counts as empty and gives way to the
    // project's value.
    if (l.isEmpty() || l == QStringLiteral(",,"))
        l = oAD.LiteProj();
    Put(form, "txtLite", l);
    SameBackColor(form, "lblLiteBG", "txtLite");

    Put(form, "txtPags", oAD.aPags());
    // The last written number is offered in the tooltip alone; the box shows what the record has.
    Ctl(form, "txtPags")->setToolTip(LastOr(oAD.aPags(), rPAGS));
    Put(form, "txtPage", LastOr(oAD.aPage(), rPAGE));

    MassScalToForm(form, oAD.aMass(), oAD.TrueMass(), true, "txtMass", "cmdTrueMass", "txtMass_Change", "lblMassBG");
    MassScalToForm(form, oAD.aScal(), oAD.TrueScal(), false, "txtScal", "cmdTrueScal", "txtScal_Change", "lblScalBG");

    Put(form, "txtFirm", LastOr(oAD.aFirm(), rFIRM));
    Put(form, "txtFrmt", LastOr(oAD.aFrmt(), rFRMT));
    Put(form, "txtAtop", LastOr(oAD.aAtop(), rATOP));
    const QString sAlit = LastOr(oAD.aAlit(), rALIT);
    Put(form, "txtAlit", sAlit.isEmpty() ? oAD.AlitProj() : sAlit);
    Put(form, "txtAdoc", LastOr(oAD.aAdoc(), rADOC));
    Put(form, "txtIcus", LastOr(oAD.aIcus(), rICUS));
    Put(form, "txtInpo", LastOr(oAD.aInpo(), rINPO));

    // Runs after txtOboz is filled and searches by the box's text, so a designation proposed from
    // the file name is looked up as well.
    if (Text(form, "txtInpo").isEmpty()) {
        const QString sOboz = Text(form, "txtOboz");
        QString sCol1, sCol3;
        Put(form, "txtInpo", Commun::InvBookFind(sOboz, sCol1, sCol3));
        Ctl(form, "txtInpo")->setToolTip(sOboz + u' ' + sCol3);
    }

    Put(form, "txtInpd", LastOr(oAD.aInpd(), rINPD));
    Put(form, "txtInvz", LastOr(oAD.aInvz(), rINVZ));
    Put(form, "txtIndu", LastOr(oAD.aIndu(), rINDU));
    Put(form, "txtIndd", LastOr(oAD.aIndd(), rINDD));
}

void ReadForm(QWidget* form, clsAttDoc& oAD, bool bFromSpec)
{
    // The file is taken from the window's title, so the layout of the caption is input here and
    // must stay readable to FileFromCaption.
    oAD.set_aFile(Commun::FileFromCaption(form->windowTitle()));
    oAD.set_aIzme(Text(form, "txtIzme"));
    oAD.set_aIzml(Text(form, "txtIzml"));

    const QString sNdoc = Text(form, "txtNdoc");
    const QString s = Commun::NdocWithoutFirmCode(sNdoc);
    // Written back just when the firm code was really removed, so an unchanged box does not run
    // its change handling again.
    if (s != sNdoc)
        Put(form, "txtNdoc", s);
    oAD.set_aNdoc(s);

    oAD.set_aIzmd(Text(form, "txtIzmd"));
    oAD.set_aOboz(Text::Trim(Text(form, "txtOboz")));
    oAD.set_aPage(Text(form, "txtPage"));
    // TitYes still has its value from before this reading, since it is set further down. A record
    // that had a title page keeps its ObozLU.
    if (oAD.TitYes().isEmpty())
        oAD.set_ObozLU(Text::Trim(Text(form, "txtObozLU")));

    oAD.set_aIzmk(Text(form, "txtIzmk"));
    oAD.set_aProj(Text(form, "txtProj"));
    oAD.set_aPerv(Text(form, "txtPerv"));
    oAD.set_aAddb(Text(form, "txtAddb"));
    oAD.set_aDesi(Text(form, "txtDesi"));
    oAD.set_aChec(Text(form, "txtChec"));
    oAD.set_aTcon(Text(form, "txtTcon"));
    oAD.set_aAddf(Text(form, "txtAddf"));
    oAD.set_aNcon(Text(form, "txtNcon"));
    oAD.set_aAppr(Text(form, "txtAppr"));
    oAD.set_aDesd(Text(form, "txtDesd"));
    oAD.set_aChed(Text(form, "txtChed"));
    oAD.set_aTcod(Text(form, "txtTcod"));
    oAD.set_aAddd(Text(form, "txtAddd"));
    oAD.set_aNcod(Text(form, "txtNcod"));
    oAD.set_aAppd(Text(form, "txtAppd"));
    oAD.set_aNaim(Text(form, "txtNaim"));
    oAD.set_aTdoc(Text(form, "txtTdoc"));

    if (!bFromSpec) {
        oAD.set_aMate(Text(form, "txtMate"));
        QString sDens;
        oAD.set_aMateMCAD(MateMCADFromImageComboMates(form, sDens));
        oAD.set_aDensMCAD(sDens);
    }

    // The three-cell form goes into the box first and is read from there, so window and record
    // agree.
    Put(form, "txtLite", Commun::LiteThreeCells(Text(form, "txtLite")));
    oAD.set_aLite(Text(form, "txtLite"));

    oAD.set_aPage(Text(form, "txtPage"));
    oAD.set_aPags(Text(form, "txtPags"));
    oAD.set_aMass(Commun::MassScalFromForm(Ctl(form, "txtMass"), oAD.TrueMass()));
    oAD.set_aScal(Commun::MassScalFromForm(Ctl(form, "txtScal"), oAD.TrueScal()));
    oAD.set_aFirm(Text(form, "txtFirm"));
    oAD.set_TitYes(Ctl<QCheckBox>(form, "chkTitPage")->checkState() == Qt::Checked ? QStringLiteral("Да") : QString());
    oAD.set_aForm(Commun::FormFromFormatName(PanelText(form)));

    oAD.set_aInpo(Text(form, "txtInpo"));
    oAD.set_aInpd(Text(form, "txtInpd"));
    oAD.set_aInvz(Text(form, "txtInvz"));
    oAD.set_aIndu(Text(form, "txtIndu"));
    oAD.set_aIndd(Text(form, "txtIndd"));
    oAD.set_aSpra(Text(form, "txtSpra"));
    oAD.set_aAlit(Text(form, "txtAlit"));
    oAD.set_aAdoc(Text(form, "txtAdoc"));
    oAD.set_aIcus(Text(form, "txtIcus"));
    oAD.set_aAtop(Text(form, "txtAtop"));
}

// Runs one transfer; a failure is reported under the procedure's name and
// leaves what was done so far.
template <class F>
bool Reported(const char* sProc, F&& work)
{
    // Exceptions not derived from std::exception pass through.
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        Commun::MsgWarn(QLatin1String(sProc) + QStringLiteral(": ") + Commun::ErrorReason(e));
        return false;
    }
}

} // namespace

namespace Commun {

void AttribsToForm(QWidget* form, clsAttDoc& oAD, const QString& sPanel)
{
    {
        // The inner block releases the lock before update() asks for a repaint, which could be
        // lost while updates are held back.
        const WindowUpdateLock lock(form);
        Reported("AttribsToForm", [&] { FillForm(form, oAD, sPanel); });
    }
    form->update();
}

void AttribsFromForm(QWidget* form, clsAttDoc& oAD, bool bFromSpec)
{
    Reported("AttribsFromForm", [&] { ReadForm(form, oAD, bFromSpec); });
}

void AttribsFromFormToDocument(QWidget* form, clsAttDoc& oAD)
{
    // One piece of work: if reading the window fails, neither the database nor the drawing
    // receives the half-read record.
    Reported("AttribsFromFormToDocument", [&] {
        ReadForm(form, oAD, false);
        if (oHalvin)
            oHalvin->AttribsToDB(oAD, sComputerName, QString());
        if (bActiveDrawDoc && oTovrin)
            oTovrin->AttribsToProps(oAD, true);
        if (!bFromSpecWindow)
            ModifiedColorsToForm(form, oAD);
    });
}

QString MassScalFromForm(QWidget* box, const QString& sTrue)
{
    const QString p = Text::Trim(FieldText(box));
    // Red marks a typed value and the blanks carry that mark into the record: red "12,5" gives "
    // 12,5 ", any other colour "12,5".
    QString s = ForeColor(box) == Colors::Color(kRed) ? u' ' + p + u' ' : p;
    if (!s.isEmpty())
        return s;
    // For "12,5 кг" both the box and the result become "12,5".
    s = Text::Trim(WithoutKg(sTrue));
    SetFieldText(box, s);
    return s;
}

} // namespace Commun
