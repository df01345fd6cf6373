/*
 * Finds a designation's inventory number in a tab-separated book and in the names of PDF files.
 * InvBookLoad fills the shared table arrInvBook, and InvBookFind scans it row by row, so the load
 * has to run before a lookup can find anything. InvNumberFromDuplicates joins both sources: it
 * collects and filters the file names, asks InvBookFind, and puts the book's item in front.
 */
#include "app/title/InventoryNumbers.h"

#include <QRegularExpression>
#include <QStringList>

#include "app/Commun.h"
#include "app/Cp1251.h"
#include "app/CrLf.h"
#include "app/FileBytes.h"
#include "app/FileHelpers.h"
#include "app/Globals.h"
#include "app/Numbers.h"
#include "app/VbText.h"
#include "app/WinAPI.h"

namespace {

// A book of several hundred thousand lines stays well under this.
constexpr qint64 kMaxInvBookBytes = 64 * 1024 * 1024;
// A duplicates folder of some hundred thousand files is looked through
// whole; a folder set to a whole disk is not.
constexpr qsizetype kMaxDuplicatesEntries = 500000;

} // namespace

namespace Commun {

void InvBookLoad()
{
    // Set before the early returns, so a reload that fails leaves no rows of an earlier book
    // behind.
    arrInvBook = Table2D(4, 1);
    QByteArray bytes;
    if (cfgInvBookFile.isEmpty() || !FileBytes::ReadRegular(cfgInvBookFile, kMaxInvBookBytes, bytes, nullptr))
        return;
    const QString sText = Cp1251::Decode(bytes);
    if (sText.isEmpty())
        return;
    static const QRegularExpression kLineEnd(QStringLiteral("\r?\n"));
    const QStringList lines = sText.split(kLineEnd);
    arrInvBook = Table2D(4, lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(u'\t');
        // The text after a final line end is such a line too; its row keeps its place, so row i
        // stays line i of the book.
        if (fields.size() != 4)
            continue;
        arrInvBook(0, i) = Numbers::WholeNumberFormat(Text::Trim(fields[0]), 1);
        for (qsizetype c = 1; c < 4; ++c)
            arrInvBook(c, i) = Text::Trim(fields[c]);
    }
}

QString InvBookFind(const QString& sOboz, QString& sCol1, QString& sCol3)
{
    sCol1.clear();
    sCol3.clear();
    // Without this check an empty designation would match column 2 of the first row left empty by
    // the load.
    if (sOboz.isEmpty())
        return QString();
    for (qsizetype i = 0; i < arrInvBook.RowCount(); ++i) {
        if (arrInvBook(2, i) == sOboz) {
            sCol1 = arrInvBook(1, i);
            sCol3 = arrInvBook(3, i);
            return arrInvBook(0, i);
        }
    }
    return QString();
}

} // namespace Commun

namespace CommunQuorelKelumTovrin {

QString InvNumberFromDuplicates(const QString& sOboz)
{
    if (!Commun::FolderExists(cfgDuplicatesFolder))
        return QString();
    QStringList names;
    WinAPI::SearchLimits limits;
    limits.nMaxEntries = kMaxDuplicatesEntries;
    if (WinAPI::FindFilesToList(cfgDuplicatesFolder, QStringLiteral("*.PDF"), nullptr, true, true, QStringLiteral("*"),
                                names, limits)
        == WinAPI::SearchEnd::Bounded)
        Commun::MsgWarn(QStringLiteral("Папка дубликатов просмотрена не вся: в ней больше %1 файлов и папок")
                            .arg(kMaxDuplicatesEntries)
                        + kCrLf + cfgDuplicatesFolder);
    // Compared as plain text: "#", "[" or "*" in a designation are no pattern.
    const QString sKey = u'_' + sOboz.toUpper();
    // The leading "_" ties the match to the start of the designation: "ab.1" becomes "_AB.1",
    // found in "00012_ab.1.pdf" but not in "00012_cab.1.pdf".
    names.removeIf([&](const QString& sName) { return !sName.toUpper().contains(sKey); });

    QString sBookItem;
    QString sCol1;
    QString sCol3;
    const QString sInvNumber = Commun::InvBookFind(sOboz, sCol1, sCol3);
    // The item brings its own closing "•", so the joined file names can follow it directly;
    // returned alone, it still ends in that separator.
    if (!sInvNumber.isEmpty())
        sBookItem =
            Numbers::WholeNumberFormat(sInvNumber, 5) + u'_' + sOboz + u' ' + sCol3 + QStringLiteral(" [Инв. кн.]•");
    if (names.isEmpty())
        return sBookItem.isEmpty() ? QStringLiteral(" ") : sBookItem;
    return sBookItem + names.join(u'•');
}

} // namespace CommunQuorelKelumTovrin
