#include <QAction>
#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/Commun.h"
#include "app/FileBytes.h"
#include "app/FileHelpers.h"
#include "app/Globals.h"
#include "app/PictureBytes.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbColor.h"

void frmTitle1::LogoAddOrDelete()
{
    txtFirm->show();
    if (!cfgLogoAdd || !Commun::IsPictureFile(cfgLogoPath))
        return;
    // The organisation field stays where the picture would have been.
    QByteArray bytes;
    QString sError;
    if (!FileBytes::ReadRegular(cfgLogoPath, PictureBytes::kMaxFileBytes, bytes, &sError)) {
        Commun::MsgWarn(QStringLiteral("LogoAddOrDelete: ") + sError);
        return;
    }
    QBuffer buffer(&bytes);
    // The extension tells the kind first, as it did for the file itself.
    QImageReader reader(&buffer, QFileInfo(cfgLogoPath).suffix().toLatin1());
    const QImage picture = reader.read();
    if (picture.isNull()) {
        Commun::MsgWarn(QStringLiteral("LogoAddOrDelete: ") + reader.errorString());
        return;
    }
    imgLogo->setPixmap(QPixmap::fromImage(picture));
    txtFirm->hide();
}

void frmTitle1::AccoCustFieldsVisible()
{
    for (QWidget* w : std::initializer_list<QWidget*>{lblInpo, txtInpo, lblInpd, txtInpd, lblInvz, txtInvz, lblIndu,
                                                      txtIndu, lblIndd, txtIndd})
        w->setVisible(cfgAccountFields);
    lblSpra->show();
    txtSpra->show();
    if (!cfgAccountFields)
        for (QLineEdit* box : {txtInpo, txtInpd, txtInvz, txtIndu, txtIndd, txtSpra})
            box->clear();
    for (QLineEdit* box : {txtAlit, txtAdoc, txtIcus}) {
        box->setVisible(cfgCustomFields);
        if (!cfgCustomFields)
            box->clear();
    }
}

void frmTitle1::cmdMore_Click()
{
    if (cmdMore->text() == QLatin1String(">>")) {
        AccoCustFieldsVisible();
        // Asked of the field itself: the frame may be collapsed still.
        MoreFieldsShow(txtIndu->isVisibleTo(fraTitle1) ? 1 : 2);
    } else {
        MoreFieldsShow(3);
    }
}

void frmTitle1::mnuViewFields_Click()
{
    // The item's mark follows the button, not the click.
    mnuViewFields->setChecked(!mnuViewFields->isChecked());
    cmdMore_Click();
}

void frmTitle1::MoreFieldsShow(int nMode)
{
    if (nMode == 1 || nMode == 2) {
        Twips::SetHeight(fraTitle1, nMode == 1 ? 6135 : 5300);
        cmdMore->setText(QStringLiteral("<<"));
        cmdMore->setToolTip(QStringLiteral("Скрыть дополнительные графы"));
        mnuViewFields->setChecked(true);
    } else if (nMode == 3) {
        Twips::SetHeight(fraTitle1, 4300);
        cmdMore->setText(QStringLiteral(">>"));
        cmdMore->setToolTip(QStringLiteral("Отобразить дополнительные графы"));
        mnuViewFields->setChecked(false);
    }
    Twips::SetTop(fraCmd, Twips::Top(fraTitle1) + Twips::Height(fraTitle1));
    const double dBar = Twips::FromPixels(sbStatus->sizeHint().height());
    m_dFormHeight = dBar + Twips::Top(fraCmd) + 1.6 * Twips::Height(fraCmd);
    setFixedHeight(Twips::ToPixels(m_dFormHeight));
    PlaceStatusBar();
}

void frmTitle1::MoreBackColor()
{
    if (BackColor(cmdMore) == ForeColor(txtInpo))
        return;
    SetBackColor(cmdMore, Colors::Color(Colors::vbButtonFace));
    QFont font = cmdMore->font();
    font.setBold(false);
    for (const QLineEdit* field : arrMoreFields) {
        if (BackColor(field) == Colors::Color(TitleColors::kModified))
            SetBackColor(cmdMore, Colors::Color(TitleColors::kModified));
        if (!font.bold())
            font.setBold(ForeColor(field) == Colors::Color(TitleColors::kBlue));
    }
    cmdMore->setFont(font);
}
