/*
 * Connects the title form's fields to their reactions and carries these out. A changed field is
 * looked up by object name in a table of steps, which FieldChange runs in order: colouring,
 * checks, date and worker marks, and the visibility of clear buttons. Two more tables tie dated
 * rows to their renewal boxes and settings, and clear buttons to their boxes, so wiring and
 * handlers work from the same rows. Steps may write to other fields, whose own changes then run
 * nested inside the first. Default-text mode limits the comparing, the focus colours and the
 * renewal of dates.
 */
#include <QCheckBox>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include "app/DateTexts.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/VbText.h"
#include "app/title/InventoryNumbers.h"
#include "app/widgets/WinAPIWindows.h"
#include "attributes/AttDocMembers.h"
#include "attributes/TitleFieldCheckRules.h"
#include "attributes/clsAttDoc.h"
#include "ui/title/TitleClicks.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/InputEvents.h"
#include "ui/widgets/VbColor.h"

using namespace TitleColors;

namespace {

// What a field's change runs, in this order.
enum class Step {
    Colour,
    Proj,
    Perv,
    More,
    IzmeRule,
    IzmeCheck,
    DateColour,
    Worker,
    Supplier,
    InvBook,
    AlitMark,
    Clear
};

// Built once, on the first call, and returned by reference, so the begin and end iterators taken
// in separate calls belong to the same hash. A key must be the object name of a QLineEdit on the
// form, since ConnectFieldBehaviour finds the widget by it.
const QHash<QString, std::vector<Step>>& ChangeSteps()
{
    using enum Step;
    static const QHash<QString, std::vector<Step>> steps = [] {
        QHash<QString, std::vector<Step>> h;
        h.insert(QStringLiteral("txtProj"), {Colour, Proj, Clear});
        h.insert(QStringLiteral("txtPerv"), {Colour, Perv, Clear});
        // IzmeRule comes first because it rewrites the other fields of the group; Clear and
        // IzmeCheck then judge the new texts.
        h.insert(QStringLiteral("txtIzme"), {IzmeRule, Clear, Colour, IzmeCheck});
        for (const char* name : {"txtIzml", "txtNdoc"})
            h.insert(QLatin1String(name), {Colour, IzmeCheck, Clear});
        for (const char* name : {"txtIzmd", "txtDesd", "txtChed", "txtTcod", "txtAddd", "txtNcod", "txtAppd"})
            h.insert(QLatin1String(name), {DateColour, Colour, Clear});
        // These two names also decide about the supplier, so they have one step more than the
        // names below.
        for (const char* name : {"txtDesi", "txtChec"})
            h.insert(QLatin1String(name), {Colour, Worker, Clear, Supplier});
        for (const char* name : {"txtTcon", "txtAddf", "txtNcon", "txtAppr"})
            h.insert(QLatin1String(name), {Colour, Worker, Clear});
        h.insert(QStringLiteral("txtAddb"), {Colour, Clear});
        h.insert(QStringLiteral("txtInpo"), {Colour, More, InvBook, Clear});
        for (const char* name : {"txtInpd", "txtIndd"})
            h.insert(QLatin1String(name), {DateColour, Colour, More, Clear});
        for (const char* name : {"txtSpra", "txtInvz", "txtIndu", "txtAtop", "txtAdoc", "txtIcus"})
            h.insert(QLatin1String(name), {Colour, More, Clear});
        h.insert(QStringLiteral("txtAlit"), {Colour, AlitMark, More, Clear});
        return h;
    }();
    return steps;
}

// The renewal box of a dated row, the row's fields and the stored state.
struct Renewal {
    QCheckBox* box;
    QLineEdit* date;
    // The field whose colouring takes the box and the date into account; see FieldColour.
    QLineEdit* decider;
    const char* key;
    // Points at the global setting itself, so writing through a copied row still changes the one
    // shared value.
    QString* stored;
};

// The rows are put together anew on each call from the form's pointers. They own nothing and are
// valid only while the form lives.
std::array<Renewal, 7> Renewals(const frmTitle1& f)
{
    // In this row the decider is the notice field txtNdoc, not the change number txtIzme.
    return {{{f.chkIzmd, f.txtIzmd, f.txtNdoc, "RenewIzmeDate", &cfgRenewIzmeDate},
             {f.chkDesd, f.txtDesd, f.txtDesi, "RenewDesiDate", &cfgRenewDesiDate},
             {f.chkChed, f.txtChed, f.txtChec, "RenewChecDate", &cfgRenewChecDate},
             {f.chkTcod, f.txtTcod, f.txtTcon, "RenewTconDate", &cfgRenewTconDate},
             {f.chkAddd, f.txtAddd, f.txtAddf, "RenewAddfDate", &cfgRenewAddfDate},
             {f.chkNcod, f.txtNcod, f.txtNcon, "RenewNconDate", &cfgRenewNconDate},
             {f.chkAppd, f.txtAppd, f.txtAppr, "RenewApprDate", &cfgRenewApprDate}}};
}

struct ClearGroup {
    QPushButton* button;
    std::vector<QWidget*> boxes; // in clearing order
};

// Used in both directions: from a button to the boxes it empties, and from a changed field to the
// button it may show or hide. No box stands in two groups. In the txtIzme group the first box
// already empties the other three through IzmeRule.
std::vector<ClearGroup> ClearGroups(const frmTitle1& f)
{
    return {{f.cmdProjClear, {f.txtProj}},
            {f.cmdPervClear, {f.txtPerv}},
            {f.cmdSpraClear, {f.txtSpra}},
            {f.cmdIzmeClear, {f.txtIzme, f.txtIzml, f.txtNdoc, f.txtIzmd}},
            {f.cmdDesiClear, {f.txtDesi, f.txtDesd}},
            {f.cmdChecClear, {f.txtChec, f.txtChed}},
            {f.cmdTconClear, {f.txtTcon, f.txtTcod}},
            {f.cmdAddfClear, {f.txtAddf, f.txtAddd, f.txtAddb}},
            {f.cmdNconClear, {f.txtNcon, f.txtNcod}},
            {f.cmdApprClear, {f.txtAppr, f.txtAppd}},
            {f.cmdInpoClear, {f.txtInpo, f.txtInpd, f.txtInvz, f.txtIndu, f.txtIndd}},
            {f.cmdAtopClear, {f.txtAtop}},
            {f.cmdAlitClear, {f.txtAlit}},
            {f.cmdAdocClear, {f.txtAdoc}},
            {f.cmdIcusClear, {f.txtIcus}}};
}

// The record member a field shows: "a" + its code, the approval sheet's
// designation by its own name.
QString MemberOf(const QWidget* field)
{
    // Dropping the three letters of "txt" turns "txtDesd" into "aDesd". Callers may append "First"
    // to reach the value kept for comparison, here "aDesdFirst".
    const QString sName = field->objectName();
    return sName == QLatin1String("txtObozLU") ? QStringLiteral("ObozLU") : QStringLiteral("a") + sName.mid(3);
}

QString RecordText(const QString& sMember)
{
    // Without a record the text is empty, so callers need no check of their own.
    return oAttDoc ? AttDocMembers::Get(*oAttDoc, sMember).toString() : QString();
}

// A press on the widget itself, not on a control lying on it.
class BackgroundPress : public QObject {
public:
    // The watched widget becomes the parent and deletes this object with itself, so the caller
    // need not keep the pointer.
    BackgroundPress(QWidget* w, std::function<void()> handler) : QObject(w), m_w(w), m_handler(std::move(handler))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_w && event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            // childAt gives null where no visible child lies under the point. Without this test a
            // press that a child ignored and passed up to its parent would count as one on the
            // background.
            if (press->button() == Qt::LeftButton && !m_w->childAt(press->position().toPoint()))
                m_handler();
        }
        // The base class returns false, so the press still reaches the widget after the handler
        // has run.
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_w;
    std::function<void()> m_handler;
};

} // namespace

