/*
 * Picks a free number for a virtual component, forms its name and builds its record. The
 * identifier NewRecord writes into Filename is what NextIdentifier looks for, so a new record must
 * be in the array before the next number is asked for.
 */
#include "specification/VirtualComponentRecord.h"

#include <QSet>

#include "app/VbText.h"
#include "specification/OccuList.h"

using OccuList::kVirtualCompMarker;

namespace VirtualComponentRecord {

QString NextIdentifier(const OccuArray& arr, const QString& sVarNumb)
{
    QSet<QString> taken;
    for (qsizetype i = 1; i < arr.size(); ++i) {
        const clsOccu* occu = arr[i].get();
        // NewRecord puts the marker at the front of Filename, which is why cutting off its length
        // leaves the identifier.
        if (occu && occu->VarNumb == sVarNumb && occu->Filename.contains(kVirtualCompMarker))
            taken.insert(Text::Trim(occu->Filename.mid(kVirtualCompMarker.size())));
    }
    // Gaps are filled: with 1, 2 and 4 taken the result is 3.
    for (qsizetype n = 1;; ++n)
        if (!taken.contains(QString::number(n)))
            return QString::number(n);
}

QString NameOf(const QString& sIdentifier)
{
    return QStringLiteral("—Виртуальный компонент ") + sIdentifier;
}

std::shared_ptr<clsOccu> NewRecord(const QString& sIdentifier, const Placement& at)
{
    auto occu = std::make_shared<clsOccu>();
    occu->ThisVirtComp = true;
    occu->Filename = kVirtualCompMarker + u' ' + sIdentifier;
    // The leading dash is what makes IncludedInBOM false.
    occu->LineNew = NameOf(sIdentifier);
    occu->LineOld = occu->LineNew;
    occu->Pieces = QStringLiteral("1");
    occu->OccuID = qint32(at.index);
    occu->VarCode = at.sVarCode;
    occu->VarNumb = at.sVarNumb;
    occu->VarLite = at.sVarLite;
    occu->CompName = at.sCompName;
    occu->set_Sect(QStringLiteral("9"));
    return occu;
}

} // namespace VirtualComponentRecord
