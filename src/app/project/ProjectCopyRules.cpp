/*
 * Plans and makes the folders of a project copied under new designations. Bases gathers the
 * distinct bases from the items' texts; CopyPlan finds once which base each item's name and folder
 * hold, so that NewNames and NewFoldersOf only have to put in the new ones. MakeFolder creates a
 * folder level by level and notes the outcome in a CopyReport, which ReportText turns into a
 * message. Items and table rows are matched by index, so a table given to a plan must keep the row
 * order the plan was built with.
 */
#include "app/project/ProjectCopyRules.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <sys/stat.h>

#include "app/FileBytes.h"
#include "app/VbText.h"

namespace ProjCopy {

namespace {

const QString kCopyObozForm = QStringLiteral("[А-Я][А-Я][А-Я][А-Я].######.###*");
// The length of the form without its "*": four letters, a dot, six digits, a dot and three digits,
// 4 + 1 + 6 + 1 + 3. The two constants must change together.
constexpr int kCopyBaseLength = 15;
// Entries a report lists of each kind before it counts the rest.
constexpr qsizetype kReportLines = 10;

// The folder below the project folder, with its closing separator; "" for
// the project folder itself.
QString FolderBelow(const QString& sPath, const QString& sProjDir)
{
    // Cuts by length without comparing, so sPath must lie below sProjDir. With "/p/A/" and
    // "/p/A/B/" the trimmed folder has 4 characters, 5 are cut and "B/" remains.
    return sPath.mid(WithoutClosingSeparator(sProjDir).size() + 1);
}

// The bases of a table found in a text by the texts of their length it
// holds, looked up, rather than by a search for each base. The bases' texts
// outlive it.
class BaseFinder {
public:
    explicit BaseFinder(const QStringList& bases)
    {
        for (qsizetype row = 0; row < bases.size(); ++row) {
            const QString& sBase = bases.at(row);
            // A base standing twice counts at its first row.
            if (sBase.isEmpty() || m_first.contains(sBase))
                continue;
            m_first.insert(sBase, row);
            if (!m_lengths.contains(sBase.size()))
                m_lengths.append(sBase.size());
        }
    }

