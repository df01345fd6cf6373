// The change-registration sheet of a group specification: the portrait
// form turned a quarter within the landscape grid, after the last page.
#include "excel/clsQuorel.h"

#include "excel/A4FrameCells.h"
#include "excel/FrameText.h"
#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

// The change table's captions; the block's size where none is given.
constexpr TableCaption kCaptions[] = {
    {"AA3:AD5", u"Изм.", 0, 0, 0},
    {"AA6:AC8", u"изменен-\nных", 11, 9, 13},
    {"AA9:AC12", u"заменен-\nных", 11, 9, 13},
    {"AA13:AC15", u"новых", 11, 9, 13},
    {"AA16:AC18", u"анну-\nлиро-\nванных", 10, 8, 12},
    {"AD6:AD18", u"Номера листов (страниц)", 0, 0, 0},
    {"AA19:AD22", u"Всего\nлистов\n(страниц)\nв доку-\nменте", 10, 9, 12},
    {"AA23:AD26", u"Номер\nдоку-\nмента", 0, 0, 0},
    {"AA27:AD32", u"Входящий номер\nсопроводи-\nтельного\nдокумента\nи дата", 9, 8, 11},
    {"AA33:AD35", u"Подпись", 0, 0, 0},
    {"AA36:AD38", u"Дата", 0, 0, 0},
    {"AE3:AE38", u"Лист регистрации изменений", 0, 0, 0},
};

// The bands of the table (the portrait form's columns) and its entries
// (the form's lines), the first line being the pair Y:Z beside the captions.
// Row 39 is the line under the frame, as on the other pages.
constexpr std::pair<int, int> kBands[] = {{3, 5},   {6, 8},   {9, 12},  {13, 15}, {16, 18},
                                          {19, 22}, {23, 26}, {27, 32}, {33, 35}, {36, 38}};
constexpr const char* kEntries[] = {"E:M", "N:N", "O:O", "P:P", "Q:R", "S:S", "T:T", "U:U", "V:V", "W:X", "Y:Z"};

// The turned small title block: captions in A, the current change in B:C.
struct ChangeCell {
    const char* caption;
    const char16_t* text;
    float fCalibri, fArial, fGost; // 0: the block's size
    const char* value;
    const char* member; // the changed sheets' formula on it; nullptr: empty
    const char* line;   // the empty change line in D
};

constexpr ChangeCell kChangeCells[] = {
    {"A3:A4", u"Изм.", 10, 8, 11, "B3:C4", "aIzmeRef", "D3:D4"},
    {"A5:A6", u"Лист", 11, 10, 13, "B5:C6", "aIzmlRef", "D5:D6"},
    {"A7:A11", u"№ докум.", 11, 10, 13, "B7:C11", "aNdocRef", "D7:D11"},
    {"A12:A14", u"Подп.", 11, 10, 13, "B12:C14", nullptr, "D12:D14"},
    {"A15:A16", u"Дата", 11, 10, 13, "B15:C16", "aIzmdRef", "D15:D16"},
};

} // namespace

