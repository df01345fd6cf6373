#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "app/Commun.h"
#include "app/FileHelpers.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/PathHelpers.h"
#include "app/SettingsStore.h"
#include "app/title/InventoryNumbers.h"
#include "attributes/AttrCatalog.h"
#include "attributes/clsAttDoc.h"
#include "cad/clsTovrin.h"
#include "excel/clsQuorel.h"
#include "specification/ExecutionsTable.h"
#include "ui/ProgramIcon.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/Toolbar.h"
#include "ui/widgets/TwipsGeometry.h"

namespace {

Qt::CheckState BoxValue(const QString& sValue)
{
    if (sValue == QLatin1String("1"))
        return Qt::Checked;
    if (sValue == QLatin1String("2"))
        return Qt::PartiallyChecked;
    return Qt::Unchecked;
}

void SetBorderLike(QFrame* box, const QFrame* model)
{
    box->setFrameShape(model->frameShape());
}

void SetBorderLike(QLineEdit* box, const QFrame* model)
{
    box->setFrame(model->frameShape() != QFrame::NoFrame);
}

} // namespace

QWidget* VisibleSpecWindow(const QWidget* self)
{
    const QString sTitle = Commun::ProgramTitleVersion();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (w == self)
            continue;
        const QString sCaption = w->windowTitle();
        if (sCaption.contains(sTitle) && sCaption.contains(QStringLiteral("Спецификация")) && w->isVisible())
            return w;
    }
    return nullptr;
}

void frmTitle1::Form_Load()
{
    const FlagGuard loading(bLoading);
    m_bDrawingRead = false;
    SetCaption(Commun::CaptionWithVersion(QStringLiteral("Основная надпись")));
    bFromSpecWindow = VisibleSpecWindow(this) != nullptr;
    if (oAttDoc && bFromSpecWindow) {
        // The specification's record keeps what its load put there (the
        // executions' litera and mass, the register's title block); one
        // read for another document starts anew.
        oAttDoc->ForDocument(Spec::LoadOboz(arrVar));
        if (!m_specRecord)
            m_specRecord = std::make_unique<clsAttDoc>(*oAttDoc);
    } else if (oAttDoc) {
        oAttDoc->Clear();
        m_specRecord.reset();
    }
    setWindowIcon(ProgramIcon());
    lblOstrelDoc->setVisible(!(bClientPernik || bClientSorvek || bClientGolma || bClientWirsk));
    fraTitle1->setFrameShape(QFrame::NoFrame);
    fraCmd->setFrameShape(QFrame::NoFrame);

    LogoAddOrDelete();

    if (StatusPanel* db = sbStatus->Panel(3)) {
        db->SetText(sDBPanelText);
        db->setToolTip(sDBPanelTip);
    }
    arrMoreFields = {txtInpo, txtInpd, txtInvz, txtIndu, txtIndd, txtSpra, txtAtop, txtAlit, txtAdoc, txtIcus};
    Commun::InvBookLoad();
    chkSaveFile->setVisible(!bFromSpecWindow);
    chkSaveFile->setChecked(cfgSaveFileTI);

    MenusBySetup();
    DocumentKind();
    ToolbarBySetup();
    FieldsBySetup();
    LayoutBySetup();
    // The logo lies over the organisation field wherever the layout put it.
    Twips::Move(imgLogo, Twips::Left(txtFirm), Twips::Top(txtFirm), Twips::Width(txtFirm), Twips::Height(txtFirm));
    CheckBoxesBySetup();

    // The paste buttons follow the designation and the name.
    Twips::SetTop(cmdToObozNaim[0], Twips::Top(lblOboz));
    Twips::SetTop(cmdToObozNaim[1], Twips::Top(cmdToObozNaim[0]) + Twips::Height(cmdToObozNaim[0]));
    Twips::SetTop(cmdToObozNaim[2], Twips::Top(cmdToObozNaim[1]) + Twips::Height(cmdToObozNaim[1]));
    Twips::SetTop(cmdToNaim, Twips::Top(txtNaim));
    Twips::SetTop(cmdToRegistry, Twips::Top(cmdToNaim) + Twips::Height(cmdToNaim));

    cboFloat->hide();
    scrNumb->hide();
    sbStatus->Panel(1)->SetText(QString());

    CustomerIndexBySetup();
    MoreFieldsShow(3);
    MarkersBySetup();
    mnuViewWtop_Click();

    m_bClosed = false;
    m_bTitleIsLoaded = true;
}

