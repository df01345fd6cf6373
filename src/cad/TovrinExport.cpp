#include <QFileInfo>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/ErrorReason.h"
#include "app/FileBytes.h"
#include "app/FileHelpers.h"
#include "app/FileReplacement.h"
#include "app/Globals.h"
#include "app/PathHelpers.h"
#include "app/VbText.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/ModelDocExtension.h"

using namespace cad;

namespace {

const QString kMustBeDrawing = QStringLiteral("Должен быть активным чертеж");

// The exchange files made beside a PDF, in the order they are made: the
// index in the settings arrays, the kind, the status text and the stage
// shown on the caller's button.
struct ExtraFile {
    int index;
    const char* kind;
    const char* status;
    const char* stage;
};
const ExtraFile kExtraFiles[] = {
    {2, "DWG", "Создание DWG-файла...", "D W G"},
    {3, "DXF", "Создание DXF-файла...", "D X F"},
    {1, "STEP", "Создание STEP-файла...", "S T E P"},
    {4, "JPG", "Создание JPG-файла...", "J P G"},
};

// Project trees of the design office: where a drawing's full name matches
// the pattern, the project root ends before the separator, and the PDF
// goes to the root's duplicates folder of that group.
struct LayoutRow {
    const char* pattern;
    const char* separator;
    const char* group;
};
const LayoutRow kLayout[] = {
    {"*/РАЗРАБОТКА/*/Чертежи/*", "/Чертежи/", "Конструкторы"},
    {"*/РАЗРАБОТКА/*/Тексты/Конструкторы/*", "/Тексты/Конструкторы/", "Конструкторы"},
    {"*/РАЗРАБОТКА/*/Схемы/*", "/Схемы/", "Разработчики"},
    {"*/РАЗРАБОТКА/*/Тексты/Разработчики/*", "/Тексты/Разработчики/", "Разработчики"},
};

const QString kDuplicates = QStringLiteral("ДУБЛИКАТЫ");
const QString kTechFiles = QStringLiteral("ТЕХФАЙЛЫ");

// The reason a file could not be written, on a line of its own after the
// file's name; nothing when none is known.
QString CauseLine(const QString& sWhy)
{
    return sWhy.isEmpty() ? QString() : kCrLf + sWhy;
}

// The file a failed export could not write, and why; nothing when no
// writing was tried (a kind that cannot be made).
QString FileAndCause(const QString& ffn, const QString& sWhy)
{
    return ffn.isEmpty() || sWhy.isEmpty() ? QString() : kTwoLines + ffn + CauseLine(sWhy);
}

bool IsFolder(const QString& sPath)
{
    return !sPath.isEmpty() && QFileInfo(sPath).isDir();
}

// The file name with " [Развертка]" before its extension.
QString FlatPatternName(const QString& ffn)
{
    const qsizetype dot = ffn.lastIndexOf(u'.');
    return ffn.left(dot) + QStringLiteral(" [Развертка]") + ffn.mid(dot);
}

// Of the active document: a drawing is handed back in oDrawDoc with the
// view showing its model; a part or an assembly stands for itself (no
// view). Raises naming the cause when a drawing shows no model.
SwView ActiveModelView(clsTovrin& tovrin, const SwModelDoc& active, SwDrawingDoc& oDrawDoc)
{
    const auto drawing = std::dynamic_pointer_cast<cadhost::DrawingDoc>(active);
    if (!drawing)
        return nullptr;
    oDrawDoc = drawing;
    const SwView view = tovrin.GetFirstModelView(drawing);
    if (!view || view->GetReferencedModelName().isEmpty())
        throw cadhost::CadError(clsTovrin::NoModelViewCause(drawing));
    return view;
}

// Raises: the model a drawing shows cannot be opened, named with the reason.
[[noreturn]] void ModelNotOpened(const QString& ffnModel, const QString& sReason)
{
    QString s = QStringLiteral("Не удалось открыть модель чертежа\r\n") + ffnModel;
    if (!sReason.isEmpty())
        s += kTwoLines + sReason;
    throw cadhost::CadError(s);
}

// The model a view shows; raises naming its file, and why it could not be
// read, when that is not open.
SwModelDoc ReferencedModel(const SwView& view)
{
    SwModelDoc model = view->ReferencedDocument();
    if (!model) {
        QString sWhy;
        cadhost::ReadDocumentFile(view->GetReferencedModelName(), &sWhy);
        ModelNotOpened(view->GetReferencedModelName(), sWhy);
    }
    return model;
}

// Makes the model the active document; one not open yet is opened (the
// model behind a drawing has no window of its own until then). Raises when
// it cannot be opened.
SwModelDoc ActivateModel(const SwApplication& app, const QString& ffn, const QString& sConfiguration, bool& bOpened)
{
    bOpened = false;
    if (const SwModelDoc open = app->GetOpenDocumentByName(ffn))
        return Need(app->ActivateDoc(open));
    SwModelDoc doc = app->OpenDoc(ffn, clsTovrin::DocTypeByExtension(ffn), 1, sConfiguration);
    if (!doc)
        ModelNotOpened(ffn, app->LastError());
    bOpened = true;
    return doc;
}

// The caller's button shows the stage, the status panel the text.
void Stage(StatusSink* oPanel, StatusSink* cmdButton, const QString& sStatus, const QString& sStage)
{
    StatusText(cmdButton, sStage);
    StatusText(oPanel, sStatus);
}

// Shaded views shown with hidden lines removed while a PDF is saved; their
// modes come back on every way out.
class ShadedViewsAsLines {
public:
    ShadedViewsAsLines(QList<SwView> views, QList<int> modes) : m_views(std::move(views)), m_modes(std::move(modes))
    {
        for (SwView view : m_views)
            if (view)
                view->SetDisplayMode3(false, 2, false, true);
    }
    ~ShadedViewsAsLines() { Restore(); }
    ShadedViewsAsLines(const ShadedViewsAsLines&) = delete;
    ShadedViewsAsLines& operator=(const ShadedViewsAsLines&) = delete;

