/*
 * Builds the dependency tree of an assembly together with a flat list of its files, and can attach
 * the drawings found in the top folder. AsseTree adds the top file and its direct references, and
 * AsseTree2 goes down depth first. The first node of a file has the path as its key, gets a list
 * row and is followed further; later meetings add only a repeated node under a made-up key.
 * Drawings come last, because they are matched against models already in the tree. One AsseTreeRun
 * object carries the filters, controls, counters and dependency cache through all these steps.
 */
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <optional>

#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/Numbers.h"
#include "app/PathHelpers.h"
#include "app/VbText.h"
#include "app/WinAPI.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "database/clsHalvin.h"

using namespace cad;

namespace {

// Image keys are a file kind followed by suffixes, for example sldprt and nodraw giving
// sldprtnodraw. Later code tests them by beginning and end, so the kind must stay in front.
const QString kNosw = QStringLiteral("nosw");
const QString kNodraw = QStringLiteral("nodraw");
const QString kAdap = QStringLiteral("adap");
const QString kImport = QStringLiteral("import");
const QString kDrawing = QStringLiteral("slddrw");
const QString kDrawingBefore = QStringLiteral("slddrwbefore");

// Kinds of a reference, in the order they are tested.
enum class RefKind { Libr, Toolbox, Virt, Import, Other, Project };

// A file's last change to the minute; none when it cannot be read.
std::optional<QDateTime> FileMinute(const QString& ffn)
{
    const QFileInfo info(ffn);
    if (!info.isFile())
        return std::nullopt;
    QDateTime time = info.lastModified();
    if (!time.isValid())
        return std::nullopt;
    // Dropping the seconds makes two files saved in the same minute equal: 10:05:01 and 10:05:59
    // both become 10:05, and a drawing saved together with its model does not count as older.
    const QTime t = time.time();
    time.setTime(QTime(t.hour(), t.minute()));
    return time;
}

QString FileTimeText(const std::optional<QDateTime>& time)
{
    return time ? time->toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
}

QString WithoutNodraw(QString image)
{
    // The parameter is a copy because remove works in place; an image without the suffix comes
    // back unchanged.
    return image.remove(kNodraw);
}

} // namespace

// What one AsseTree call works with: the top folder, the filters, the
// controls, the counter of dated rows and each file's dependency list,
// read once.
struct clsTovrin::AsseTreeRun {
    QString sInitPath;
    DependsFilter filter;
    TreeRows& tv;
    ListRows& lv;
    StatusSink* sbPanel;
    cadhost::Application& app;
    int nDateCount = 0;
    QHash<QString, QStringList> depends = {};

    // The reference points into the hash and may become invalid once another file is inserted, so
    // it must be used at once and not kept across a further call.
    const QStringList& Depends(const QString& ffn)
    {
        auto it = depends.find(ffn);
        if (it == depends.end())
            it = depends.insert(ffn, app.GetDocumentDependencies2(ffn));
        return *it;
    }
    // Returns a list of its own, which lets the callers loop over it while deeper calls add to the
    // cache.
    QStringList References(const QString& ffn)
    {
        QStringList files;
        for (const QString& entry : Depends(ffn))
            if (IsFileReference(entry))
                files.append(entry);
        return files;
    }
    // Two entries per reference, halved; "" for none.
    QString DependsCountText(const QString& ffn)
    {
        const qsizetype n = Depends(ffn).size() / 2;
        return n == 0 ? QString() : QString::number(n);
    }

