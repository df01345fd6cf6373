/*
 * Builds, once and on first use, the ordered list of heads by which a sheet's kind and state are
 * told. Small helpers turn a string of column letters and a list of captions into cell addresses
 * with their expected texts, and the Add functions append one group of kinds after another to the
 * same list. Since the first entry that holds decides, the order of the appends is part of the
 * result. A caption has to be kept exactly as the sheets carry it, down to line feeds, hyphens and
 * look-alike letters.
 */
#include "excel/HeadSignatures.h"

#include <QStringList>

#include <initializer_list>
#include <tuple>
#include <utility>

#include "excel/DocumentKinds.h"

namespace {

using CaptionList = QList<HeadCaption>;

QStringList Texts(std::initializer_list<const char16_t*> texts)
{
    QStringList out;
    for (const char16_t* t : texts)
        out.append(QString::fromUtf16(t));
    return out;
}

// One caption to each of the columns listed ("C D AB"), in the row.
CaptionList InRow(int row, const char* columns, const QStringList& captions)
{
    // Columns are parted by exactly one blank. Both lists must be equally long, because
    // captions[i] is read for each cell and Q_ASSERT checks the lengths in debug builds only.
    const QStringList cells = QString::fromLatin1(columns).split(u' ');
    Q_ASSERT(cells.size() == captions.size());
    CaptionList out;
    // Row 2 with "D E" gives the cells D2 and E2. The two empty fields mean that the place has no
    // second choice.
    for (qsizetype i = 0; i < cells.size(); ++i)
        out.append({cells[i] + QString::number(row), captions[i], {}, {}});
    return out;
}

CaptionList Row1(const char* columns, const QStringList& captions)
{
    return InRow(1, columns, captions);
}

HeadCaption Either(const char* cell, const char16_t* caption, const char* orCell, const char16_t* orCaption)
{
    return {QString::fromLatin1(cell), QString::fromUtf16(caption), QString::fromLatin1(orCell),
            QString::fromUtf16(orCaption)};
}

HeadCaption At(const char* cell, const char16_t* caption)
{
    return {QString::fromLatin1(cell), QString::fromUtf16(caption), {}, {}};
}

// The designation caption in its three spellings: all Cyrillic, a Latin
// capital O first, and a Latin small o as third letter too.
constexpr const char16_t* kOboz = u"Обозначение";
// The Latin letters are written as escapes because they cannot be told from the Cyrillic ones by
// eye. Retyped in Cyrillic, this caption would equal kOboz, the heads of codes 20 and 21 would
// equal those of 8 and 9, and the earlier entries would take their sheets.
constexpr const char16_t* kObozO = u"\u004Fбозначение";
constexpr const char16_t* kObozOo = u"\u004Fб\u006Fзначение";
// The line number caption, all Cyrillic or with a Latin c.
constexpr const char16_t* kStroki = u"№\nстроки";
constexpr const char16_t* kStrokiC = u"№\n\u0063троки";
// The item caption, all Cyrillic or with a Latin o.
constexpr const char16_t* kPoz = u"Поз.";
constexpr const char16_t* kPozO = u"П\u006Fз.";

// One caption with a line feed and with a blank at the same place; to an exact comparison these
// are two texts, so a head that may carry either needs both.
constexpr const char16_t* kKudaBreak = u"Куда входит\n(обозначение)";
constexpr const char16_t* kKudaBlank = u"Куда входит (обозначение)";
constexpr const char16_t* kPrimBreak = u"Приме-\nчание";

// Serves heads in row 1 only. The cells in frmt and prim must lie in the first and last of the
// listed columns, as "A1" and "G1" do for "A B C D E F G"; nothing here checks that they agree.
HeadSignature Spec(qint32 nCode, const char* columns, const QStringList& captions, const char* frmt, const char* prim)
{
    HeadSignature s;
    s.nCode = nCode;
    s.arrCaptions = Row1(columns, captions);
    s.sFrmtCell = QString::fromLatin1(frmt);
    s.sPrimCell = QString::fromLatin1(prim);
    return s;
}

HeadSignature Kind(qint32 nCode, const CaptionList& captions)
{
    HeadSignature s;
    s.nCode = nCode;
    s.arrCaptions = captions;
    return s;
}

void AddSpecifications(QList<HeadSignature>& list)
{
    // Both lists follow the same column order, so one column string serves the Russian and the
    // English head. A caption added to one needs its counterpart in the other and a further letter
    // in each column string used with them.
    const QStringList rus = Texts({u"Формат", u"Зона", kPoz, kOboz, u"Наименование", u"Кол.", kPrimBreak});
    const QStringList eng = Texts({u"Size", u"Zone", u"Item", u"Designation", u"Name", u"Quant", u"Remark"});
    list << Spec(SPA_EDIT_CODE, "A B C D E F G", rus, "A1", "G1")
         << Spec(SPA_EDIT_CODE, "A B C D E F G", eng, "A1", "G1");
    // The formed pages in five layouts with a zone column, by the columns
    // of the name, quantity and note captions.
    for (const auto& [columns, prim] :
         {std::pair{"C D E G P V X", "X1"}, std::pair{"C D E G L P R", "R1"}, std::pair{"C D E G K O Q", "Q1"},
          std::pair{"C D E G K N O", "O1"}, std::pair{"C D E G K M N", "N1"}})
        list << Spec(SPA_FORM_CODE, columns, rus, "C1", prim) << Spec(SPA_FORM_CODE, columns, eng, "C1", prim);
    // and one without, whose Russian note caption is abbreviated.
    list << Spec(SPA_FORM_CODE, "C D E I K L", Texts({u"Формат", kPoz, kOboz, u"Наименование", u"Кол.", u"Прим."}),
                 "C1", "L1")
         << Spec(SPA_FORM_CODE, "C D E I K L", Texts({u"Size", u"Item", u"Designation", u"Name", u"Quant", u"Remark"}),
                 "C1", "L1");
}

void AddGroupSpecifications(QList<HeadSignature>& list)
{
    const QStringList head =
        Texts({u"Формат", u"Зона", kPoz, kOboz, u"Наименование", u"Кол. на исполн.", u"Примечание"});
    // The jump from F to P is intended: the quantity caption is looked for in F alone, and no
    // caption is tested in the columns G to O.
    HeadSignature edit = Spec(SPB_EDIT_CODE, "A B C D E F P", head, "A1", "P1");
    edit.bCodeFirst = true;
    list << edit;
    for (const auto& [columns, frmt, prim] :
         {std::tuple{"B D F G J P AD", "B3", "AD3"}, std::tuple{"A C E F I O AC", "A3", "AC3"},
          std::tuple{"A B C D G M AA", "A3", "AA3"}}) {
        // Filled field by field because Spec would place the captions in row 1. The row number 3
        // stands in the captions, in both cell addresses and in nRowHead, and these have to change
        // together.
        HeadSignature formed;
        formed.nCode = SPB_FORM_CODE;
        formed.arrCaptions = InRow(3, columns, head);
        formed.sFrmtCell = QString::fromLatin1(frmt);
        formed.sPrimCell = QString::fromLatin1(prim);
        formed.bCodeFirst = true;
        formed.nRowHead = 3;
        list << formed;
    }
}

void AddStatementsA3(QList<HeadSignature>& list)
{
    // VSA and VELD differ only by the designation captions of B1 and D2.
    for (const auto& [nEdit, oboz] : {std::pair{8, kOboz}, std::pair{20, kObozO}}) {
        // Each pass adds two codes, nEdit and nEdit + 1, so the pairs give 8 and 9, then 20 and
        // 21. The head is two rows deep: the designation caption is expected once in row 1 and
        // again in row 2 below "Куда входит", both times in the spelling of the pair.
        list << Kind(nEdit, Row1("A B C D", Texts({u"№ строки", oboz, u"Наименование", u"Куда входит"}))
                                + InRow(2, "D E", Texts({oboz, u"Кол."}))
                                + Row1("F G", Texts({u"Общее\nкол.", u"Примечание"})))
             << Kind(nEdit + 1, Row1("C D O AC", Texts({u"№ строки", oboz, u"Наименование", u"Куда входит"}))
                                    + InRow(2, "AC", Texts({oboz}))
                                    + Row1("AJ AK", Texts({u"Общее\nкол.", u"Примечание"})));
    }

    const QStringList supply =
        Texts({u"Наименование", u"Код продукции", u"Обозначение\nдокумента\nна поставку", u"Поставщик"});
    // The four supply captions are shared by three column layouts. VPA_FORM_CODE has two entries
    // because its second layout has other columns throughout, while the small differences within
    // the first are covered by Either. Nothing ties those three choices together, so AJ1 may go
    // with AR1.
    list << Kind(VPA_EDIT_CODE, Row1("A", Texts({u"№ строки"})) + Row1("B C D E", supply)
                                    + CaptionList{Either("F1", kKudaBreak, "F1", kKudaBlank)}
                                    + Row1("G K", Texts({u"Количество", kPrimBreak})))
         << Kind(VPA_FORM_CODE, Row1("D O R AA", supply)
                                    + CaptionList{Either("AE1", kKudaBreak, "AE1", kKudaBlank),
                                                  Either("AJ1", u"Количество", "AK1", u"Количество"),
                                                  Either("AQ1", kPrimBreak, "AR1", kPrimBreak)})
         << Kind(VPA_FORM_CODE,
                 Row1("D E F G", supply) + Row1("K P W", Texts({kKudaBlank, u"Количество", kPrimBreak})));

    const QStringList permits =
        Texts({u"№ строки", u"Наименование", u"Обозначение\nдокумента\nна поставку",
               u"Организация,\nвыдавшая\nразрешение", u"№ прото-\nкола раз-\nрешения\nи дата", kKudaBreak, kPrimBreak});
    // The same seven captions in two layouts: side by side in A to G for code 12, spread from C to
    // AP for code 13.
    list << Kind(12, Row1("A B C D E F G", permits)) << Kind(13, Row1("C D Q Z AF AI AP", permits));

    // PT, EP and TP share one head but for the letters of its designation.
    for (const auto& [nEdit, oboz] : {std::pair{14, kOboz}, std::pair{16, kObozO}, std::pair{18, kObozOo}}) {
        // Only the third caption changes between the passes, which add the codes 14 and 15, 16 and
        // 17, 18 and 19. To the eye the three heads are the same, so the spelling passed in is all
        // that tells them apart.
        const QStringList head =
            Texts({u"№ строки", u"Формат", oboz, u"Наименование", u"Кол.\nлистов", u"№\nэкз.", kPrimBreak});
        list << Kind(nEdit, Row1("A B C D E F G", head)) << Kind(nEdit + 1, Row1("C D E O T V X", head));
    }
}

void AddListsA4(QList<HeadSignature>& list)
{
    const char16_t* pozOboz = u"Поз.\nобозна-\nчение";
    const QStringList zone = Texts({u"Зона", pozOboz, u"Наименование", u"Кол.", u"Примечание"});
    const QStringList noZone = Texts({pozOboz, u"Наименование", u"Кол.", u"Примечание"});
    // With and without the zone column the editing sheets have codes of their own, whereas the
    // eight layouts added below all share code 7.
    list << Kind(PE_EDIT_Z_CODE, Row1("A B C D E", zone)) << Kind(PE_EDIT_CODE, Row1("A B C D", noZone));
    for (const char* columns : {"C D H U W", "C D G O Q", "C D G N P", "C D G M N"})
        list << Kind(7, Row1(columns, zone));
    for (const char* columns : {"C G M N", "C E J K", "D G L M", "C G U W"})
        list << Kind(7, Row1(columns, noZone));

    // The length cell of the connection table is headed with or without its unit.
    const auto connections = [](const char* columns, const char* length, const char* note) {
        return Row1(columns, Texts({u"Проводник", kPoz, u"Откуда идет", u"Куда поступает"}))
               + CaptionList{Either(length, u"Длина", length, u"Длина, см"), At(note, u"Примечание")};
    };
    list << Kind(24, connections("A B C D", "E1", "F1")) << Kind(25, connections("C G I P", "S1", "W1"));

    // The first and last captions are fixed, so the two middle ones alone separate the kinds built
    // from this: codes 22, 28 and 30 are all tested in A to D.
    const auto lineList = [](const char16_t* second, const char16_t* third) {
        return Texts({u"№ строки", second, third, u"Примечание"});
    };
    const QStringList media =
        lineList(u"Обозначение, имя файла,\nразмер файла (байт), контрольная сумма", u"Наименование");
    const QStringList files = lineList(u"Имя файла", u"Программа");
    const QStringList substitutes = lineList(u"Изделие\n(обозначение)", u"Допустимая замена\n(обозначение)");
    list << Kind(22, Row1("A B C D", media)) << Kind(23, Row1("C D P W", media)) << Kind(28, Row1("A B C D", files))
         << Kind(29, Row1("C D P W", files)) << Kind(30, Row1("A B C D", substitutes))
         << Kind(31, Row1("C D O W", substitutes));

    const QStringList operating = Texts(
        {u"Обозначение документа", u"Наименование документа", u"Кол.\nэкз.,\nшт.", u"№\nэкз.", u"Место\nнахождения"});
    const QStringList certification = Texts({kOboz, u"Разработал", u"Изготовил", u"Согласовал", u"Утвердил"});
    // Codes 26 and 32 are read from the same cells A1 to E1 and told apart by their captions.
    list << Kind(26, Row1("A B C D E", operating)) << Kind(27, Row1("C M S U W", operating))
         << Kind(32, Row1("A B C D E", certification)) << Kind(33, Row1("C L P R V", certification));
}

void AddDrawingSets(QList<HeadSignature>& list)
{
    // OD and VK differ only by the letters of the line number caption.
    for (const auto& [nEdit, stroki] : {std::pair{OD_EDIT_CODE, kStroki}, std::pair{36, kStrokiC}}) {
        // The line number caption is the only text that differs between the two passes, by a
        // single letter in its second line.
        const QStringList head = Texts({stroki, u"Формат", kOboz, u"Наименование", u"Кол.\nлистов", u"Примечание"});
        list << Kind(nEdit, Row1("A B C D E F", head)) << Kind(nEdit + 1, Row1("C D E O U W", head));
    }

    // The referenced documents are headed in the heading language.
    const auto referenced = [](const char* stroki, const char* oboz, const char* naim) {
        return CaptionList{At(stroki, kStroki), Either(oboz, kOboz, oboz, u"Designation"),
                           Either(naim, u"Наименование", naim, u"Name")};
    };
    // With Russian captions these heads test the same cells as the first three captions of codes 8
    // and 9 and differ from them only in the line number caption, which has a line feed here and a
    // blank there. Treating line feeds as blanks would remove that difference.
    list << Kind(38, referenced("A1", "B1", "C1")) << Kind(39, referenced("C1", "D1", "O1"));

    // CHU and CHU1 differ only by the letters of the item caption.
    for (const auto& [nEdit, poz] : {std::pair{40, kPoz}, std::pair{42, kPozO}}) {
        // The pairs give the codes 40 and 41, then 42 and 43; the Latin letter in the first
        // caption is what separates them.
        const QStringList head = Texts({poz, kOboz, u"Наименование", u"Кол.", u"Примечание"});
        list << Kind(nEdit, Row1("A B C D E", head)) << Kind(nEdit + 1, Row1("C E O U W", head));
    }

    const QStringList materials = Texts(
        {u"Позиция", u"Наименование и техническая характеристика",
         u"Тип, марка,\nобозначение документа,\nопросного листа", u"Код оборудо-\nвания, изделия,\nматериала",
         u"Завод-\nизготовитель", u"Единица\nизмере-\nния", u"Коли-\nчество", u"Масса\nединицы,\nкг", u"Примечания"});
    list << Kind(44, Row1("A B C D E F G H I", materials)) << Kind(45, Row1("C G V AB AF AI AK AM AQ", materials));

    // The unit caption stands over two merged cells, of which only the first is read.
    const QStringList cables = Texts(
        {u"Позиция",
         u"Наименование и техническая характеристика оборудования\nи материалов. Завод-изготовитель (для "
         u"импортного оборудования - \nстрана, фирма)",
         u"Тип, марка\nоборудования.\nОбозначение\nдокумента и номер\nопросного листа", u"Единица\nизмерения",
         u"Код\nзавода-\nизготовителя", u"Код\nоборудования,\nматериала",
         u"Цена\nединицы\nоборудо-\nвания,\nтыс. рубл.", u"Коли-\nчество", u"Масса\nединицы\nоборудо-\nвания, кг"});
    // Nine captions go to nine columns, with E left out as the second cell under the unit caption.
    // The long second caption is one text made of two adjoining literals, so a comma between them
    // would shift every caption after it.
    list << Kind(46, Row1("A B C D F G H I J", cables)) << Kind(47, Row1("C G Z AD AF AI AL AO AR", cables));
}

HeadSignature InventoryRegister()
{
    HeadSignature s =
        Kind(INVENTORY_CODE, Row1("A B C D E F G H I", Texts({u"Инвен-\nтарный\nномер", u"Дата", kOboz, u"Кол.\nлистов",
                                                              u"Формат", u"Наименование", u"Кем\nвыпу-\nщен",
                                                              u"Подпись о\nприемке\nдокумента", kPrimBreak})));
    // The sole entry with this flag. The code given above is therefore not the whole answer for
    // such a sheet, as the border lines of its head still count.
    s.bByBorders = true;
    return s;
}

} // namespace

const QList<HeadSignature>& HeadSignatures()
{
    // A local static is built on the first call, and C++ guarantees that this happens once even
    // with several threads. Callers get a reference to the same list for the rest of the program's
    // run.
    static const QList<HeadSignature> list = [] {
        QList<HeadSignature> l;
        AddSpecifications(l);
        AddGroupSpecifications(l);
        AddStatementsA3(l);
        AddListsA4(l);
        AddDrawingSets(l);
        l << InventoryRegister();
        return l;
    }();
    return list;
}