    void Restore()
    {
        for (qsizetype i = 0; i < m_views.size(); ++i)
            if (SwView view = m_views.at(i))
                Step([&] { view->SetDisplayMode3(false, m_modes.value(i), true, true); });
        m_views.clear();
    }

private:
    QList<SwView> m_views;
    QList<int> m_modes;
};

// A part's feature tree and graphics left alone while its flat pattern is
// exported; switched on again on every way out.
class PartUpdatesOff {
public:
    explicit PartUpdatesOff(SwPartDoc part) : m_part(std::move(part)) { Set(false); }
    ~PartUpdatesOff() { Set(true); }
    PartUpdatesOff(const PartUpdatesOff&) = delete;
    PartUpdatesOff& operator=(const PartUpdatesOff&) = delete;

private:
    void Set(bool on)
    {
        Step([&] {
            cadhost::FeatureManager* features = Need(m_part->GetFeatureManager());
            features->SetEnableFeatureTree(on);
            features->SetEnableFeatureTreeWindow(on);
        });
        Step([&] { Need(m_part->GetActiveView())->SetEnableGraphicsUpdate(on); });
    }

    SwPartDoc m_part;
};

} // namespace

bool clsTovrin::CreatePDF(const QString& sPathPDF, bool bNotPathPDF, QString& ffnPDF, bool bOpenPDF,
                          const std::array<bool, 5>& vbSaveAsMCAD, StatusSink* oStatusbarPanel,
                          StatusSink* cmdInsertAndPDF, bool bAddSheetsSizes)
{
    ffnPDF.clear();
    if (!m_swApp && !IsSWOpen(false, nullptr))
        return false;
    const SWCommandInProgress inProgress(*this);
    try {
        // A part or an assembly gets the same answer as no document at all.
        SwDrawingDoc drawing = std::dynamic_pointer_cast<cadhost::DrawingDoc>(ActiveDoc());
        if (!drawing) {
            Commun::MsgWarn(kMustBeDrawing + UnreadActiveDoc() + SWVersion(kTwoLines));
            return false;
        }
        // Raises for a drawing without sheets, which has no page to print.
        CurrentSheet(drawing);
        QString fn;
        const QString ffn = DocFullFileName(drawing, fn);
        if (ffn.isEmpty())
            return false;
        StatusText(cmdInsertAndPDF, QStringLiteral("P D F"));
        QString sSizes;
        if (bAddSheetsSizes) {
            Table2D sizes;
            sSizes = SP_DrawingSheetsSizes(drawing, sizes);
        }

        QString sPdf;
        if (!bNotPathPDF && IsFolder(sPathPDF)) {
            sPdf = Commun::PathJoin(sPathPDF, Commun::FileBaseName(fn) + QStringLiteral(".pdf"));
        } else {
            sPdf = PdfFolderByDrawingPath(ffn);
            if (sPdf.isEmpty())
                return false;
        }

        QList<int> modes;
        QList<SwView> shaded = GetViewsByDisplayMode(drawing, modes);
        ShadedViewsAsLines asLines(std::move(shaded), std::move(modes));
        QString sTarget = sPdf;
        if (!sSizes.isEmpty())
            sTarget = sPdf.left(sPdf.lastIndexOf(u'.')) + QStringLiteral(" [") + sSizes + QStringLiteral("].pdf");
        ffnPDF = sTarget;
        cadhost::ExportPdfData* pdfData = nullptr;
        bool result = false;
        QString sWhy;
        {
            const SWRedrawLock lock(*this);
            pdfData = m_swApp->GetExportFileData(1);
            if (pdfData)
                pdfData->SetViewPdfAfterSaving(bOpenPDF);
            // A name that cannot be written is a failed save.
            if (sSizes.isEmpty() || !Commun::FileFreeForWrite(sTarget).isEmpty())
                result = cadhost::ModelDocExtension(*drawing).SaveAs(sTarget, pdfData, &sWhy);
        }
        while (!result) {
            // The advice fits a file another program holds, not a known
            // other cause (a full disk).
            const QString sAdvice =
                sWhy.isEmpty() || FileBytes::FileReadOnly(sTarget)
                    ? kTwoLines
                          + QStringLiteral("Если файл открыт Вами или другим пользователем,\r\nсначала закройте "
                                           "его\r\n\r\nИли снимите выделение в окне ОстрелДок")
                    : QString();
            const int answer =
                Commun::MsgWarn(QStringLiteral("CreatePDF:") + kTwoLines + QStringLiteral("Не могу записать файл\r\n")
                                    + sTarget + CauseLine(sWhy) + sAdvice + SWVersion(kTwoLines),
                                vbRetryCancel);
            if (answer != vbRetry)
                break;
            sWhy.clear();
            result = cadhost::ModelDocExtension(*drawing).SaveAs(sTarget, pdfData, &sWhy);
        }
        asLines.Restore();

        if (cfgLibrFolder.isEmpty() || !sPdf.contains(cfgLibrFolder, Qt::CaseInsensitive)) {
            const bool bModelFiles = !Text::Like(fn, QStringLiteral("[А-Я][А-Я][А-Я][А-Я].7587##.###*"));
            for (const ExtraFile& extra : kExtraFiles) {
                const QString sKind = QString::fromLatin1(extra.kind);
                const bool bJpg = extra.index == 4;
                if (!vbSaveAsMCAD[extra.index] || (!bJpg && !bModelFiles))
                    continue;
                Stage(oStatusbarPanel, cmdInsertAndPDF, QString::fromUtf8(extra.status),
                      QString::fromLatin1(extra.stage));
                if (extra.index == 1)
                    ExportToSTEP(drawing, sPdf, true, QString(), false);
                else
                    ExportToDwgDxfJpg(sKind, drawing, sPdf, !bJpg, QString(), false);
            }
            StatusText(oStatusbarPanel, QString());
        }
        // Where no viewer shows the PDF, the user learns where it is.
        if (result && pdfData && pdfData->ViewerRefused())
            Commun::MsgWarn(QStringLiteral("PDF сохранён в файле\r\n") + sTarget
                            + QStringLiteral("\r\nно не открыт: нет программы для просмотра PDF."));
        return result;
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("CreatePDF") + kTwoLines + Commun::ErrorReason(e) + SWVersion(kTwoLines));
        return false;
    }
}

