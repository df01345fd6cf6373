// The sketch tab: the selected sketch text with its format, and a
// rectangle centred on a sketch's origin.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <optional>

#include "app/Globals.h"
#include "app/Status.h"
#include "app/misc/MiscSketchValues.h"
#include "cad/SketchTextControls.h"
#include "cad/clsTovrin.h"

#include "ui/tools/MiscControls.h"
#include "ui/tools/frmMiscSW.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/InputEvents.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/VScrollBar.h"
#include "ui/widgets/VbColor.h"

namespace {

// A factor bar: 32767 at the top, 0 at the bottom, steps of 10, at 100.
VScrollBar* MiscFactorBar(QWidget* parent, const char* name, double l, double t)
{
    auto* bar = Twips::Placed(new VScrollBar(parent), name, l, t, 255, 615);
    // Min above Max turns the bar round, so that its upper end is the larger factor. From the
    // starting 100 one small step gives 110 or 90.
    bar->SetMin(32767);
    bar->SetMax(0);
    bar->SetSmallChange(10);
    bar->SetLargeChange(10);
    bar->SetValue(100);
    return bar;
}

} // namespace

// Lays out the text box, the font frame and the rectangle frame, and connects the handlers as its
// last step. Everything set here, such as the checked options, the 100% texts and the rectangle
// sizes, thus starts no write to the sketch.
void frmMiscSW::CreateSketch(QWidget* tab)
{
    using namespace MiscControls;
    lblText = Twips::Label(tab, "lblText", QStringLiteral("Текст:"), 60, 60, 1000, 255);
    txtText = Twips::Placed(new MultiLineTextBox(tab), "txtText", 60, 330, 5220, 1200);
    QFont textFont = txtText->font();
    textFont.setPointSizeF(12);
    txtText->setFont(textFont);
    cmdRead = Twips::Button(tab, "", QStringLiteral("Прочитать"), 5400, 330, 2835, 375,
                            QStringLiteral("Прочитать выделенную заметку"));
    cmdRead->setObjectName(QStringLiteral("cmвRead"));
    cmdEscapement = ImageButton(tab, QStringLiteral("cmdEscapement"), QStringLiteral("Update"), 5400, 765, 615, 555,
                                QStringLiteral("Вращать"));
    const char* upsideTips[] = {"Переместить по вертикали вверх", "Переместить по вертикали вниз"};
    const char* verticalMarks[] = {"АБ", "А\nБ"};
    for (int i = 0; i < 2; ++i) {
        // Both rows use the same two columns: left edges at 6075 and 6750, with the second row 615
        // lower.
        optUpsideDown[i] = PictureToggle<GraphicalOptionButton>(
            tab, QStringLiteral("optUpsideDown"), {}, 6075 + i * 675, 765, 615, 555, QString::fromUtf8(upsideTips[i]),
            QString::fromUtf8(i == 0 ? "▲" : "▼"));
        optVertical[i] = PictureToggle<GraphicalOptionButton>(tab, QStringLiteral("optVertical"), {}, 6075 + i * 675,
                                                              1380, 615, 555, {}, QString::fromUtf8(verticalMarks[i]));
    }
    // Each pair chooses on its own.
    for (const auto& pair : {optUpsideDown, optVertical}) {
        // Option buttons with one parent would otherwise exclude each other as a single set of
        // four, and choosing a vertical option would clear the up or down one. A button group for
        // each pair keeps the two choices apart. The arrays are copied by the loop, but they hold
        // pointers, so the real buttons are joined.
        auto* group = new QButtonGroup(tab);
        for (GraphicalOptionButton* option : pair)
            group->addButton(option);
        // The first of each pair is the starting state; with the handlers not yet connected, it is
        // not taken for a click.
        pair[0]->setChecked(true);
    }

    fraFont = Frame(tab, QStringLiteral("fraFont"), QStringLiteral("Шрифт"), 60, 1980, 8175, 2700, false);
    QWidget* g = fraFont;
    chkUseDocTextFormat =
        Twips::Check(g, "chkUseDocTextFormat", QStringLiteral("Использовать шрифт документа"), 120, 240, 4200, 300);
    lblFontName = Twips::Label(g, "lblFontName", QStringLiteral("Имя:"), 120, 660, 1200, 255);
    cboFontName = List(g, QStringLiteral("cboFontName"), 1380, 630, 3000, {}, true);
    cboFontName->setInsertPolicy(QComboBox::InsertAlphabetically);
    lblFontHeight = Twips::Label(g, "lblFontHeight", QStringLiteral("Высота, мм:"), 120, 1080, 1200, 255);
    cboFontHeight =
        List(g, QStringLiteral("cboFontHeight"), 1380, 1050, 1200,
             {QStringLiteral("1,5мм"), QStringLiteral("2,0мм"), QStringLiteral("2,5мм"), QStringLiteral("3,0мм"),
              QStringLiteral("3,5мм"), QStringLiteral("4,0мм"), QStringLiteral("4,5мм"), QStringLiteral("5,0мм")},
             true);
    // A filled list starts on its first entry. Index -1 leaves the field empty, so no height is
    // shown that was not read from a sketch or chosen by the user.
    cboFontHeight->setCurrentIndex(-1);
    lblLineSpacing = Twips::Label(g, "lblLineSpacing", QStringLiteral("Интервал междустрочный"), 120, 1500, 2400, 255);
    txtLineSpacing =
        TextBox(g, QStringLiteral("txtLineSpacing"), QString(), 2580, 1470, 900, QStringLiteral("Интервал"));

    fraEffects = Frame(g, QStringLiteral("fraEffects"), QStringLiteral("Эффекты"), 4560, 600, 1860, 1380, false);
    // The table holds the addresses of the window's own pointers, so the loop below can create
    // each check box and store it in its member in one step.
    const struct {
        QCheckBox** box;
        const char* name;
        const char* caption;
    } effects[] = {{&chkBold, "chkBold", "Жирный"},
                   {&chkItalic, "chkItalic", "Курсив"},
                   {&chkStrikeout, "chkStrikeout", "Зачеркнутый"},
                   {&chkUnderline, "chkUnderline", "Подчеркнутый"}};
    // The rows go down by 270: 240, 510, 780 and 1050. The last ends at 1320, inside the frame's
    // height of 1380.
    double t = 240;
    for (const auto& e : effects) {
        *e.box = Twips::Check(fraEffects, e.name, QString::fromUtf8(e.caption), 120, t, 1680, 270);
        t += 270;
    }
    // Each caption is drawn in the effect it stands for. The font is taken afresh from each box
    // before its change; carrying one font along would add the effects up, and the last caption
    // would be bold, italic and struck out as well.
    QFont styled = chkBold->font();
    styled.setBold(true);
    chkBold->setFont(styled);
    styled = chkItalic->font();
    styled.setItalic(true);
    chkItalic->setFont(styled);
    styled = chkStrikeout->font();
    styled.setStrikeOut(true);
    chkStrikeout->setFont(styled);
    styled = chkUnderline->font();
    styled.setUnderline(true);
    chkUnderline->setFont(styled);

    imgWidthFactor = Twips::Label(g, "imgWidthFactor", QStringLiteral("↔"), 6540, 660, 300, 315);
    txtWidthFactor = TextBox(g, QStringLiteral("txtWidthFactor"), QStringLiteral("100%"), 6900, 660, 780);
    vsbWidthFactor = MiscFactorBar(g, "vsbWidthFactor", 7740, 510);
    imgCharSpacingFactor = Twips::Label(g, "imgCharSpacingFactor", QStringLiteral("А|Б"), 6540, 1440, 360, 315);
    txtCharSpacingFactor = TextBox(g, QStringLiteral("txtCharSpacingFactor"), QStringLiteral("100%"), 6900, 1440, 780);
    vsbCharSpacingFactor = MiscFactorBar(g, "vsbCharSpacingFactor", 7740, 1290);
    // A factor is changed through its bar alone; the box shows the bar's value, and typing in it
    // would leave the two apart.
    for (QLineEdit* box : {txtWidthFactor, txtCharSpacingFactor})
        box->setReadOnly(true);

    fraRectangle = Frame(tab, QStringLiteral("fraRectangle"), QStringLiteral("Прямоугольник с центром в исх. точке"),
                         60, 4800, 8175, 1500, false);
    QWidget* r = fraRectangle;
    lblHeight = Twips::Label(r, "lblHeight", QStringLiteral("Высота"), 120, 330, 900, 255);
    txtHeight =
        TextBox(r, QStringLiteral("txtHeight"), QStringLiteral("5,0мм"), 1080, 300, 1100, QStringLiteral("Высота"));
    lblWidth = Twips::Label(r, "lblWidth", QStringLiteral("Ширина"), 120, 750, 900, 255);
    txtWidth =
        TextBox(r, QStringLiteral("txtWidth"), QStringLiteral("10,0мм"), 1080, 720, 1100, QStringLiteral("Ширина"));
    const char* rectTips[] = {"Создать прямоугольник с центром в исходной точке",
                              "Создать квадрат с центром в исходной точке"};
    for (int i = 0; i < 2; ++i)
        cmdAddRect[i] = ImageButton(r, QStringLiteral("cmdAddRect"), QStringLiteral("Open"), 2400 + i * 1620, 300, 1500,
                                    735, QString::fromUtf8(rectTips[i]));
    chkWithDims = Twips::Check(r, "chkWithDims", QStringLiteral("Проставить размемеры"), 5700, 330, 2355, 300);
    for (QPushButton* b : {cmdRead, cmdEscapement})
        b->setAutoDefault(false);
    // Must stay after the last control is made, because the connections use the pointers set
    // above.
    ConnectSketch();
}

