#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>
#include <exception>
#include <stdexcept>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/Status.h"
#include "app/TextHelpers.h"
#include "attributes/TitleFieldRules.h"
#include "attributes/clsAttDoc.h"
#include "cad/clsTovrin.h"
#include "cad/title/ProjectNameOfHost.h"
#include "database/clsHalvin.h"
#include "ui/events/CadEventSinks.h"
#include "ui/title/TitleTransfer.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/Toolbar.h"

void frmTitle1::ComboFillFromList(QComboBox* combo, const QStringList& arrList)
{
    combo->clear();
    combo->addItem(QString());
    combo->addItems(arrList);
}

void frmTitle1::ValueListsFromDB()
{
    arrNaims = oHalvin->ExtractFromField(QStringLiteral("NAIMS"), QStringLiteral("NAIM"));
    arrMates = oHalvin->ExtractFromField(QStringLiteral("MATES"), QStringLiteral("MATE"));
    arrFirms = oHalvin->ExtractFromField(QStringLiteral("FIRMS"), QStringLiteral("FIRM"));
}

void frmTitle1::Form_Activate()
{
    ShowReading(true);
}

void frmTitle1::ShowReading(bool bKeepEdits)
{
    if (!isVisible())
        return;
    tbSp->SetDisabledImageList(dilTbrIco.get());
    tbSp->SetHotImageList(hilTbrIco.get());
    if (bChildWindowClosed) {
        bChildWindowClosed = false;
        return;
    }
    if (!(bKeepEdits ? ReadAgainKeepingEdits() : ReadDocument()))
        return;
    raise();
    activateWindow();
}

bool frmTitle1::ReadDocument()
{
    int n = 2;
    StatusPanel* panel = sbStatus->Panel(1);
    bool bConn = false;
    try {
        bActivating = true;
        const Commun::BusyCursor busy;
        QCoreApplication::processEvents();
        Commun::StatusText(panel, QStringLiteral("Считывание атрибутов документа ..."));
        n = 3;
        bMatesLast = bMatesFrequent = bMatesInfrequent = false;
        if (oHalvin)
            arrWorkers = oHalvin->ExtractWorkers();

        m_bDrawingRead = false;
        const bool bRead =
            oTovrin && oAttDoc
            && oTovrin->TitleForSW(*this, m_sDirProj, m_sProj, sObozNaimFromProps, arrPartMate, arrPartDens, panel);
        ShownDrawingTaken();
        m_sVersionTail = oTovrin ? oTovrin->SWVersion(QString()) : QString();
        SetCaption(m_sCaption);

        Commun::StatusText(panel, QStringLiteral("Состояние формы"));
        if (oHalvin && oHalvin->ConnIsExist(bConn)) {
            const auto end = qScopeGuard([&] { oHalvin->ConnEnd(bConn); });
            Commun::StatusText(panel, QStringLiteral("Добавление атрибутов По умолчанию"));
            n = 60;
            ValueListsFromDB();
            arrProdSupp = oHalvin->ExtractFromField(QStringLiteral("PRODUCTS"), QStringLiteral("PROD_SUPP"));
            ComboFillFromList(cboSupp, arrProdSupp);
            arrProdTech = oHalvin->ExtractFromField(QStringLiteral("PRODUCTS"), QStringLiteral("PROD_TECH"));
            ComboFillFromList(cboTech, arrProdTech);
            n = 61;
            if (oAttDoc) {
                QString sError;
                oHalvin->AttribsGetByDefault(*oAttDoc, sComputerName, &sError);
                // Defaults that could not be read are told; the document
                // is shown as read all the same.
                if (!sError.isEmpty())
                    Commun::MsgWarn(QStringLiteral("Form_Activate:\n") + sError + QStringLiteral("\nn = ")
                                    + QString::number(n));
                oHalvin->LiteFromDB(*oAttDoc, Commun::ProjectNameOfHost());
                Commun::AttribsToForm(this, *oAttDoc, sSheetFormatName);
                m_bDrawingRead = bRead;
            }
            oHalvin->ConnEnd(bConn);
            Commun::StatusText(panel, QString());
        } else if (oAttDoc) {
            // Without the database the record read from the drawing is
            // still shown; only the lists, defaults and literas are missing.
            Commun::AttribsToForm(this, *oAttDoc, sSheetFormatName);
            m_bDrawingRead = bRead;
        }

        QCoreApplication::processEvents();
        chkSupp->setChecked(Settings::GetSetting(QStringLiteral("SuppVisible"), QStringLiteral("0")) == u'1');
        chkTech->setChecked(Settings::GetSetting(QStringLiteral("TechVisible"), QStringLiteral("0")) == u'1');
        n = 63;
        const QString sFile = oAttDoc ? oAttDoc->aFile() : QString();
        if (sFile.isEmpty())
            sObozNaimFromFile = QStringLiteral("(пусто)");
        else if (!sFile.contains(u'.'))
            sObozNaimFromFile = sFile;
        else
            sObozNaimFromFile = sFile.left(sFile.lastIndexOf(u'.'));

        QCoreApplication::processEvents();
        n = 64;
        CommandToObozVisible();
        FieldsAsRead();
        bActivating = false;
    } catch (const std::exception& e) {
        bActivating = false;
        Commun::MsgWarn(QStringLiteral("Form_Activate:\n") + Commun::ErrorReason(e) + QStringLiteral("\nn = ")
                        + QString::number(n));
        return false;
    }
    return true;
}

void frmTitle1::ShownDrawingTaken()
{
    const std::optional<clsTovrin::DocIdentity> active =
        oTovrin && !bFromSpecWindow && bActiveDrawDoc ? oTovrin->ActiveDocIdentity() : std::nullopt;
    const bool bDrawing = active && active->bDrawing;
    msShownKey = bDrawing ? active->sKey : QString();
    msShownTitle = bDrawing ? active->sTitle : QString();
    m_shownReading = bDrawing ? active->reading : std::weak_ptr<const cadhost::ModelDoc>();
}

void frmTitle1::CommandToObozVisible()
{
    const TitleFields::PasteButtons b = TitleFields::PasteButtonsFor(
        txtOboz->text(), Commun::SingleLine(FieldText(txtNaim)), txtIzme->text(), sObozNaimFromFile, sObozNaimFromProps,
        bFromSpecWindow, bDrawShowsPart || bDrawShowsAsse);
    cmdToObozNaim[0]->setToolTip(b.sFileTip);
    cmdToObozNaim[0]->setVisible(b.bFileVisible);
    if (b.sPropsTip)
        cmdToObozNaim[1]->setToolTip(*b.sPropsTip);
    cmdToObozNaim[1]->setVisible(b.bPropsVisible);
}

void frmTitle1::FollowActivation()
{
    Events::Connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
        if (!w)
            return;
        const bool bFromOther = m_bFocusSeen && m_lastFocus != w && !m_bLastFocusDialog;
        if (w == windowHandle() && (bFromOther || !m_bFocusSeen) && !bActivating)
            QTimer::singleShot(0, this, [this] {
                ReadWhenNoCommand(
                    m_bActivateDue, [this] { Form_Activate(); }, this);
            });
        m_lastFocus = w;
        m_bLastFocusDialog = (w->flags() & Qt::WindowType_Mask) == Qt::Dialog;
        m_bFocusSeen = true;
    });
}

void frmTitle1::mnuFileLoad_Click()
{
    if (oAttDoc)
        oAttDoc->Clear();
    Form_Load();
    ShowReading(false);
}

void frmTitle1::mnuViewUpdate_Click()
{
    ShowReading(false);
}
