// The technical-requirements window's find box over the left column: after
// a pause in typing it marks the matching nodes of the tree on show.
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/widgets/HintTextBox.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/InputEvents.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/TreeView.h"

namespace {

const QString& TreeFindHint()
{
    static const QString sHint = QStringLiteral("Найти");
    return sHint;
}

} // namespace

void frmTT::ConnectTreeFindHandlers()
{
    Events::Connect(txtFind, &QLineEdit::textChanged, this, &frmTT::txtFind_Change);
    Events::OnGotFocus(txtFind, [this] { txtFind_GotFocus(); });
    Events::OnLostFocus(txtFind, [this] { txtFind_LostFocus(); });
    Events::Connect(tmrFind, &QTimer::timeout, this, &frmTT::tmrFind_Timer);
    Events::Connect(cmdClear, &QPushButton::clicked, this, &frmTT::cmdClear_Click);
}

void frmTT::txtFind_Change()
{
    if (!mbLoad)
        Commun::HintTextChange(txtFind, tmrFind, TreeFindHint());
}

void frmTT::txtFind_GotFocus()
{
    Commun::HintTextGotFocus(txtFind, TreeFindHint());
}

void frmTT::txtFind_LostFocus()
{
    Commun::HintTextLostFocus(txtFind, TreeFindHint());
}

void frmTT::tmrFind_Timer()
{
    // The item positions of the last tab are no tree.
    const std::array<TreeView*, 4> trees{tvGroupsDB, tvStorage, tvDrawing, tvFavorDB};
    const int nTab = TabStrip1->SelectedItem();
    if (nTab >= 1 && nTab <= int(trees.size()))
        Commun::HintSearchTimer(txtFind, tmrFind, trees[size_t(nTab - 1)], nullptr, TreeFindHint());
}

void frmTT::cmdClear_Click()
{
    txtFind->clear();
    txtFind->setFocus();
}
