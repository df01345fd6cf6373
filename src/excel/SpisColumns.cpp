#include "excel/SpisColumns.h"

#include <array>

namespace {

using C = SpisColumns;

constexpr std::array<SpisColumnDef, 66> kColumns{{
    {u"Файл", nullptr, &C::File},
    {u"Лист", nullptr, &C::Sheet},
    {u"Обозначение", nullptr, &C::Oboz},
    {u"Наименование", nullptr, &C::Naim},
    {u"Проект", u"Индекс", &C::Proj},
    {u"ПервПримен", nullptr, &C::Perv},
    {u"Разраб", u"Разраб.", &C::Desi},
    {u"Пров", nullptr, &C::Chec},
    {u"ДобПоле", nullptr, &C::Addb},
    {u"ДобФам", nullptr, &C::Addf},
    {u"Нконтр", u"Н. контр.", &C::Ncon},
    {u"Утв", nullptr, &C::Appr},
    {u"ДатаР", nullptr, &C::Desd},
    {u"ДатаП", nullptr, &C::Ched},
    {u"ДатаД", nullptr, &C::Addd},
    {u"ДатаН", nullptr, &C::Ncod},
    {u"ДатаУ", nullptr, &C::Appd},
    {u"Изм", u"Изм.", &C::Izme},
    {u"ЛистИ", nullptr, &C::Izml},
    {u"№ докум.", u"НомИзв", &C::Ndoc},
    {u"ДатаИ", nullptr, &C::Izmd},
    {u"Лит", u"Лит.", &C::Lite},
    {u"Фирма", nullptr, &C::Firm},
    {u"СправНом", nullptr, &C::Spra},
    {u"УтвЛит", nullptr, &C::Alit},
    {u"УтвДок", nullptr, &C::Adoc},
    {u"ИндЗак", nullptr, &C::Icus},
    {u"ИнвНомПодл", nullptr, &C::Inpo},
    {u"ДатаИнвНомПодл", nullptr, &C::Inpd},
    {u"ВзамИнвНом", nullptr, &C::Invz},
    {u"ИнвНомДубл", nullptr, &C::Indu},
    {u"ДатаИнвНомДубл", nullptr, &C::Indd},
    {u"ОбозначениеЛУ", nullptr, &C::ObozLU},
    {u"ДатаВремя", nullptr, &C::DateTime},
    {u"ТитЛистДа", nullptr, &C::TitYes},
    {u"ТитВедомство", nullptr, &C::TitDepa},
    {u"ТитКодОКП", nullptr, &C::TitCode},
    {u"ТитСпецОтмет", nullptr, &C::TitMark},
    {u"ТитГод", nullptr, &C::TitYear},
    {u"ТитГриф0", nullptr, &C::Stamp0},
    {u"ТитГриф1", nullptr, &C::Stamp1},
    {u"ТитГриф2", nullptr, &C::Stamp2},
    {u"ТитГриф3", nullptr, &C::Stamp3},
    {u"ТитГриф4", nullptr, &C::Stamp4},
    {u"ТитГриф5", nullptr, &C::Stamp5},
    {u"ТитДолжн0", nullptr, &C::Post0},
    {u"ТитДолжн1", nullptr, &C::Post1},
    {u"ТитДолжн2", nullptr, &C::Post2},
    {u"ТитДолжн3", nullptr, &C::Post3},
    {u"ТитДолжн4", nullptr, &C::Post4},
    {u"ТитДолжн5", nullptr, &C::Post5},
    {u"ТитДолжнФам0", nullptr, &C::Postf0},
    {u"ТитДолжнФам1", nullptr, &C::Postf1},
    {u"ТитДолжнФам2", nullptr, &C::Postf2},
    {u"ТитДолжнФам3", nullptr, &C::Postf3},
    {u"ТитДолжнФам4", nullptr, &C::Postf4},
    {u"ТитДолжнФам5", nullptr, &C::Postf5},
    {u"ТитДолжнДата0", nullptr, &C::Postd0},
    {u"ТитДолжнДата1", nullptr, &C::Postd1},
    {u"ТитДолжнДата2", nullptr, &C::Postd2},
    {u"ТитДолжнДата3", nullptr, &C::Postd3},
    {u"ТитДолжнДата4", nullptr, &C::Postd4},
    {u"ТитДолжнДата5", nullptr, &C::Postd5},
    {u"НомЗаглЛиста", nullptr, &C::Page},
    {u"КолЛистовДокумента", nullptr, &C::Pags},
    {u"НадГрафамиЗаказчика", nullptr, &C::Atop},
}};

} // namespace

namespace SpisColumnTable {

std::span<const SpisColumnDef> Columns()
{
    return kColumns;
}

QStringList Captions()
{
    QStringList captions;
    for (const SpisColumnDef& c : kColumns)
        captions.append(QString::fromUtf16(c.caption));
    return captions;
}

QString CaptionOf(SpisField field)
{
    for (const SpisColumnDef& c : kColumns)
        if (c.field == field)
            return QString::fromUtf16(c.caption);
    return QString();
}

} // namespace SpisColumnTable
