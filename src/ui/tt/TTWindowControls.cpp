/*
 * Names and hint texts for the window's controls; a hint is put in as the box's real text, so
 * whoever reads the box must tell it from typed words.
 */
#include "ui/tt/TTWindowControls.h"

#include <QLineEdit>

#include "app/widgets/HintTextBox.h"
#include "ui/widgets/ControlColors.h"

namespace TTControls {

QString Indexed(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

void ShowHint(QLineEdit* box, const QString& sHint)
{
    box->setText(sHint);
    SetForeColor(box, Commun::HintGrayTextColor());
}

QString FindDBHint()
{
    return QStringLiteral("Найти");
}

QString ReplaceDBHint()
{
    return QStringLiteral("Заменить на");
}

} // namespace TTControls
