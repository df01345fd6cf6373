// The project window's name search: the hint in the box, the pause after
// typing, and the marks in the list.
#include <QLineEdit>
#include <QTimer>

#include "app/widgets/HintTextBox.h"
#include "ui/project/frmProjSW.h"

namespace {

const QString kProjFindHint = QStringLiteral("Найти имя");
constexpr int kProjFindPauseMs = 800;

} // namespace

void frmProjSW::txtFind_Change()
{
    if (mbLoading)
        return;
    Commun::HintTextChange(txtFind, tmrFind, kProjFindHint, kProjFindPauseMs);
}

void frmProjSW::txtFind_GotFocus()
{
    Commun::HintTextGotFocus(txtFind, kProjFindHint);
}

void frmProjSW::txtFind_LostFocus()
{
    Commun::HintTextLostFocus(txtFind, kProjFindHint);
}

void frmProjSW::tmrFind_Timer()
{
    tmrFind->stop();
    TreeBoldByKey(true, QString());
    StatusFileShow(QString(), QString());
    const qint64 nFound = ListFindName(txtFind->text());
    Commun::HintSearchShowCount(txtFind, kProjFindHint, int(nFound));
}

void frmProjSW::cmdFindClear_Click()
{
    txtFind->clear();
    txtFind->setFocus();
}