    // The first base in the table's order that the text holds (letter case
    // counts); -1 for none.
    qsizetype FirstIn(QStringView sText) const
    {
        qsizetype first = -1;
        // For each length a window slides over the text: 15 characters in a text of 17 are tried
        // at 0, 1 and 2. A hit does not end the search, since a later window may hold a base from
        // an earlier row.
        for (const qsizetype length : m_lengths)
            for (qsizetype at = 0; at + length <= sText.size(); ++at)
                if (const auto it = m_first.constFind(sText.mid(at, length));
                    it != m_first.cend() && (first < 0 || *it < first))
                    first = *it;
        return first;
    }

private:
    QHash<QStringView, qsizetype> m_first; // a base's first row, by its text
    QList<qsizetype> m_lengths;            // of the bases, each once
};

} // namespace

QString WithoutClosingSeparator(const QString& sFolder)
{
    QString s = sFolder;
    // Stops at one character, so the root "/" does not become empty.
    while (s.size() > 1 && (s.back() == u'/' || s.back() == u'\\'))
        s.chop(1);
    return s;
}

bool TakesPart(const CopyItem& item, const QString& sProjDir)
{
    // An empty project folder is refused here because it would leave a bare "/" below, with which
    // every absolute path begins.
    if (item.icon == QStringLiteral("slddrwdel") || sProjDir.isEmpty())
        return false;
    // The separator keeps "/p/A1/x" out of the project "/p/A".
    const QString sDir = WithoutClosingSeparator(sProjDir) + u'/';
    return item.path.startsWith(sDir, Qt::CaseInsensitive);
}

Table2D Bases(const QList<CopyItem>& items, const QString& sProjDir)
{
    Table2D arrOboz(ObozFieldCount, 0);
    QSet<QString> seen;
    for (const CopyItem& item : items) {
        if (!TakesPart(item, sProjDir) || !Text::Like(item.text, kCopyObozForm))
            continue;
        // Texts that differ only after the base, such as one with a suffix "СБ" and one without,
        // share a single row.
        const QString sBase = item.text.left(kCopyBaseLength);
        if (seen.contains(sBase))
            continue;
        seen.insert(sBase);
        arrOboz.AppendRow({sBase});
    }
    return arrOboz;
}

CopyPlan::CopyPlan(const QList<CopyItem>& items, const QString& sProjDir, const Table2D& arrOboz)
    : m_folderRows(arrOboz.RowCount())
{
    m_bases.reserve(arrOboz.RowCount());
    for (qsizetype b = 0; b < arrOboz.RowCount(); ++b)
        m_bases.append(arrOboz(ObozBase, b));
    // Built only after m_bases is filled, because the finder keeps views into its texts.
    const BaseFinder bases(m_bases);
    m_rows.reserve(items.size());
    for (const CopyItem& item : items) {
        // Added before the test, so an item that takes no part still holds its place and row
        // numbers equal item indexes.
        Row& row = m_rows.emplace_back();
        if (!TakesPart(item, sProjDir))
            continue;
        row.text = item.text;
        row.below = FolderBelow(item.path, sProjDir);
        row.fileBase = bases.FirstIn(row.text);
        row.folderBase = bases.FirstIn(row.below);
        // The way back from a table row to the items in its folders, which NewFoldersOf follows.
        if (row.folderBase >= 0)
            m_folderRows[row.folderBase].append(m_rows.size() - 1);
    }
}

QList<CopyNames> CopyPlan::NewNames(const QString& sTarget, const Table2D& arrOboz) const
{
    QList<CopyNames> names;
    names.reserve(m_rows.size());
    const QString sTargetDir = WithoutClosingSeparator(sTarget);
    for (const Row& row : m_rows) {
        // One entry for each item, in the items' order; a name stays unset when no base was found
        // or the base has no new designation yet.
        CopyNames& n = names.emplace_back();
        // The text is copied because replace works in place, and it changes every occurrence of
        // the base.
        if (const qsizetype b = row.fileBase; b >= 0 && !arrOboz(ObozNew, b).isEmpty())
            n.newFile = QString(row.text).replace(m_bases.at(b), arrOboz(ObozNew, b));
        // The folder's base may be another than the file's. With target "/new", "АБВГ.123456.001
        // Рама/" and the new "АБВГ.123456.007" the path is "/new/АБВГ.123456.007 Рама/".
        if (const qsizetype b = row.folderBase; b >= 0 && !arrOboz(ObozNew, b).isEmpty())
            n.newPath = sTargetDir + u'/' + QString(row.below).replace(m_bases.at(b), arrOboz(ObozNew, b));
    }
    return names;
}

QStringList CopyPlan::NewFoldersOf(const QString& sTarget, qsizetype nRow, const QString& sNewOboz) const
{
    QStringList folders;
    if (sNewOboz.isEmpty())
        return folders;
    const QString sTargetDir = WithoutClosingSeparator(sTarget);
    QSet<QString> seen;
    // nRow must be a row of the table the plan was built from. Several files of one folder lead to
    // the same new folder, which is listed once, at its first appearance.
    for (const qsizetype r : m_folderRows.at(nRow)) {
        const QString sFolder = sTargetDir + u'/' + QString(m_rows.at(r).below).replace(m_bases.at(nRow), sNewOboz);
        if (!seen.contains(sFolder)) {
            seen.insert(sFolder);
            folders.append(sFolder);
        }
    }
    return folders;
}

QString NameInFolders(const QStringList& folders, const QString& sOboz)
{
    for (const QString& sFolder : folders)
        for (const QString& sLevel : sFolder.split(u'/', Qt::SkipEmptyParts))
            if (sLevel.contains(sOboz))
                return QString(sLevel).remove(sOboz).trimmed();
    return {};
}

QStringList FolderLevels(const QString& sNewPath, const QString& sTarget)
{
    const QString sTargetDir = WithoutClosingSeparator(sTarget) + u'/';
    // An empty target leaves only "/", one character, and gives no levels. Letter case counts
    // here, unlike in TakesPart.
    if (sTargetDir.size() < 2 || !sNewPath.startsWith(sTargetDir))
        return {};
    QStringList levels;
    QString sLevel = WithoutClosingSeparator(sTarget);
    for (const QString& piece : sNewPath.mid(sTargetDir.size()).split(u'/', Qt::SkipEmptyParts)) {
        // Such a piece could lead out of the target, so the whole path is refused rather than the
        // piece skipped.
        if (piece == QStringLiteral(".") || piece == QStringLiteral(".."))
            return {};
        // Parents come before children, as MakeFolder needs: "/new/A/B/" below "/new" gives
        // "/new/A", then "/new/A/B".
        sLevel += u'/' + piece;
        levels.append(sLevel);
    }
    return levels;
}

QString TargetRefusal(const QString& sTarget)
{
    const QString sChoose = QStringLiteral("кнопкой «...» в рамке «Новый проект».");
    if (sTarget.trimmed().isEmpty())
        return QStringLiteral("Папки не созданы: не указана папка для копирования проекта.\nВыберите её ") + sChoose;
    const QFileInfo target(sTarget);
    // An empty text means that the target can be used.
    if (target.isDir())
        return {};
    // Folders have returned above, so whatever exists here is something else.
    if (target.exists())
        return QStringLiteral("Папки не созданы: на месте папки для копирования проекта файл\n") + sTarget
               + QStringLiteral("\nВыберите папку ") + sChoose;
    return QStringLiteral("Папки не созданы: нет папки для копирования проекта\n") + sTarget
           + QStringLiteral("\nСоздайте эту папку или выберите другую ") + sChoose;
}

bool MakeFolder(const QString& sNewPath, const QString& sTarget, CopyReport& report)
{
    // Reports show paths relative to the target, without the closing separator.
    const QString sShown = WithoutClosingSeparator(FolderBelow(sNewPath, sTarget));
    const QStringList levels = FolderLevels(sNewPath, sTarget);
    if (levels.isEmpty())
        return false;
    // Nothing is made under or beside a file that stands in the way.
    for (const QString& sLevel : levels) {
        const QFileInfo level(sLevel);
        if (level.exists() && !level.isDir()) {
            report.notMade.append(FolderBelow(sLevel, sTarget) + QStringLiteral(" — на этом месте файл"));
            return false;
        }
    }
    bool bMade = false;
    for (const QString& sLevel : levels) {
        // Levels that are there already, perhaps from an earlier call with a common parent, are
        // passed over and do not count as made.
        if (QFileInfo(sLevel).isDir())
            continue;
        // mkdir makes one level at a time, hence the walk from the top; the process's umask
        // narrows the 0777.
        if (::mkdir(QFile::encodeName(sLevel).constData(), 0777) != 0) {
            // A full disk asks for room, a missing right for someone who has it.
            report.notMade.append(FolderBelow(sLevel, sTarget) + QStringLiteral(" — не удалось создать: ")
                                  + FileBytes::FolderReason(errno, QFileInfo(sLevel).absolutePath()));
            // Levels made before the failure stay on disk, so the result can be true although the
            // folder itself is missing and stands in notMade.
            return bMade;
        }
        bMade = true;
    }
    (bMade ? report.made : report.existed).append(sShown);
    return bMade;
}

QString ReportText(const CopyReport& report)
{
    // One paragraph for each kind, its entries one a line.
    QStringList paragraphs;
    const auto section = [&paragraphs](const QString& sHead, const QStringList& items) {
        // A kind without entries gets no paragraph, not even its heading.
        if (items.isEmpty())
            return;
        QStringList lines{sHead};
        lines.append(items.mid(0, kReportLines));
        // With 13 entries, ten are listed and the last line reads "… и ещё 3".
        if (items.size() > kReportLines)
            lines.append(QStringLiteral("… и ещё %1").arg(items.size() - kReportLines));
        paragraphs.append(lines.join(u'\n'));
    };
    // The text about no file having a new folder is used only when neither failure flag is set and
    // the three folder lists are empty; otherwise it would hide the real reason.
    if (report.bRegisterFailed)
        paragraphs.append(QStringLiteral("Новые обозначения не выданы и папки под ними не созданы: реестр "
                                         "обозначений не удалось прочитать или записать (причину база данных "
                                         "сообщила выше)."));
    else if (!report.bRereadFailed && report.made.isEmpty() && report.existed.isEmpty() && report.notMade.isEmpty())
        // Say how a file gets one: nothing else in the window tells.
        paragraphs.append(QStringLiteral("Папки не созданы: ни у одного файла нет новой папки.\n"
                                         "Новую папку получает файл, лежащий в подпапке папки верхней сборки, "
                                         "в имени которой есть обозначение."));
    // These come even after a failure, so that what was already made or registered is still told.
    section(QStringLiteral("Созданы папки:"), report.made);
    section(QStringLiteral("Папки уже были:"), report.existed);
    section(QStringLiteral("Папки не созданы:"), report.notMade);
    section(QStringLiteral("Зарегистрированы обозначения:"), report.reserved);
    if (report.bRereadFailed)
        paragraphs.append(QStringLiteral("Новые обозначения остальных файлов не прочитаны: реестр обозначений не "
                                         "удалось прочитать (причину база данных сообщила выше)."));
    // After either failure the text ends here, without the unregistered designations and the full
    // codes.
    if (report.bRegisterFailed || report.bRereadFailed)
        return paragraphs.join(QStringLiteral("\n\n"));
    section(QStringLiteral("Не зарегистрированы обозначения (под ними ничего не создано):"), report.unreserved);
    // The codes stand in one sentence, worded for one or for several, and are not cut at
    // kReportLines.
    if (!report.fullCodes.isEmpty())
        paragraphs.append((report.fullCodes.size() == 1 ? QStringLiteral("Обозначения не выданы: у кода ")
                                                        : QStringLiteral("Обозначения не выданы: у кодов "))
                          + report.fullCodes.join(QStringLiteral(", ")) + QStringLiteral(" заняты все номера до 999."));
    return paragraphs.join(QStringLiteral("\n\n"));
}

} // namespace ProjCopy