// Needs the widgets to exist already, because the handlers capture their pointers. It should run
// once for a form: a second run would connect the handlers again.
void frmTitle1::ConnectFieldBehaviour()
{
    using namespace TitleClicks;

    for (auto it = ChangeSteps().cbegin(); it != ChangeSteps().cend(); ++it) {
        auto* field = findChild<QLineEdit*>(it.key());
        Events::OnChange(field, [this, field] { FieldChange(field); });
    }

    // Focus: the field's label black and its floating list.
    const std::pair<QLineEdit*, QWidget*> listed[] = {
        {txtPerv, lblPerv}, {txtSpra, lblSpra}, {txtNdoc, lblNdoc}, {txtInpo, lblInpo}, {txtInvz, lblInvz},
        {txtIndu, lblIndu}, {txtDesi, lblJob1}, {txtChec, lblJob2}, {txtTcon, lblJob3}, {txtNcon, lblJob5},
        {txtAppr, lblJob6}, {txtAddb, nullptr}, {txtAddf, nullptr}, {txtAtop, txtAtop}, {txtAlit, txtAlit},
        {txtAdoc, txtAdoc}, {txtIcus, txtIcus}};
    // The lambda copies both pointers, since the array ends with this method. A null first, as for
    // txtAddb, blackens nothing while the other labels still turn grey.
    for (const auto& [field, first] : listed)
        Events::OnGotFocus(field, [this, field, first] {
            LabelsForeColorByFocus(first, nullptr, true);
            FloatListFill(field);
        });
    // Without the tick, focus neither changes the label colours nor offers a list.
    Events::OnGotFocus(txtProj, [this] {
        if (chkProj->checkState() != Qt::Checked)
            return;
        LabelsForeColorByFocus(lblProj, nullptr, true);
        FloatListFill(txtProj);
    });
    Events::OnGotFocus(txtIzme, [this] { txtIzme_GotFocus(); });
    Events::OnGotFocus(txtIzml, [this] { LabelsForeColorByFocus(lblIzml, nullptr, true); });
    Events::OnDblClick(txtIzml, [this] { txtIzml_DblClick(); });

    // The date fields: focus blackens their row's caption (or themselves),
    // a double click puts in today or takes the date out.
    const std::tuple<QLineEdit*, QWidget*, QWidget*> dates[] = {
        {txtIzmd, txtIzmd, lblDate}, {txtDesd, lblJob1, lblDate}, {txtChed, lblJob2, lblDate},
        {txtTcod, lblJob3, lblDate}, {txtAddd, txtAddd, lblDate}, {txtNcod, lblJob5, lblDate},
        {txtAppd, lblJob6, lblDate}, {txtInpd, txtInpd, lblInpd}, {txtIndd, txtIndd, lblIndd}};
    for (const auto& [field, first, second] : dates) {
        Events::OnGotFocus(field, [this, first, second] { LabelsFocusForDate(first, second); });
        Events::OnDblClick(field, [field] { Commun::DateToggle(field); });
    }

    Events::OnDblClick(txtInpo, [this] {
        QString sCol1, sCol3;
        const QString sOboz = txtOboz->text();
        // setText starts the change steps of txtInpo at once, among them the inventory book mark.
        // The tooltip is set after them so that it has the last word.
        txtInpo->setText(Commun::InvBookFind(sOboz, sCol1, sCol3));
        txtInpo->setToolTip(sOboz + u' ' + sCol3);
    });

    const std::pair<QLabel*, QLineEdit*> captions[] = {
        {lblProj, txtProj}, {lblPerv, txtPerv}, {lblSpra, txtSpra}, {lblIzme, txtIzme}, {lblIzml, txtIzml},
        {lblNdoc, txtNdoc}, {lblJob1, txtDesi}, {lblDate, txtDesd}, {lblJob2, txtChec}, {lblJob3, txtTcon},
        {lblJob5, txtNcon}, {lblJob6, txtAppr}, {lblInpo, txtInpo}, {lblInpd, txtInpd}, {lblInvz, txtInvz},
        {lblIndu, txtIndu}, {lblIndd, txtIndd}};
    for (const auto& [label, field] : captions)
        OnLeftClick(label, [field] { FocusTo(field); });

    // The boxes are copied into the lambda because the vector returned by ClearGroups is gone
    // after the loop.
    for (const ClearGroup& group : ClearGroups(*this))
        Events::Connect(group.button, &QPushButton::clicked, this, [this, boxes = group.boxes] { FieldsClear(boxes); });

    // Only the box is captured; RenewBox_Click looks its row up again.
    for (const Renewal& r : Renewals(*this))
        Events::OnClick(r.box, [this, box = r.box] { RenewBox_Click(box); });
    Events::OnClick(chkProj, [this] { chkProj_Click(); });

    Events::Connect(Timer1, &QTimer::timeout, this, &frmTitle1::Timer1_Timer);
    // m_form owns the filter as its parent, so the result of new is not kept.
    new BackgroundPress(m_form, [this] { Form_Click(); });
}

