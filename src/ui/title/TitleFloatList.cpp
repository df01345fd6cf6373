/*
 * Lays one editable combo box over the title block field being edited, offers values for that
 * field and writes the chosen text back. FloatListFill places and fills the combo and keeps the
 * field in m_floatTarget; Enter, Escape, a picked entry and loss of focus lead to FloatListApply,
 * which writes the text the way that field needs and parks the combo. A null m_floatTarget means
 * the list is idle, and applying then writes no field. ConnectFloatList has to run first, because
 * it makes the combo editable and the other methods use its line edit.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <utility>

#include "app/Globals.h"
#include "app/VbText.h"
#include "app/title/InventoryNumbers.h"
#include "app/widgets/WinAPIWindows.h"
#include "attributes/TitleFloatListRules.h"
#include "attributes/clsAttDoc.h"
#include "database/clsHalvin.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/InputEvents.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbColor.h"

namespace {

// The signature fields and the columns their surnames come from.
const QHash<QString, const char*> kSignatures = {
    {QStringLiteral("txtDesi"), "FAM1"}, {QStringLiteral("txtChec"), "FAM2"}, {QStringLiteral("txtTcon"), "FAM3"},
    {QStringLiteral("txtAddf"), "FAM4"}, {QStringLiteral("txtNcon"), "FAM5"}, {QStringLiteral("txtAppr"), "FAM6"},
};

constexpr qint64 kGrayText = 0x80000011;
// Escape puts this word into the combo and FloatListApply recognises it by comparison, so
// cancelling takes the same path as applying but leaves the field's text alone.
const QString kCancel = QStringLiteral("Отмена");

// The list's own events: Enter and Escape, the drop-down about to open, an
// entry picked, and the arrow keys.
class FloatListEvents : public QObject {
public:
    // The combo becomes the parent and so deletes this object. onPick is kept inside the activated
    // handler, not in a member, because eventFilter does not call it.
    FloatListEvents(QComboBox* combo, std::function<void()> onEnter, std::function<void()> onEscape,
                    std::function<void()> onDropDown, std::function<void()> onPick)
        : QObject(combo), m_combo(combo), m_onEnter(std::move(onEnter)), m_onEscape(std::move(onEscape)),
          m_onDropDown(std::move(onDropDown))
    {
        combo->installEventFilter(this);
        // The opened list is a separate widget: its view receives the keys and focus, its viewport
        // the mouse release. Both are watched so that m_bOpening can be cleared.
        combo->view()->installEventFilter(this);
        combo->view()->viewport()->installEventFilter(this);
        // The combo also reports its entry as activated when its text leaves
        // the line for the drop-down being opened; that is no pick.
        Events::Connect(combo, &QComboBox::activated, this, [this, onPick = std::move(onPick)] {
            if (!m_bOpening)
                onPick();
        });
    }

protected:
    // Returning true keeps an event from the combo, as for Enter and the plain arrows. F4, Alt
    // with an arrow and the left click are passed on after onDropDown has run, so the combo still
    // opens its list itself.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_combo) {
            // The drop-down open and used.
            if (event->type() == QEvent::FocusIn || event->type() == QEvent::Hide
                || event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyPress)
                m_bOpening = false;
            return QObject::eventFilter(watched, event);
        }
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                m_onEnter();
                return true;
            }
            const bool bArrow = key->key() == Qt::Key_Down || key->key() == Qt::Key_Up;
            if (key->key() == Qt::Key_F4 || (bArrow && (key->modifiers() & Qt::AltModifier))) {
                // Set before the callback and before the combo sees the key, so that an activation
                // reported during the opening is already ignored.
                m_bOpening = true;
                m_onDropDown();
            } else if (bArrow) {
                Step(key->key() == Qt::Key_Down ? 1 : -1);
                return true;
            }
            break;
        }
        // Escape acts on its release; the press has gone through to the combo before that.
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                m_onEscape();
            break;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                m_bOpening = true;
                m_onDropDown();
            }
            break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The next or previous entry after the one the text shows, past the
    // empty entry, which only a pick chooses; the field waits for Enter.
    void Step(int nDirection)
    {
        // Text that is not listed gives -1, so Down starts at entry 0 while Up starts at -2 and
        // ends at once. With the entries "", "A", "B" and "A" shown, Up passes the empty entry 0,
        // reaches -1 and leaves "A" in place.
        const int nAt = m_combo->findText(m_combo->currentText(), Qt::MatchExactly);
        for (int k = nAt + nDirection; k >= 0 && k < m_combo->count(); k += nDirection) {
            if (!m_combo->itemText(k).isEmpty()) {
                // Setting the index from code does not emit activated, so stepping changes the
                // shown text without applying it.
                m_combo->setCurrentIndex(k);
                return;
            }
        }
    }

    QComboBox* m_combo;
    std::function<void()> m_onEnter, m_onEscape, m_onDropDown;
    // True from the key or click that opens the list until the list gains focus, hides, or sees a
    // key or a mouse release.
    bool m_bOpening = false;
};

QStringList Distinct(const QString& sTable, const QString& sColumn)
{
    return oHalvin ? oHalvin->ExtractFromField(sTable, sColumn) : QStringList();
}

// Designation and name of each register row, joined by sGlue.
QStringList RegisteredObozNaims(const QString& sSect, const QString& sGlue)
{
    QStringList arr;
    if (!oHalvin)
        return arr;
    Table2D list(clsHalvin::ObozNaimFieldCount, 0);
    QString sProj;
    oHalvin->ExtractObozNaim(list, sSect, sProj, false);
    arr.reserve(list.RowCount());
    // Rows without a designation are left out, so the result can be shorter than the space
    // reserved.
    for (qsizetype r = 0; r < list.RowCount(); ++r)
        if (!list.Value(clsHalvin::ObozNaimOboz, r).isEmpty())
            arr.append(list.Value(clsHalvin::ObozNaimOboz, r) + sGlue + list.Value(clsHalvin::ObozNaimNaim, r));
    return arr;
}

// A text as the list's database tables hold it, with its line breaks.
QString WithStoredBreaks(const QString& sTable, const QString& sColumn, const QString& sText)
{
    // Without a database the text goes back unchanged, and the field is then written in the
    // one-line form the combo shows.
    if (!oHalvin)
        return sText;
    int rid = 0;
    return oHalvin->TextFromDBWidthCrLf(sTable, sColumn, QStringLiteral("CAD"), sText, rid);
}

} // namespace

void frmTitle1::ConnectFloatList()
{
    cboFloat->setEditable(true);
    cboFloat->setInsertPolicy(QComboBox::NoInsert);
    // The list offers its values; what is typed stays as typed («Петров»
    // beside a listed «Петрова») unless an entry is picked.
    cboFloat->setCompleter(nullptr);
    SetBackColor(cboFloat, Colors::Color(TitleColors::kWhite));
    Events::Connect(Timer2, &QTimer::timeout, this, [this] {
        Timer2->stop();
        WinAPI::ComboDropHeight(this, cboFloat);
    });
    // No pointer is kept, since the combo owns the object. Each call would add another set of
    // handlers, so the connecting is meant to happen once.
    new FloatListEvents(
        cboFloat, [this] { FloatListApply(); },
        [this] {
            cboFloat->setEditText(kCancel);
            FloatListApply();
        },
        [this] { FloatListDropDown(); }, [this] { FloatListApply(); });
    // Applying by Enter or a pick also moves the focus away. By then m_floatTarget is null, so
    // this second call writes nothing.
    Events::OnLostFocus(cboFloat, [this] { FloatListApply(); });
    FloatListPark();
}

// The field's object name decides where the values come from: a table column, the register, or a
// query of its own. For example txtAddb reads JOB4 of JOBS and txtDesi reads FAM1 of FAMIS. An
// unknown name gives an empty list.
QStringList frmTitle1::FloatListSource(const QWidget* field)
{
    const QString sName = field->objectName();
    static const QHash<QString, std::pair<const char*, const char*>> kDistinct = {
        {QStringLiteral("txtProj"), {"PROJS", "PROJ"}}, {QStringLiteral("txtAddb"), {"JOBS", "JOB4"}},
        {QStringLiteral("txtNaim"), {"NAIMS", "NAIM"}}, {QStringLiteral("txtLite"), {"LITS", "LIT"}},
        {QStringLiteral("txtFirm"), {"FIRMS", "FIRM"}}, {QStringLiteral("txtAlit"), {"PROJS", "ALIT"}},
    };
    if (const auto it = kDistinct.constFind(sName); it != kDistinct.constEnd())
        return Distinct(QLatin1String(it->first), QLatin1String(it->second));
    if (const auto it = kSignatures.constFind(sName); it != kSignatures.constEnd())
        return Distinct(QStringLiteral("FAMIS"), QLatin1String(*it));
    if (sName == QLatin1String("txtOboz"))
        return RegisteredObozNaims(QString(), QStringLiteral("   "));
    // The register lookup is passed as a function, so the query runs only if PervSource calls it.
    if (sName == QLatin1String("txtPerv"))
        return FloatList::PervSource(txtOboz->text(), oAttDoc ? oAttDoc->WhereUsed() : QString(), [] {
            return RegisteredObozNaims(QStringLiteral("Сборочные единицы"), QStringLiteral(" "));
        });
    // The list has exactly one entry here, an empty one when there is no database.
    if (sName == QLatin1String("txtNdoc"))
        return {oHalvin ? oHalvin->LastEcoIzme(txtOboz->text()) : QString()};
    if (sName == QLatin1String("txtTdoc"))
        return oHalvin ? oHalvin->DocTypeFromDB(QStringLiteral("TDOC"), true, false, false, false) : QStringList();
    if (sName == QLatin1String("txtInpo"))
        return CommunQuorelKelumTovrin::InvNumberFromDuplicates(Text::Trim(txtOboz->text())).split(u'•');
    if (sName == QLatin1String("txtMate")) {
        if (!oHalvin)
            return {};
        QString sDens;
        return oHalvin->FrequentMatesFromDB(QStringLiteral("MATES"), QStringLiteral("MATE"), bMatesFrequent,
                                            bMatesInfrequent, bMatesLast, MateMCADFromImageComboMates(sDens));
    }
    return {};
}

// Moves the combo onto the field and makes that field the target. A null field changes nothing.
void frmTitle1::FloatListFill(QWidget* field)
{
    if (!field)
        return;
    SetForeColor(cboFloat, Colors::Color(TitleColors::kBlack));
    Twips::Move(cboFloat, Twips::Left(field), Twips::Top(field), Twips::Width(field) - 10, Twips::Height(cboFloat));

    const QStringList arrSource = FloatListSource(field);
    // Signature fields get the current workers from the database; for other fields, or without a
    // database, this stays a list with one empty string.
    QStringList arrWorkersNow{QString()};
    if (oHalvin && kSignatures.contains(field->objectName()))
        arrWorkersNow = oHalvin->ExtractWorkers();

    m_floatTarget = field;
    // The previous field is no longer followed, otherwise a change in it would still refresh the
    // combo's text.
    QObject::disconnect(m_floatFollow);
    if (auto* line = qobject_cast<QLineEdit*>(field))
        m_floatFollow = Events::Connect(line, &QLineEdit::textChanged, this, &frmTitle1::FloatListShowField);
    else if (auto* box = qobject_cast<QPlainTextEdit*>(field))
        m_floatFollow = Events::Connect(box, &QPlainTextEdit::textChanged, this, &frmTitle1::FloatListShowField);
    cboFloat->clear();
    cboFloat->addItems(FloatList::Entries(arrSource, arrWorkersNow, cfgWorkersList));
    // Adding entries to an empty combo selects the first one. Clearing that selection leaves the
    // shown text to come from the field.
    cboFloat->setCurrentIndex(-1);
    cboFloat->setToolTip(field->toolTip());
    cboFloat->show();
    cboFloat->raise();
    // Undoes the read-only state set by FloatListPark.
    cboFloat->lineEdit()->setReadOnly(false);
    // Called directly because the connection above reports only later changes of the field.
    FloatListShowField();
    cboFloat->setFocus(Qt::OtherFocusReason);
}

// Shows a multi-line field on one line: "A\r\nB" becomes "A B". For some fields FloatListApply
// asks WithStoredBreaks for the line breaks again.
void frmTitle1::FloatListShowField()
{
    if (m_floatTarget)
        cboFloat->setEditText(
            Text::Trim(FieldText(m_floatTarget).replace(QStringLiteral("\r\n"), QStringLiteral(" "))));
}

void frmTitle1::FloatListDropDown()
{
    // The combo's left edge counts from the frame, so both offsets are taken off: a window 9000
    // wide with the frame at 100 and the combo at 2000 leaves 6900.
    const double dAvailable = Twips::Width(this) - Twips::Left(fraTitle1) - Twips::Left(cboFloat);
    WinAPI::ComboDropWidth(this, cboFloat, Timer2, dAvailable);
}

// Returns the combo to its idle state: no target, hidden, empty and read-only.
void frmTitle1::FloatListPark()
{
    // The field is let go first: hiding moves the focus, and the loss of
    // focus applies again.
    m_floatTarget = nullptr;
    QObject::disconnect(m_floatFollow);
    cboFloat->lower();
    cboFloat->hide();
    Twips::Move(cboFloat, Twips::Left(lblProj), Twips::Top(lblProj), Twips::Width(lblProj), Twips::Height(cboFloat));
    cboFloat->clear();
    cboFloat->lineEdit()->setReadOnly(true);
}

// Returns true when the text is the name of a material group and not a material; FloatListApply
// then stops without writing the field. At most one of the three flags is set afterwards.
bool frmTitle1::MateGroupSwitch(const QString& sText)
{
    QString sTag;
    if (sText == clsHalvin::ASSIGNED_MATES()) {
        bMatesLast = bMatesFrequent = bMatesInfrequent = false;
        QString sDens;
        // Only the assigned group carries the material now shown in icMates as its tag; the other
        // groups set an empty one.
        sTag = MateMCADFromItemText(Text::Trim(icMates->currentText()), sDens);
    } else if (sText == clsHalvin::LAST_ALL_MATES()) {
        bMatesLast = true;
        bMatesFrequent = bMatesInfrequent = false;
    } else if (sText == clsHalvin::FREQUENT_MATES()) {
        bMatesFrequent = true;
        bMatesLast = bMatesInfrequent = false;
    } else if (sText == clsHalvin::INFREQUENT_MATES()) {
        bMatesInfrequent = true;
        bMatesLast = bMatesFrequent = false;
    } else {
        return false;
    }
    cboFloat->clear();
    icMates->setProperty("Tag", sTag);
    txtMate_DblClick();
    return true;
}

void frmTitle1::FloatListApply()
{
    for (QLabel* label : findChildren<QLabel*>())
        if (label->objectName().startsWith(QLatin1String("lbl")))
            SetForeColor(label, Colors::Color(kGrayText));

    QWidget* target = m_floatTarget;
    if (!target) {
        cboFloat->lower();
        cboFloat->hide();
        return;
    }
    // Taken before any field is written: the write fires the followed textChanged signal, and
    // FloatListShowField then replaces the combo's text.
    const QString sText = cboFloat->currentText();
    if (sText == kCancel) {
        bMatesLast = true;
        bMatesFrequent = bMatesInfrequent = false;
    } else if (target == txtMate) {
        if (MateGroupSwitch(sText))
            return;
        bMatesLast = bMatesFrequent = bMatesInfrequent = false;
        // Cleared before hiding, since the lost focus would otherwise apply the text a second
        // time.
        m_floatTarget = nullptr;
        cboFloat->hide();
        SetFieldText(txtMate, WithStoredBreaks(QStringLiteral("MATES"), QStringLiteral("MATE"), sText));
        txtMate->setFocus(Qt::OtherFocusReason);
    } else if (target == txtPerv) {
        // The tooltip is replaced only when PervApplied supplies one; the text is set either way.
        const FloatList::Perv perv = FloatList::PervApplied(sText);
        txtPerv->setText(perv.sText);
        if (perv.sTip)
            txtPerv->setToolTip(*perv.sTip);
    } else if (target == txtNdoc) {
        const FloatList::Ndoc ndoc = FloatList::NdocApplied(sText);
        txtNdoc->setText(ndoc.sNdoc);
        if (ndoc.sIzme)
            txtIzme->setText(*ndoc.sIzme);
    } else if (target == txtInpo) {
        txtInpo->setText(FloatList::InpoApplied(sText));
        if (!sText.isEmpty())
            txtInpo->setToolTip(sText);
    } else if (target == txtOboz) {
        // Register entries join designation and name with three spaces. When ObozApplied yields a
        // name, txtNaim is filled too; otherwise it keeps its text.
        const FloatList::ObozNaim on = FloatList::ObozApplied(sText);
        if (on.sNaim)
            SetFieldText(txtNaim, WithStoredBreaks(QStringLiteral("NAIMS"), QStringLiteral("NAIM"), *on.sNaim));
        txtOboz->setText(on.sOboz);
    } else if (target == txtNaim) {
        SetFieldText(txtNaim, WithStoredBreaks(QStringLiteral("NAIMS"), QStringLiteral("NAIM"), sText));
    } else if (target == txtFirm) {
        SetFieldText(txtFirm, WithStoredBreaks(QStringLiteral("FIRMS"), QStringLiteral("FIRM"), sText));
    } else if (target == txtLite) {
        SetFieldText(txtLite, FloatList::LiteApplied(sText));
    } else {
        // The remaining fields, such as the signatures and txtProj, take the text exactly as the
        // combo shows it.
        SetFieldText(target, sText);
    }
    FloatListPark();
    cmdInput->setFocus(Qt::OtherFocusReason);
}
