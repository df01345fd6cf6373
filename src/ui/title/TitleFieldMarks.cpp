/*
 * Paints the title block's fields so that their colours tell their state. FieldBackColor judges
 * one field by its text as it changes, while ModifiedColorsToForm paints the whole window from the
 * record's modified flags. Back colours are read again afterwards: the input buttons turn green if
 * a scan finds a field in exactly the modified colour, so a field has to be painted before the
 * scan. The remaining helpers mark text against the project or the inventory book and keep date
 * boxes in step with their check boxes.
 */
#include "ui/title/TitleFieldMarks.h"

#include <QCheckBox>
#include <QWidget>

#include "app/DateTexts.h"
#include "app/Globals.h"
#include "app/TextHelpers.h"
#include "app/VbText.h"
#include "app/title/InventoryNumbers.h"
#include "app/widgets/CallByName.h"
#include "attributes/AttDocMembers.h"
#include "attributes/clsAttDoc.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/FieldText.h"

using namespace TitleColors;

namespace {

// Searches all levels of children by object name. A missing form or control gives null, which
// Paint and HasBack accept, so a window need not have every field.
QWidget* Control(const QWidget* form, const QString& sName)
{
    return form ? form->findChild<QWidget*>(sName) : nullptr;
}

void Paint(QWidget* w, qint64 color)
{
    if (w)
        SetBackColor(w, Colors::Color(color));
}

// The match is exact; a slightly different pink does not count as modified.
bool HasBack(const QWidget* w, qint64 color)
{
    return w && BackColor(w) == Colors::Color(color);
}

// Both "Ввод" buttons green while a "txt*" control is pink, else the face.
void InputButtonsColor(const QWidget* form)
{
    QWidget* input = Control(form, QStringLiteral("cmdInput"));
    QWidget* inputAndPdf = Control(form, QStringLiteral("cmdInputAndPDF"));
    // Both buttons go back to the face colour first, so they lose the green once no field is pink.
    // The form must not be null here, as its children are walked directly.
    Paint(input, Colors::vbButtonFace);
    Paint(inputAndPdf, Colors::vbButtonFace);
    for (const QWidget* w : form->findChildren<QWidget*>())
        if (w->objectName().startsWith(QLatin1String("txt")) && HasBack(w, kModified)) {
            Paint(input, kInputModified);
            Paint(inputAndPdf, kInputModified);
            return;
        }
}

} // namespace