    bool InTopFolder(const QString& ffn) const { return Commun::PathIsInFolder(ffn, sInitPath); }
    // The first match decides, so the order matters: a library file is Libr wherever it lies, and
    // only what passes the first four tests is split by the top folder. A path such as
    // /t/VC~~Base/Pin^Base.sldprt is Virt.
    RefKind Kind(const QString& ffn) const
    {
        if (Commun::PathIsInFolder(ffn, cfgLibrFolder))
            return RefKind::Libr;
        if (ThisToolboxPath(ffn))
            return RefKind::Toolbox;
        if (Text::Like(ffn, QStringLiteral("*[vV][cC]~~*^*")))
            return RefKind::Virt;
        if (Text::Like(ffn, QStringLiteral("*[iI][cC]~~*[!^]*")))
            return RefKind::Import;
        if (!InTopFolder(ffn))
            return RefKind::Other;
        return RefKind::Project;
    }
    // The first five kinds need bAllDepends as well as their own flag. Kind gives Project only
    // inside the top folder, so project files are shown with whatever filter.
    bool Shown(RefKind kind, const QString& ffn) const
    {
        switch (kind) {
        case RefKind::Libr: return filter.bAllDepends && filter.bLibr;
        case RefKind::Toolbox: return filter.bAllDepends && filter.bToolbox;
        case RefKind::Virt: return filter.bAllDepends && filter.bVirt;
        case RefKind::Import: return filter.bAllDepends && filter.bImport;
        case RefKind::Other: return filter.bAllDepends && filter.bOther;
        case RefKind::Project: return InTopFolder(ffn) || filter.bAllDepends;
        }
        return false;
    }
    // The image key of a first node: extension kind and the kind's suffix.
    QString ImageKey(RefKind kind, const QString& sExt) const
    {
        const bool bSW = sExt != kNosw;
        switch (kind) {
        case RefKind::Libr: return sExt + QStringLiteral("libr");
        case RefKind::Toolbox: return sExt + QStringLiteral("toolbox");
        case RefKind::Virt: return bSW ? sExt + QStringLiteral("virt") : sExt;
        case RefKind::Import: return bSW ? sExt + kImport : sExt;
        case RefKind::Other: return sExt + QStringLiteral("other");
        // With drawings requested, a CAD file starts out as having none; AttachDrawing takes the
        // suffix off when it finds one. Without that request the suffix would claim something not
        // looked for.
        case RefKind::Project: return bSW && filter.bDraw ? sExt + kNodraw : sExt;
        }
        return sExt;
    }
    // Green for a library file, else blue outside the top folder.
    qint32 KindColor(RefKind kind, const QString& ffn) const
    {
        if (kind == RefKind::Libr)
            return RowColor::Green;
        return InTopFolder(ffn) ? RowColor::Black : RowColor::Blue;
    }
    void Progress(const QString& sText)
    {
        StatusText(sbPanel, sText);
        DoEvents();
    }
    // A key no node has: the node count, "_" and the path.
    QString RepeatKey(const QString& ffn) const { return QString::number(tv.Count()) + u'_' + ffn; }

    // "deps", "date", "registry" and "proj" of a row; a file whose time
    // cannot be read makes row and node red, else fills "path" and counts.
    void FillFileColumns(ListRow& row, const QString& ffn, const QString& nodeKey)
    {
        const std::optional<QDateTime> time = FileMinute(ffn);
        lv.SetText(row, QStringLiteral("deps"), DependsCountText(ffn));
        lv.SetText(row, QStringLiteral("date"), FileTimeText(time));
        if (!time) {
            row.color = RowColor::Red;
            if (TreeRow* node = tv.Find(nodeKey))
                node->color = RowColor::Red;
        } else {
            lv.SetText(row, QStringLiteral("path"), FolderOfPath(ffn));
            ++nDateCount;
        }
        lv.SetText(row, QStringLiteral("registry"), RegistryProjOfFileName(Commun::FileNameOfPath(ffn)));
        lv.SetText(row, QStringLiteral("proj"), ProjOfPath(ffn));
    }
    // The row of a reference whose first node was just added.
    void AddReferenceRow(const QString& ffn, RefKind kind)
    {
        // The result is used without a test, so the node must have been added successfully under
        // the plain path first.
        const TreeRow* node = tv.Find(ffn);
        ListRow row{ffn, Commun::FileNameOfPath(ffn), node->image};
        row.color = node->color;
        lv.SetText(row, QStringLiteral("occu"), QStringLiteral("1"));
        FillFileColumns(row, ffn, ffn);
        const QString sLibr = LibrOfPath(ffn);
        lv.SetText(row, QStringLiteral("libr"), sLibr);
        // The closing 0 puts a model just before its drawing, which gets 1: "AB-1 Plate.sldprt"
        // sorts as AB-10 and "AB-1 Plate.SLDDRW" as AB-11. Library files are grouped by sub-folder
        // instead.
        lv.SetText(row, QStringLiteral("sort"),
                   kind == RefKind::Libr ? sLibr : ObozOfFileName(row.text) + QStringLiteral("0"));
        lv.Add(row);
    }
    void AnalyseDrawings();
    void AttachDrawing(const QString& ffnDraw, const std::optional<QDateTime>& drawTime, const QString& ffnModel);
};

bool clsTovrin::ThisToolboxPath(const QString& ffn)
{
    return ffn.contains(QStringLiteral("/SOLIDWORKS Data/"), Qt::CaseInsensitive);
}