namespace {

// The tab's controls as the CAD layer's sketch-text member reads and
// writes them.
class MiscSketchTextControls : public SketchTextControls {
public:
    // Holds the window without owning it and is built anew for each pass of UpdateSketchText. Its
    // setters work on live controls whose handlers run as usual, and mbReading keeps those
    // handlers from writing.
    explicit MiscSketchTextControls(frmMiscSW* w) : m_w(w) {}
    QString Text() const override { return FieldText(m_w->txtText); }
    void SetText(const QString& sText) override
    {
        // Equal text is left alone, so a write that gets the same text back does not replace what
        // the user is typing in.
        if (FieldText(m_w->txtText) != sText)
            SetFieldText(m_w->txtText, sText);
    }
    void SetTextFontName(const QString& sName) override
    {
        // Only the family is changed, so the box keeps its own 12 point size whatever height the
        // sketch text has. The tooltip names the font in use.
        QFont font = m_w->txtText->font();
        font.setFamily(sName);
        m_w->txtText->setFont(font);
        m_w->txtText->setToolTip(sName);
    }
    bool UseDocTextFormat() const override { return m_w->chkUseDocTextFormat->isChecked(); }
    // A change of this box runs chkUseDocTextFormat_Click, which opens or locks the font controls
    // to match what was read.
    void SetUseDocTextFormat(bool bValue) override { m_w->chkUseDocTextFormat->setChecked(bValue); }
    QString TypeFaceName() const override { return m_w->cboFontName->currentText(); }
    // Setting the field's text runs cboFontName_Change, so a font that is not installed here shows
    // in red after a read.
    void SetTypeFaceName(const QString& sName) override { m_w->cboFontName->setEditText(sName); }
    QString CharHeight() const override { return m_w->cboFontHeight->currentText(); }
    void SetCharHeight(const QString& sText) override { m_w->cboFontHeight->setEditText(sText); }
    QString LineSpacing() const override { return m_w->txtLineSpacing->text(); }
    void SetLineSpacing(const QString& sText) override { m_w->txtLineSpacing->setText(sText); }
    bool EffectSet(Effect effect) const override { return Box(effect)->isChecked(); }
    void SetEffect(Effect effect, bool bValue) override { Box(effect)->setChecked(bValue); }
    int WidthFactor() const override { return m_w->vsbWidthFactor->Value(); }
    // The bar's Change handler writes the percent text, so the box beside it needs no setter of
    // its own.
    void SetWidthFactor(int nValue) override { m_w->vsbWidthFactor->SetValue(nValue); }
    int CharSpacingFactor() const override { return m_w->vsbCharSpacingFactor->Value(); }
    void SetCharSpacingFactor(int nValue) override { m_w->vsbCharSpacingFactor->SetValue(nValue); }
    // The option for the wanted direction is checked in both cases; its group then clears the
    // other. Unchecking the checked one would not work, as an exclusive group keeps one button
    // down.
    void SetVertical(bool bValue) override { m_w->optVertical[bValue ? 1 : 0]->setChecked(true); }

private:
    // Underline leaves the switch and is served by the last return, so the function returns a box
    // on every path.
    QCheckBox* Box(Effect effect) const
    {
        switch (effect) {
        case Bold: return m_w->chkBold;
        case Italic: return m_w->chkItalic;
        case Strikeout: return m_w->chkStrikeout;
        case Underline: break;
        }
        return m_w->chkUnderline;
    }

