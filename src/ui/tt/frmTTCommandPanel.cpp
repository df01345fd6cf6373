// The technical-requirements window's command panel: the commands of the
// current list, the rows and offsets of the TT text, the database frame and
// the settings panel with the database find and the TT options.
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/Numbers.h"
#include "app/tt/TTWindowOptions.h"
#include "ui/tt/TTImages.h"
#include "ui/tt/TTWindowControls.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TwipsControls.h"
#include "ui/widgets/VScrollBar.h"

using Twips::Button;
using Twips::Check;
using Twips::Label;
using Twips::Placed;

namespace {

// The name is widened from Latin-1, so picture names passed here must stay plain ASCII. The button
// has no caption, which leaves the tool tip as its one piece of text. The parent widget owns the
// button, as with the other controls built here, so nothing in this window deletes it by hand.
QPushButton* TTPictureButton(QWidget* parent, const QString& name, const char* picture, double l, double t, double w,
                             double h, const QString& sTip)
{
    auto* button = Placed(new QPushButton(parent), name, l, t, w, h);
    button->setIcon(TTImages::ButtonPicture(QString::fromLatin1(picture)));
    button->setToolTip(sTip);
    return button;
}

// The size is fixed at 420 by 270 because the callers line up the neighbours by hand: a box at an
// offset of 255 ends at 675, exactly where its spinner begins.
QLineEdit* NumberBox(QWidget* parent, const QString& name, double l, double t, const QString& sText)
{
    auto* box = Placed(new QLineEdit(sText, parent), name, l, t, 420, 270);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

// A spinner: its upper end is the larger value, so the upper arrow raises it.
VScrollBar* Spinner(QWidget* parent, const QString& name, double l, double t, int nUpper, int nValue)
{
    // The range runs backwards: the minimum holds the larger number and the maximum holds 0. With
    // nUpper 185 the top end means 185 and the bottom end 0. The value goes in last, when both
    // ends are known. Code that reads or limits these spinners must not assume that the minimum is
    // the smaller number.
    auto* spinner = Placed(new VScrollBar(parent), name, l, t, 225, 270);
    spinner->SetMin(nUpper);
    spinner->SetMax(0);
    spinner->SetValue(nValue);
    return spinner;
}

// One offset of a part ("Ver" or "Hor" and the part's number): its
// direction picture, shown only, its number box and its spinner.
void OffsetControls(QWidget* parent, const char* axis, int nPart, double l, double t, int nUpper, int nValue,
                    PictureBox*& pic, QLineEdit*& box, VScrollBar*& spinner)
{
    // One suffix names all three controls: "Ver" and 2 give picVer2, txtVer2 and scrVer2. The
    // pointers come back through the reference parameters, so the call fills the window's own
    // members.
    const QString sName = QLatin1String(axis) + QString::number(nPart);
    pic = Placed(new PictureBox(parent), QStringLiteral("pic") + sName, l, t, 225, 225);
    // The QLatin1String wrappers make this a comparison of characters, where two bare char
    // pointers would compare addresses. An axis other than "Ver" gets the horizontal picture.
    pic->SetPicture(TTImages::ButtonPicture(
        QLatin1String(axis) == QLatin1String("Ver") ? QStringLiteral("vertical") : QStringLiteral("horizontal")));
    pic->setEnabled(false);
    // The box starts empty although its spinner already holds a value; no text is derived from the
    // spinner here.
    box = NumberBox(parent, QStringLiteral("txt") + sName, l + 255, t, QString());
    spinner = Spinner(parent, QStringLiteral("scr") + sName, l + 675, t, nUpper, nValue);
}

} // namespace

// Builds the panel from the top down. The picture box comes first because it is the parent of
// nearly everything else, and the two helpers fill frames inside it. Positions are absolute and do
// not adjust to each other, so a control that grows needs those beside and below it moved by hand.
void frmTT::CreateCommandPanel()
{
    picCmd = Placed(new PictureBox(m_form), "picCmd", 11220, 720, 3375, 9435);
    QWidget* p = picCmd;
    // Beside the current list, whose right edge meets the panel.
    scrUpDown = Placed(new VScrollBar(p), "scrUpDown", 0, 0, 255, 2880);
    // Both ends at 1 leave the bar a single position, which suits a list that has no rows yet.
    scrUpDown->SetMin(1);
    scrUpDown->SetMax(1);

    // The four buttons of this row stand 45 apart: 330 + 705 = 1035, and the next starts at 1080.
    // The last ends at 2490 + 855 = 3345, the right edge of the check boxes and the offset frame
    // below.
    cmdInsert = Button(p, "cmdInsert", QStringLiteral("Вво&д"), 330, 0, 705, 510,
                       QStringLiteral("Ввод ТТ в документ    Ctrl+I"));
    cmdInsertAndPDF = Button(p, "cmdInsertAndPDF", QStringLiteral("Ввод\n+ &PDF"), 1080, 0, 780, 510,
                             QStringLiteral("Ввод ТТ в документ и экпорт чертежа в PDF"));
    // The caption as built, mnemonic sign and line break included, is kept in the "Tag" property,
    // so it can still be read there if the visible text is changed.
    for (QPushButton* b : {cmdInsert, cmdInsertAndPDF})
        b->setProperty("Tag", b->text());
    cmdTitle = Button(p, "cmdTitle", QStringLiteral("ОН"), 1905, 0, 540, 510,
                      QStringLiteral("Перейти в окно \"Основная надпись\""));
    cmdExit = Button(p, "cmdExit", QStringLiteral("В&ыход"), 2490, 0, 855, 510);

    cmdReplace = TTPictureButton(p, QStringLiteral("cmdReplace"), "replace", 330, 555, 345, 345,
                                 QStringLiteral("Заменить пункт в ТТ"));
    cmdPointDel = TTPictureButton(p, QStringLiteral("cmdPointDel"), "delete", 720, 555, 345, 345,
                                  QStringLiteral("Удалить пункт из ТТ"));
    lblRowsCount = Label(p, "lblRowsCount", QStringLiteral("Всего строк: 0"), 1140, 630, 2205, 210);

    chkSaveFile = Check(p, "chkSaveFile", QStringLiteral("Со&хранять чертеж по вводу"), 330, 945, 3015, 240,
                        QStringLiteral("Сохранять чертеж после вставки ТТ"));
    // The same copy of the caption as for the two insert buttons, taken right after the text is
    // set and before anything can alter it.
    chkSaveFile->setProperty("Tag", chkSaveFile->text());
    chkAstControl = Check(p, "chkAstControl", QStringLiteral("Контроль  ****"), 330, 1200, 3015, 240,
                          QStringLiteral("Проверять звездочки в ТТ и размерах"));
    chkFindRefTT = Check(p, "chkFindRefTT", QStringLiteral("&Искать ссылки на пункты"), 330, 1455, 3015, 240,
                         QStringLiteral("Искать в чертеже ссылки на пункты ТТ"));
    // The frame takes the space from 1740 to 2880, so it ends level with the scroll bar at the
    // left, and the database frame follows at 2940.
    CreateOffsetFrame(p);

    fraDB = Placed(new QGroupBox(QStringLiteral("&База данных"), p), "fraDB", 60, 2940, 3285, 1050);
    struct DbButton {
        const char* picture;
        const char* tip;
    };
    // The order is a contract: a row's position becomes the index in cmdDB, and cmdDB_Click reads
    // 0 as change, 1 as add and 2 as delete. Swapping two rows would put a picture and tip on a
    // button that does something else.
    static const DbButton kTtDbButtons[] = {
        {"dbmodify", "Изменить пункт в базе данных и пояснение"},
        {"dbadd", "Добавить новый пункт в базу данных и пояснение"},
        {"dbdelete", "Удалить пункт из базы данных и пояснение"},
    };
    // The step of 1050 against a width of 930 leaves gaps of 120: the buttons start at 150, 1200
    // and 2250. The tips are Cyrillic and need fromUtf8, unlike the picture names.
    for (int i = 0; i < 3; ++i)
        cmdDB[i] = TTPictureButton(fraDB, TTControls::Indexed("cmdDB", i), kTtDbButtons[i].picture, 150 + 1050 * i, 330,
                                   930, 555, QString::fromUtf8(kTtDbButtons[i].tip));

    picSetts = Placed(new PictureBox(p), "picSetts", 60, 4140, 3255, 5235);
    picSetts->SetBorder3D(true);
    CreateSettingsPanel(picSetts);

    // Kept out of sight: the button closes the window, the list moves points.
    cmdEnd = Button(m_form, "cmdEnd", QStringLiteral("End"), 80000, 0, 735, 375);
    // Both controls belong to the form, not the panel. The panel ends at 11220 + 3375 = 14595, so
    // a left edge of 80000 lies far beyond it; the controls exist and can be driven without being
    // seen.
    cboPointMove = Placed(new QComboBox(m_form), "cboPointMove", 80000, 0, 735, 315);
}

// Lays out three columns, one for each part of the text, with three rows: row count, vertical
// offset, horizontal offset. Each column starts at its kLeft value, with the picture at +0, the
// box at +255 and the spinner at +675. A column is 900 wide and the next begins 975 further on,
// which leaves 75 between them.
void frmTT::CreateOffsetFrame(QWidget* panel)
{
    fraOffset =
        Placed(new QGroupBox(QStringLiteral("Сме&щение строк ТТ, мм"), panel), "fraOffset", 330, 1740, 3015, 1140);
    fraOffset->setToolTip(QStringLiteral("Смещение текста ТТ относительно базового положения"));
    QWidget* f = fraOffset;
    // The parts stand from right to left, as they do beside the title block.
    const double kLeft[] = {2025, 1050, 75};
    txtRowsCount1 = NumberBox(f, QStringLiteral("txtRowsCount1"), kLeft[0] + 255, 240, QStringLiteral("0"));
    txtRowsCount2 = NumberBox(f, QStringLiteral("txtRowsCount2"), kLeft[1] + 255, 240, QStringLiteral("0"));
    txtRowsCount3 = NumberBox(f, QStringLiteral("txtRowsCount3"), kLeft[2] + 255, 240, QStringLiteral("0"));
    txtRowsCount1->setToolTip(QStringLiteral("Строк над основной надписью"));
    txtRowsCount2->setToolTip(QStringLiteral("Строк слева от основной надписи"));
    txtRowsCount3->setToolTip(QStringLiteral("Строк слева-слева от основной надписи"));
    // Typing is refused, but code can still set the text, so the counts shown change through the
    // program alone.
    for (QLineEdit* box : {txtRowsCount1, txtRowsCount2, txtRowsCount3})
        box->setReadOnly(true);
    // Parts 1 and 2 get a row spinner from 0 to 100, starting at 0. Part 3 has a count box and no
    // spinner, so code that loops over the parts cannot expect a third one.
    scrRowsCount1 = Spinner(f, QStringLiteral("scrRowsCount1"), kLeft[0] + 675, 240, 100, 0);
    scrRowsCount2 = Spinner(f, QStringLiteral("scrRowsCount2"), kLeft[1] + 675, 240, 100, 0);
    // The vertical spinners start at 999, their upper end.
    OffsetControls(f, "Ver", 1, kLeft[0], 540, 999, 999, picVer1, txtVer1, scrVer1);
    OffsetControls(f, "Ver", 2, kLeft[1], 540, 999, 999, picVer2, txtVer2, scrVer2);
    OffsetControls(f, "Ver", 3, kLeft[2], 540, 999, 999, picVer3, txtVer3, scrVer3);
    // Part 1 starts at 0, the lower end of its horizontal range, while parts 2 and 3 start at 185,
    // the upper end. The last two numbers of each call are the upper end and the starting value,
    // in that order.
    OffsetControls(f, "Hor", 1, kLeft[0], 840, 185, 0, picHor1, txtHor1, scrHor1);
    OffsetControls(f, "Hor", 2, kLeft[1], 840, 185, 185, picHor2, txtHor2, scrHor2);
    OffsetControls(f, "Hor", 3, kLeft[2], 840, 185, 185, picHor3, txtHor3, scrHor3);

    // Only part 1 shows until the rows spread over the other parts.
    for (QWidget* w : std::initializer_list<QWidget*>{txtRowsCount2, scrRowsCount2, txtRowsCount3, picVer2, txtVer2,
                                                      scrVer2, picHor2, txtHor2, scrHor2, picVer3, txtVer3, scrVer3,
                                                      picHor3, txtHor3, scrHor3})
        w->hide();
}

// Fills the panel downwards: database find and replace, the description of a point, then the
// options of the text. It creates the controls without ticking a box or choosing a radio button,
// so the option values have to be loaded afterwards.
void frmTT::CreateSettingsPanel(QWidget* panel)
{
    QWidget* s = panel;
    txtFindDB = Placed(new QLineEdit(s), "txtFindDB", 60, 60, 1605, 330);
    txtFindDB->setToolTip(QStringLiteral("Поиск по шаблону"));
    // The hint is real text in the box, not a Qt placeholder. Whoever reads the box must compare
    // it with FindDBHint() first, as cmdReplaceDB_Click does, or the hint would be taken for a
    // search text.
    TTControls::ShowHint(txtFindDB, TTControls::FindDBHint());
    cmdClearFindDB =
        Button(s, "cmdClearFindDB", QStringLiteral("X"), 1710, 75, 300, 300, QStringLiteral("Очистить поле Найти"));
    // This exact caption also works as a signal: cmdReplaceDB_Click does nothing while the label
    // reads "0/0". A new wording or spacing has to be made in both places.
    lblFindCount = Label(s, "lblFindCount", QStringLiteral("0/0"), 2070, 120, 1125, 210);
    lblFindCount->setAlignment(Qt::AlignCenter);

    txtReplaceDB = Placed(new QLineEdit(s), "txtReplaceDB", 60, 450, 1605, 330);
    // Again the hint is the box's text; the focus handlers of this box remove it on entry and
    // bring it back when the box is left empty.
    TTControls::ShowHint(txtReplaceDB, TTControls::ReplaceDBHint());
    cmdClearReplaceDB = Button(s, "cmdClearReplaceDB", QStringLiteral("X"), 1710, 465, 300, 300,
                               QStringLiteral("Очистить поле Заменить на"));
    cmdReplaceDB = Button(s, "cmdReplaceDB", QStringLiteral("Заменить"), 2070, 450, 1125, 330,
                          QStringLiteral("Заменить текст в найденных пунктах базы данных"));

    imgIconBD = Placed(new PictureBox(s), "imgIconBD", 60, 855, 240, 240);
    lblDescr = Label(s, "lblDescr", QStringLiteral("Пояснение к пункту ТТ"), 360, 870, 2835, 210);
    txtDescrDB = Placed(new MultiLineTextBox(s), "txtDescrDB", 60, 1110, 3135, 600);

    chkPointsWithPointsTT =
        Check(s, "chkPointsWithPointsTT", QStringLiteral("Номера пунктов — с точкой"), 60, 1770, 3135, 240);
    chkIndentedLineTT =
        Check(s, "chkIndentedLineTT", QStringLiteral("Пункты начинать с красной строки"), 60, 2040, 3135, 240);
    lblLineSpacing = Label(s, "lblLineSpacing", QStringLiteral("Междустрочны&й интервал:"), 60, 2385, 2040, 210);
    cboLineSpacing = Placed(new QComboBox(s), "cboLineSpacing", 2160, 2325, 1035, 315);
    // The items follow the order of kLineSpacings, so the index of an item is the index of its
    // value in that array.
    for (const double d : TTOptions::kLineSpacings)
        cboLineSpacing->addItem(Numbers::NumberText(d));
    // A label cannot take the focus itself; with the buddy set, the mnemonic in its caption moves
    // to the combo box.
    lblLineSpacing->setBuddy(cboLineSpacing);

    // The box stands in the run of blanks of its label, a blank clear of
    // each word.
    const QString sCaption = QStringLiteral("Отступ при первой вставке               мм");
    // The 7 is the length of the word "вставке", so nRunStart is the index of the first blank
    // after it: the word begins at 18 and the run at 25. The run ends before the last word, found
    // through the last blank. A changed caption must keep that word and more than two blanks in
    // the run, because two are taken off for the margins.
    const qsizetype nRunStart = sCaption.indexOf(QStringLiteral("вставке")) + 7;
    const qsizetype nRun = sCaption.lastIndexOf(QLatin1Char(' ')) + 1 - nRunStart;
    lblFirstXoffset1 = Label(s, "lblFirstXoffset1", sCaption, 60, 2745, 3135, 210);
    // The widths below are measured with the label's own font, since that font draws the caption
    // the box has to fit into.
    const QFont& font = lblFirstXoffset1->font();
    // The left edge is the label's 60 plus the width of the text up to and including the first
    // blank of the run. The width is that of the run less two blanks, one for each side. A run of
    // 10 blanks, for example, would give a box 8 blanks wide.
    txtFirstXoffset1 =
        Placed(new QLineEdit(s), "txtFirstXoffset1", 60 + Twips::TextWidth(font, sCaption.left(nRunStart + 1)), 2700,
               Twips::TextWidth(font, QString(nRun - 2, QLatin1Char(' '))), 285);
    txtFirstXoffset1->setAlignment(Qt::AlignCenter);
    // Limits the length to three characters; whether they are digits is not checked at this point.
    txtFirstXoffset1->setMaxLength(3);
    txtFirstXoffset1->setToolTip(QStringLiteral("От левой линии штампа"));

    fraSheetView = Placed(new QGroupBox(QStringLiteral("Вставлят&ь ТТ как:"), s), "fraSheetView", 60, 3060, 3075, 615);
    struct SheetView {
        const char* caption;
        double left;
        double width;
    };
    // The position in the table is the index in optSheetView. The widths differ with the captions,
    // so each left edge is written out: 120 + 780 = 900, and the next button starts at 960.
    static const SheetView kTtSheetViews[] = {{"Текст", 120, 780}, {"&Фон", 960, 780}, {"Сво&йство", 1800, 1215}};
    for (int i = 0; i < 3; ++i) {
        const SheetView& v = kTtSheetViews[i];
        optSheetView[i] = Placed(new QRadioButton(QString::fromUtf8(v.caption), fraSheetView),
                                 TTControls::Indexed("optSheetView", i), v.left, 270, v.width, 255);
        // Of the three ways to insert, the first alone can be picked when the panel is built; the
        // other two are shown greyed.
        optSheetView[i]->setEnabled(i == 0);
    }
    // Qt makes radio buttons exclusive among those with the same parent. The separate group box
    // lets a choice of sheet stand beside a choice of view without one clearing the other.
    fraPlaceTT = Placed(new QGroupBox(QStringLiteral("Размещать ТТ на листе"), s), "fraPlaceTT", 60, 3675, 3075, 615);
    const char* const kPlaces[] = {"первом", "активном"};
    for (int i = 0; i < 2; ++i)
        optPlaceTT[i] = Placed(new QRadioButton(QString::fromUtf8(kPlaces[i]), fraPlaceTT),
                               TTControls::Indexed("optPlaceTT", i), 120 + 1440 * i, 270, 1380, 255);
    chkFirstXOffsetA4 = Check(s, "chkFirstXOffsetA4", QStringLiteral("Только для формата А4"), 60, 4335, 3135, 240);
}
