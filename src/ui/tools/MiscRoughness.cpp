// The drawing tab's general roughness sign: parameter, value, kind and the
// default-sign flag, each completed change written to the active sheet.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/Globals.h"
#include "app/misc/MiscWindowRules.h"
#include "cad/RoughnessControls.h"
#include "cad/clsTovrin.h"
#include "ui/tools/MiscControls.h"
#include "ui/tools/frmMiscSW.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/VbColor.h"

namespace {

// The frame's controls as the CAD layer reads and sets them.
class MiscRoughnessControls : public RoughnessControls {
public:
    // The adapter keeps a reference to the window and copies nothing, so what the CAD layer reads
    // is the state of the boxes at that moment. It is built as a local in cmdInsertSFSymbol_Click
    // and lives for that one call.
    explicit MiscRoughnessControls(frmMiscSW& w) : m_w(w) {}
    QString ParamText() const override { return m_w.txtSFParam->text(); }
    void SetParamText(const QString& sText) override { m_w.txtSFParam->setText(sText); }
    QString ValueText() const override { return m_w.txtSFValue->text(); }
    void SetValueText(const QString& sText) override { m_w.txtSFValue->setText(sText); }
    // The check box travels as a number: 1 for checked, 0 for clear. On the way back any number
    // other than 1 clears the box.
    int DefaultSymbol() const override { return m_w.chkGOSTDefaultSymbol->isChecked() ? 1 : 0; }
    void SetDefaultSymbol(int nValue) override { m_w.chkGOSTDefaultSymbol->setChecked(nValue == 1); }
    // The at() call checks the index, so a kind outside the options throws instead of reading past
    // them; a negative index becomes a huge unsigned one and throws too.
    bool SymType(int nIndex) const override { return m_w.optSFSymType.at(std::size_t(nIndex))->isChecked(); }
    void SetSymType(int nIndex, bool bValue) override { m_w.optSFSymType.at(std::size_t(nIndex))->setChecked(bValue); }

private:
    frmMiscSW& m_w;
};

// The value box underlined in the window's text colour when its text is a
// recommended value of the list, else plain and blue.
void MarkSFValue(QLineEdit* box, const QComboBox* list, const QString& sValue)
{
    // The match is on the whole text and on case, so a list entry 6,3 is not found by typing 6,30
    // or 6. An empty list finds nothing, and the value then shows as not recommended.
    const bool bRecommended = list->findText(sValue, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
    // A widget's font cannot be edited in place: the copy is changed and set back, which keeps its
    // family and size.
    QFont font = box->font();
    font.setUnderline(bRecommended);
    box->setFont(font);
    SetForeColor(box, Colors::Color(bRecommended ? Colors::vbWindowText : Colors::RGB(0, 0, 255)));
}

} // namespace

// Builds the frame first and connects the handlers last, so the texts and states given while
// building start no write. The value list begins empty, because its entries depend on the
// parameter and are filled by txtSFParam_Change.
void frmMiscSW::CreateRoughness(QWidget* tab)
{
    using namespace MiscControls;
    fraSFSymbol =
        Frame(tab, QStringLiteral("fraSFSymbol"), QStringLiteral("Знак шерох. в углу черт."), 5280, 0, 2950, 2700);
    QWidget* g = fraSFSymbol;
    // Each text box covers its list's edit field: only the arrow shows.
    cboSFParam = List(g, QStringLiteral("cboSFParam"), 120, 300, 1300,
                      {QStringLiteral("Ra"), QStringLiteral("Rz"), QStringLiteral("Rmmax")}, false,
                      QStringLiteral("Параметр шероховатости"));
    txtSFParam = TextBox(g, QStringLiteral("txtSFParam"), QString(), 120, 300, 1045);
    txtSFParam->setAlignment(Qt::AlignRight);
    cboSFValue = List(g, QStringLiteral("cboSFValue"), 1500, 300, 1330, {}, false,
                      QStringLiteral("Значение параметра шероховатости. Подчеркнуты рекомендуемые значения"));
    // The value list holds the recommended values, so its whole font is underlined; MarkSFValue
    // gives the text box the same look when its text is one of them.
    QFont underlined = cboSFValue->font();
    underlined.setUnderline(true);
    cboSFValue->setFont(underlined);
    txtSFValue = TextBox(g, QStringLiteral("txtSFValue"), QString(), 1500, 300, 1075);
    const char* kindTips[] = {"Способ обработки конструктором не устанавливается",
                              "Поверхность должна быть образована только удалением слоя материала",
                              "Поверхность должна быть образована без удаления слоя материала",
                              "Поверхность должна быть образована без удаления слоя материала"};
    // The four kinds stand side by side 675 apart: left edges at 120, 795, 1470 and 2145, each 615
    // wide with a gap of 60. The index i is also the number that optSFSymType_Click receives and
    // that the CAD layer uses in SymType.
    for (int i = 0; i < 4; ++i)
        optSFSymType[i] = PictureToggle<GraphicalOptionButton>(
            g, QStringLiteral("optSFSymType"), QStringLiteral("SFSym") + QString::number(i), 120 + i * 675, 780, 615,
            555, QString::fromUtf8(kindTips[i]));
    chkGOSTDefaultSymbol = PictureToggle<GraphicalCheckBox>(g, QStringLiteral("chkGOSTDefaultSymbol"),
                                                            QStringLiteral("GOSTDefault"), 120, 1440, 615, 555, {});
    cmdInsertSFSymbol =
        Twips::Button(g, "cmdInsertSFSymbol", QStringLiteral("Ввод"), 1500, 1440, 1330, 555, QStringLiteral("Enter"));
    // Enter in a dialog presses an auto-default button. The text boxes already send Enter to the
    // same handler through returnPressed, so without this one key press could write twice.
    cmdInsertSFSymbol->setAutoDefault(false);

    // Typing in the two boxes changes only the value list and the marking. The write waits for
    // Enter, a list choice, an option or the button, so half-typed values do not reach the sheet.
    Events::OnChange(txtSFParam, [this] { txtSFParam_Change(); });
    Events::OnChange(txtSFValue, [this] { txtSFValue_Change(); });
    for (QLineEdit* box : {txtSFParam, txtSFValue})
        Events::Connect(box, &QLineEdit::returnPressed, this, &frmMiscSW::cmdInsertSFSymbol_Click);
    // The activated signal comes from the user's choice and not from changes made by code, so
    // refilling a list cannot start a write. It also comes when the entry already current is
    // chosen again.
    Events::Connect(cboSFParam, &QComboBox::activated, this, &frmMiscSW::cboSFParam_Click);
    Events::Connect(cboSFValue, &QComboBox::activated, this, &frmMiscSW::cboSFValue_Click);
    Events::OnClick(chkGOSTDefaultSymbol, [this] { chkGOSTDefaultSymbol_Click(); });
    Events::OnClickEach(optSFSymType, [this](int index) { optSFSymType_Click(index); });
    Events::Connect(cmdInsertSFSymbol, &QPushButton::clicked, this, &frmMiscSW::cmdInsertSFSymbol_Click);
}

// Makes the value list follow the parameter, then judges the present value against the new list.
// The value text itself is kept, so the same number may lose or gain its underline when the
// parameter changes.
void frmMiscSW::txtSFParam_Change()
{
    {
        // Clearing and refilling move the list's current entry; its signals are held back until
        // the inner block ends, so no listener sees a half-filled list.
        const QSignalBlocker quiet(cboSFValue);
        cboSFValue->clear();
        cboSFValue->addItems(MiscRules::SFValueList(txtSFParam->text()));
    }
    MarkSFValue(txtSFValue, cboSFValue, txtSFValue->text().trimmed());
}

void frmMiscSW::txtSFValue_Change()
{
    MarkSFValue(txtSFValue, cboSFValue, txtSFValue->text());
}

// The choice is first copied to the text box, because the CAD layer reads the parameter from there
// and not from the list. The change of text refills the value list before the write begins.
void frmMiscSW::cboSFParam_Click(int index)
{
    txtSFParam->setText(cboSFParam->itemText(index));
    cmdInsertSFSymbol_Click();
}

// As with the parameter, the text box must hold the chosen value before the write, since ValueText
// reads the box.
void frmMiscSW::cboSFValue_Click(int index)
{
    txtSFValue->setText(cboSFValue->itemText(index));
    cmdInsertSFSymbol_Click();
}

void frmMiscSW::chkGOSTDefaultSymbol_Click()
{
    // While the form loads, the sheet's own flag is put into this box; writing then would send
    // back a sign that is still being read.
    if (!mbFormLoad)
        cmdInsertSFSymbol_Click();
}

// Kind 3 takes no parameter or value, so it locks and empties their boxes; the other kinds open
// them. Outside the load the changed sign is then written.
void frmMiscSW::optSFSymType_Click(int index)
{
    const bool bLocked = index == 3;
    for (QWidget* w : std::initializer_list<QWidget*>{cboSFParam, txtSFParam, cboSFValue, txtSFValue}) {
        w->setEnabled(!bLocked);
        SetBackColor(w, Colors::Color(bLocked ? Colors::vbButtonFace : Colors::vbWindowBackground));
    }
    // During the load only the enabled state and colours follow the kind. The texts come from the
    // sheet and must not be replaced by defaults or cleared here.
    if (mbFormLoad)
        return;
    if (!bLocked) {
        // An empty parameter is what a stay on kind 3 leaves behind. Going from kind 3 to kind 0
        // therefore gives Ra 6,3, while going from kind 0 to kind 1 with Rz 20 in the boxes keeps
        // Rz 20.
        if (txtSFParam->text().isEmpty()) {
            // The parameter goes in before the value, so that 6,3 is judged against the list for
            // Ra and not against the previous one.
            txtSFParam->setText(QStringLiteral("Ra"));
            txtSFValue->setText(QStringLiteral("6,3"));
        }
    } else {
        // Clearing the parameter makes txtSFParam_Change fill the value list anew, so the list
        // must be cleared after it and not before.
        txtSFParam->clear();
        cboSFValue->clear();
        txtSFValue->clear();
    }
    cmdInsertSFSymbol_Click();
}

void frmMiscSW::cmdInsertSFSymbol_Click()
{
    // Without a CAD object there is nothing to read or write, and the boxes keep what they show.
    if (!oTovrin)
        return;
    MiscRoughnessControls controls(*this);
    // The load only reads the sheet's sign into the frame; a change writes
    // it in its turn.
    if (mbFormLoad)
        oTovrin->InsertSFSymbol(controls, true);
    else
        RunWindowCommand(oTovrin, [&] { oTovrin->InsertSFSymbol(controls, false); });
}
