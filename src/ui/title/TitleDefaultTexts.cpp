/*
 * Turns the title form into an editor for stored default texts and back, driven by one checkable
 * menu command. Ticking it saves the form into the record and then overwrites the coded fields
 * with their defaults; unticking stores those fields as the new defaults and rebuilds the form
 * from the record. FormAddDefault serves both directions: its flag decides whether a default
 * replaces the text or only fills a gap. Widgets are chosen by their tag, and the order of saving,
 * emptying and refilling matters because the fields hold both kinds of text in turn.
 */
#include <QAction>
#include <QLabel>
#include <QSignalBlocker>
#include <QWidget>

#include "app/Globals.h"
#include "app/Status.h"
#include "attributes/AttDocMembers.h"
#include "attributes/TitleDefaultKeys.h"
#include "attributes/clsAttDoc.h"
#include "database/clsHalvin.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/title/TitleTransfer.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/VbColor.h"

using namespace TitleColors;
using namespace TitleFields;

void frmTitle1::ConnectDefaultTexts()
{
    mnuSettDefu->setCheckable(true);
    Events::Connect(mnuSettDefu, &QAction::triggered, this, &frmTitle1::mnuSettDefu_Click);
}

// With bDefault the default wins even when it is empty. Otherwise "A" with default "B" stays "A",
// and an empty text becomes "B".
QString frmTitle1::AddTextByDef(const QString& sText, const QString& sAttDocDef, bool bDefault)
{
    if (bDefault)
        return sAttDocDef;
    return sText.isEmpty() ? sAttDocDef : sText;
}

void frmTitle1::FormAddDefault(clsAttDoc& oADDef, bool bDefault)
{
    const QList<QWidget*> controls = findChildren<QWidget*>();
    for (QWidget* w : controls) {
        const QString sTag = TagOf(w);
        if (IsDefaultKeyTag(sTag)) {
            // A key tag that is no default code keeps its text; the field is only enabled and
            // whitened below.
            if (IsDefaultCode(sTag)) {
                const QString sDef = AttDocMembers::Get(oADDef, DefaultMember(sTag)).toString();
                const QString sText = AddTextByDef(FieldText(w), sDef, bDefault);
                // Every field shows its own default: no field's change may
                // rewrite another's meanwhile.
                const QSignalBlocker hold(bDefault ? w : nullptr);
                SetFieldText(w, sText);
                if (sTag == QLatin1String("LITE"))
                    SetBackColor(lblLiteBG, Colors::Color(kWhite));
            }
            w->setEnabled(true);
            SetBackColor(w, Colors::Color(kWhite));
        } else if (bDefault && sTag.contains(QStringLiteral("NODEF"))) {
            // Widgets marked NODEF are switched off in default mode, but only those named txt...
            // are emptied. Their real text is already in the record by then.
            if (w->objectName().startsWith(QStringLiteral("txt"))) {
                const QSignalBlocker hold(w);
                SetFieldText(w, QString());
            }
            SetBackColor(w, Colors::Color(Colors::vbButtonFace));
            w->setEnabled(false);
        }
    }
}

void frmTitle1::FormIsEnabled()
{
    const QList<QWidget*> controls = findChildren<QWidget*>();
    for (QWidget* w : controls) {
        const QString sTag = TagOf(w);
        if (IsDefaultKeyTag(sTag)) {
            // Signals are live here, so the change handlers run for the emptied fields.
            SetFieldText(w, QString());
            SetBackColor(w, Colors::Color(kWhite));
            w->setEnabled(true);
        } else if (sTag.contains(QStringLiteral("NODEF"))) {
            // The paste buttons keep their own face.
            if (!w->objectName().startsWith(QStringLiteral("cmd")))
                SetBackColor(w, Colors::Color(kWhite));
            w->setEnabled(true);
        }
    }
}

void frmTitle1::mnuSettDefu_Click()
{
    if (!oAttDoc)
        return;
    StatusPanel* panel = sbStatus->Panel(1);
    // Qt flips a checkable action before it emits triggered, so this is the new state.
    if (mnuSettDefu->isChecked()) {
        // Must come before FormAddDefault, which overwrites the fields; AttribsToForm later
        // restores them from this record.
        Commun::AttribsFromForm(this, *oAttDoc, bFromSpecWindow);
        clsAttDoc oADDef;
        if (oHalvin)
            oHalvin->AttribsGetStoredDefaults(oADDef, sComputerName);
        FormAddDefault(oADDef, true);
        panel->SetText(QStringLiteral("Введите текст и повторите команду Настройки > По умолчанию"));
        return;
    }

    const Commun::BusyCursor busy;
    Commun::StatusText(panel, QStringLiteral("Изменение текста, загружаемого по умолчанию..."));
    // The fields have to be read before FormIsEnabled empties them.
    if (oHalvin) {
        const QList<QWidget*> controls = findChildren<QWidget*>();
        for (const QWidget* w : controls)
            if (const QString sTag = TagOf(w); IsDefaultCode(sTag))
                oHalvin->AttribSetByDefault(sTag, FieldText(w), sComputerName);
    }
    FormIsEnabled();
    clsAttDoc oADDef;
    if (oHalvin)
        oHalvin->AttribsGetStoredDefaults(oADDef, sComputerName);
    // The record goes in first, so that the defaults fill only what it left empty; the colours
    // come last, over the final texts.
    Commun::AttribsToForm(this, *oAttDoc, sSheetFormatName);
    FormAddDefault(oADDef, false);
    Commun::ModifiedColorsToForm(this, *oAttDoc);
    Commun::StatusText(panel, QString());
}
