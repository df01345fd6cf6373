#pragma once
#include <QList>
#include <QString>

#include <array>
#include <optional>

#include "app/find/FindKinds.h"

// What a run of the find window searches on each drawing and what it tells
// at the end, without the window: the sheet table and the text naming the
// sheets, the count label and the report.
namespace FindReport {

// The sheets of a drawing to search (entry 0 set: the active sheet only;
// else entry s for sheet s) and the text naming them; no text when no
// sheet option is chosen (the last one stays).
struct SheetScope {
    QList<bool> sheets;
    std::optional<QString> sPlace;
};
// nOption is the chosen sheet option (-1 for none), sCaption its caption;
// sAll and sCurr the texts of all the sheet numbers and of the active one;
// listed the flags of the typed numbers, bListValid whether they were valid.
SheetScope Scope(int nOption, int nSheetCount, const QString& sCaption, const QString& sAll, const QString& sCurr,
                 const QList<bool>& listed, bool bListValid);

// The count label at the end of a run: "Найдено    " and the total found,
// a line break and, for a replace run, "Заменено  " and the total replaced.
QString CountLabel(const FindReplaceCounts& counts, bool bReplace);

// A drawing of the run that could not be opened, or whose replacements could
// not be saved, and the reason the CAD application gave (may be empty).
struct Failure {
    QString ffn;
    bool bSaving = false;
    QString sReason;
};
// One line per drawing: "Не открыт: " or "Не сохранен, замены отменены: ",
// the path and the reason in brackets.
QStringList FailureLines(const QList<Failure>& failures);

struct Report {
    QString sFind;
    QString sReplace;
    QString sPlace;
    std::array<QString, kFindKindCount> tags;
    FindKindFlags findIn{};
    FindReplaceCounts counts{};
    QString sTime;
    QList<Failure> failures;
};
// The report box's text: texts, place, a line per kind (a kind not
// searched shows "-" and stays out of the sums), the sums and the time,
// then after an empty line the drawings that failed, if any.
QString ReportText(const Report& report);

} // namespace FindReport
