/*
 * Builds the controls of the title-block window at fixed positions that copy the printed block.
 * The helpers at the top create one styled control each and tag it; BuildTitleFrame creates the
 * main frame, calls the column and band builders in turn, then adds the markers and connects the
 * handlers. The order matters, because later controls lie over earlier ones and the handlers need
 * their controls to exist. The command strip has its own builder, which BuildTitleFrame does not
 * call. Positions are relative to the parent, so those of buttons placed on the form differ from
 * those in the frame by the frame's offset.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>

#include "attributes/TitleDefaultKeys.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/ImageList.h"
#include "ui/widgets/InstalledFont.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TwipsControls.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbColor.h"

// A named font the platform lacks becomes its sans font at the same size;
// of its sans fonts the one with the narrow widths the layouts were drawn
// for, when installed, so that captions fit their controls.
QFont FontOrSans(const QString& sFamily, double dPoints)
{
    return FirstInstalledFont({sFamily, QStringLiteral("Liberation Sans")},
                              QFontDatabase::systemFont(QFontDatabase::GeneralFont), dPoints);
}

namespace {

using Twips::Check;
using Twips::Placed;

// A field's tag: its code when the field takes a default text, else "NODEF".
QString FieldTag(const char* name)
{
    // The code is the control's name without its three-letter prefix, in capitals: "txtOboz"
    // becomes "OBOZ". Renaming a control therefore changes its tag. "TDOC" leaves before the
    // lookup and gets an empty tag, neither a code nor "NODEF".
    const QString sCode = QString::fromLatin1(name).mid(3).toUpper();
    if (sCode == QLatin1String("TDOC"))
        return {};
    return TitleFields::IsDefaultCode(sCode) ? sCode : QStringLiteral("NODEF");
}

QLabel* TitleLabel(QWidget* parent, const char* name, const QString& sCaption, double l, double t, double w, double h,
                   Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, const QString& sTip = {})
{
    auto* label = Placed(new QLabel(sCaption, parent), name, l, t, w, h);
    label->setAlignment(align);
    label->setToolTip(sTip);
    label->setProperty("Tag", QStringLiteral("NODEF"));
    // A label paints no background of its own by default; without this the white set below would
    // not be sure to show.
    label->setAutoFillBackground(true);
    SetBackColor(label, Colors::Color(Colors::RGB(255, 255, 255)));
    SetForeColor(label, Colors::Color(TitleColors::kLabelGrey));
    return label;
}

// The bordered white cell behind a field.
QLabel* Cell(QWidget* parent, const char* name, double l, double t, double w, double h, const QString& sTip = {})
{
    // A cell is a label without a caption, so BuildTitleFrame lowers it with the captions and the
    // field placed inside it stays on top.
    QLabel* cell = TitleLabel(parent, name, QString(), l, t, w, h, Qt::AlignCenter, sTip);
    cell->setFrameShape(QFrame::Box);
    return cell;
}

// The name does double duty: it names the widget and, through FieldTag, decides the tag. The
// alignment comes last among the parameters, after the tip, which is why Centred exists for the
// many centred fields.
QLineEdit* Line(QWidget* parent, const char* name, double l, double t, double w, double h, const QString& sTip = {},
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* box = Placed(new QLineEdit(parent), name, l, t, w, h);
    box->setAlignment(align);
    box->setToolTip(sTip);
    box->setProperty("Tag", FieldTag(name));
    SetBackColor(box, Colors::Color(Colors::RGB(255, 255, 255)));
    SetForeColor(box, Qt::black);
    return box;
}

QLineEdit* Centred(QWidget* parent, const char* name, double l, double t, double w, double h, const QString& sTip = {})
{
    return Line(parent, name, l, t, w, h, sTip, Qt::AlignCenter);
}

QPlainTextEdit* Multi(QWidget* parent, const char* name, double l, double t, double w, double h, double dPoints,
                      const QString& sTip = {})
{
    auto* box = Placed(new QPlainTextEdit(parent), name, l, t, w, h);
    box->setToolTip(sTip);
    box->setProperty("Tag", FieldTag(name));
    box->setFont(FontOrSans(box->font().family(), dPoints));
    // QPlainTextEdit has no alignment setter of its own, so the text is centred through its
    // document. The option is returned as a copy and takes effect once it is set back.
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    box->document()->setDefaultTextOption(option);
    // With both scroll bars off, text that outgrows the box gives no sign of it and is reached by
    // moving the caret.
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A tab is no character of a title block: Tab goes on to the next field.
    box->setTabChangesFocus(true);
    SetBackColor(box, Colors::Color(Colors::RGB(255, 255, 255)));
    SetForeColor(box, Qt::black);
    return box;
}

// The date column: the date, then its update box, ending where the
// designation's cell begins. The document-number column gave up the room
// the box takes, so the box neither covers the date's digits nor crosses
// into the designation's cell.
// The box is as large as the platform's check mark, centred where the
// original's smaller one stood.
constexpr double kTitleDateLeft = 2295, kTitleDateWidth = 795, kTitleNdocWidth = kTitleDateLeft - 1140;
// The widths are chained: 2295 + 795 + 225 = 3315, the left edge of the designation's cell, and
// the document-number column is 2295 - 1140 = 1155 wide. A change to one of them moves the box off
// that edge unless another makes up for it.
constexpr double kTitleRenewBoxSide = 225;

// The box is placed 15 above the given top. For the change row, 1380 puts it from 1365 to 1590,
// inside the field that runs from 1305 to 1620.
QCheckBox* RenewalBox(QWidget* parent, const char* name, double top)
{
    QCheckBox* box = Check(parent, name, QString(), kTitleDateLeft + kTitleDateWidth, top - 15, kTitleRenewBoxSide,
                           kTitleRenewBoxSide, QStringLiteral("Обновлять дату до текущей"));
    // A third state becomes possible, and isChecked() is true for the partial state as well, so
    // code that must tell the two apart has to read checkState().
    box->setTristate(true);
    return box;
}

QPushButton* TitleButton(QWidget* parent, const char* name, const QString& sCaption, double l, double t, double w,
                         double h, const QString& sTip = {})
{
    auto* button = Placed(new QPushButton(sCaption, parent), name, l, t, w, h);
    button->setToolTip(sTip);
    // The button is reached with Tab but takes no focus from a mouse click, so the field being
    // edited keeps it while the button is pressed.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// Clear buttons share one size and start hidden; whoever needs one has to show it.
QPushButton* ClearButton(QWidget* parent, const char* name, double l, double t)
{
    QPushButton* button = TitleButton(parent, name, QStringLiteral("×"), l, t, 255, 255, QStringLiteral("Очистить"));
    button->hide();
    return button;
}

} // namespace

void frmTitle1::BuildTitleFrame()
{
    lblOstrelDoc = Placed(
        new QLabel(QStringLiteral("ОстрелДок — электронный документооборот конструкторской документации"), m_form),
        "lblOstrelDoc", 60, 465, 11115, 255);
    lblOstrelDoc->setAlignment(Qt::AlignCenter);
    SetForeColor(lblOstrelDoc, Colors::Color(TitleColors::kLabelGrey));
    // The frame has to exist before the builders below run, since they take it as the parent of
    // nearly everything they create. It is 4300 high, and a child placed lower than that is
    // clipped until the frame is made taller.
    fraTitle1 = Placed(new QFrame(m_form), "fraTitle1", 120, 660, 11055, 4300);
    fraTitle1->setFrameShape(QFrame::Box);

    // The order of these calls sets the default Tab order and the stacking, both of which follow
    // creation. Moving a call changes how Tab travels through the block.
    BuildLeftColumn();
    BuildCentreAndRight();
    BuildMiddleBand();
    BuildMoreFields();
    BuildOutOfView();
    BuildClearButtons();

    cboFloat = Placed(new QComboBox(fraTitle1), "cboFloat", 1800, 3360, 615, 315);
    cboFloat->setFont(FontOrSans(QStringLiteral("Tahoma"), 8.25));
    cboFloat->hide();
    scrNumb = Placed(new QScrollBar(Qt::Vertical, fraTitle1), "scrNumb", 1380, 3360, 180, 300);
    scrNumb->setRange(0, 32767);
    // Inverted, the vertical bar has its minimum at the bottom, so the value grows as the slider
    // moves up.
    scrNumb->setInvertedAppearance(true);
    scrNumb->hide();
    // The timers belong to the window and are deleted with it. They are created here without an
    // interval and are not started.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));

    // Labels and pictures lie behind the fields, as graphic controls do.
    for (QLabel* label : fraTitle1->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        label->lower();

    // The markers come after the labels have been lowered and the fields built, because each one
    // raises itself above what is there. The handlers follow last, so the texts set while
    // building, such as the waiting text in txtNaim, reach none of the handlers attached here.
    BuildMarkers();
    ConnectFieldHandlers();
    ConnectRightCellHandlers();
    ConnectMateChoiceHandlers();
    ConnectFieldBehaviour();
}

void frmTitle1::BuildLeftColumn()
{
    QWidget* f = fraTitle1;
    lblProj = TitleLabel(f, "lblProj", QStringLiteral(" Проект"), 120, 370, 1020, 330);
    // The field runs to 1140 + 2175 = 3315, and chkProj lies over its last 195. The check box is
    // created after the field for that reason; the other way round the field would cover it.
    txtProj = Line(f, "txtProj", 1140, 370, 2175, 325, QStringLiteral("Различительный индекс проекта"));
    // The box ends where the designation's cell begins: a box crossing into
    // it draws its mark over that cell's border.
    chkProj = Check(f, "chkProj", QString(), 3120, 450, 195, 195,
                    QStringLiteral("Добавлять в графу \"Перв. примен.\" индекс (код, шифр) проекта"));
    lblPerv = TitleLabel(f, "lblPerv", QStringLiteral(" Перв. прим."), 120, 690, 1020, 330);
    txtPerv = Line(f, "txtPerv", 1140, 690, 2175, 325,
                   QStringLiteral("Обозначение соответствующего документа, в котором впервые записан данный документ"));
    chkLU =
        Check(f, "chkLU", QStringLiteral("&ЛУ"), 120, -10, 630, 360, QStringLiteral("Утвержден листом утверждения"));
    // Right-to-left layout puts the mark to the right of its caption, next to the designation
    // field.
    chkLU->setLayoutDirection(Qt::RightToLeft);
    txtObozLU = Centred(f, "txtObozLU", 780, 0, 2535, 285, QStringLiteral("Обозначение ЛУ"));
    txtObozLU->setFrame(false);
    // Hidden to match the unticked chkLU; chkLU_Click shows and hides it from then on.
    txtObozLU->hide();

    // The second change row of the printed block: never bound.
    txtIzme2 = Line(f, "txtIzme2", 120, 1010, 420, 315);
    txtIzml2 = Line(f, "txtIzml2", 540, 1010, 600, 315);
    txtNdoc2 = Line(f, "txtNdoc2", 1140, 1010, kTitleNdocWidth, 315);
    txtIzmd2 = Line(f, "txtIzmd2", kTitleDateLeft, 1010, kTitleDateWidth, 315);
    for (QLineEdit* box : {txtIzme2, txtIzml2, txtNdoc2, txtIzmd2})
        box->setEnabled(false);
    txtIzme2->setReadOnly(true);
    txtIzml2->setReadOnly(true);

    txtIzme = Centred(f, "txtIzme", 120, 1305, 420, 315, QStringLiteral("Порядковый номер изменения документа"));
    txtIzme->setReadOnly(true);
    txtIzml = Centred(f, "txtIzml", 540, 1305, 600, 315, QStringLiteral("Действие над документом  при изменении"));
    txtIzml->setReadOnly(true);
    txtNdoc = Centred(f, "txtNdoc", 1140, 1305, kTitleNdocWidth, 315, QStringLiteral("Обозначение ИИ"));
    txtIzmd =
        Centred(f, "txtIzmd", kTitleDateLeft, 1305, kTitleDateWidth, 315, QStringLiteral("Дата внесения изменения"));
    chkIzmd = RenewalBox(f, "chkIzmd", 1380);
    lblIzme = TitleLabel(f, "lblIzme", QStringLiteral("Изм."), 120, 1620, 420, 315, Qt::AlignCenter);
    lblIzml = TitleLabel(f, "lblIzml", QStringLiteral("Лист"), 540, 1620, 600, 315, Qt::AlignCenter);
    lblNdoc = TitleLabel(f, "lblNdoc", QStringLiteral("№ докум."), 1140, 1620, kTitleNdocWidth, 315, Qt::AlignCenter);
    // The heading spans the date and its update box together: 3315 - 2295 = 1020, which is 795 +
    // 225.
    lblDate = TitleLabel(f, "lblDate", QStringLiteral("Дата"), kTitleDateLeft, 1620, 3315 - kTitleDateLeft, 315,
                         Qt::AlignCenter);

    // One signature row of the block. The pointers to member pointers let the loop below store
    // each new control in its own member, so a row is added or changed in the table alone. boxTop
    // is given separately because the boxes do not sit at one fixed distance below the row's top.
    struct Row {
        QLabel** role;
        const char* roleName;
        const char* roleCaption;
        QLineEdit** surname;
        const char* surnameName;
        QLineEdit** date;
        const char* dateName;
        QCheckBox** box;
        const char* boxName;
        double top, boxTop, height;
    };
    const Row rows[] = {
        {&lblJob1, "lblJob1", " Разраб.", &txtDesi, "txtDesi", &txtDesd, "txtDesd", &chkDesd, "chkDesd", 1935, 2015,
         325},
        {&lblJob2, "lblJob2", " Пров.", &txtChec, "txtChec", &txtChed, "txtChed", &chkChed, "chkChed", 2250, 2325, 325},
        {&lblJob3, "lblJob3", " Т. контр.", &txtTcon, "txtTcon", &txtTcod, "txtTcod", &chkTcod, "chkTcod", 2565, 2640,
         325},
        {nullptr, nullptr, nullptr, &txtAddf, "txtAddf", &txtAddd, "txtAddd", &chkAddd, "chkAddd", 2880, 2965, 325},
        {&lblJob5, "lblJob5", " Н. контр.", &txtNcon, "txtNcon", &txtNcod, "txtNcod", &chkNcod, "chkNcod", 3195, 3270,
         325},
        {&lblJob6, "lblJob6", " Утв.", &txtAppr, "txtAppr", &txtAppd, "txtAppd", &chkAppd, "chkAppd", 3510, 3585, 315},
    };
    // Rows start 315 apart, but most fields are 325 high, so each of those reaches 10 into the
    // next row and no gap shows between them. The first row, for example, runs from 1935 to 2260
    // and the second starts at 2250.
    for (const Row& r : rows) {
        // A row without a label is the one whose role is typed by the user, so it gets the field
        // txtAddb in the label's place. Its name and caption are null and must not be read.
        if (r.role)
            *r.role = TitleLabel(f, r.roleName, QString::fromUtf8(r.roleCaption), 120, r.top, 1020, 330);
        else
            txtAddb = Line(f, "txtAddb", 120, r.top, 1020, r.height);
        *r.surname = Line(f, r.surnameName, 1140, r.top, kTitleNdocWidth, r.height);
        *r.date = Centred(f, r.dateName, kTitleDateLeft, r.top, kTitleDateWidth, r.height);
        *r.box = RenewalBox(f, r.boxName, r.boxTop);
    }
}

void frmTitle1::BuildCentreAndRight()
{
    QWidget* f = fraTitle1;
    // The cell ends at 3315 + 7200 = 10515 and 360 + 945 = 1305, where the name field and the
    // headings of the row below begin. It draws the border, so the designation field inside it is
    // frameless.
    lblOboz = Cell(f, "lblOboz", 3315, 360, 7200, 945);
    // The register message stands above the designation.
    lblOboz->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    txtOboz = Centred(f, "txtOboz", 3360, 585, 7140, 480, QStringLiteral("Обозначение документа"));
    txtOboz->setFrame(false);
    txtOboz->setFont(FontOrSans(QStringLiteral("MS Sans Serif"), 18));
    txtNaim = Multi(f, "txtNaim", 3315, 1305, 4200, 1575, 13.5, QStringLiteral("Наименование изделия"));
    // This is real text and not a placeholder: anything that reads the field before it is filled
    // gets these lines.
    txtNaim->setPlainText(QStringLiteral("\nОЖИДАЕМ...\n"));
    // The document kind lies over the foot of the name field, from 2540 to 2865 where the name
    // ends at 2880. It has to be created after txtNaim to stay visible.
    txtTdoc = Centred(f, "txtTdoc", 3350, 2540, 4140, 325, QStringLiteral("Вид документа"));
    txtTdoc->setFrame(false);
    txtMate = Multi(f, "txtMate", 3315, 2880, 4200, 945, 9.75,
                    QStringLiteral("Обозначение материала детали (графу заполняют только на чертежах деталей)"));
    // The three buttons share one object name and are told apart by the Index property set below.
    // For the first two the click handler pastes the tip, so the descriptive tips given here must
    // be replaced by the value before those buttons are shown.
    cmdToObozNaim[0] = TitleButton(f, "cmdToObozNaim", QStringLiteral("Ф"), 10560, 420, 435, 315,
                                   QStringLiteral("Вставить из имени файла"));
    cmdToObozNaim[1] = TitleButton(f, "cmdToObozNaim", QStringLiteral("С"), 10560, 720, 435, 255,
                                   QStringLiteral("Вставить из свойств документа"));
    cmdToObozNaim[2] = TitleButton(f, "cmdToObozNaim", QStringLiteral("Б"), 10560, 960, 435, 315,
                                   QStringLiteral("Вставить из буфера обмена"));
    for (int i = 0; i < 3; ++i) {
        cmdToObozNaim[std::size_t(i)]->setProperty("Index", i);
        cmdToObozNaim[std::size_t(i)]->setProperty("Tag", QStringLiteral("NODEF"));
    }
    cmdToObozNaim[0]->hide();
    cmdToObozNaim[1]->hide();
    // As with the paste buttons, cmdToNaim_Click inserts the tip, so the register's name has to be
    // in it by the time the button appears.
    cmdToNaim = TitleButton(f, "cmdToNaim", QStringLiteral("Р"), 10560, 1320, 435, 315,
                            QStringLiteral("Вставить наименование из реестра"));
    cmdToNaim->hide();
    cmdToRegistry = TitleButton(f, "cmdToRegistry", QStringLiteral("И"), 10560, 1620, 435, 315,
                                QStringLiteral("Исправить наименование в реестре"));
    cmdToRegistry->hide();

    const QString sLiteTip = QStringLiteral("Литера, присвоенная данному документу");
    lblLite = TitleLabel(f, "lblLite", QStringLiteral("Лит."), 7515, 1305, 900, 315, Qt::AlignCenter);
    // The background cell and the field are separate so that the text sits at mid-height: the cell
    // spans 1620 to 2565 and the frameless field 1920 to 2415. The mass and scale cells are built
    // in the same way.
    lblLiteBG = Cell(f, "lblLiteBG", 7515, 1620, 900, 945, sLiteTip);
    txtLite = Multi(f, "txtLite", 7560, 1920, 840, 495, 9.75, sLiteTip);
    txtLite->setFrameShape(QFrame::NoFrame);
    const QString sMassTip = QStringLiteral("Масса изделия, если в килограммах, то без указания единицы измерения");
    lblMass = TitleLabel(f, "lblMass", QStringLiteral("Масса"), 8415, 1305, 960, 315, Qt::AlignCenter, sMassTip);
    lblMassBG = Cell(f, "lblMassBG", 8415, 1620, 960, 945, sMassTip);
    txtMass = Multi(f, "txtMass", 8460, 1920, 840, 495, 9.75, sMassTip);
    txtMass->setFrameShape(QFrame::NoFrame);
    // The button has no caption yet. It fills the top of the mass cell, from 1640 to 1895, just
    // above the field at 1920; cmdTrueScal does the same in the scale cell.
    cmdTrueMass = TitleButton(f, "cmdTrueMass", QString(), 8435, 1640, 925, 255, QStringLiteral("Истинная масса"));
    const QString sScalTip = QStringLiteral("Масштаб");
    lblScal = TitleLabel(f, "lblScal", QStringLiteral("Масштаб"), 9375, 1305, 1140, 315, Qt::AlignCenter, sScalTip);
    lblScalBG = Cell(f, "lblScalBG", 9375, 1620, 1140, 945, sScalTip);
    txtScal = Multi(f, "txtScal", 9435, 1920, 1005, 495, 9.75, sScalTip);
    txtScal->setFrameShape(QFrame::NoFrame);
    cmdTrueScal = TitleButton(f, "cmdTrueScal", QString(), 9400, 1640, 1080, 255, QStringLiteral("Истинный масштаб"));

    lblList = TitleLabel(
        f, "lblList", QStringLiteral("  Лист"), 7515, 2565, 1200, 315, Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Порядковый номер листа (на документах, состоящих из одного листа, графу не заполняют)"));
    // The sheet number sits on the right part of its caption's label, which spans 7515 to 8715, so
    // the caption is aligned left to leave it room. The sheet count is laid out alike.
    txtPage = Centred(f, "txtPage", 8085, 2610, 600, 240);
    txtPage->setReadOnly(true);
    txtPage->setFrame(false);
    lblListov =
        TitleLabel(f, "lblListov", QStringLiteral("  Листов"), 8715, 2565, 1800, 315, Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Общее количество листов документа (графу заполняют только на первом листе)"));
    txtPags = Centred(f, "txtPags", 9585, 2610, 750, 240);
    txtPags->setReadOnly(true);
    txtPags->setFrame(false);
    SetForeColor(txtPags, Colors::Color(TitleColors::kLabelGrey));
    // Multi has already given the first three this size; the loop matters for the two sheet
    // fields, which Line leaves in the default font size.
    for (QWidget* w : std::initializer_list<QWidget*>{txtLite, txtMass, txtScal, txtPage, txtPags})
        w->setFont(FontOrSans(w->font().family(), 9.75));

    txtFirm = Multi(f, "txtFirm", 7515, 2880, 3000, 945, 9.75,
                    QStringLiteral("Наименование или различительный индекс предприятия, выпускающего документ"));
    imgLogo = Placed(new QLabel(f), "imgLogo", 7620, 3000, 2955, 915);
    // The picture is stretched to the label's size without keeping its proportions. The label
    // shares most of its area with txtFirm and is lowered behind it, so the logo is covered
    // wherever that field is visible.
    imgLogo->setScaledContents(true);
    imgLogo->setFrameShape(QFrame::Box);
    imgLogo->setToolTip(QStringLiteral("Логотип организации-разработчика"));
    txtFrmt =
        Line(f, "txtFrmt", 7500, 3780, 3000, 255, QStringLiteral("Форматы листов"), Qt::AlignRight | Qt::AlignVCenter);
    txtFrmt->setReadOnly(true);
    txtFrmt->setFrame(false);
    // With the button-face colour and no frame the read-only formats read as a caption of the
    // dialog and not as a field.
    SetBackColor(txtFrmt, Colors::Color(Colors::vbButtonFace));
}

void frmTitle1::BuildMiddleBand()
{
    QWidget* f = fraTitle1;
    const QString sSupp = QStringLiteral("Поставщик (изготовитель) изделия");
    chkSupp = Check(f, "chkSupp", sSupp, 60, 3960, 3255, 375, sSupp);
    // The list lies over the check box's caption and starts 240 further right, leaving the mark
    // itself free. It starts hidden, so the caption shows first. The operations pair at the right
    // uses the same offset, 7500 and 7740.
    cboSupp = Placed(new QComboBox(f), "cboSupp", 300, 4020, 2955, 315);
    // Making the box editable is what gives it a completer, so this has to come before the
    // completer is removed below. The edit text set next is not an entry of the list.
    cboSupp->setEditable(true);
    cboSupp->setEditText(sSupp);
    cboSupp->setToolTip(sSupp);
    cboSupp->hide();
    chkTech = Check(f, "chkTech", QStringLiteral("Осноые технологические операции"), 7500, 3960, 3255, 375,
                    QStringLiteral("Осноые технологические операции"));
    cboTech = Placed(new QComboBox(f), "cboTech", 7740, 4020, 2895, 315);
    cboTech->setEditable(true);
    cboTech->setEditText(QStringLiteral("Технология изготовления"));
    cboTech->setToolTip(QStringLiteral("Основные технологические операции"));
    cboTech->hide();
    // A typed supplier or operation stays as typed, whatever the list holds
    // that begins with it.
    for (QComboBox* list : {cboSupp, cboTech})
        list->setCompleter(nullptr);
    lblGrMates =
        TitleLabel(f, "lblGrMates", QStringLiteral("Категория материала"), 3300, 4140, 4215, 315, Qt::AlignCenter);
    lblGrMates->hide();
    icGrMates = Placed(new ImageCombo(f), "icGrMates", 3780, 4485, 3855, 330);
    // Both lists start at the same point, and icMates is 3855 - 3615 = 240 narrower. Created
    // later, it lies on top and leaves the right end of icGrMates uncovered when both are shown.
    icMates = Placed(new ImageCombo(f), "icMates", 3780, 4485, 3615, 330);
    for (ImageCombo* combo : {icGrMates, icMates}) {
        // The two lists use one image list that ilMate holds, so it must have been created before
        // this builder runs.
        combo->SetImageList(ilMate.get());
        combo->setProperty("Tag", QStringLiteral("NODEF"));
        combo->setToolTip(QStringLiteral("Материал модели"));
        combo->hide();
    }
    Events::Connect(icGrMates, &ImageCombo::Click, this, &frmTitle1::icGrMates_Click);
    Events::Connect(icGrMates, &ImageCombo::Change, this, &frmTitle1::icGrMates_Change);
    cmdMateDens = TitleButton(f, "cmdMateDens", QStringLiteral("⇄"), 3385, 4500, 390, 285,
                              QStringLiteral("материал    плотность   <-->    плотность   материал"));
    cmdMateDens->hide();
}

void frmTitle1::BuildMoreFields()
{
    QWidget* f = fraTitle1;
    struct Column {
        QLabel** label;
        const char* labelName;
        const char* caption;
        QLineEdit** field;
        const char* fieldName;
        double left, width;
        const char* tip;
        bool right;
    };
    // Neighbouring columns start 1440 apart but are 1455 wide, so they overlap by 15 twips, one
    // pixel at 96 dpi, and their borders fall together. The last column stands apart, wider, under
    // the right half of the block. The flag at the end aligns the date fields to the right.
    const Column columns[] = {
        {&lblInpo, "lblInpo", "Инв. № подл.", &txtInpo, "txtInpo", 120, 1455, "Инвентарный номер подлинника", false},
        {&lblInpd, "lblInpd", "Подп. и дата", &txtInpd, "txtInpd", 1560, 1455, "Дата приемки подлинника", true},
        {&lblInvz, "lblInvz", "Взам. инв. №", &txtInvz, "txtInvz", 3000, 1455,
         "Инвентарный номер подлинника документа, взамен которого выпущен данный подлинник", false},
        {&lblIndu, "lblIndu", "Инв. № дубл.", &txtIndu, "txtIndu", 4440, 1455, "Инвентарный номер дубликата", false},
        {&lblIndd, "lblIndd", "Подп. и дата", &txtIndd, "txtIndd", 5880, 1455, "Дата приемки дубликата", true},
        {&lblSpra, "lblSpra", "Справ. №", &txtSpra, "txtSpra", 7500, 3015,
         "Обозначение документа, в замен или на основании которого выпущен данный документ", false},
    };
    for (const Column& c : columns) {
        *c.label =
            TitleLabel(f, c.labelName, QString::fromUtf8(c.caption), c.left, 4380, c.width, 315, Qt::AlignCenter);
        *c.field = Line(f, c.fieldName, c.left, 4695, c.width, 315, QString::fromUtf8(c.tip),
                        c.right ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    // These rows follow one another without gaps, each starting 315 below the last, from 5055 to
    // 6000. All of it is below the frame's initial height of 4300.
    txtAtop = Centred(f, "txtAtop", 3315, 5055, 7200, 315, QStringLiteral("Поле над ОН"));
    txtAlit = Centred(f, "txtAlit", 3315, 5370, 3600, 315,
                      QStringLiteral("Номер Решения и год утверждения документации соответствующей литеры"));
    txtAdoc =
        Centred(f, "txtAdoc", 6915, 5370, 3600, 315, QStringLiteral("Номер Решения и год утверждения документации"));
    txtIcus = Line(f, "txtIcus", 3315, 5685, 7200, 315,
                   QStringLiteral("Индекс Заказчика в соответствии с нормативно-технической документацией"));
}

void frmTitle1::BuildOutOfView()
{
    QWidget* f = fraTitle1;
    txtIzmk = Line(f, "txtIzmk", 6585, 6375, 600, 315, QStringLiteral("Порядковый номер изменения документа"));
    lblIzmk = TitleLabel(f, "lblIzmk", QStringLiteral("Кол.уч"), 6585, 6180, 600, 195);
    lblIzmk2 = TitleLabel(f, "lblIzmk2", QString(), 6585, 6690, 600, 195);
    lblAdju = TitleLabel(f, "lblAdju", QStringLiteral("Согласовано"), 7185, 6180, 3600, 105);
    // The tag replaces the "NODEF" that TitleLabel gave, setting these three labels apart from the
    // other captions.
    for (QLabel* label : {lblIzmk, lblIzmk2, lblAdju})
        label->setProperty("Tag", QStringLiteral("LBL"));
    const char* const jobs[] = {"txtJob7", "txtJob8", "txtJob9"};
    const char* const fams[] = {"txtFam7", "txtFam8", "txtFam9"};
    const char* const dats[] = {"txtDat7", "txtDat8", "txtDat9"};
    const double tops[] = {6285, 6600, 6885};
    // The name and position tables run in step with the member arrays, so a fourth row would need
    // an entry in each of them.
    for (std::size_t i = 0; i < 3; ++i) {
        txtJob[i] = Line(f, jobs[i], 7185, tops[i], 1200, 315);
        txtFam[i] = Line(f, fams[i], 8385, tops[i], 1200, 315);
        txtDat[i] = Centred(f, dats[i], 9585, tops[i], 800, 315);
    }
}

void frmTitle1::BuildClearButtons()
{
    // The buttons for the left side belong to the form, as they reach out past the frame's left
    // edge at 120; created after the frame, they lie above it. Their tops include the frame's own
    // 660. cmdDesiClear at 2640, for instance, serves a field at 660 + 1935 = 2595.
    cmdProjClear = ClearButton(m_form, "cmdProjClear", 0, 1080);
    cmdPervClear = ClearButton(m_form, "cmdPervClear", 0, 1380);
    cmdIzme2Clear = ClearButton(m_form, "cmdIzme2Clear", 0, 1680);
    cmdIzmeClear = ClearButton(m_form, "cmdIzmeClear", 0, 1980);
    cmdDesiClear = ClearButton(m_form, "cmdDesiClear", 0, 2640);
    cmdChecClear = ClearButton(m_form, "cmdChecClear", 0, 2955);
    cmdTconClear = ClearButton(m_form, "cmdTconClear", 0, 3270);
    cmdAddfClear = ClearButton(m_form, "cmdAddfClear", 0, 3605);
    cmdNconClear = ClearButton(m_form, "cmdNconClear", 0, 3920);
    cmdApprClear = ClearButton(m_form, "cmdApprClear", 0, 4235);
    cmdInpoClear = ClearButton(m_form, "cmdInpoClear", 0, 5400);
    // From here on the parent is the frame and positions are counted inside it. Most stand at
    // 10560, to the right of the fields ending at 10515; the one for txtAlit stands on the left
    // and ends at 3060 + 255 = 3315, where that field begins.
    cmdSpraClear = ClearButton(fraTitle1, "cmdSpraClear", 10560, 4740);
    cmdAtopClear = ClearButton(fraTitle1, "cmdAtopClear", 10560, 5100);
    cmdAdocClear = ClearButton(fraTitle1, "cmdAdocClear", 10560, 5400);
    cmdAlitClear = ClearButton(fraTitle1, "cmdAlitClear", 3060, 5400);
    cmdIcusClear = ClearButton(fraTitle1, "cmdIcusClear", 10560, 5700);
}

void frmTitle1::BuildMarkers()
{
    // Index = catalogue row; left and top beside the row's field.
    constexpr double places[44][2] = {
        {1140, 600},  {1140, 915},   {7500, 4905},  {120, 4905},  {1560, 4905}, {3000, 4905}, {4440, 4905},
        {5880, 4905}, {120, 1515},   {540, 1515},   {1140, 1515}, {2295, 1515}, {1140, 2160}, {2295, 2160},
        {1140, 2475}, {2295, 2475},  {1140, 2790},  {2295, 2790}, {120, 3100},  {1140, 3100}, {2295, 3100},
        {1140, 3415}, {2295, 3415},  {1140, 3720},  {2295, 3720}, {10405, 360}, {7415, 1310}, {7415, 2775},
        {7415, 3720}, {8310, 1620},  {7680, 2475},  {7920, 2475}, {8160, 2475}, {9265, 1620}, {10410, 1620},
        {8610, 2775}, {10395, 2775}, {10405, 3720}, {8940, 3815}, {3315, 5580}, {6915, 5580}, {3315, 5895},
        {3315, 5145}, {600, 0}};
    // The loop is bounded by picToParam and not by the table, so the table needs at least as many
    // rows as there are markers. The row order is the link to the catalogue: inserting a row
    // shifts each later marker to another field. Row 25, at 10405 and 360, falls in the upper
    // right corner of the designation's cell, whose edge is 10515.
    for (std::size_t i = 0; i < picToParam.size(); ++i) {
        auto* marker = Placed(new PictureBox(fraTitle1), "picToParam", places[i][0], places[i][1], 100, 100);
        // All markers have the same object name, so this number is what tells a handler which row
        // it was.
        marker->setProperty("Index", int(i));
        marker->SetBorder3D(false);
        marker->SetBackColor(Qt::white);
        marker->setToolTip(QStringLiteral("Значение будет вставлено в параметр модели"));
        marker->raise();
        picToParam[i] = marker;
    }
}

void frmTitle1::BuildCommandStrip()
{
    fraCmd = Placed(new QFrame(m_form), "fraCmd", 30, 6600, 10815, 1300);
    fraCmd->setFrameShape(QFrame::Box);
    QWidget* f = fraCmd;
    fraSepa = Placed(new QFrame(f), "fraSepa", 0, 180, 10755, 75);
    fraSepa->setFrameShape(QFrame::HLine);
    fraSepa->setFrameShadow(QFrame::Sunken);
    cmdMore = TitleButton(f, "cmdMore", QStringLiteral(">>"), 5145, 420, 495, 615);
    cmdMore->setAutoFillBackground(true);
    cmdInput = TitleButton(f, "cmdInput", QStringLiteral("Вв&од"), 7740, 420, 1005, 615,
                           QStringLiteral("Ввод данных диалогового окна в документ   Ctrl+I"));
    cmdInput->setProperty("Tag", QStringLiteral("&Ввод"));
    cmdInput->setFont(FontOrSans(QStringLiteral("MS Sans Serif"), 9.75));
    // The line break makes a caption of two lines. The same string goes into the tag, so the
    // caption can still be read there after the button's text has been changed.
    const QString sInputPdf = QStringLiteral("Ввод\n+ P&DF");
    cmdInputAndPDF = TitleButton(f, "cmdInputAndPDF", sInputPdf, 8760, 420, 1020, 615,
                                 QStringLiteral("Ввод данных диалогового окна в документ и создание файла PDF"));
    cmdInputAndPDF->setProperty("Tag", sInputPdf);
    cmdExit = TitleButton(f, "cmdExit", QStringLiteral("В&ыход"), 9780, 420, 855, 615);
    const QString sSave = QStringLiteral("Со&хранять по вводу");
    chkSaveFile = Check(f, "chkSaveFile", sSave, 7920, 1080, 2565, 195, QStringLiteral("Сохранять по вводу"));
    chkSaveFile->setProperty("Tag", sSave);
    // The check box and the button cmdTitPage occupy the same place, and the button starts hidden.
    // Both start disabled, so showing the button is not enough to make it usable.
    chkTitPage = Check(f, "chkTitPage", QStringLiteral("  Титульный лист"), 5880, 600, 1845, 300, QString());
    chkTitPage->setEnabled(false);
    cmdTitPage = TitleButton(f, "cmdTitPage", QStringLiteral("Титул&ьный лист"), 6120, 420, 1455, 615);
    cmdTitPage->setEnabled(false);
    cmdTitPage->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{cmdInputAndPDF, cmdExit})
        w->setFont(FontOrSans(w->font().family(), 9.75));
    // Just these two buttons are connected here. Exit runs the handler of the File menu's exit
    // command, so both ways out behave alike.
    Events::Connect(cmdMore, &QPushButton::clicked, this, &frmTitle1::cmdMore_Click);
    Events::Connect(cmdExit, &QPushButton::clicked, this, &frmTitle1::mnuFileExit_Click);
}