bool clsTovrin::ExportToSTEP(SwDrawingDoc& oDrawDoc, const QString& ffnPDF, bool bOnlyPartFromDraw,
                             const QString& sUserPathSTEP, bool bNotUserPathSTEP)
{
    if (!m_swApp && !IsSWOpen(false, nullptr))
        return false;
    Commun::FileReplacement replacement;
    try {
        SwModelDoc model;
        if (bOnlyPartFromDraw) {
            const SwView view = GetFirstModelView(oDrawDoc);
            if (!view || DocTypeByExtension(view->GetReferencedModelName()) != cadhost::DocPart)
                return false;
            model = ReferencedModel(view);
        } else {
            const SwModelDoc active = ActiveDoc();
            if (!active) {
                Commun::MsgWarn(kMustBeDrawing + UnreadActiveDoc() + SWVersion(kTwoLines));
                return false;
            }
            const SwView view = ActiveModelView(*this, active, oDrawDoc);
            model = view ? ReferencedModel(view) : active;
        }
        const QString ffnModel = model->GetPathName();
        if (ffnModel.isEmpty())
            return false;
        const QString target =
            ExportFolder(ffnPDF, ffnModel, QStringLiteral("STEP"), sUserPathSTEP, bNotUserPathSTEP, replacement);
        if (target.isEmpty())
            return false;
        QString sWhy;
        const bool bSaved = cadhost::ModelDocExtension(*model).SaveAs(target, nullptr, &sWhy);
        if (replacement.Settle() && bSaved)
            return true;
        Commun::MsgWarn(QStringLiteral("Не удалось создать/обновить STEP-файл") + FileAndCause(target, sWhy)
                        + SWVersion(kTwoLines));
        return false;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("ExportToSTEP"), Commun::ErrorReason(e));
        return false;
    }
}

