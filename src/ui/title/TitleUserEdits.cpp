#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ui/title/frmTitle1.h"
#include "ui/widgets/FieldText.h"

namespace {

// The fields the reading fills and «Ввод» enters: the approval sheet's box
// first, as its click fills its designation, then every text field in the
// window's order.
std::vector<QWidget*> Fields(const frmTitle1& f)
{
    std::vector<QWidget*> fields{f.chkLU};
    for (QWidget* w : f.findChildren<QWidget*>())
        if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
            && w->objectName().startsWith(QLatin1String("txt")))
            fields.push_back(w);
    return fields;
}

QString ValueOf(const QWidget* field)
{
    if (const auto* box = qobject_cast<const QCheckBox*>(field))
        return QString::number(int(box->checkState()));
    return FieldText(field);
}

// As the user's change would: the field's own change handling runs.
void Put(QWidget* field, const QString& sValue)
{
    if (auto* box = qobject_cast<QCheckBox*>(field))
        box->setCheckState(Qt::CheckState(sValue.toInt()));
    else
        SetFieldText(field, sValue);
}

} // namespace

void frmTitle1::FieldsAsRead()
{
    m_fieldsAsRead.clear();
    for (QWidget* field : Fields(*this))
        m_fieldsAsRead.emplace_back(field, ValueOf(field));
}

bool frmTitle1::ReadAgainKeepingEdits()
{
    std::vector<std::pair<QWidget*, QString>> edits;
    for (const auto& [field, sRead] : m_fieldsAsRead)
        if (const QString sValue = ValueOf(field); sValue != sRead)
            edits.emplace_back(field, sValue);
    // Only the drawing the fields were read from takes them back.
    const QString sShownKey = msShownKey;
    if (!ReadDocument())
        return false;
    if (!m_bDrawingRead || sShownKey.isEmpty() || msShownKey != sShownKey)
        return true;
    // A field's change handling may fill others (the designation fills the
    // type, a signer's name dates his row): the edits are put back in the
    // window's order until each holds.
    for (std::size_t pass = 0; pass <= edits.size(); ++pass) {
        bool bPut = false;
        for (const auto& [field, sValue] : edits)
            if (ValueOf(field) != sValue) {
                Put(field, sValue);
                bPut = true;
            }
        if (!bPut)
            break;
    }
    return true;
}