bool clsQuorel::FormingSPB_ChangeSheet(const GroupForming& f, qint32 nPages)
{
    const FormingSettings& s = f.settings;
    if (!s.bAddLR || nPages <= s.iLRSheets)
        return false;
    Worksheet& ws = CurSheetOrRaise();
    const int rowFirst = kGroupPageRows * nPages + 2;
    Range block = ws.RangeAt(QStringLiteral("%1:%2").arg(rowFirst).arg(rowFirst + kChangeSheetRows - 1));
    const A4FrameCells sheet{block, s.sFontName};

    block.SetOrientation(-90);
    block.Font().SetSize(sheet.Size(11, 11, 13));
    block.SetRowHeight(15);
    block.SetHorizontalAlignment(xlCenter);
    block.SetVerticalAlignment(xlCenter);
    // Row 4 makes the frame as tall as a page's: 17 content rows and the
    // heads and title block around them.
    for (const auto& [row, height] : {std::pair{2, 20.0}, {4, 6.75}, {5, 24.0}, {11, 9.0}})
        block.Rows(row).SetRowHeight(height);

    ws.RangeAt(QStringLiteral("A1:N2")).Copy(sheet.R("A1:N2"));
    sheet.Merged("O1:AE2");

    const FrameText izml = f.oAD ? FrameText::Of(*f.oAD, QStringLiteral("aIzmlRef")) : FrameText{};
    for (const ChangeCell& c : kChangeCells) {
        Range caption = sheet.Merged(c.caption);
        A4FrameCells::Caption(c.text).ToCell(caption);
        caption.Font().SetSize(sheet.Size(c.fCalibri, c.fArial, c.fGost));
        Range value = sheet.Merged(c.value);
        if (f.oAD && c.member)
            IzmlFormula(izml, FrameText::Of(*f.oAD, QString::fromLatin1(c.member))).ToCell(value);
        sheet.Merged(c.line);
    }
    sheet.R("A3").SetVerticalAlignment(xlTop);
    sheet.R("B7").SetShrinkToFit(true);
    Range date = sheet.R("B15");
    date.Font().SetSize(sheet.Size(8, 7, 12));
    date.SetShrinkToFit(true);
    Range oboz = sheet.Merged("A17:D36");
    oboz.Font().SetSize(sheet.Size(20, 18, 22));
    if (f.oAD)
        FrameText::Of(*f.oAD, QStringLiteral("aObozRef")).ToCell(oboz);
    A4FrameCells::Caption(u"Лист").ToCell(sheet.Merged("C37:D38"));
    PageNumberCell(sheet.R("A37:B38"), s.sFontName, FrameText{}, QStringLiteral("AB23"), nPages + 1, Range());

    Range entries = sheet.R("E3:Z38");
    entries.SetHorizontalAlignment(xlLeft);
    entries.SetVerticalAlignment(xlCenter);
    for (const char* entry : kEntries) {
        const QStringList columns = QString::fromLatin1(entry).split(u':');
        for (const auto& [top, bottom] : kBands)
            block.RangeAt(QStringLiteral("%1%2:%3%4").arg(columns[0]).arg(top).arg(columns[1]).arg(bottom)).Merge();
    }

    // The form's first line: the document's current change.
    if (f.oAD)
        for (const auto& [cell, member] : {std::pair{"Y3", "aIzmeRef"}, {"Y23", "aNdocRef"}, {"Y36", "aIzmdRef"}})
            FrameText::Of(*f.oAD, QString::fromLatin1(member)).EmptyStaysEmpty().ToCell(sheet.R(cell));
    sheet.R("Y6").SetFormulaR1C1(ChangeLine::Dash(QStringLiteral("R[-3]C")));
    sheet.R("Y9").SetFormulaR1C1(ChangeLine::Replaced(QStringLiteral("R[-6]C")));
    sheet.R("Y13").SetFormulaR1C1(ChangeLine::New(QStringLiteral("R[-10]C")));
    // Page 1's sheet count (AD23), relative to Y19 wherever the sheet stands.
    Range total = sheet.R("Y19");
    const QString sCount = QStringLiteral("R[-%1]c[+5]").arg(total.Row() - 23);
    total.SetFormulaR1C1(ChangeLine::Total(QStringLiteral("R[-10]C"), QStringLiteral("R[-3]C"), sCount));
    sheet.R("Y27").SetFormulaR1C1(ChangeLine::Dash(QStringLiteral("R[-4]C")));

    sheet.TableCaptions(kCaptions);

    A4FrameCells::Lines(sheet.R("A3:AE38"), f.nLinesExtWeight);
    A4FrameCells::Lines(sheet.R("B3:D19"), xlInsideVertical, f.nLinesIntWeight);
    entries.Borders(xlInsideVertical).SetLineStyle(xlLineStyleNone);

    // The line under the frame as page 1 has it, where a printer reaches
    // its words: not turned at the paper's edge with the form.
    ws.RangeAt(QStringLiteral("A27:AE27")).Copy(sheet.R("A39:AE39"));

    // A column in front of the whole sheet, which the formed sheets with a
    // change sheet have always had: it holds nothing and does not print.
    ws.Columns(1).Insert();
    ws.Columns(1).SetColumnWidth(2);
    ScreenRefresh();
    return true;
}