// Also called directly, to run a field's steps when its text has not changed. A name outside the
// table is ignored.
void frmTitle1::FieldChange(QWidget* field)
{
    const auto it = ChangeSteps().constFind(field->objectName());
    if (it == ChangeSteps().cend())
        return;
    // A step that sets another field's text comes back into this method before the next step runs.
    // The nesting ends because IzmeRule, which does this, belongs to txtIzme alone and writes only
    // to txtIzml, txtNdoc and txtIzmd.
    for (const Step step : *it) {
        switch (step) {
        case Step::Colour: FieldColour(field); break;
        case Step::Proj: ProjIndexCheck(); break;
        case Step::Perv: PervCheck(); break;
        case Step::More: MoreBackColor(); break;
        case Step::IzmeRule:
            // Without a change number the rest of the change record is emptied too. With one, only
            // the action field is rewritten, and any text typed there is replaced.
            if (txtIzme->text().isEmpty()) {
                txtIzml->clear();
                txtNdoc->clear();
                txtIzmd->clear();
            } else {
                txtIzml->setText(TitleFields::IzmlForIzme(txtIzme->text(), cfgIzmlValue));
            }
            break;
        case Step::IzmeCheck: IzmeFieldsCheck(); break;
        case Step::DateColour: DateColor(field); break;
        case Step::Worker: WorkerDismissedMark(field); break;
        case Step::Supplier: SuppTechEnabled(field); break;
        case Step::InvBook: Commun::InvBookMark(txtOboz, txtInpo, cmdMore); break;
        // Without a record the field is compared with an empty text.
        case Step::AlitMark: Commun::TextChangedMark(txtAlit, oAttDoc ? oAttDoc->AlitProj() : QString()); break;
        case Step::Clear:
            // The whole group is judged, not just this field: the button stays while another of
            // its boxes holds text.
            for (const ClearGroup& group : ClearGroups(*this))
                if (std::find(group.boxes.cbegin(), group.boxes.cend(), field) != group.boxes.cend())
                    ClearButtonVisible(group.button, group.boxes);
            break;
        }
    }
}