    frmMiscSW* m_w;
};

// The red is also a state: handlers below compare a box's text colour with it to learn whether its
// content was refused. Colouring a box by another red, or red for another reason, would change
// what Enter and leaving the box do.
const QColor kMiscValueRed(255, 0, 0);

} // namespace

// Joins the controls to their handlers. Nearly all lead to WriteUnlessReading or OneChangeWrite,
// which drop the call while mbReading is set; the rectangle's controls stand apart and touch the
// sketch only through cmdAddRect_Click.
void frmMiscSW::ConnectSketch()
{
    Events::Connect(cmdRead, &QPushButton::clicked, this, &frmMiscSW::cmdRead_Click);
    Events::Connect(txtText, &MultiLineTextBox::Change, this, [this] { WriteUnlessReading(); });
    Events::Connect(cmdEscapement, &QPushButton::clicked, this, &frmMiscSW::cmdEscapement_Click);
    // These options pass their own flag by reference. OneChangeWrite raises it for the one write,
    // so SketchText can tell a click on this pair from any other change.
    Events::OnClickEach(optUpsideDown, [this](int) { OneChangeWrite(mbUpsideDownClick); });
    Events::OnClickEach(optVertical, [this](int) { OneChangeWrite(mbVerticalClick); });
    Events::OnClick(chkUseDocTextFormat, [this] { chkUseDocTextFormat_Click(); });
    Events::Connect(cboFontName, &QComboBox::editTextChanged, this, &frmMiscSW::cboFontName_Change);
    // Key 13 is Enter. It writes the name again even if it has not changed, but a red name, one
    // not in the list, is held back.
    Events::OnKeyUp(cboFontName, [this](int nKeyCode) {
        if (nKeyCode == 13 && ForeColor(cboFontName) != kMiscValueRed)
            cboFontName_Click();
    });
    // Typing a height only colours it; the write waits for a choice from the list or for Enter, so
    // "2" on the way to "2,5мм" is not sent.
    Events::Connect(cboFontHeight, &QComboBox::editTextChanged, this, [this] { CheckValueText(cboFontHeight); });
    Events::Connect(cboFontHeight, &QComboBox::activated, this, [this] { WriteUnlessReading(); });
    Events::OnKeyUp(cboFontHeight, [this](int nKeyCode) {
        if (nKeyCode == 13)
            WriteUnlessReading();
    });
    // A spacing whose value comes out as 0 turns red, and the Enter handler below reads that
    // colour to decide whether to write.
    Events::OnChange(txtLineSpacing, [this] {
        SetForeColor(txtLineSpacing, MiscRules::BoxValue(txtLineSpacing->text()) == 0
                                         ? kMiscValueRed
                                         : Colors::Color(Colors::vbWindowText));
    });
    Events::OnKeyUp(txtLineSpacing, [this](int nKeyCode) {
        if (nKeyCode == 13 && ForeColor(txtLineSpacing) != kMiscValueRed)
            WriteUnlessReading();
    });
    for (QCheckBox* box : {chkBold, chkItalic, chkStrikeout, chkUnderline})
        Events::OnClick(box, [this] { WriteUnlessReading(); });
    const std::pair<VScrollBar*, QLineEdit*> factors[] = {{vsbWidthFactor, txtWidthFactor},
                                                          {vsbCharSpacingFactor, txtCharSpacingFactor}};
    for (const auto& [bar, box] : factors) {
        // The init-captures copy the two pointers under their own names, so the handler does not
        // depend on the loop's structured bindings, which are gone when it runs.
        Events::Connect(bar, &VScrollBar::Change, this, [this, bar = bar, box = box] {
            // The text is set before the write and also while a sketch is being read: a bar at 110
            // shows 110% in both cases, and only the write is left out.
            box->setText(QString::number(bar->Value()) + u'%');
            WriteUnlessReading();
        });
        Events::OnLostFocus(box, [this, box = box] { FormatValueText(box, QStringLiteral("%"), 0); });
    }

    for (QLineEdit* box : {txtWidth, txtHeight}) {
        // Every edit rechecks the size and renews both button captions, which show what a click
        // would create with the present numbers.
        Events::OnChange(box, [this, box] {
            CheckValueText(box);
            UpdateRectCaptions();
        });
        // On leaving the box the size gets one decimal and its unit, the form of the starting
        // texts 5,0мм and 10,0мм. Doing this during typing would move the text under the user's
        // hands.
        Events::OnLostFocus(box, [this, box] { FormatValueText(box, QStringLiteral("мм"), 1); });
    }
    Events::OnClick(chkWithDims, [this] { UpdateRectCaptions(); });
    for (int index : {0, 1})
        Events::Connect(cmdAddRect[index], &QPushButton::clicked, this, [this, index] { cmdAddRect_Click(index); });
}

