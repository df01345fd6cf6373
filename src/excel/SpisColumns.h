#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <span>

// The column numbers of the register sheet "список" (1 = column A; 0 = the
// caption is not in the header row), one field per caption, in this order.
struct SpisColumns {
    qint32 File = 0;     // "Файл"
    qint32 Sheet = 0;    // "Лист"
    qint32 Oboz = 0;     // "Обозначение"
    qint32 Naim = 0;     // "Наименование"
    qint32 Perv = 0;     // "ПервПримен"
    qint32 Proj = 0;     // "Проект", "Индекс"
    qint32 Izme = 0;     // "Изм", "Изм."
    qint32 Izml = 0;     // "ЛистИ"
    qint32 Ndoc = 0;     // "№ докум.", "НомИзв"
    qint32 Izmd = 0;     // "ДатаИ"
    qint32 Desi = 0;     // "Разраб", "Разраб."
    qint32 Chec = 0;     // "Пров"
    qint32 Addb = 0;     // "ДобПоле"
    qint32 Addf = 0;     // "ДобФам"
    qint32 Ncon = 0;     // "Нконтр", "Н. контр."
    qint32 Appr = 0;     // "Утв"
    qint32 Desd = 0;     // "ДатаР"
    qint32 Ched = 0;     // "ДатаП"
    qint32 Addd = 0;     // "ДатаД"
    qint32 Ncod = 0;     // "ДатаН"
    qint32 Appd = 0;     // "ДатаУ"
    qint32 Lite = 0;     // "Лит", "Лит."
    qint32 Page = 0;     // "НомЗаглЛиста"
    qint32 Pags = 0;     // "КолЛистовДокумента"
    qint32 Firm = 0;     // "Фирма"
    qint32 Spra = 0;     // "СправНом"
    qint32 Atop = 0;     // "НадГрафамиЗаказчика"
    qint32 Alit = 0;     // "УтвЛит"
    qint32 Adoc = 0;     // "УтвДок"
    qint32 Icus = 0;     // "ИндЗак"
    qint32 Inpo = 0;     // "ИнвНомПодл"
    qint32 Inpd = 0;     // "ДатаИнвНомПодл"
    qint32 Invz = 0;     // "ВзамИнвНом"
    qint32 Indu = 0;     // "ИнвНомДубл"
    qint32 Indd = 0;     // "ДатаИнвНомДубл"
    qint32 ObozLU = 0;   // "ОбозначениеЛУ"
    qint32 DateTime = 0; // "ДатаВремя"
    qint32 TitYes = 0;   // "ТитЛистДа"
    qint32 TitDepa = 0;  // "ТитВедомство"
    qint32 TitCode = 0;  // "ТитКодОКП"
    qint32 TitMark = 0;  // "ТитСпецОтмет"
    qint32 TitYear = 0;  // "ТитГод"
    qint32 Stamp0 = 0, Stamp1 = 0, Stamp2 = 0, Stamp3 = 0, Stamp4 = 0, Stamp5 = 0; // "ТитГриф0" ...
    qint32 Post0 = 0, Post1 = 0, Post2 = 0, Post3 = 0, Post4 = 0, Post5 = 0;       // "ТитДолжн0" ...
    qint32 Postf0 = 0, Postf1 = 0, Postf2 = 0, Postf3 = 0, Postf4 = 0, Postf5 = 0; // "ТитДолжнФам0" ...
    qint32 Postd0 = 0, Postd1 = 0, Postd2 = 0, Postd3 = 0, Postd4 = 0, Postd5 = 0; // "ТитДолжнДата0" ...
};
static_assert(sizeof(SpisColumns) == 66 * sizeof(qint32));

using SpisField = qint32 SpisColumns::*;

// One column of the register: the caption a new register gets, the other
// caption that selects the same field (or none), the field and the member of
// the attribute record the column holds (none for the file, the sheet and
// the time stamp).
struct SpisColumnDef {
    const char16_t* caption;
    const char16_t* alternative;
    SpisField field;
    const char16_t* member;
};

namespace SpisColumnTable {

// The 66 columns in the order of a new register's header.
std::span<const SpisColumnDef> Columns();
QStringList Captions();
// The caption a new register gives the field.
QString CaptionOf(SpisField field);

} // namespace SpisColumnTable
