// The sketch tab: the selected sketch text with its format, and a
// rectangle centred on a sketch's origin.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/tools/MiscControls.h"
#include "ui/tools/frmMiscSW.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/VScrollBar.h"

namespace {

// A factor bar: 32767 at the top, 0 at the bottom, steps of 10, at 100.
VScrollBar* MiscFactorBar(QWidget* parent, const char* name, double l, double t)
{
    auto* bar = Twips::Placed(new VScrollBar(parent), name, l, t, 255, 615);
    bar->SetMin(32767);
    bar->SetMax(0);
    bar->SetSmallChange(10);
    bar->SetLargeChange(10);
    bar->SetValue(100);
    return bar;
}

} // namespace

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
        optUpsideDown[i] = PictureToggle<GraphicalOptionButton>(
            tab, QStringLiteral("optUpsideDown"), {}, 6075 + i * 675, 765, 615, 555, QString::fromUtf8(upsideTips[i]),
            QString::fromUtf8(i == 0 ? "▲" : "▼"));
        optVertical[i] = PictureToggle<GraphicalOptionButton>(tab, QStringLiteral("optVertical"), {}, 6075 + i * 675,
                                                              1380, 615, 555, {}, QString::fromUtf8(verticalMarks[i]));
    }
    // Each pair chooses on its own.
    for (const auto& pair : {optUpsideDown, optVertical}) {
        auto* group = new QButtonGroup(tab);
        for (GraphicalOptionButton* option : pair)
            group->addButton(option);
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
    cboFontHeight->setCurrentIndex(-1);
    lblLineSpacing = Twips::Label(g, "lblLineSpacing", QStringLiteral("Интервал междустрочный"), 120, 1500, 2400, 255);
    txtLineSpacing =
        TextBox(g, QStringLiteral("txtLineSpacing"), QString(), 2580, 1470, 900, QStringLiteral("Интервал"));

    fraEffects = Frame(g, QStringLiteral("fraEffects"), QStringLiteral("Эффекты"), 4560, 600, 1860, 1380, false);
    const struct {
        QCheckBox** box;
        const char* name;
        const char* caption;
    } effects[] = {{&chkBold, "chkBold", "Жирный"},
                   {&chkItalic, "chkItalic", "Курсив"},
                   {&chkStrikeout, "chkStrikeout", "Зачеркнутый"},
                   {&chkUnderline, "chkUnderline", "Подчеркнутый"}};
    double t = 240;
    for (const auto& e : effects) {
        *e.box = Twips::Check(fraEffects, e.name, QString::fromUtf8(e.caption), 120, t, 1680, 270);
        t += 270;
    }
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
}