void frmMiscSW::FillFontNames()
{
    // An empty editable list takes its first new entry as its text. Unblocked, that would run
    // cboFontName_Change, which would find the name in the list and write it to the sketch. The
    // blocker holds until the function ends, so the return to no choice is silent as well.
    const QSignalBlocker quiet(cboFontName);
    cboFontName->clear();
    cboFontName->addItems(QFontDatabase::families());
    cboFontName->setCurrentIndex(-1);
}

// The one way from this tab to the sketch text: true writes the controls to the sketch, false
// reads the sketch into them. In both directions the CAD layer may set controls, and mbReading is
// raised for the whole call.
void frmMiscSW::UpdateSketchText(bool bSetSketchText)
{
    if (!oTovrin)
        return;
    // The cursor object exists only for a write; it is kept in an optional so that it lasts to the
    // end of the function and not just to the end of the if.
    std::optional<Commun::BusyCursor> busy;
    if (bSetSketchText)
        busy.emplace();
    MiscSketchTextControls controls(this);
    // What is read back starts no write of its own.
    const bool bWasReading = mbReading;
    mbReading = true;
    RunWindowCommand(oTovrin, [&] {
        // The click flags say which one-time change was asked for. With all of them false the pass
        // is a plain read or a plain write of text and format.
        oTovrin->SketchText(bSetSketchText, controls, mbEscapementClick, mbUpsideDownClick, mbBackWardsClick,
                            mbVerticalClick);
    });
    mbReading = bWasReading;
}