void frmTitle1::MenusBySetup()
{
    const bool bNormal = !bFromSpecWindow;
    for (QAction* item : {mnuFileSepa1, mnuFilePreview, mnuViewPanel, mnuViewUpdate[2], mnuDocuNew, mnuDocuDelete,
                          mnuDocuSepa1, mnuDocuPrint, mnuDocuDisband, mnuDocuSepa2, mnuDocuSect, mnuDocuRenumber,
                          mnuDocuToDB, mnuDocuToEco[0], mnuSettFrame, mnuMCAD->menuAction()})
        item->setVisible(false);
    mnuViewSepa->setVisible(bNormal);
    mnuViewWtop->setVisible(bNormal);
    mnuEco->setVisible(Commun::FileExists(Commun::PathJoin(sAppPath, QStringLiteral("eco.exe"))));
    mnuRegistrar->setVisible(Commun::FileExists(Commun::PathJoin(sAppPath, QStringLiteral("Registrar.exe"))));
    for (QAction* item : {mnuProj, mnuFrame, mnuSpec, mnuTT, mnuScale, mnuFind, mnuMisc, mnuCreateMCAD->menuAction()})
        item->setVisible(true);
}

void frmTitle1::ToolbarBySetup()
{
    for (const char* key : {"view", "new", "delete", "sepa1", "preview", "sepa2", "disband", "forprint", "forview",
                            "sepa3", "sect", "renumber", "exit"})
        tbSp->Button(QLatin1String(key))->setVisible(false);
    tbSp->Button(QStringLiteral("wtop"))->setVisible(!bFromSpecWindow);
    tbSp->Button(QStringLiteral("sepa4"))->setVisible(!bFromSpecWindow);
    tbSp->Button(QStringLiteral("pdf"))->setVisible(true);
}

void frmTitle1::DocumentKind()
{
    bActivePartDoc = bActiveAsseDoc = bActiveDrawDoc = false;
    bDrawShowsPart = bDrawShowsAsse = false;
    if (!oTovrin)
        return;
    bActivePartDoc = oTovrin->IsPartDoc(nullptr).has_value();
    if (!bActivePartDoc)
        bActiveAsseDoc = oTovrin->IsAsseDoc(nullptr).has_value();
    if (!bActivePartDoc && !bActiveAsseDoc)
        bActiveDrawDoc = oTovrin->IsDrawDoc(nullptr).has_value();
    const clsTovrin::ActiveModel model = oTovrin->ComponentSW(false);
    bDrawShowsPart = model.bDrawDocPart;
    bDrawShowsAsse = model.bDrawDocAsse;
}

void frmTitle1::FieldsBySetup()
{
    const bool bNormal = !bFromSpecWindow;
    for (QWidget* w : std::initializer_list<QWidget*>{txtIzme2, txtIzml2, txtNdoc2, txtIzmd2, lblJob3, txtTcon, txtTcod,
                                                      chkTcod, txtMate, lblLiteBG, lblMass, lblMassBG, txtMass,
                                                      cmdTrueMass, lblScal, lblScalBG, txtScal, cmdTrueScal})
        w->setVisible(bNormal);
}