bool clsTovrin::ExportToDwgDxfJpg(const QString& sDwgDxfJpg, SwDrawingDoc& oDrawDoc, const QString& ffnPDF,
                                  bool bOnlyPartDrawing, const QString& sUserPathCAD, bool bNotUserPathCAD,
                                  bool* bNothingToMake)
{
    if (bNothingToMake)
        *bNothingToMake = false;
    if (!m_swApp && !IsSWOpen(false, nullptr))
        return false;
    const bool bJpg = sDwgDxfJpg == QLatin1String("JPG");
    bool bFlatPatternSaved = false;
    // The file last tried and why it could not be written.
    QString sTried, sWhy;
    bool bSaved = false;
    Commun::FileReplacement replacement;
    try {
        QString ffnModel, sConfiguration, ffnNameSource;
        if (bOnlyPartDrawing) {
            const SwView view = GetFirstModelView(oDrawDoc);
            if (!view)
                return false;
            ffnModel = view->GetReferencedModelName();
            sConfiguration = view->GetReferencedConfiguration();
            if (DocTypeByExtension(ffnModel) != cadhost::DocPart)
                return false;
            ffnNameSource = oDrawDoc->GetPathName();
        } else {
            const SwModelDoc active = ActiveDoc();
            if (!active) {
                Commun::MsgWarn(kMustBeDrawing + UnreadActiveDoc() + SWVersion(kTwoLines));
                return false;
            }
            const SwView view = ActiveModelView(*this, active, oDrawDoc);
            ffnModel = view ? view->GetReferencedModelName() : active->GetPathName();
            sConfiguration = view ? view->GetReferencedConfiguration() : QString();
            if (DocTypeByExtension(ffnModel) == cadhost::DocAssembly && !bJpg) {
                if (bNothingToMake)
                    *bNothingToMake = true;
                return false;
            }
            ffnNameSource = ffnModel;
        }
        if (ffnNameSource.isEmpty())
            return false;
        const auto targetOf = [&] {
            return ExportFolder(ffnPDF, ffnNameSource, sDwgDxfJpg, sUserPathCAD, bNotUserPathCAD, replacement);
        };

        if (bJpg) {
            const QString target = targetOf();
            if (target.isEmpty())
                return false;
            const SWRedrawLock lock(*this);
            bool bOpened = false;
            const SwModelDoc model = ActivateModel(m_swApp, ffnModel, sConfiguration, bOpened);
            cadhost::ModelView* view = Need(model->GetActiveView());
            view->ShowNamedView(7);
            view->ZoomToFit();
            sTried = target;
            bSaved = cadhost::ModelDocExtension(*model).SaveAs(target, nullptr, &sWhy);
            if (oDrawDoc) {
                // Only a model opened here is closed again.
                if (bOpened)
                    m_swApp->CloseDoc(model);
                m_swApp->ActivateDoc(oDrawDoc);
            }
        } else if (DocTypeByExtension(ffnModel) == cadhost::DocPart) {
            const SWRedrawLock lock(*this);
            bool bOpened = false;
            const SwPartDoc part =
                std::dynamic_pointer_cast<cadhost::PartDoc>(ActivateModel(m_swApp, ffnModel, sConfiguration, bOpened));
            bool bFlatPattern = !FlatPatternConfigName(Need(part)).isEmpty();
            for (int i = 1; i <= 15 && !bFlatPattern; ++i)
                bFlatPattern =
                    part->SelectByID(QStringLiteral("Развертка") + QString::number(i), QStringLiteral("BODYFEATURE"));
            // What the export needs is known before any file is touched.
            if (!bFlatPattern && !oDrawDoc) {
                Commun::MsgWarn(kMustBeDrawing + UnreadActiveDoc() + SWVersion(kTwoLines));
                return false;
            }
            QString target = targetOf();
            if (!target.isEmpty() && bFlatPattern) {
                target = FlatPatternName(target);
                replacement.SetNewFile(target);
                const PartUpdatesOff quiet(part);
                sTried = target;
                bFlatPatternSaved = part->ExportFlatPattern(target, &sWhy);
                bSaved = bFlatPatternSaved;
            }
            if (oDrawDoc) {
                m_swApp->ActivateDoc(oDrawDoc);
                // A part drawing without a flat pattern is saved itself.
                if (!target.isEmpty() && !bFlatPatternSaved) {
                    sTried = target;
                    sWhy.clear();
                    bSaved = cadhost::ModelDocExtension(*oDrawDoc).SaveAs(target, nullptr, &sWhy);
                }
            }
            if (target.isEmpty())
                return false;
        }
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("ExportToDwgDxfJpg"), Commun::ErrorReason(e));
        return false;
    }
    if (replacement.Settle() && bSaved)
        return true;
    if (!bFlatPatternSaved)
        Commun::MsgWarn(QStringLiteral("Не удалось создать/обновить ") + sDwgDxfJpg + QStringLiteral("-файл")
                        + FileAndCause(sTried, sWhy) + SWVersion(kTwoLines));
    return false;
}