// Colours the box by its value, red for 0 or below, and returns that value. The colour is what
// FormatValueText later relies on, so this check has to run on each change of the text.
double frmMiscSW::CheckValueText(QWidget* box)
{
    const double value = MiscRules::BoxValue(FieldText(box));
    SetForeColor(box, value > 0 ? Colors::Color(Colors::vbWindowText) : kMiscValueRed);
    return value;
}

void frmMiscSW::FormatValueText(QLineEdit* box, const QString& sUnit, int nDecimals)
{
    // A refused text stays as it was typed, so the user can correct it instead of finding it
    // replaced by a formatted number.
    if (ForeColor(box) != kMiscValueRed)
        box->setText(MiscRules::FormattedBoxValue(box->text(), nDecimals, sUnit));
}

void frmMiscSW::UpdateRectCaptions()
{
    // Both captions come from one call with the same width, height and dimension choice, so the
    // rectangle and square buttons cannot show different states of the boxes.
    const MiscRules::RectangleCaptions captions = MiscRules::RectangleButtonCaptions(
        MiscRules::BoxValue(txtWidth->text()), MiscRules::BoxValue(txtHeight->text()), chkWithDims->isChecked());
    cmdAddRect[0]->setText(captions.sRectangle);
    cmdAddRect[1]->setText(captions.sSquare);
}

