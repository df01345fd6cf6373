#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <exception>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/Log.h"
#include "app/Oboz.h"
#include "app/SettingsStore.h"
#include "app/Status.h"
#include "app/TextHelpers.h"
#include "attributes/clsAttDoc.h"
#include "cad/clsTovrin.h"
#include "database/clsHalvin.h"
#include "specification/SpecCaption.h"
#include "ui/ButtonCaptionSink.h"
#include "ui/events/CadEventSinks.h"
#include "ui/title/TitleTransfer.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/StatusBar.h"

namespace {

void Refuse(const QString& sReason, const QString& sRequest)
{
    MsgBox(sReason + u'\n' + sRequest, vbInformation, Commun::ProgramTitle());
}

// Why "Ввод" enters nothing into the document it works on (active, the
// one active when it started) while the window shows the drawing of
// sShownKey; "" when it is that drawing. sUnread: the active document the
// CAD application could not read, as the commands on the active drawing
// tell it.
QString EntryRefusal(const std::optional<clsTovrin::DocIdentity>& active, const QString& sUnread,
                     const QString& sShownKey, const QString& sShownTitle)
{
    const QString sNothing = QStringLiteral("\nОсновная надпись не введена.");
    const QString sShown = u'«' + sShownTitle + u'»';
    const QString sActiveRead = QStringLiteral("надпись активного чертежа: Вид → Обновить основную надпись (F5).");
    if (!active && !sUnread.isEmpty())
        return QStringLiteral("Должен быть активным чертеж") + sUnread + sNothing;
    if (!active)
        return QStringLiteral("Нет открытого документа") + sNothing;
    if (!sShownKey.isEmpty() && active->sKey == sShownKey)
        return {};
    const QString sActive = u'«' + active->sTitle + u'»';
    if (!active->bDrawing) {
        if (sShownKey.isEmpty())
            return QStringLiteral("Должен быть активным чертеж") + sNothing;
        return QStringLiteral("Должен быть активным чертеж ") + sShown
               + QStringLiteral(": окно показывает его надпись.") + QStringLiteral("\nАктивен документ ") + sActive
               + u'.' + sNothing;
    }
    if (sShownKey.isEmpty())
        return QStringLiteral("Окно не показывает надпись ни одного чертежа, а активен чертеж ") + sActive + u'.'
               + sNothing + QStringLiteral("\n\nПрочитайте ") + sActiveRead;
    return QStringLiteral("Окно показывает надпись чертежа ") + sShown + QStringLiteral(", а активен чертеж ") + sActive
           + u'.' + sNothing + QStringLiteral("\n\nСделайте активным чертеж ") + sShown
           + QStringLiteral(" или прочитайте ") + sActiveRead;
}

} // namespace

bool frmTitle1::EnterIntoExecutions(const QString& sOboz)
{
    QString sBase, sIsp, sDocCode;
    Commun::ObozSplit(sOboz, sBase, sIsp, sDocCode);
    if (sIsp.isEmpty())
        sIsp = QStringLiteral("00");
    // Without executions there is nothing to renumber or rebase.
    if (arrVar.RowCount() == 0)
        return true;
    qsizetype nMin = 0;
    for (qsizetype k = 1; k < arrVar.RowCount(); ++k)
        if (QString::compare(arrVar(VarIsp, k), arrVar(VarIsp, nMin)) < 0)
            nMin = k;
    const int nOrder = QString::compare(sIsp, arrVar(VarIsp, nMin));
    if (nOrder > 0) {
        Refuse(QStringLiteral("Номер исполнения не должен превышать минимальный из числа введенных при загрузке"),
               QStringLiteral("Пожалуйста, введите правильный номер исполнения"));
        return false;
    }
    bool bChanged = false;
    if (nOrder < 0) {
        arrVar(VarIsp, nMin) = sIsp;
        bChanged = true;
    }
    if (QString::compare(sBase, arrVar(VarBase, 0)) != 0) {
        for (qsizetype k = 0; k < arrVar.RowCount(); ++k)
            arrVar(VarBase, k) = sBase;
        bChanged = true;
    }
    if (bChanged)
        if (QWidget* spec = VisibleSpecWindow(this))
            QMetaObject::invokeMethod(spec, "FillingSpecAndOccu", Q_ARG(bool, true), Q_ARG(QString, QString()),
                                      Q_ARG(bool, false), Q_ARG(bool, false), Q_ARG(int, 0));
    return true;
}

