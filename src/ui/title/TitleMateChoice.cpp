/*
 * Links the material list icMates with the part's material in the CAD application and with the
 * document. A click on an entry splits its text into name and density, hands the material to the
 * part and, if that succeeds, stores it and shows the new mass. The splitting depends on
 * bMatesDensFirst, the order used in the listed texts, which cmdMateDens_Click flips as it
 * rebuilds the list. MateMCADItemSelected works the other way and selects a known material without
 * assigning it.
 */
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/Status.h"
#include "app/TextHelpers.h"
#include "app/VbText.h"
#include "app/title/MateItemTexts.h"
#include "app/widgets/WinAPIWindows.h"
#include "attributes/clsAttDoc.h"
#include "cad/clsTovrin.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/title/TitleMates.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbColor.h"

void frmTitle1::ConnectMateChoiceHandlers()
{
    Events::Connect(icMates, &ImageCombo::Click, this, &frmTitle1::icMates_Click);
    Events::Connect(icMates, &ImageCombo::Change, this, &frmTitle1::icMates_Change);
    Events::Connect(cmdMateDens, &QPushButton::clicked, this, &frmTitle1::cmdMateDens_Click);
    // The drop-down lists: the categories as wide as their combo, the
    // materials up to the window's right edge.
    Events::Connect(icGrMates, &ImageCombo::DropDown, this,
                    [this] { WinAPI::ImageComboDropWidth(this, icGrMates, Timer1, Twips::Width(icGrMates)); });
    Events::Connect(icMates, &ImageCombo::DropDown, this, [this] {
        WinAPI::ImageComboDropWidth(this, icMates, Timer1, Twips::Width(this) - Twips::Left(icMates));
    });
}

// A text found in the list follows the list's current order; any other text is judged by its own
// form. Empty text counts as name first.
bool frmTitle1::ItemTextDensityFirst(const QString& sText) const
{
    const QString t = Text::Trim(sText);
    if (t.isEmpty())
        return false;
    for (int i = 0; i < icMates->count(); ++i)
        if (Text::Trim(icMates->itemText(i)) == t)
            return bMatesDensFirst;
    return Commun::ItemTextDensityFirst(t);
}

QString frmTitle1::MateMCADFromItemText(const QString& sText, QString& sDens) const
{
    return Commun::MateMCADFromItemText(sText, sDens, ItemTextDensityFirst(sText));
}

void frmTitle1::icMates_Click()
{
    StatusPanel* panel = sbStatus->Panel(1);
    try {
        const Commun::BusyCursor busy;
        QCoreApplication::processEvents();
        const QString t = Text::Trim(icMates->Text());
        const int p = int(t.indexOf(QStringLiteral("   ")));
        // A typed text, or a bare name, names no material of the list.
        if (p < 0) {
            // The mass is emptied and the part's material stays as it was.
            SetFieldText(txtMass, QString());
            return;
        }
        // Three spaces part the two halves. "Сталь 45   7.85" gives p = 8 and the name on the
        // left; "7.85   Сталь 45" gives p = 4 and the name on the right, trimmed of the separator.
        const QString sMate = Text::Trim(ItemTextDensityFirst(t) ? t.mid(p) : t.left(p));
        const int index = icMates->SelectedIndex();
        const QString sMateDB = index >= 0 ? icMates->ItemTag(index) : QString();
        icMates->setToolTip(sMateDB);
        icMates->lineEdit()->setSelection(0, 0);
        Commun::StatusText(panel, QStringLiteral("Обновление материала детали ..."));
        if (index >= 0)
            SetForeColor(lblGrMates, Colors::Color(TitleColors::kBlack));
        // If the part does not take the material, the document and the mass field keep their
        // values. The mass is read after the update so that it reflects the new material.
        if (oTovrin && oTovrin->PartMaterialUpdate(sMate, sMateDB) && oAttDoc) {
            oAttDoc->set_aMateMCAD(sMate);
            oAttDoc->set_aMateDBSW(sMateDB);
            oAttDoc->set_TrueMass(oTovrin->GetComponentMass(cfgTitleMassOnlyKg, nullptr, true));
            SetFieldText(txtMass, Text::Trim(Commun::WithoutKg(oAttDoc->TrueMass())));
        }
        Commun::StatusText(panel, QString());
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("icMates_Click:\n") + Commun::ErrorReason(e));
        Commun::StatusText(panel, QString());
    }
}

void frmTitle1::icMates_Change()
{
    const int index = icMates->SelectedIndex();
    icMates->setToolTip(index >= 0 ? icMates->ItemTag(index) : QString());
}

void frmTitle1::cmdMateDens_Click()
{
    if (icMates->count() == 0)
        return;
    QString sDens;
    // The name is read before the flag flips, while the shown text is still in the old order.
    const QString sMate = MateMCADFromImageComboMates(sDens);
    // A category chosen again by the rebuild lists its materials name first.
    bMatesDensFirst = !bMatesDensFirst;
    // The category is passed counting from 1: the first one, index 0, goes as 1, and no selection,
    // -1, goes as 0.
    Commun::FillingPartMates(this, arrPartMate, arrPartDens, sMate, bMatesDensFirst, icGrMates->SelectedIndex() + 1);
}

// Database and name must both match, ignoring case, because the same name may stand in more than
// one database. Returns false when no entry matches, with the name shown as plain text.
bool frmTitle1::MateMCADItemSelected(const QString& sMateMCAD, const QString& sMateDB)
{
    for (int i = 0; i < icMates->count(); ++i) {
        if (icMates->ItemTag(i).compare(sMateDB, Qt::CaseInsensitive) != 0)
            continue;
        QString sDens;
        const QString sName = Commun::MateMCADFromItemText(icMates->itemText(i), sDens, bMatesDensFirst);
        if (sName.compare(sMateMCAD, Qt::CaseInsensitive) == 0) {
            // Showing the document's own material assigns nothing.
            const QSignalBlocker quiet(icMates);
            icMates->SetSelectedIndex(i);
            return true;
        }
    }
    {
        // A name not in the list is no chosen item.
        const QSignalBlocker quiet(icMates);
        icMates->SetSelectedIndex(-1);
    }
    // This runs after the blocker's scope has ended, so signals caused by the new text are not
    // held back.
    icMates->SetText(sMateMCAD);
    return false;
}