QString clsTovrin::ExportFolder(const QString& ffnPDF, const QString& ffnModel, const QString& sKind,
                                const QString& sUserFolder, bool bNotUserFolder, Commun::FileReplacement& replacement)
{
    const bool bPdf = !ffnPDF.isEmpty();
    const QString sBase = Commun::FileBaseName(bPdf ? ffnPDF : ffnModel);
    const QString sPdfFolder = bPdf ? Commun::ParentFolder(ffnPDF) : QString();
    const QString sModelFolder = Commun::ParentFolder(ffnModel);
    const QString sKindFolder = u'/' + sKind + u'/';
    QString sFolder;
    if (!bClientSorvek && bNotUserFolder && bPdf) {
        sFolder = sPdfFolder + u'/' + sKind;
    } else if (!bClientSorvek && !sUserFolder.isEmpty() && bPdf) {
        sFolder = sUserFolder;
    } else if (!bClientSorvek && bNotUserFolder) {
        sFolder = sModelFolder + sKindFolder;
    } else if (!bClientSorvek && !sUserFolder.isEmpty()) {
        sFolder = sUserFolder;
    } else if (bPdf) {
        const qsizetype at = ffnPDF.indexOf(u'/' + kDuplicates + u'/', 0, Qt::CaseInsensitive);
        if (at > 0) {
            const QString sTechFolder = ffnPDF.left(at + 1) + kTechFiles;
            if (!replacement.MakeFolder(sTechFolder)) {
                Commun::MsgWarn(QStringLiteral("Не могу создать папку ") + kTwoLines + sTechFolder
                                + SWVersion(kTwoLines));
                return {};
            }
            sFolder = sTechFolder + u'/' + sKind;
        } else {
            // Beside the PDF, never in a folder at the root of the drive.
            sFolder = sPdfFolder + u'/' + sKind;
        }
    } else {
        // The folder matched, under its own name: names differing in case
        // are other folders here.
        const qsizetype at = ffnModel.indexOf(sKindFolder, 0, Qt::CaseInsensitive);
        sFolder = at > 0 ? ffnModel.left(at + sKindFolder.size()) : sModelFolder + sKindFolder;
    }
    if (!replacement.MakeFolder(sFolder))
        sFolder = bPdf ? sPdfFolder : sModelFolder;
    if (!sFolder.endsWith(u'/'))
        sFolder += u'/';

    // The previous export and any file of the base name ending with the
    // kind go once the new file has taken their place.
    const QString target = sFolder + sBase + u'.' + sKind;
    replacement.SetNewFile(target);
    replacement.SetOlder(sFolder, sBase + u'*' + sKind);
    return target;
}