void frmTitle1::cmdInputAndPDF_Click()
{
    bInputAndPDF = true;
    cmdInput_Click();
    bInputAndPDF = false;
}

void frmTitle1::chkSaveFile_Click()
{
    if (!isVisible())
        return;
    cfgSaveFileTI = chkSaveFile->isChecked();
    Settings::SaveFlag(QStringLiteral("SaveFileTI"), cfgSaveFileTI);
}

void frmTitle1::cmdInput_Click()
{
    StatusPanel* panel = sbStatus->Panel(1);
    const QString sKeptStatus = panel->Text();
    QPushButton* pressed = bInputAndPDF ? cmdInputAndPDF : cmdInput;
    bool bEntered = false;
    const auto end = qScopeGuard([&] {
        panel->SetText(sKeptStatus);
        // Every way out gives the buttons their captions back.
        for (QWidget* w : {static_cast<QWidget*>(cmdInput), static_cast<QWidget*>(cmdInputAndPDF),
                           static_cast<QWidget*>(chkSaveFile)}) {
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                b->setText(TagOf(b));
        }
        if (bEntered && oAttDoc)
            Commun::LogWrite(QStringLiteral("введено в осн. надп. ") + oAttDoc->ObozIzmeNaim() + QStringLiteral("  ")
                             + Commun::SheetFileContext(oAttDoc->aShee(), oAttDoc->aFile()));
    });
    // The drawing active now takes the fields, is exported and saved,
    // whatever is made active meanwhile; the specification's title block
    // goes into no document.
    const bool bRan = RunWindowCommand(bFromSpecWindow ? nullptr : oTovrin, [&] {
        // What a drawing closed meanwhile leaves undone, beside the step told.
        const QString sPdfUndone = bInputAndPDF ? QStringLiteral(" PDF не создан.") : QString();
        const QString sSaveUndone = chkSaveFile->isChecked() ? QStringLiteral(" Чертеж не сохранен.") : QString();
        const QString sNotWritten = QStringLiteral("Основная надпись в чертеж не записана.");
        const Commun::BusyCursor busy;
        try {
            pressed->setText(QStringLiteral("В В О Д"));
            QApplication::processEvents();
            if (!oAttDoc)
                return;
            if (bFromSpecWindow) {
                Commun::AttribsFromForm(this, *oAttDoc, true);
                if (cfgReadSpecOstrelDoc)
                    oAttDoc->set_aProj(m_sProj);
                const QString sOboz = oAttDoc->aOboz();
                if (sOboz.isEmpty()) {
                    Refuse(QStringLiteral("Отсутствует обозначение спецификации."),
                           QStringLiteral("Пожалуйста, введите обозначение."));
                    return;
                }
                if (sOboz.contains(u' ')) {
                    Refuse(QStringLiteral("Обозначение спецификации не должно содержать пробелы."),
                           QStringLiteral("Пожалуйста, введите обозначение без пробелов."));
                    txtOboz->setText(txtOboz->text().remove(u' '));
                    return;
                }
                if (!EnterIntoExecutions(sOboz))
                    return;
                if (oHalvin)
                    oHalvin->AttribsToDB(*oAttDoc, sComputerName, QStringLiteral("0"));
                bEntered = true;
                m_specRecord = std::make_unique<clsAttDoc>(*oAttDoc);
                if (QWidget* spec = VisibleSpecWindow(this))
                    spec->setWindowTitle(SpecCaption(m_sProj, oAttDoc->aOboz(), Commun::SingleLine(oAttDoc->aNaim())));
            } else {
                if (oTovrin
                    && !oTovrin->CommandDocOpen(QStringLiteral("Основная надпись не введена.") + sPdfUndone
                                                + sSaveUndone))
                    return;
                const bool bDrawing = oTovrin && oTovrin->IsDrawDoc(panel);
                // Only the drawing shown takes the fields, when it is the one
                // the command works on; nothing else is exported or saved either.
                const std::optional<clsTovrin::DocIdentity> active =
                    oTovrin ? oTovrin->ActiveDocIdentity() : std::nullopt;
                const QString sRefusal =
                    EntryRefusal(active, oTovrin ? oTovrin->UnreadActiveDoc() : QString(), msShownKey, msShownTitle);
                if (!sRefusal.isEmpty()) {
                    Commun::MsgWarn(sRefusal);
                    return;
                }
                if (bDrawing) {
                    // Another process changed the drawing since the window
                    // read it: the fields the user left as read take what
                    // the drawing holds now, so that the entry writes
                    // nothing over that change but the user's own edits.
                    if (m_bDrawingRead && active && !active->SameReading(m_shownReading))
                        ReadAgainKeepingEdits();
                    // Fields the window did not read from the drawing would
                    // overwrite its title block.
                    if (!m_bDrawingRead) {
                        Refuse(QStringLiteral("Основная надпись не прочитана из чертежа: в чертеж ничего не записано."),
                               QStringLiteral("Пожалуйста, обновите основную надпись (F5) и повторите ввод."));
                        return;
                    }
                    Commun::StatusText(panel, QStringLiteral("Обновление документа и базы данных..."));
                    oAttDoc->set_aFileNameCAD(oTovrin->ComponentSW(false).sDiplayName);
                    Commun::AttribsFromFormToDocument(this, *oAttDoc);
                    if (!oTovrin->CommandDocOpen(sNotWritten + sPdfUndone + sSaveUndone))
                        return;
                    QString sPropOboz, sPropNaim;
                    oTovrin->TI_ObozNaimFromProps(sPropOboz, sPropNaim);
                    sObozNaimFromProps = (sPropOboz + u' ' + sPropNaim).trimmed();
                    CommandToObozVisible();
                    bEntered = true;
                    // The drawing holds what the fields show: what another
                    // process changes after this entry is kept by the next.
                    FieldsAsRead();
                }
            }

            bool bConn = false;
            if (oHalvin && oHalvin->ConnIsExist(bConn)) {
                ValueListsFromDB();
                oHalvin->ConnEnd(bConn);
            }
            txtObozLU_Change();
            txtNaim_Change();
            txtMate_Change();
            txtFirm_Change();

            // The specification's title block goes into no drawing: no export,
            // no save of the active document.
            // The PDF shows what the drawing holds once the entry is in it.
            const QString sEntered = bEntered ? sNotWritten + u' ' : QString();
            if (bInputAndPDF && oTovrin && !bFromSpecWindow
                && oTovrin->CommandDocOpen(sEntered + QStringLiteral("PDF не создан.") + sSaveUndone)
                && oTovrin->CommandChangesHanded(QStringLiteral("PDF не создан."))) {
                QString ffnPDF;
                ButtonCaptionSink stages(cmdInputAndPDF);
                oTovrin->CreatePDF(arrPathUser[0], arrPathDefault[0], ffnPDF, true, arrCreateMCAD, nullptr, &stages,
                                   cfgAddSheetsSizesToPDF);
            }
            if (chkSaveFile->isChecked() && oTovrin && !bFromSpecWindow) {
                chkSaveFile->setText(QStringLiteral("С О Х Р А Н Е Н И Е"));
                QApplication::processEvents();
                QString fn;
                if (oTovrin->CommandDocOpen(sEntered + QStringLiteral("Чертеж не сохранен.")))
                    oTovrin->SaveActiveDoc(nullptr, fn);
                if (!fn.isEmpty()) {
                    m_sVersionTail = oTovrin->SWVersion(QString());
                    SetCaption(Commun::ProgramTitleVersion() + QStringLiteral(" - [") + fn + u']');
                    oAttDoc->set_aFile(fn);
                    sObozNaimFromFile = fn.contains(u'.') ? fn.left(fn.lastIndexOf(u'.')) : fn;
                    ShownDrawingTaken();
                }
                chkSaveFile->setText(TagOf(chkSaveFile));
                CommandToObozVisible();
            }
        } catch (const std::exception& e) {
            Commun::MsgWarn(QStringLiteral("cmdInput_Click: ") + Commun::ErrorReason(e));
        }
    });
    // Without its turn nothing is entered: the window shows what the
    // drawing holds, keeping what the user typed, for the next «Ввод».
    if (!bRan)
        ReadWhenNoCommand(
            m_bActivateDue, [this] { ShowReading(true); }, this);
}