QString clsTovrin::FileKindOfPath(const QString& ffn)
{
    // Without a dot the search gives -1, so the whole path is taken as the extension and ends up
    // as kNosw.
    const QString sExt = ffn.mid(ffn.lastIndexOf(u'.') + 1).toLower();
    if (sExt == QStringLiteral("sldasm") || sExt == QStringLiteral("sldprt") || sExt == kDrawing)
        return sExt;
    return kNosw;
}

namespace {
// The text before the first c that stands after the first character.
QString CutBefore(const QString& s, QChar c, bool bLast = false)
{
    // With bLast the last occurrence counts. Position 0 and "not found" both return the text
    // whole, so a name does not become empty through the cut.
    const qsizetype i = bLast ? s.lastIndexOf(c) : s.indexOf(c, 1);
    return i > 0 ? s.left(i) : s;
}
} // namespace

QString clsTovrin::ObozOfFileName(const QString& fn)
{
    // "AB.01 Plate (2).sldprt" gives AB.01, and "AB-7(1).sldprt" gives AB-7. A name with neither a
    // space nor a bracket keeps its extension.
    return CutBefore(CutBefore(fn, u' '), u'(');
}

QString clsTovrin::RegistryProjOfFileName(const QString& fn)
{
    if (!oHalvin)
        return {};
    // The extension is cut at the last dot, since the name itself may contain dots: AB.01.sldprt
    // becomes AB.01.
    const QString sOboz = ObozOfFileName(CutBefore(fn, u'.', true));
    QString sNaim, sProj;
    oHalvin->ObozIsRegistered(sOboz, QString(), sNaim, sProj);
    return sProj;
}

QString clsTovrin::ProjOfPath(const QString& ffn)
{
    if (!Commun::PathIsInFolder(ffn, cfgProjectsFolder))
        return {};
    QString sFolder = cfgProjectsFolder;
    // With closing separators removed, the step of one character below fits either way of writing
    // the setting. For /w/ and /w/pr5/a.sldprt the rest is pr5/a.sldprt and the result PR5; a file
    // directly in the folder gives an empty text.
    while (sFolder.endsWith(u'/'))
        sFolder.chop(1);
    const QString sRest = ffn.mid(sFolder.size() + 1);
    const qsizetype i = sRest.indexOf(u'/');
    return i < 0 ? QString() : sRest.left(i).toUpper();
}

QString clsTovrin::LibrOfPath(const QString& ffn)
{
    if (!Commun::PathIsInFolder(ffn, cfgLibrFolder))
        return {};
    // The folder as the setting writes it: without a closing separator the
    // sub-folder keeps its leading one.
    const QString sRest = ffn.mid(cfgLibrFolder.size());
    // Searching from position 1 skips a leading separator. For /lib/bolts/m8.sldprt the setting
    // /lib gives /bolts, and /lib/ gives bolts.
    const qsizetype i = sRest.indexOf(u'/', 1);
    return i < 0 ? QString() : sRest.left(i);
}