void frmTitle1::FieldColour(QWidget* field)
{
    // These are compared in the default-text mode too.
    static const QStringList kAlwaysCompared = {
        QStringLiteral("txtInpo"), QStringLiteral("txtInvz"), QStringLiteral("txtIndu"), QStringLiteral("txtAtop"),
        QStringLiteral("txtAlit"), QStringLiteral("txtAdoc"), QStringLiteral("txtIcus")};
    // Both stay null for a field that decides no dated row. For txtDesi they become chkDesd and
    // txtDesd.
    QCheckBox* box = nullptr;
    QWidget* date = nullptr;
    for (const Renewal& r : Renewals(*this))
        if (r.decider == field) {
            box = r.box;
            date = r.date;
        }
    const bool bSkip = DefaultTextMode() && !kAlwaysCompared.contains(field->objectName());
    // The comparison is with the "First" member of the record: txtDesi is held against
    // "aDesiFirst", not against "aDesi".
    Commun::FieldBackColor(field, RecordText(MemberOf(field) + QStringLiteral("First")), bSkip, box, date);
}

void frmTitle1::txtProj_Change()
{
    FieldChange(txtProj);
}

void frmTitle1::ClearButtonVisible(QWidget* button, const std::vector<QWidget*>& boxes)
{
    // Texts are trimmed, so boxes holding nothing but spaces count as empty and hide the button.
    button->setVisible(std::any_of(boxes.cbegin(), boxes.cend(),
                                   [](const QWidget* box) { return !Text::Trim(FieldText(box)).isEmpty(); }));
}

void frmTitle1::FieldsClear(const std::vector<QWidget*>& boxes)
{
    // Signals are not held, so the emptied boxes run their change steps; those also hide the clear
    // button once the whole group is empty.
    for (QWidget* box : boxes)
        SetFieldText(box, QString());
}