void frmTitle1::LayoutBySetup()
{
    // Every place comes from the normal layout, so a second set-up moves
    // nothing and a set-up in normal mode brings that layout back.
    if (m_normalPlaces.empty()) {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 chkLU,     txtObozLU, lblJob1, txtDesi,      txtDesd,      chkDesd,      lblJob2,      txtChec,
                 txtChed,   chkChed,   lblIzme, lblIzml,      lblNdoc,      lblDate,      txtIzme,      txtIzml,
                 txtNdoc,   txtIzmd,   chkIzmd, lblPerv,      txtPerv,      lblProj,      txtProj,      chkProj,
                 txtNaim,   txtTdoc,   lblOboz, txtOboz,      lblLite,      txtLite,      lblList,      txtPage,
                 lblListov, txtPags,   txtFirm, cmdChecClear, cmdDesiClear, cmdIzmeClear, cmdPervClear, cmdProjClear})
            m_normalPlaces.push_back({w, Twips::Left(w), Twips::Top(w), Twips::Width(w), Twips::Height(w)});
    }
    for (const Place& p : m_normalPlaces)
        Twips::Move(p.control, p.left, p.top, p.width, p.height);
    txtLite->setFrameShape(QFrame::NoFrame);
    txtPage->setFrame(false);
    txtPags->setFrame(false);
    for (QLabel* label : {lblLite, lblList, lblListov})
        label->lower();
    lblList->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblListov->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (!bFromSpecWindow)
        return;

    const double h = Twips::Height(lblJob2);
    auto down = [](QWidget* w, double by) { Twips::SetTop(w, Twips::Top(w) + by); };
    Twips::SetTop(chkLU, 675);
    Twips::SetTop(txtObozLU, 675);
    for (QWidget* w : std::initializer_list<QWidget*>{lblJob1, txtDesi, txtDesd, chkDesd, lblJob2, txtChec, txtChed,
                                                      chkChed, lblIzme, lblIzml, lblNdoc, lblDate, txtIzme, txtIzml,
                                                      txtNdoc, txtIzmd, chkIzmd})
        down(w, h);
    // The renewal boxes stand 80 below their row.
    Twips::SetTop(chkDesd, Twips::Top(txtDesd) + 80);
    Twips::SetTop(chkChed, Twips::Top(txtChed) + 80);
    Twips::SetTop(chkIzmd, Twips::Top(txtIzmd) + 80);
    for (QWidget* w : std::initializer_list<QWidget*>{lblPerv, txtPerv, lblProj, txtProj})
        down(w, 2 * h);
    Twips::SetTop(chkProj, Twips::Top(txtProj) + (Twips::Height(txtProj) - Twips::Height(chkProj)) / 2);

    Twips::SetTop(txtNaim, Twips::Top(txtDesi));
    Twips::SetHeight(txtNaim, Twips::Height(txtNaim) - 10);
    Twips::SetTop(txtTdoc, Twips::Top(txtNaim) + 1185);
    Twips::SetTop(lblOboz, Twips::Top(lblPerv) - 10);
    Twips::SetHeight(lblOboz, 935);
    Twips::SetTop(txtOboz, Twips::Top(lblOboz) + 225);

    Twips::SetTop(lblLite, Twips::Top(txtNaim));
    lblLite->raise();
    Twips::Move(txtLite, Twips::Left(lblLite), Twips::Top(lblLite) + 315, Twips::Width(lblLite),
                Twips::Height(lblLite));
    SetBorderLike(txtLite, lblLite);
    Twips::Move(lblList, Twips::Left(lblLite) + Twips::Width(lblLite), Twips::Top(lblLite), Twips::Width(lblMass),
                Twips::Height(lblList));
    lblList->setAlignment(Qt::AlignCenter);
    lblList->raise();
    Twips::Move(txtPage, Twips::Left(lblList), Twips::Top(lblList) + 315, Twips::Width(lblList),
                Twips::Height(lblList));
    SetBorderLike(txtPage, lblList);
    Twips::Move(lblListov, Twips::Left(lblList) + Twips::Width(lblList), Twips::Top(lblList), Twips::Width(lblScal),
                Twips::Height(lblListov));
    lblListov->setAlignment(Qt::AlignCenter);
    lblListov->raise();
    Twips::Move(txtPags, Twips::Left(lblListov), Twips::Top(lblListov) + 315, Twips::Width(lblListov),
                Twips::Height(lblListov));
    SetBorderLike(txtPags, lblListov);
    Twips::SetTop(txtFirm, Twips::Top(txtPags) + Twips::Height(txtPags));
    Twips::SetHeight(txtFirm, Twips::Height(txtFirm) - 10);

    Twips::SetTop(cmdChecClear, Twips::Top(cmdAddfClear) - 335);
    Twips::SetTop(cmdDesiClear, Twips::Top(cmdChecClear) - 335);
    Twips::SetTop(cmdIzmeClear, Twips::Top(cmdDesiClear) - 580);
    Twips::SetTop(cmdPervClear, Twips::Top(cmdIzmeClear) - 335);
    Twips::SetTop(cmdProjClear, Twips::Top(cmdPervClear) - 300);
}

void frmTitle1::CheckBoxesBySetup()
{
    chkProj->setCheckState(BoxValue(cfgRenewProject));
    chkProj->setEnabled(!bClientSorvek);
    const std::pair<QCheckBox*, const QString*> boxes[] = {{chkIzmd, &cfgRenewIzmeDate}, {chkDesd, &cfgRenewDesiDate},
                                                           {chkChed, &cfgRenewChecDate}, {chkTcod, &cfgRenewTconDate},
                                                           {chkAddd, &cfgRenewAddfDate}, {chkNcod, &cfgRenewNconDate},
                                                           {chkAppd, &cfgRenewApprDate}};
    for (const auto& [box, value] : boxes)
        box->setCheckState(BoxValue(*value));
}

void frmTitle1::CustomerIndexBySetup()
{
    QString sAlign = Settings::GetSetting(QStringLiteral("IcusAlignment"), QStringLiteral("2"));
    if (!QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}.contains(sAlign))
        sAlign = QStringLiteral("2");
    if (bClientSorvek)
        sAlign = QStringLiteral("0");
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    txtIcus->setAlignment(aligns[sAlign.toInt()] | Qt::AlignVCenter);

    QString sSize = Settings::GetSetting(QStringLiteral("IcusFontSize"), QStringLiteral("12"));
    if (!QStringList{QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"),
                     QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18")}
             .contains(sSize)
        || bClientSorvek)
        sSize = QStringLiteral("12");
    if (oQuorel) {
        oQuorel->IcusAlign(sAlign);
        oQuorel->IcusFontSize(sSize);
    }
}

void frmTitle1::MarkersBySetup()
{
    const int nRows = int(picToParam.size());
    for (int i = 0; i < nRows; ++i) {
        PictureBox* marker = picToParam[std::size_t(i)];
        const QString sPropName = arrAttrCatalog[0][i];
        if (bFromSpecWindow) {
            marker->hide();
        } else {
            marker->setVisible(arrAttrCatalog[1][i] == QLatin1String("1"));
            marker->SetBackColor(sPropName.isEmpty() ? QColor(255, 255, 255) : QColor(0, 255, 255));
        }
        const QString sCaption = i == 25 ? QStringLiteral("Обозначение") : arrAttrCatalog[6][i];
        marker->setToolTip(u'"' + sCaption + QStringLiteral("\" будет вставлено в свойство чертежа"));
    }
}