void clsTovrin::AsseTree(const QString& ffnTopAsse, const DependsFilter& filter, TreeRows& tvAsse, ListRows& lvItems,
                         StatusSink* sbPanel)
{
    // Progress lets window events run, which may ask for the tree again.
    if (m_bAsseTreeRuns || !m_swApp)
        return;
    m_bAsseTreeRuns = true;
    // Resets the flag on each return below and on an exception; otherwise no further tree could be
    // built.
    const auto running = qScopeGuard([this] { m_bAsseTreeRuns = false; });
    QString ffnTop = ffnTopAsse;
    if (ffnTop.isEmpty()) {
        SwModelDoc active;
        Step([&] { active = ActiveDoc(); });
        if (!active)
            return;
        Step([&] { ffnTop = active->GetPathName(); });
    }
    const SWCommandInProgress inProgress(*this);
    AsseTreeRun run{FolderOfPath(ffnTop), filter, tvAsse, lvItems, sbPanel, *m_swApp};
    try {
        // Reached with an empty path when the active document has not been saved. The controls are
        // cleared only afterwards, so the previous tree stays visible.
        if (ffnTop.isEmpty())
            throw cadhost::CadError(QStringLiteral("Файл не найден"));
        const QString sExt = FileKindOfPath(ffnTop);
        tvAsse.Clear();
        lvItems.Clear();

        TreeRow top{ffnTop, QString(), Commun::FileNameOfPath(ffnTop), sExt, true, ffnTop};
        top.sorted = true;
        tvAsse.Add(top);
        ListRow topRow{ffnTop, top.text, sExt};
        // The top node is already in the tree, so an unreadable top file turns both row and node
        // red.
        run.FillFileColumns(topRow, ffnTop, ffnTop);
        // Sorted by this column, the top assembly heads the list.
        lvItems.SetText(topRow, QStringLiteral("sort"), QStringLiteral("0"));
        lvItems.Add(topRow);

        for (const QString& ffn : run.References(ffnTop)) {
            const RefKind kind = run.Kind(ffn);
            if (!run.Shown(kind, ffn))
                continue;
            run.Progress(Commun::ParentFolder(ffn));
            const QString sFileName = Commun::FileNameOfPath(ffn);
            const QString sExt = FileKindOfPath(ffn);
            TreeRow node{ffn, ffnTop, sFileName, run.ImageKey(kind, sExt), false, ffn};
            node.color = run.KindColor(kind, ffn);
            // A direct reference may already be present through an earlier sub-assembly. If the
            // top refers to A and B, and A refers to B, then B's first node stands under A and
            // this one becomes the repeated node.
            if (!tvAsse.Find(ffn)) {
                node.sorted = true;
                tvAsse.Add(node);
                run.AddReferenceRow(ffn, kind);
                if (!run.DependsCountText(ffn).isEmpty())
                    AsseTree2(ffn, run);
                continue;
            }
            // Met before: a repeated node, followed no further.
            node.key = run.RepeatKey(ffn);
            if (sExt != kNosw && kind == RefKind::Project)
                node.image = sExt + kAdap;
            // Repeated nodes do not go through FillFileColumns, so a missing file has to be marked
            // here.
            if (!FileMinute(ffn))
                node.color = RowColor::Red;
            tvAsse.Add(node);
        }
        // Must follow the complete walk: a drawing is attached only to models that are in the tree
        // by then.
        if (filter.bDraw)
            run.AnalyseDrawings();
    } catch (const std::exception& e) {
        StatusText(sbPanel, QString());
        ErrorMessage(QStringLiteral("AsseTree"), Commun::ErrorReason(e));
        return;
    }
    StatusText(sbPanel, QString());
    // The two counts differ when files could not be read: 12 rows with one such file show 12 for
    // names and 11 for dates.
    lvItems.SetHeader(QStringLiteral("file"), QStringLiteral("Имя (%1)").arg(lvItems.Count()));
    lvItems.SetHeader(QStringLiteral("date"), QStringLiteral("Дата (%1)").arg(run.nDateCount));
}

// Only a file's first node leads to a deeper call, so the recursion ends even when files refer to
// each other in a circle.
void clsTovrin::AsseTree2(const QString& ffnContainer, AsseTreeRun& run)
{
    QStringList references;
    Step([&] { references = run.References(ffnContainer); });
    for (const QString& ffn : references) {
        // Each reference is handled in a Step of its own, and return inside it only moves on to
        // the next reference.
        Step([&] {
            const RefKind kind = run.Kind(ffn);
            if (!run.Shown(kind, ffn))
                return;
            const TreeRow* first = run.tv.Find(ffn);
            if (first) {
                ListRow* row = run.lv.Find(ffn);
                if (!row)
                    return;
                const QString sOccu = run.lv.Text(*row, QStringLiteral("occu"));
                // Counts each further meeting in the file's single row, so 1 becomes 2 on the
                // second.
                run.lv.SetText(*row, QStringLiteral("occu"), QString::number(sOccu.toInt() + 1));
            }
            run.Progress(Commun::ParentFolder(ffn));
            const QString sExt = FileKindOfPath(ffn);
            TreeRow node{ffn, ffnContainer, Commun::FileNameOfPath(ffn), run.ImageKey(kind, sExt), false, ffn};
            node.color = run.KindColor(kind, ffn);
            const QString sParentImage = run.tv.Find(ffnContainer) ? run.tv.Find(ffnContainer)->image : QString();
            if (first) {
                node.key = run.RepeatKey(ffn);
                // A repeated node looks like the first one with kAdap added: sldprtother becomes
                // sldprtotheradap.
                node.image = first->image;
                if (kind == RefKind::Toolbox || (sExt != kNosw && (kind == RefKind::Project || kind == RefKind::Other)))
                    node.image += kAdap;
            } else {
                node.sorted = true;
            }
            // A non-CAD file below an imported component is imported too.
            if (sParentImage.endsWith(kImport) && node.image.startsWith(kNosw) && !node.image.endsWith(kImport))
                node.image += kImport;
            if (!run.tv.Add(node) || first)
                return;
            // The row goes in before the descent, since deeper references to the same file look it
            // up to raise its count.
            run.AddReferenceRow(ffn, kind);
            AsseTree2(ffn, run);
        });
    }
}

