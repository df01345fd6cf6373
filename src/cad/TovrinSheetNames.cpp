/*
 * Gives sheets the standard names by their place in the drawing and returns the names as one list,
 * in which @ marks each name that differs. Renaming takes two passes, first to temporary names and
 * then to the final ones, and an exception on the way sends the sheets back to their old names.
 */
#include <QStringList>

#include "app/ErrorReason.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"

using namespace cad;

namespace {

const QString kSheetNameStem = QStringLiteral("Лист");
// Marks a sheet whose name is not the standard one for its place.
const QChar kOffStandardMark = u'@';
// Ends every name between the passes, which frees the standard names so
// that sheets can exchange them.
const QChar kTemporaryNameMark = QChar(0x2022);

void AppendSheetEntry(QString& sList, const QString& sEntry)
{
    if (!sList.isEmpty())
        sList += QStringLiteral(", ");
    sList += sEntry;
}

// Gives every sheet the name it had, through its temporary name so that
// names held by other sheets are freed first.
void RestoreSheetNames(const SwDrawingDoc& oDrawDoc, const QStringList& arrNamesBefore)
{
    QStringList names;
    Step([&] { names = oDrawDoc->GetSheetNames(); });
    // Sheets are matched by position, so a different count, or a list that could not be read,
    // leaves the names alone.
    if (names.size() != arrNamesBefore.size())
        return;
    for (const bool bFinal : {false, true}) {
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (names.at(i) == arrNamesBefore.at(i))
                continue;
            const QString sWanted = bFinal ? arrNamesBefore.at(i) : arrNamesBefore.at(i) + kTemporaryNameMark;
            Step([&] {
                cadhost::Sheet* sheet = Need(oDrawDoc->GetSheet(names.at(i)));
                // The list follows accepted changes only, so the second pass still finds a sheet
                // by the name it really has.
                if (sheet->SetName(sWanted))
                    names[i] = sWanted;
            });
        }
    }
}

} // namespace

QString clsTovrin::REN_RenameSheets(bool& bOnlyRead)
{
    const std::optional<ActiveDrawing> drawing = IsDrawDoc(nullptr);
    if (!drawing)
        return {};
    const SwDrawingDoc oDrawDoc = drawing->oDrawDoc;
    QString sList;
    QStringList arrNamesBefore;
    try {
        arrNamesBefore = oDrawDoc->GetSheetNames();
        for (qsizetype i = 0; i < arrNamesBefore.size(); ++i) {
            const QString& sName = arrNamesBefore.at(i);
            AppendSheetEntry(sList,
                             sName == kSheetNameStem + QString::number(i + 1) ? sName : kOffStandardMark + sName);
        }
        // Leaves before any change when only reading is asked for or no name is marked. A list
        // such as Лист1, @Вид goes on to the renaming.
        if (bOnlyRead || !sList.contains(kOffStandardMark))
            return sList;
        {
            const SWRedrawLock lock(*this);
            for (const QString& sName : oDrawDoc->GetSheetNames())
                Need(oDrawDoc->GetSheet(sName))->SetName(sName + kTemporaryNameMark);
            sList.clear();
            // The list must be read again, because sheets are looked up by name and the first pass
            // has changed the names.
            const QStringList names = oDrawDoc->GetSheetNames();
            for (qsizetype i = 0; i < names.size(); ++i) {
                const QString sWanted = kSheetNameStem + QString::number(i + 1);
                cadhost::Sheet* sheet = Need(oDrawDoc->GetSheet(names.at(i)));
                sheet->SetName(sWanted);
                // The name read back decides, not the result of SetName; a sheet that refused is
                // listed with @ and the name it had after the first pass.
                const QString sRead = sheet->GetName();
                AppendSheetEntry(sList, sRead == sWanted ? sRead : kOffStandardMark + names.at(i));
            }
        }
        SwModelDoc oDoc = oDrawDoc;
        RedrawDoc(oDoc, false);
        return sList;
    } catch (const std::exception& e) {
        if (!arrNamesBefore.isEmpty())
            RestoreSheetNames(oDrawDoc, arrNamesBefore);
        ErrorMessage(QStringLiteral("REN_RenameSheets"), Commun::ErrorReason(e));
        return sList;
    }
}