namespace Commun {

qint64 ZagotBackColor()
{
    return kZagot;
}

qint64 FieldBackColor(QWidget* box, const QString& sFirst, bool bNoCompare, QCheckBox* chk, QWidget* dateBox,
                      QWidget* label)
{
    qint64 color = kWhite;
    if (!bNoCompare) {
        // A difference outranks the blank colour. With a first value of "Заготовка", the unchanged
        // text gives light blue, and "Заготовка 2" gives pink. Both sides are reduced to a single
        // line, so line breaks alone are no change.
        if (SingleLine(FieldText(box)) != SingleLine(sFirst))
            color = kModified;
        else if (sFirst.contains(QStringLiteral("Загот")))
            color = ZagotBackColor();
    }
    Paint(box, color);
    // Values 1 and 2 both count as set. The toggle happens on each call, so calling this again for
    // the same text toggles the date again.
    if (chk && dateBox && CheckValue(chk) != 0) {
        if (!Text::Trim(FieldText(box)).isEmpty())
            DateToggle(dateBox);
        else
            SetFieldText(dateBox, QString());
    }
    Paint(label, color);
    // Runs after the box is painted, because the scan reads the box's new colour.
    InputButtonsColor(box->window());
    return color;
}

void ModifiedColorsToForm(QWidget* form, clsAttDoc& oAD)
{
    // Controls and flags are both named by strings, so the compiler will not notice a renamed
    // widget or member; a control that is not found is skipped. The colour is returned for
    // markWith and the material check.
    const auto mark = [&](const char* name, const char* flag) -> qint64 {
        const qint64 color = AttDocMembers::Get(oAD, QLatin1String(flag)).toBool() ? kModified : kWhite;
        Paint(Control(form, QLatin1String(name)), color);
        return color;
    };
    const auto markWith = [&](const char* name, const char* flag, const char* follower) {
        Paint(Control(form, QLatin1String(follower)), mark(name, flag));
    };
    mark("txtIzme", "aIzmeModified");
    mark("txtIzml", "aIzmlModified");
    mark("txtNdoc", "aNdocModified");
    mark("txtIzmd", "aIzmdModified");
    markWith("txtOboz", "aObozModified", "lblOboz");
    mark("txtPage", "aPageModified");
    const std::pair<const char*, const char*> people[] = {
        {"txtObozLU", "ObozLUModified"}, {"txtProj", "aProjModified"}, {"txtPerv", "aPervModified"},
        {"txtIzmk", "aIzmkModified"},    {"txtAddb", "aAddbModified"}, {"txtDesi", "aDesiModified"},
        {"txtChec", "aChecModified"},    {"txtTcon", "aTconModified"}, {"txtAddf", "aAddfModified"},
        {"txtNcon", "aNconModified"},    {"txtAppr", "aApprModified"}, {"txtDesd", "aDesdModified"},
        {"txtChed", "aChedModified"},    {"txtTcod", "aTcodModified"}, {"txtAddd", "aAdddModified"},
        {"txtNcod", "aNcodModified"},    {"txtAppd", "aAppdModified"}, {"txtNaim", "aNaimModified"}};
    for (const auto& [name, flag] : people)
        mark(name, flag);
    // The document type has no flag here and is set to white without a check.
    Paint(Control(form, QStringLiteral("txtTdoc")), kWhite);
    // An unmodified material is checked for a blank. Spaces are removed first, so a spaced-out "З
    // а г о т" is recognised as well.
    if (mark("txtMate", "aMateModified") != kModified) {
        QWidget* mate = Control(form, QStringLiteral("txtMate"));
        const QString sBare = QString(FieldText(mate)).remove(u' ');
        Paint(mate, sBare.contains(QStringLiteral("Загот")) ? ZagotBackColor() : kWhite);
    }
    markWith("txtLite", "aLiteModified", "lblLiteBG");
    markWith("txtMass", "aMassModified", "lblMassBG");
    markWith("txtScal", "aScalModified", "lblScalBG");
    mark("txtPage", "aPageModified");
    const std::pair<const char*, const char*> more[] = {
        {"txtFirm", "aFirmModified"}, {"txtInpo", "aInpoModified"}, {"txtInpd", "aInpdModified"},
        {"txtInvz", "aInvzModified"}, {"txtIndu", "aInduModified"}, {"txtIndd", "aInddModified"},
        {"txtSpra", "aSpraModified"}, {"txtAlit", "aAlitModified"}, {"txtAdoc", "aAdocModified"},
        {"txtIcus", "aIcusModified"}, {"txtAtop", "aAtopModified"}};
    for (const auto& [name, flag] : more)
        mark(name, flag);
    // Comes last, so the window's own colouring is applied over what was painted above.
    CallByName(form, "MoreBackColor");
}

void TextChangedMark(QWidget* box, const QString& sReference, const QString& sText)
{
    const QString t = sText.isEmpty() ? Text::Trim(FieldText(box)) : sText;
    // An empty reference or text counts as nothing to compare, not as a difference.
    const bool bDiffers = !sReference.isEmpty() && !t.isEmpty() && t != sReference;
    SetForeColor(box, Colors::Color(bDiffers ? kBlue : kBlack));
    SetBold(box, bDiffers);
}

void InvBookMark(QWidget* obozBox, QWidget* invBox, QWidget* button)
{
    QString sCol1, sCol3;
    const QString sBook = InvBookFind(FieldText(obozBox), sCol1, sCol3);
    const QString sInv = FieldText(invBox);
    // Both numbers must be known: book "12" against field "15" is marked, book "12" against an
    // empty field is not.
    const bool bDiffers = !sBook.isEmpty() && !sInv.isEmpty() && sBook != sInv;
    Paint(button, bDiffers ? kBlue : Colors::vbButtonFace);
    SetForeColor(invBox, Colors::Color(bDiffers ? kBlue : Colors::vbWindowText));
    SetBold(invBox, bDiffers);
}

int CheckValue(const QCheckBox* chk)
{
    switch (chk->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

QString DateToggle(QWidget* dateBox)
{
    const QString sText = DateToggled(FieldText(dateBox));
    SetFieldText(dateBox, sText);
    return sText;
}

QString DateByCheckBox(QWidget* nameBox, QWidget* dateBox, QCheckBox* chk, const QString& sDate)
{
    const QString result = DateByCheckBoxText(FieldText(nameBox), FieldText(dateBox), CheckValue(chk), sDate);
    SetFieldText(dateBox, result);
    if (result.isEmpty() && !sDate.isEmpty()) {
        // The attribute name is built from the widget's name: "txtIzmd" loses its first three
        // letters and becomes "aIzmdFirst". Date boxes must keep to that naming pattern.
        const QString sFirstName = QStringLiteral("a") + dateBox->objectName().mid(3) + QStringLiteral("First");
        const QString sFirst = oAttDoc ? AttDocMembers::Get(*oAttDoc, sFirstName).toString() : QString();
        FieldBackColor(dateBox, sFirst, false);
    }
    return result;
}

} // namespace Commun