QString clsTovrin::PdfFolderByDrawingPath(const QString& ffnDrawDoc)
{
    if (ffnDrawDoc.isEmpty()) {
        Commun::MsgWarn(QStringLiteral("Не могу определить путь чертежа") + SWVersion(kTwoLines));
        return {};
    }
    QString sFolder = Commun::ParentFolder(ffnDrawDoc);
    const QString sUpper = ffnDrawDoc.toUpper();
    for (const LayoutRow& row : kLayout) {
        if (!Text::Like(sUpper, QString::fromUtf8(row.pattern).toUpper()))
            continue;
        const QString sRoot =
            ffnDrawDoc.left(ffnDrawDoc.indexOf(QString::fromUtf8(row.separator), 0, Qt::CaseInsensitive));
        const QString sDuplicates = sRoot + u'/' + kDuplicates;
        for (const QString& candidate : {sDuplicates + u'/' + QString::fromUtf8(row.group), sDuplicates}) {
            if (IsFolder(candidate)) {
                sFolder = candidate;
                break;
            }
        }
        break;
    }
    QString sName;
    if (!Commun::FileExists(ffnDrawDoc, &sName))
        sName = Commun::FileNameOfPath(ffnDrawDoc);
    sName = Commun::FileBaseName(sName);
    if (sName.contains(u'['))
        sName = Text::Trim(sName.left(sName.indexOf(u'[')));
    return Commun::FileFreeForWrite(sFolder + u'/' + sName + QStringLiteral(".pdf"));
}

QString clsTovrin::FlatPatternConfigName(const SwPartDoc& oPartDoc)
{
    for (const QString& name : Need(oPartDoc->GetConfigurationManager())->GetConfigurationNames())
        if (Text::Like(name, QStringLiteral("*SM-FLAT-PATTERN*")))
            return name;
    return {};
}