// Greys the labels first and blackens the chosen ones afterwards; the other way round they would
// lose their black again. Either pointer may be null, and bHighlight governs only the first. In
// default-text mode neither the colours nor scrNumb are touched.
void frmTitle1::LabelsForeColorByFocus(QWidget* first, QWidget* second, bool bHighlight)
{
    if (DefaultTextMode())
        return;
    for (QWidget* w : findChildren<QWidget*>())
        if (Text::Like(w->objectName(), QStringLiteral("lbl[!1]*")))
            SetForeColor(w, Colors::Color(kLabelGrey));
    if (bHighlight && first)
        SetForeColor(first, Colors::Color(kBlack));
    if (second)
        SetForeColor(second, Colors::Color(kBlack));
    // Whoever wants the scroll bar visible must show it after this call, as txtIzme_GotFocus does.
    scrNumb->hide();
}

void frmTitle1::LabelsFocusForDate(QWidget* first, QWidget* second)
{
    LabelsForeColorByFocus(first, second, true);
}

void frmTitle1::DateColor(QWidget* dateBox)
{
    // Red remains for a text that is not a date; today's date turns black and another date
    // magenta.
    qint64 color = kRed;
    switch (TitleFields::DateKindOf(FieldText(dateBox), Commun::TodayText())) {
    case TitleFields::DateKind::Today: color = kBlack; break;
    case TitleFields::DateKind::OtherDate: color = kMagenta; break;
    case TitleFields::DateKind::NotDate: break;
    }
    SetForeColor(dateBox, Colors::Color(color));
}

void frmTitle1::WorkerDismissedMark(QWidget* nameBox)
{
    // Tooltip, colour and weight are set in both cases, so correcting the name takes the mark away
    // again.
    const bool bDismissed = TitleFields::WorkerDismissed(cfgWorkersList, FieldText(nameBox), arrWorkers);
    nameBox->setToolTip(bDismissed ? QStringLiteral("Работник уволен") : QString());
    SetForeColor(nameBox, Colors::Color(bDismissed ? kBlue : Colors::vbWindowText));
    SetBold(nameBox, bDismissed);
}

void frmTitle1::RenewBoxFromSetting(QCheckBox* box, const QString& sState)
{
    // No value means the box keeps the state it has.
    const std::optional<int> next = TitleFields::RenewBoxNext(sState);
    if (!next)
        return;
    // Setting the state is not another click.
    const QSignalBlocker blocker(box);
    // 1 gives a full tick, 2 the partial one, and any other number clears the box.
    box->setCheckState(*next == 1 ? Qt::Checked : *next == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

// Moves a renewal box on and applies the result to its row. The order counts: the new state is
// taken from the stored one, the date follows from the box, and only then is the stored state
// replaced, ready for the next click.
void frmTitle1::RenewBox_Click(QCheckBox* box)
{
    // Boxes set while the form is loading must not change dates or settings.
    if (bLoading)
        return;
    for (const Renewal& r : Renewals(*this)) {
        if (r.box != box)
            continue;
        // Overrides the state Qt has just given the box on the click, unless the stored text
        // yields no next state.
        RenewBoxFromSetting(box, *r.stored);
        // In default-text mode the row's date and the record stay as they are, yet the box's state
        // is still saved.
        if (!DefaultTextMode()) {
            const QString sMember = MemberOf(r.date);
            const QString sDate =
                Commun::DateByCheckBox(r.decider, r.date, box, RecordText(sMember + QStringLiteral("First")));
            // The date goes into the current member, such as "aDesd"; the "First" value stays
            // unchanged for later clicks.
            if (oAttDoc)
                AttDocMembers::Let(*oAttDoc, sMember, sDate);
        }
        *r.stored = QString::number(Commun::CheckValue(box));
        Settings::SaveSetting(QLatin1String(r.key), *r.stored);
    }
}

void frmTitle1::Timer1_Timer()
{
    WinAPI::ImageComboDropHeight(this, icMates);
    // Stopping on the first tick makes this a single delayed call.
    Timer1->stop();
}

void frmTitle1::Form_Click()
{
    // With no label to blacken, this turns the labels grey and hides scrNumb.
    LabelsForeColorByFocus(nullptr, nullptr, true);
}
