// The execute dialog's controls: frames, boxes, pictures and buttons with
// their captions, tips, fonts and places.
#include "ui/specification/frmExec.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>

#include "app/widgets/UserManual.h"
#include "ui/specification/SpecImages.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/InstalledFont.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TwipsGeometry.h"

namespace {

// How far a frame's caption is set in from the frame's corner.
constexpr double kExecCaptionIndent = 90;

// The platform's frames put their caption at the corner; this one sets it in.
class ExecCaptionStyle : public QProxyStyle {
public:
    // Over a style of the application's kind (the proxy owns it).
    ExecCaptionStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override
    {
        QRect r = QProxyStyle::subControlRect(control, option, sub, widget);
        if (control == CC_GroupBox && (sub == SC_GroupBoxLabel || sub == SC_GroupBoxCheckBox))
            r.translate(Twips::ToPixels(kExecCaptionIndent), 0);
        return r;
    }
};

QString Indexed(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

struct BoxPlace {
    int index;
    int frame;
    double left;
    double top;
    const char* caption;
    const char* tip;
};

// The check boxes in their frames, top to bottom.
const BoxPlace kBoxes[] = {
    {0, 0, 300, 0, "В&ывести спецификацию в MS Excel", nullptr},
    {1, 0, 120, 1290, "Разместить по &системе ОстрелДок", "Размещение спецификации в корне папки-проекта"},
    {18, 0, 120, 1590, "Разместить в папке с черте&жом", "Размещение спецификации в одной папке со сборочным чертежом"},
    {6, 2, 120, 330, "Р&асположить компоненты как в специф.", nullptr},
    {5, 2, 120, 690, "&Переименовать компоненты", nullptr},
    {11, 2, 120, 1050, "Обновить &компоненты", nullptr},
    {10, 2, 120, 1410, "Сохранить сборку по обновленю",
     "Сохранить модель сборки после обновления параметров компонетов"},
    {7, 1, 120, 300, "Обновить &номера позиций в специф. SW", "Обновить номера позиций в спецификации"},
    {20, 1, 390, 540, "&На полках линий-выносок", "Обновить номера позиций на полках линий-выносок"},
    {8, 1, 120, 780, "Обновить &таблицу исполнений ", nullptr},
    {19, 1, 120, 1020, "Обновить &имена базовых видов", nullptr},
    {2, 3, 120, 330, "Наи&менование --> Part Number моделей",
     "Записать имя компонента в Part Number модели (только для оригинальных моделей и виртуальных компонентов)"},
};

} // namespace

frmExec::frmExec(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmExec"));
    Commun::OpenUserManualOnF1(this);
    setWindowTitle(QStringLiteral("Выполнить"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFont(FormsFont(8.25));
    setFixedSize(Twips::ToPixels(7635), Twips::ToPixels(4215));
    SpecImages::FillExec(m_images);
    setWindowIcon(m_images.Icon(QStringLiteral("excel")));
    CreateControls();

    Events::OnClickEach(chkBox, [this](int index) { chkBox_Click(index); });
    Events::OnClickEach(optAct, [this](int index) { optAct_Click(index); });
    for (int i = 0; i < 2; ++i)
        Events::Connect(cmdBtn[i], &QPushButton::clicked, this, [this, i] { cmdBtn_Click(i); });
}

void frmExec::CreateControls()
{
    m_captionStyle = new ExecCaptionStyle;
    m_captionStyle->setParent(this);
    struct FramePlace {
        double left, top, width, height;
        const char* caption;
        QLabel** picture;
        const char* pictureName;
        const char* key;
    } const frames[] = {
        {120, 120, 3675, 1935, "", &imgExcel, "imgExcel", "excel"},
        {120, 2100, 3675, 1335, "    Сборочный чертеж", &imgDraw, "imgDraw", "draw"},
        {3900, 120, 3615, 1935, "    Специфицируемая сборка", &imgAsse, "imgAsse", "asse"},
        {3900, 2100, 3615, 1335, "    Компоненты сборки", &imgComp, "imgComp", "comp"},
    };
    for (int i = 0; i < 4; ++i) {
        const FramePlace& f = frames[i];
        fraAct[i] = Twips::Placed(new QGroupBox(QString::fromUtf8(f.caption), this), Indexed("fraAct", i), f.left,
                                  f.top, f.width, f.height);
        // The caption row stands above the frame's line: the caption set in
        // from the corner as the original's, so that its four blanks leave
        // the picture room, and the Excel frame's row kept by one blank for
        // its picture and check box.
        fraAct[i]->setStyle(m_captionStyle);
        if (fraAct[i]->title().isEmpty())
            fraAct[i]->setTitle(QStringLiteral(" "));
        auto* picture = Twips::Placed(new QLabel(fraAct[i]), QLatin1String(f.pictureName), 0, 0, 240, 240);
        picture->setPixmap(m_images.Picture(QLatin1String(f.key)));
        *f.picture = picture;
    }

    for (const BoxPlace& b : kBoxes) {
        QGroupBox* frame = fraAct[b.frame];
        auto* box = Twips::Placed(new QCheckBox(QString::fromUtf8(b.caption), frame), Indexed("chkBox", b.index),
                                  b.left, b.top, Twips::Width(frame) - b.left - 60, 255);
        if (b.tip)
            box->setToolTip(QString::fromUtf8(b.tip));
        chkBox[b.index] = box;
    }
    // Options shown but changed only in the settings (or, for the part
    // numbers, in the specification window); the save box waits for the
    // rule that makes it available.
    for (int i : {2, 5, 8, 10, 11, 19, 20})
        chkBox[i]->setEnabled(false);
    // The Excel box takes the place of its frame's caption, as wide as its text.
    Twips::SetWidth(chkBox[0], Twips::FromPixels(chkBox[0]->sizeHint().width()));

    QGroupBox* excel = fraAct[0];
    lblVarSp = Twips::Placed(new QLabel(excel), QStringLiteral("lblVarSp"), 120, 390, 300, 360);
    QFont letter = FormsFont(13.5);
    letter.setBold(true);
    lblVarSp->setFont(letter);
    lblVarSp->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 4; ++i) {
        picVarSp[i] = Twips::Placed(new PictureBox(excel), Indexed("picVarSp", i), 450 + 420 * i, 390, 360, 360);
        picVarSp[i]->SetBorder3D(false);
        picVarSp[i]->setFocusPolicy(Qt::StrongFocus);
        static const char* const keys[] = {"sheetA", "sheetB", "sheetAdis", "sheetBdis"};
        picVarSp[i]->SetPicture(m_images.Picture(QLatin1String(keys[i])));
    }
    const char* const kinds[] = {"Для р&едактирования", "Для пе&чати"};
    const char* const kindTips[] = {"Спецификация без оформления", "Спецификация, подготовленная для печати"};
    for (int i = 0; i < 2; ++i) {
        optAct[i] = Twips::Placed(new QRadioButton(QString::fromUtf8(kinds[i]), excel), Indexed("optAct", i), 1020,
                                  330 + 270 * i, 2550, 255);
        optAct[i]->setToolTip(QString::fromUtf8(kindTips[i]));
    }
    lblFirstPageNumber = Twips::Placed(new QLabel(QStringLiteral("Но&мер первого листа:"), excel),
                                       QStringLiteral("lblFirstPageNumber"), 120, 930, 2055, 255);
    cboFirstPageNumber = Twips::Placed(new QComboBox(excel), QStringLiteral("cboFirstPageNumber"), 2220, 885, 735, 315);
    lblFirstPageNumber->setBuddy(cboFirstPageNumber);

    cmdBtn[0] =
        Twips::Placed(new QPushButton(QStringLiteral("&Выполнить"), this), Indexed("cmdBtn", 0), 2940, 3600, 1755, 435);
    cmdBtn[1] =
        Twips::Placed(new QPushButton(QStringLiteral("Отмена"), this), Indexed("cmdBtn", 1), 5760, 3600, 1275, 435);
    QFont buttons = FormsFont(9.75);
    cmdBtn[1]->setFont(buttons);
    buttons.setBold(true);
    cmdBtn[0]->setFont(buttons);
    cmdBtn[0]->setDefault(true);
}

void frmExec::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdBtn[1]->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
