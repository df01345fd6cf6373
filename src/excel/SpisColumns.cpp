/*
 * Holds the fixed table that ties each register column's caption to the SpisColumns field for its
 * column number and to the name of an attribute record member. The three functions read this one
 * constant table and change nothing, so they can be called in any order. One hands out the whole
 * table, one only the captions in table order, and one searches by field.
 */
#include "excel/SpisColumns.h"

#include <array>

namespace {

using C = SpisColumns;

// The order here is the column order of a new register and differs from the field order in
// SpisColumns: Perv is the sixth entry here but the fifth field there, so an index must not be
// used as a field offset. The size 66 is repeated in the static_assert on SpisColumns and in
// clsQuorel::kSpisCaptionsCount. An extra entry fails to compile, but a dropped one leaves a last
// entry of null pointers without any error.
constexpr std::array<SpisColumnDef, 66> kColumns{{
    {u"Файл", nullptr, &C::File, nullptr},
    {u"Лист", nullptr, &C::Sheet, nullptr},
    {u"Обозначение", nullptr, &C::Oboz, u"aOboz"},
    {u"Наименование", nullptr, &C::Naim, u"aNaim"},
    {u"Проект", u"Индекс", &C::Proj, u"aProj"},
    {u"ПервПримен", nullptr, &C::Perv, u"aPerv"},
    {u"Разраб", u"Разраб.", &C::Desi, u"aDesi"},
    {u"Пров", nullptr, &C::Chec, u"aChec"},
    {u"ДобПоле", nullptr, &C::Addb, u"aAddb"},
    {u"ДобФам", nullptr, &C::Addf, u"aAddf"},
    {u"Нконтр", u"Н. контр.", &C::Ncon, u"aNcon"},
    {u"Утв", nullptr, &C::Appr, u"aAppr"},
    {u"ДатаР", nullptr, &C::Desd, u"aDesd"},
    {u"ДатаП", nullptr, &C::Ched, u"aChed"},
    {u"ДатаД", nullptr, &C::Addd, u"aAddd"},
    {u"ДатаН", nullptr, &C::Ncod, u"aNcod"},
    {u"ДатаУ", nullptr, &C::Appd, u"aAppd"},
    {u"Изм", u"Изм.", &C::Izme, u"aIzme"},
    {u"ЛистИ", nullptr, &C::Izml, u"aIzml"},
    {u"№ докум.", u"НомИзв", &C::Ndoc, u"aNdoc"},
    {u"ДатаИ", nullptr, &C::Izmd, u"aIzmd"},
    {u"Лит", u"Лит.", &C::Lite, u"aLite"},
    {u"Фирма", nullptr, &C::Firm, u"aFirm"},
    {u"СправНом", nullptr, &C::Spra, u"aSpra"},
    {u"УтвЛит", nullptr, &C::Alit, u"aAlit"},
    {u"УтвДок", nullptr, &C::Adoc, u"aAdoc"},
    {u"ИндЗак", nullptr, &C::Icus, u"aIcus"},
    {u"ИнвНомПодл", nullptr, &C::Inpo, u"aInpo"},
    {u"ДатаИнвНомПодл", nullptr, &C::Inpd, u"aInpd"},
    {u"ВзамИнвНом", nullptr, &C::Invz, u"aInvz"},
    {u"ИнвНомДубл", nullptr, &C::Indu, u"aIndu"},
    {u"ДатаИнвНомДубл", nullptr, &C::Indd, u"aIndd"},
    {u"ОбозначениеЛУ", nullptr, &C::ObozLU, u"ObozLU"},
    {u"ДатаВремя", nullptr, &C::DateTime, nullptr},
    {u"ТитЛистДа", nullptr, &C::TitYes, u"TitYes"},
    {u"ТитВедомство", nullptr, &C::TitDepa, u"TitDepa"},
    {u"ТитКодОКП", nullptr, &C::TitCode, u"TitCode"},
    {u"ТитСпецОтмет", nullptr, &C::TitMark, u"TitMark"},
    {u"ТитГод", nullptr, &C::TitYear, u"TitYear"},
    {u"ТитГриф0", nullptr, &C::Stamp0, u"Stamp0"},
    {u"ТитГриф1", nullptr, &C::Stamp1, u"Stamp1"},
    {u"ТитГриф2", nullptr, &C::Stamp2, u"Stamp2"},
    {u"ТитГриф3", nullptr, &C::Stamp3, u"Stamp3"},
    {u"ТитГриф4", nullptr, &C::Stamp4, u"Stamp4"},
    {u"ТитГриф5", nullptr, &C::Stamp5, u"Stamp5"},
    {u"ТитДолжн0", nullptr, &C::Post0, u"Post0"},
    {u"ТитДолжн1", nullptr, &C::Post1, u"Post1"},
    {u"ТитДолжн2", nullptr, &C::Post2, u"Post2"},
    {u"ТитДолжн3", nullptr, &C::Post3, u"Post3"},
    {u"ТитДолжн4", nullptr, &C::Post4, u"Post4"},
    {u"ТитДолжн5", nullptr, &C::Post5, u"Post5"},
    {u"ТитДолжнФам0", nullptr, &C::Postf0, u"Postf0"},
    {u"ТитДолжнФам1", nullptr, &C::Postf1, u"Postf1"},
    {u"ТитДолжнФам2", nullptr, &C::Postf2, u"Postf2"},
    {u"ТитДолжнФам3", nullptr, &C::Postf3, u"Postf3"},
    {u"ТитДолжнФам4", nullptr, &C::Postf4, u"Postf4"},
    {u"ТитДолжнФам5", nullptr, &C::Postf5, u"Postf5"},
    {u"ТитДолжнДата0", nullptr, &C::Postd0, u"Postd0"},
    {u"ТитДолжнДата1", nullptr, &C::Postd1, u"Postd1"},
    {u"ТитДолжнДата2", nullptr, &C::Postd2, u"Postd2"},
    {u"ТитДолжнДата3", nullptr, &C::Postd3, u"Postd3"},
    {u"ТитДолжнДата4", nullptr, &C::Postd4, u"Postd4"},
    {u"ТитДолжнДата5", nullptr, &C::Postd5, u"Postd5"},
    {u"НомЗаглЛиста", nullptr, &C::Page, u"aPage"},
    {u"КолЛистовДокумента", nullptr, &C::Pags, u"aPags"},
    {u"НадГрафамиЗаказчика", nullptr, &C::Atop, u"aAtop"},
}};

} // namespace

namespace SpisColumnTable {

std::span<const SpisColumnDef> Columns()
{
    // The span refers to static constant data, so it stays valid for the whole run and nothing is
    // copied.
    return kColumns;
}

QStringList Captions()
{
    QStringList captions;
    // Only the main captions are taken, so index 4 gives "Проект", the caption of column 5, and
    // its alternative "Индекс" does not appear.
    for (const SpisColumnDef& c : kColumns)
        captions.append(QString::fromUtf16(c.caption));
    return captions;
}

// Compares member pointers entry by entry, so &SpisColumns::Ndoc gives "№ докум." and not the
// alternative "НомИзв".
QString CaptionOf(SpisField field)
{
    for (const SpisColumnDef& c : kColumns)
        if (c.field == field)
            return QString::fromUtf16(c.caption);
    // Reached for a null member pointer, since every entry names a field.
    return QString();
}

} // namespace SpisColumnTable