void clsTovrin::AsseTreeRun::AnalyseDrawings()
{
    QString sFolder = sInitPath;
    QStringList drawings;
    WinAPI::FindFilesToArray(sFolder, QStringLiteral("*.SLDDRW"), true, drawings);
    const qsizetype n = drawings.size() - 1;
    // n is the last index, so i / dStep is a percentage: with 201 drawings n is 200, the step 2,
    // and index 50 shows 25. For a single drawing the step of 100 avoids dividing by zero.
    const double dStep = n > 0 ? n * 0.01 : 100;
    for (qsizetype i = 0; i <= n; ++i) {
        const QString& ffnDraw = drawings.at(i);
        if (ffnDraw.isEmpty() || ffnDraw.contains(QStringLiteral("/~$")))
            continue;
        const QStringList references = References(ffnDraw);
        if (references.isEmpty())
            continue;
        const std::optional<QDateTime> drawTime = FileMinute(ffnDraw);
        Progress(QStringLiteral("Анализ чертежей... %1 %").arg(static_cast<qint64>(Numbers::RoundHalfEven(i / dStep))));
        // A drawing of several models is attached under each one present in the tree.
        for (const QString& ffnModel : references)
            if (InTopFolder(ffnModel) && tv.Contains(ffnModel))
                AttachDrawing(ffnDraw, drawTime, ffnModel);
    }
}

void clsTovrin::AsseTreeRun::AttachDrawing(const QString& ffnDraw, const std::optional<QDateTime>& drawTime,
                                           const QString& ffnModel)
{
    const std::optional<QDateTime> modelTime = FileMinute(ffnModel);
    // Older when the model was saved in a later minute; a missing model
    // makes no drawing older.
    const bool bBefore = modelTime && drawTime && *drawTime < *modelTime;
    const QString sDrawName = Commun::FileNameOfPath(ffnDraw);
    // The first node keeps the plain path as key, which the lookup of the drawing's node further
    // down relies on.
    const QString sKey = tv.Contains(ffnDraw) ? RepeatKey(ffnDraw) : ffnDraw;
    tv.Add({sKey, ffnModel, u' ' + sDrawName, bBefore ? kDrawingBefore : kDrawing, false, ffnDraw});

    TreeRow* model = tv.Find(ffnModel);
    model->image = WithoutNodraw(model->image);
    model->color = RowColor::Black;
    if (ListRow* row = lv.Find(ffnModel)) {
        row->smallIcon = WithoutNodraw(row->smallIcon);
        // Black is only the starting point: FillFileColumns turns row and node red again when the
        // model's time cannot be read.
        row->color = RowColor::Black;
        const int nCounted = nDateCount;
        FillFileColumns(*row, ffnModel, ffnModel);
        // The row was counted when it was added.
        nDateCount = nCounted;
        // This replaces the sort text of a library file too, so the model moves from its
        // sub-folder group to the place next to its drawing.
        lv.SetText(*row, QStringLiteral("sort"), ObozOfFileName(row->text) + QStringLiteral("0"));
    }

    // The drawing was listed through another model. Being older than one model is enough: with a
    // drawing of 10:00 and models of 9:00 and 11:00 it ends as older in either order, because the
    // mark is set here but not taken back.
    if (ListRow* drawRow = lv.Find(ffnDraw)) {
        if (bBefore) {
            drawRow->smallIcon = kDrawingBefore;
            tv.Find(ffnDraw)->image = kDrawingBefore;
        }
        return;
    }
    ListRow row{ffnDraw, sDrawName, bBefore ? kDrawingBefore : kDrawing};
    // Holds the model through which the drawing was first listed; later models do not change it.
    row.tag = ffnModel;
    lv.SetText(row, QStringLiteral("occu"), QStringLiteral("—"));
    FillFileColumns(row, ffnDraw, sKey);
    lv.SetText(row, QStringLiteral("sort"), ObozOfFileName(sDrawName) + QStringLiteral("1"));
    lv.Add(row);
}
