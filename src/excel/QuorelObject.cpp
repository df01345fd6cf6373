#include "excel/clsQuorel.h"

#include "app/MsgBox.h"
#include "app/Numbers.h"
#include "platform/workbook/Error.h"

#include <limits>

namespace {

// The register sheet's column captions, in the column order of a new register.
QStringList SpisCaptions()
{
    QStringList captions{
        QStringLiteral("Файл"),        QStringLiteral("Лист"),           QStringLiteral("Обозначение"),
        QStringLiteral("Наименование"), QStringLiteral("Проект"),        QStringLiteral("ПервПримен"),
        QStringLiteral("Разраб"),      QStringLiteral("Пров"),           QStringLiteral("ДобПоле"),
        QStringLiteral("ДобФам"),      QStringLiteral("Нконтр"),         QStringLiteral("Утв"),
        QStringLiteral("ДатаР"),       QStringLiteral("ДатаП"),          QStringLiteral("ДатаД"),
        QStringLiteral("ДатаН"),       QStringLiteral("ДатаУ"),          QStringLiteral("Изм"),
        QStringLiteral("ЛистИ"),       QStringLiteral("№ докум."),       QStringLiteral("ДатаИ"),
        QStringLiteral("Лит"),         QStringLiteral("Фирма"),          QStringLiteral("СправНом"),
        QStringLiteral("УтвЛит"),      QStringLiteral("УтвДок"),         QStringLiteral("ИндЗак"),
        QStringLiteral("ИнвНомПодл"),  QStringLiteral("ДатаИнвНомПодл"), QStringLiteral("ВзамИнвНом"),
        QStringLiteral("ИнвНомДубл"),  QStringLiteral("ДатаИнвНомДубл"), QStringLiteral("ОбозначениеЛУ"),
        QStringLiteral("ДатаВремя"),   QStringLiteral("ТитЛистДа"),      QStringLiteral("ТитВедомство"),
        QStringLiteral("ТитКодОКП"),   QStringLiteral("ТитСпецОтмет"),   QStringLiteral("ТитГод"),
    };
    for (const char16_t* stem : {u"ТитГриф", u"ТитДолжн", u"ТитДолжнФам", u"ТитДолжнДата"})
        for (int i = 0; i <= 5; ++i)
            captions.append(QString::fromUtf16(stem) + QString::number(i));
    captions << QStringLiteral("НомЗаглЛиста") << QStringLiteral("КолЛистовДокумента")
             << QStringLiteral("НадГрафамиЗаказчика");
    return captions;
}

} // namespace

clsQuorel::clsQuorel() : arrSpisCaptions(SpisCaptions()), sIcusFontSize(QStringLiteral("12"))
{
    oClassCRC.SetAlgorithm(1);
}

void clsQuorel::IcusAlign(const QString& newIcusAlign)
{
    qint32 n = 0;
    const bool bWhole = Numbers::TextToLong(newIcusAlign, &n) && n < std::numeric_limits<qint32>::max();
    nIcusAlign = bWhole ? n + 1 : 2;
}

void clsQuorel::QuorelMsg(const QString& sText)
{
    MsgBox(sText, vbExclamation + vbOKOnly, QStringLiteral(" Quorel"));
}

wb::Worksheet& clsQuorel::CurSheetOrRaise() const
{
    if (!oCurSheet)
        RaiseNotSet();
    return *oCurSheet;
}

void clsQuorel::RaiseNotSet()
{
    wb::Raise(wb::ErrObjectRequired, QStringLiteral("Object variable or With block variable not set"));
}

QString clsQuorel::Description(const std::exception& e)
{
    if (const auto* error = dynamic_cast<const wb::Error*>(&e))
        return error->Description();
    return QString::fromUtf8(e.what());
}