void frmMiscSW::cmdRead_Click()
{
    // UpdateSketchText finds the flag already up and puts it back up when it ends, so the flag is
    // lowered here.
    mbReading = true;
    UpdateSketchText(false);
    mbReading = false;
}

void frmMiscSW::WriteUnlessReading()
{
    if (!mbReading)
        UpdateSketchText(true);
}

// Runs a single write with one click flag up. The flag is a reference to the window's member, is
// raised just before the write and lowered after it, so the next ordinary write does not repeat
// the turn or move.
void frmMiscSW::OneChangeWrite(bool& bClickFlag)
{
    // When a read sets one of the options, the click is the program's own: it leaves before the
    // flag is raised.
    if (mbReading)
        return;
    bClickFlag = true;
    UpdateSketchText(true);
    bClickFlag = false;
}

void frmMiscSW::cmdEscapement_Click()
{
    OneChangeWrite(mbEscapementClick);
}

void frmMiscSW::chkUseDocTextFormat_Click()
{
    // With the document's font in use the text has no format of its own, so every font control is
    // locked; clearing the box opens them again. This part runs during a read too, and only the
    // write below it is held back.
    const bool bOwn = !chkUseDocTextFormat->isChecked();
    for (QWidget* c : std::initializer_list<QWidget*>{
             lblFontName, cboFontName, lblFontHeight, lblLineSpacing, txtLineSpacing, fraEffects, cboFontHeight,
             chkBold, chkItalic, chkStrikeout, chkUnderline, imgWidthFactor, txtWidthFactor, vsbWidthFactor,
             imgCharSpacingFactor, txtCharSpacingFactor, vsbCharSpacingFactor})
        c->setEnabled(bOwn);
    WriteUnlessReading();
}

// Runs at each typed letter. A name not in the list turns red and goes no further; a name found
// there is brought to the list's spelling and then written.
void frmMiscSW::cboFontName_Change()
{
    const QString sTyped = cboFontName->currentText();
    // MatchFixedString compares whole names without regard to case: typing arial finds Arial. The
    // field is then set to Arial, this handler runs again, finds equal spelling and writes, so the
    // sketch gets one write and not two.
    const int index = cboFontName->findText(sTyped, Qt::MatchFixedString);
    SetForeColor(cboFontName, index < 0 ? kMiscValueRed : Colors::Color(Colors::vbWindowText));
    if (index < 0)
        return;
    // The list's spelling comes back through this handler, which writes it.
    if (cboFontName->itemText(index) != sTyped)
        cboFontName->setEditText(cboFontName->itemText(index));
    else
        cboFontName_Click();
}

// Reached from a recognised name and from Enter on one that is not red, so the normal colour can
// be set without a new search.
void frmMiscSW::cboFontName_Click()
{
    SetForeColor(cboFontName, Colors::Color(Colors::vbWindowText));
    WriteUnlessReading();
}

void frmMiscSW::cmdAddRect_Click(int index)
{
    // Button 0 makes the rectangle and button 1 the square. The same flag goes to the size rule
    // and to the CAD call, which keeps the size and the kind of figure in step.
    const bool bSquare = index == 1;
    const MiscRules::RectangleMetres size = MiscRules::RectangleToSketch(
        MiscRules::BoxValue(txtWidth->text()), MiscRules::BoxValue(txtHeight->text()), bSquare);
    if (oTovrin)
        RunWindowCommand(oTovrin, [&] {
            // The busy cursor belongs to the command's body and ends with it, before control
            // returns from RunWindowCommand.
            Commun::BusyCursor busy;
            oTovrin->AddRectangle(bSquare, size.dWidth, size.dHeight, chkWithDims->isChecked());
        });
}
