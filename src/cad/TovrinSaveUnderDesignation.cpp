/*
 * Saves a CAD document and, for one that carries the mark tested by HasTovrinMark, keeps the
 * change number in its file name in step with the one in its properties. An unmarked document is
 * saved under its own path. For a marked one the designation and change number are read from the
 * properties and compared with the file name; the outcome is a refusal with a message, a plain
 * save, or a save under a new name in the same folder. SaveActiveDoc only fetches the active
 * document and hands it to SaveDocument.
 */
#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/FileHelpers.h"
#include "app/Numbers.h"
#include "app/PathHelpers.h"
#include "attributes/AttrCatalog.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"

using namespace cad;

namespace {

// The change number the file name carries right after the designation, as
// decimal text; "" when the name does not go on from the designation with "(".
QString ChangeInFileName(const QString& fn, const QString& sOboz)
{
    // With designation "X" the name "X(2) Вал.sldprt" gives "2", while "X Вал.sldprt" gives an
    // empty text.
    if (!fn.startsWith(sOboz + u'(', Qt::CaseInsensitive))
        return {};
    return Numbers::NumberText(Numbers::LeadingNumber(fn.mid(fn.indexOf(u'(') + 1)));
}

// Why a marked document must not be saved under its name; "" when it may.
QString RefusalReason(const QString& fn, const QString& sOboz, const QString& sIzme, const QString& sIzmeInName)
{
    if (fn.isEmpty())
        return QStringLiteral("Путь файла не обнаружен");
    if (!sOboz.isEmpty() && !fn.startsWith(sOboz, Qt::CaseInsensitive))
        return QStringLiteral("Имя файла начинается не с обозначения документа");
    if (sIzme.isEmpty() && !sIzmeInName.isEmpty())
        return QStringLiteral("Номер изменения документа в свойствах отсутствует") + kCrLf
               + QStringLiteral("Номер изменения документа в имени файла ") + Quoted(sIzmeInName);
    // A name without a number is no obstacle: NameWithChange adds the one from the properties.
    if (sIzme.isEmpty() || sIzmeInName.isEmpty())
        return {};
    qint32 nIzme = 0;
    // The number must be whole and fit 16 bits, otherwise it is refused like a smaller one. With 3
    // in the properties a name with "(2)" passes and one with "(4)" does not.
    const bool bWhole = Numbers::TextToLong(sIzme, &nIzme) && nIzme >= -32768 && nIzme <= 32767;
    if (!bWhole || nIzme < Numbers::LeadingNumber(sIzmeInName))
        return QStringLiteral("Номер изменения документа в свойствах ") + Quoted(sIzme) + kCrLf
               + QStringLiteral("меньше номера изменения в имени файла ") + Quoted(sIzmeInName);
    return {};
}

// The file name with the change number put after the designation.
QString NameWithChange(const QString& fn, const QString& sOboz, const QString& sIzme, const QString& sIzmeInName)
{
    // Taken from document data: it must not name a file outside the folder.
    const QString sHead = Commun::FileNameClean(sOboz + u'(' + sIzme + u')');
    // The old head is replaced up to its closing bracket: change 3 turns "X(2) Вал.sldprt" into
    // "X(3) Вал.sldprt". Without a number in the name the designation itself is replaced, so "X
    // Вал.sldprt" gives the same result.
    if (!sIzmeInName.isEmpty())
        return sHead + fn.mid(fn.indexOf(u')') + 1);
    const qsizetype at = sOboz.isEmpty() ? -1 : fn.indexOf(sOboz, 0, Qt::CaseInsensitive);
    // Without a designation there is nothing to put the number behind, and the name stays.
    if (at < 0)
        return fn;
    return fn.left(at) + sHead + fn.mid(at + sOboz.size());
}

} // namespace

bool clsTovrin::SaveActiveDoc(StatusSink* pnStatus, QString& fn)
{
    SwModelDoc doc;
    Step([&] { doc = ActiveDoc(); });
    return SaveDocument(doc, pnStatus, fn);
}

// fn is filled for a marked document only, also when the save is refused; after a plain save, or
// with no document, it is empty.
bool clsTovrin::SaveDocument(const SwModelDoc& doc, StatusSink* pnStatus, QString& fn)
{
    StatusText(pnStatus, QStringLiteral("С О Х Р А Н Е Н И Е"));
    fn.clear();
    bool result = false;
    // The file a save tried to write and why it could not.
    QString ffnTried, sWhy;
    bool bMarked = false;
    if (doc)
        Step([&] { bMarked = HasTovrinMark(doc); });
    if (doc && !bMarked) {
        Step([&] {
            ffnTried = doc->GetPathName();
            result = doc->Save(&sWhy);
        });
    } else if (doc) {
        QString sOboz, sIzme, raw;
        Step([&] {
            const cadhost::CustomPropertyManager* props = Need(doc->GetCustomPropertyManager(QString()));
            props->Get(arrAttrCatalog[acfDrawingProperty][acrOBOZ], raw, sOboz);
            props->Get(arrAttrCatalog[acfDrawingProperty][acrIZME], raw, sIzme);
        });
        QString ffn;
        Step([&] { ffn = doc->GetPathName(); });
        fn = Commun::FileNameOfPath(ffn);
        const QString sIzmeInName = ChangeInFileName(fn, sOboz);
        const QString sReason = RefusalReason(fn, sOboz, sIzme, sIzmeInName);
        if (!sReason.isEmpty()) {
            StatusText(pnStatus, QString());
            Commun::MsgWarn(sReason + kTwoLines + QStringLiteral("Файл не будет автосохранен") + SWVersion(kTwoLines),
                            vbOKOnly);
            // The message above has given the exact reason, so the general one at the end is left
            // out.
            return false;
        }
        ffnTried = ffn;
        // Two empty numbers are equal too, so a marked document without any change number keeps
        // its name.
        if (sIzmeInName == sIzme) {
            Step([&] { result = doc->Save(&sWhy); });
        } else {
            fn = NameWithChange(fn, sOboz, sIzme, sIzmeInName);
            const QString ffnNew = FolderOfPath(ffn) + fn;
            ffnTried = ffnNew;
            Step([&] { doc->SaveAs(ffnNew, &sWhy); });
            result = Commun::FileExists(ffnNew);
        }
    }
    StatusText(pnStatus, QString());
    // A missing document also arrives here, with neither path nor reason to add.
    if (!result)
        Commun::MsgWarn(QStringLiteral("Не могу автосохранить...") + kCrLf
                            + QStringLiteral("Возможно, файл ни разу не сохранен")
                            + (ffnTried.isEmpty() ? QString() : kTwoLines + ffnTried)
                            + (sWhy.isEmpty() ? QString() : kCrLf + sWhy) + SWVersion(kTwoLines),
                        vbOKOnly);
    return result;
}
