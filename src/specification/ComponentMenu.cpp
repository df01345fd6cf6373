/*
 * Holds the decisions behind a component's menu commands, apart from the windows that ask and
 * report. For a quantity, QuantityKindOf maps the section key to a kind, QuestionOf gives the
 * prompt and its suggested answer, and PiecesReply or MaterialReply turns the typed text into
 * either a quantity or a refusal message. AsksAgain then tells from the refusal's buttons whether
 * to repeat the question.
 */
#include "specification/ComponentMenu.h"

#include "app/CrLf.h"
#include "app/MsgBox.h"
#include "specification/SpecLine.h"
#include "specification/SpecMaterialQuantity.h"
#include "specification/TypedPieces.h"

namespace ComponentMenu {

namespace {

// A refusal carries an empty quantity and a message; an accepted reply is the reverse, with style
// 0.
QuantityReply Refused(const QString& sMessage, int nStyle, bool bWarnBox = false)
{
    return {QString(), sMessage, nStyle, bWarnBox};
}

} // namespace

// Records are matched by the name parsed from their lines, so every record with the same name as
// sLine gets the value, not just the one chosen. Slot 0 is left alone.
void SetPoziAsPrev(OccuArray& arr, const QString& sLine, bool bAsPrev)
{
    const QString sKey = Spec::NaimFromLine(sLine);
    const QString sValue = bAsPrev ? QStringLiteral("1") : QStringLiteral("0");
    for (qsizetype i = 1; i < arr.size(); ++i)
        if (arr[i] && Spec::NaimFromLine(arr[i]->LineNew) == sKey)
            arr[i]->PoziAsPrev = sValue;
}

QuantityKind QuantityKindOf(const QString& sKey)
{
    static const QStringList pieces{QStringLiteral("lnkoms"), QStringLiteral("lnsbor"), QStringLiteral("lndeta"),
                                    QStringLiteral("lnstan"), QStringLiteral("lnprch"), QStringLiteral("vckoms"),
                                    QStringLiteral("vcsbor"), QStringLiteral("vcdeta"), QStringLiteral("vcstan"),
                                    QStringLiteral("vcprch")};
    if (pieces.contains(sKey))
        return QuantityKind::Pieces;
    if (sKey == u"lnmate" || sKey == u"vcmate")
        return QuantityKind::Material;
    return QuantityKind::None;
}

QuantityQuestion QuestionOf(QuantityKind kind, const QString& sPieces, const QString& sQuantity)
{
    // No-break spaces are taken out of the suggested number, so a grouped "1 250" is offered as
    // 1250.
    if (kind == QuantityKind::Pieces)
        return {QStringLiteral("Введите новое количество изделия"), QString(sPieces).remove(QChar(0xA0))};
    return {QStringLiteral("Введите новое количество материала и единицу измерения"), sQuantity};
}

QString NoSectionMessage()
{
    return QStringLiteral("Для изменения количества поместите запись ") + kCrLf
           + QStringLiteral("в один из разделов спецификации");
}

QuantityReply PiecesReply(const QString& sAnswer)
{
    const QString sNumber = Spec::TypedPieces(sAnswer);
    if (sNumber.isEmpty())
        return Refused(QStringLiteral("Для указания количества используйте натуральное число"), vbExclamation);
    return {sNumber, QString(), 0, false};
}

QuantityReply MaterialReply(const QString& sAnswer)
{
    QString sNumber;
    QString sQuantity;
    // Each failure has its own message, so the user learns whether the number or the unit is
    // wanting. On success the full quantity is returned; the bare number is not used here.
    switch (Spec::TypedMaterialQuantity(sAnswer, sNumber, sQuantity)) {
    case Spec::TypedQuantity::NoNumber:
        return Refused(
            QStringLiteral("Задайте количество вещественным числом") + kCrLf + kCrLf
                + QStringLiteral("Внимание! Количество выделенного компонента будет изменено в активной сборке"),
            vbRetryCancel, true);
    case Spec::TypedQuantity::NoUnit:
        return Refused(QStringLiteral("Укажите единицу измерения"), vbRetryCancel + vbInformation);
    case Spec::TypedQuantity::NoMeasureUnit:
        return Refused(QStringLiteral("Укажите ЕДИНИЦУ измерения"), vbRetryCancel + vbInformation);
    case Spec::TypedQuantity::Done: break;
    }
    return {sQuantity, QString(), 0, false};
}

// The low three bits of the style hold the button set: vbRetryCancel (5) + vbInformation (64) is
// 69, and 69 & 7 gives 5, so the pressed button decides. vbExclamation (48) leaves 0, a box
// without a choice, and the question is repeated. Meant for refusals only, as the style 0 of an
// accepted reply gives true as well.
bool AsksAgain(const QuantityReply& reply, int nButton)
{
    return (reply.nStyle & 7) != vbRetryCancel || nButton == vbRetry;
}

// Records sharing the chosen item number all take the quantity. Without an item number the
// component name decides, and then only among records that have no number either.
void CopyMaterialQuantity(OccuArray& arr, const clsOccu& chosen, const QString& sQuantity)
{
    // Copies: the chosen record may be one of those changed.
    const QString sPozi = chosen.CompPozi;
    const QString sCompName = chosen.CompName;
    for (const auto& occu : arr)
        if (occu && occu->CompPozi == sPozi && (!sPozi.isEmpty() || occu->CompName == sCompName))
            occu->set_Quantity(sQuantity);
}

} // namespace ComponentMenu
