/*
 * Turns the sheet option and the counts of a search run into the sheets to visit and the texts
 * shown at its end. Scope sets the sheet flags and words the place. CountLabel and ReportText both
 * add up counts per kind, but the label takes in every kind while the report passes over those not
 * searched, so the two totals agree only if the skipped kinds hold zeros. Nothing is stored
 * between calls.
 */
#include "app/find/FindReport.h"

#include <QStringList>

#include "app/CrLf.h"

namespace FindReport {

namespace {

const QString kReportColumn = QStringLiteral("\t      ");

} // namespace

SheetScope Scope(int nOption, int nSheetCount, const QString& sCaption, const QString& sAll, const QString& sCurr,
                 const QList<bool>& listed, bool bListValid)
{
    SheetScope scope;
    // Entry 0 is a flag of its own, so 3 sheets need 4 entries; a negative count leaves just entry
    // 0.
    scope.sheets = QList<bool>(qMax(0, nSheetCount) + 1, false);
    QString sNumbers;
    if (nOption == 0) {
        for (int s = 1; s <= nSheetCount; ++s)
            scope.sheets[s] = true;
        sNumbers = sAll;
    } else if (nOption == 1) {
        scope.sheets[0] = true;
        sNumbers = sCurr;
    } else if (nOption == 2) {
        scope.sheets = listed;
        QStringList numbers;
        // An invalid list adds no numbers, and the place is then the caption and a blank. Flags
        // set at 1, 3 and 4 give "1, 3, 4".
        for (int s = 1; bListValid && s < listed.size(); ++s)
            if (listed[s])
                numbers << QString::number(s);
        sNumbers = numbers.join(QStringLiteral(", "));
    } else {
        return scope;
    }
    // In a caption "&" marks the shortcut letter and would show up in plain text; it is removed
    // from the numbers' text as well.
    scope.sPlace = QString(sCaption + u' ' + sNumbers).remove(u'&');
    return scope;
}

QString CountLabel(const FindReplaceCounts& counts, bool bReplace)
{
    // The sums are 64 bits wide, so adding the int counts of all kinds cannot overflow.
    qint64 nFound = 0;
    qint64 nReplaced = 0;
    for (int k = 0; k < kFindKindCount; ++k) {
        nFound += counts[0][k];
        nReplaced += counts[1][k];
    }
    QString sLabel = QStringLiteral("Найдено    ") + QString::number(nFound) + kCrLf;
    if (bReplace)
        sLabel += QStringLiteral("Заменено  ") + QString::number(nReplaced);
    return sLabel;
}

QStringList FailureLines(const QList<Failure>& failures)
{
    QStringList lines;
    for (const Failure& failure : failures) {
        QString sLine =
            (failure.bSaving ? QStringLiteral("Не сохранен, замены отменены: ") : QStringLiteral("Не открыт: "))
            + failure.ffn;
        if (!failure.sReason.isEmpty())
            sLine += QStringLiteral(" (") + failure.sReason + u')';
        lines << sLine;
    }
    return lines;
}

QString ReportText(const Report& report)
{
    // Each empty string becomes an empty line when the list is joined at the end.
    QStringList lines{QStringLiteral("Найти: \t\t") + report.sFind,
                      QStringLiteral("Заменить на: \t") + report.sReplace,
                      QString(),
                      QStringLiteral("Место поиска \tНайдено\tЗаменено"),
                      QString(48, u'-'),
                      QString(),
                      report.sPlace,
                      QString()};
    qint64 nFound = 0;
    qint64 nReplaced = 0;
    for (int k = 0; k < kFindKindCount; ++k) {
        QString sFound = QStringLiteral("-");
        QString sReplaced = QStringLiteral("-");
        if (report.findIn[k]) {
            nFound += report.counts[0][k];
            nReplaced += report.counts[1][k];
            sFound = QString::number(report.counts[0][k]);
            sReplaced = QString::number(report.counts[1][k]);
        }
        lines << QStringLiteral("    ") + report.tags[k] + kReportColumn + sFound + kReportColumn + sReplaced;
    }
    lines << QString()
          << QStringLiteral("В с е г о :  ") + kReportColumn + QString::number(nFound) + kReportColumn
                 + QString::number(nReplaced)
          << QString() << QStringLiteral("Время поиска:") + kReportColumn + report.sTime;
    if (!report.failures.isEmpty())
        lines << QString() << FailureLines(report.failures);
    return lines.join(kCrLf);
}

} // namespace FindReport
