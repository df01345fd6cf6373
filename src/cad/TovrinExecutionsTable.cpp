/*
 * Fills a table of executions from the active assembly drawing, one column for each model accepted
 * from its views. A view supplies the sheet, code and tags, its notes supply figure numbers, and
 * the model's document supplies mass, configuration and properties. The path field marks a column
 * as taken: it is searched to recognise a model already met and is written last, after the other
 * data. Figure numbers are gathered separately and copied in once all views have been read,
 * because a later note can still change them.
 */
#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/Oboz.h"
#include "app/VbText.h"
#include "app/clsFunc.h"
#include "cad/MassTexts.h"
#include "cad/ModelFileOboz.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/Sheet.h"
#include "specification/ProjectOfFile.h"

#include <optional>

using namespace cad;

namespace {

const QString kAsmExtension = QStringLiteral(".SLDASM");

// The text between sOpen and the next "]" of sTags, trimmed; "" when the tag
// is missing or empty.
QString TagValue(const QString& sTags, const QString& sOpen)
{
    const qsizetype p = sTags.indexOf(sOpen);
    if (p < 0)
        return {};
    const qsizetype from = p + sOpen.size();
    const qsizetype q = sTags.indexOf(u']', from);
    // Covers both a missing bracket, where q is -1, and an empty tag, where q equals from.
    if (q <= from)
        return {};
    return sTags.mid(from, q - from).trimmed();
}

// The figure table: (number, model path) pairs in the order met.
struct Figure {
    QString sNumber;
    QString sModel;
};

bool SamePath(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// One "Рис. N" note of the view showing sModel into the figure table: the
// first figure of the model keeps its number unless the note says the rest
// is shown on that figure ("Остальное см. рис. M").
void FigureFromNote(const clsFunc& func, const QString& sText, const QString& sModel, QList<Figure>& figures)
{
    const QString sMark = QStringLiteral("Рис.");
    const qsizetype p = sText.indexOf(sMark);
    if (p < 0)
        return;
    const qsizetype from = p + sMark.size();
    const qsizetype next = sText.indexOf(sMark, from);
    // A length of -1 takes the rest of the text. The search for the mark is case-sensitive, so the
    // lower-case "рис." in a reference to another figure does not cut the text short.
    const QString sAfter = sText.mid(from, next < 0 ? -1 : next - from);
    if (sAfter.isEmpty())
        return;
    QString sPrefix, sSuffix;
    const QString sNumber = func.ExtractNaturalNumber(sAfter, sPrefix, sSuffix);
    if (sNumber.isEmpty() || !sPrefix.trimmed().isEmpty())
        return;
    for (Figure& figure : figures) {
        // The list starts with one blank entry, which the first valid note fills instead of
        // appending.
        if (figure.sModel.isEmpty()) {
            figure = {sNumber, sModel};
            return;
        }
        if (SamePath(figure.sModel, sModel)) {
            const QString sRest = sSuffix.toUpper().remove(u' ');
            // Case and spaces are gone by now. With figure 1 stored, "Рис. 2 Остальное см. рис. 1"
            // leaves "ОСТАЛЬНОЕСМ.РИС.1", which matches, so the model's number becomes 2.
            if (Text::Like(sRest, QStringLiteral("*ОСТАЛЬНОЕ*СМ*РИС.") + figure.sNumber + u'*'))
                figure.sNumber = sNumber;
            return;
        }
    }
    figures.append({sNumber, sModel});
}

} // namespace

// Columns before v1 are neither searched nor changed. heldModels may be null, and then no model is
// held.
void clsTovrin::SP_VarDataFromAsseDraw(QString& sProjDir, Table2D& arrVar, StatusSink* lblVarCount, qsizetype v1,
                                       QList<SwModelDoc>* heldModels)
{
    const SwModelDoc active = m_swApp ? ActiveDoc() : nullptr;
    // The cast gives null for a part or an assembly as well as for no document, so all three get
    // the same message.
    const auto drawing = std::dynamic_pointer_cast<cadhost::DrawingDoc>(active);
    if (!drawing) {
        Commun::MsgWarn(QStringLiteral("Должен быть активным сборочный чертеж") + UnreadActiveDoc()
                            + SWVersion(kTwoLines),
                        vbOKOnly);
        return;
    }
    const clsFunc func;
    QString sProjName;
    Step([&] {
        QString fn, sDirProjects, sRelativePath;
        const QString ffnDraw = DocFullFileName(drawing, fn);
        sProjName = CommonMCAD::SP_ProjectNameFromFullFileName(ffnDraw, sProjDir, sDirProjects, sRelativePath);
    });
    QList<Figure> figures{Figure{}};
    QList<QList<cadhost::View*>> groups;
    Step([&] { groups = drawing->GetViews(); });
    for (const auto& views : groups) {
        for (cadhost::View* view : views) {
            Step([&] {
                // A return inside this lambda skips the current view; the loop goes on with the
                // next one.
                if (view->GetType() == cadhost::ViewSheet || view->GetBaseView())
                    return;
                const QString sViewName = view->GetName();
                const QString sSheet = Need(view->GetSheet())->GetName();
                QString sModel = view->GetReferencedModelName();
                if (!sModel.endsWith(kAsmExtension, Qt::CaseInsensitive)) {
                    const qsizetype p = sModel.indexOf(kAsmExtension, 0, Qt::CaseInsensitive);
                    // Drops whatever follows the extension: "Узел.SLDASM-1" becomes "Узел.SLDASM",
                    // so the type check and the path comparisons get a plain file name.
                    if (p >= 0)
                        sModel = sModel.left(p + kAsmExtension.size());
                }
                QString sStock;
                if (Text::Like(sModel, QStringLiteral("*.[sS][lL][dD][pP][rR][tT]"))) {
                    const auto part =
                        std::dynamic_pointer_cast<cadhost::PartDoc>(m_swApp->GetOpenDocumentByName(sModel));
                    if (part)
                        Step([&] { sStock = GetStockPartFile(part); });
                }
                const bool bAsm = DocTypeByExtension(sModel) == cadhost::DocAssembly;
                // An assembly passes unless IsClientSbAssembly accepts it; any other model passes
                // when its stock file is an assembly.
                if (!(bAsm && !IsClientSbAssembly(sModel)) && DocTypeByExtension(sStock) != cadhost::DocAssembly)
                    return;
                // Notes are read before the check for a repeated model, since a second view of it
                // may carry the note that changes its figure number.
                for (const cadhost::Note* note : view->GetNotes())
                    FigureFromNote(func, note->GetText(), sModel, figures);

                qsizetype col = -1;
                for (qsizetype k = v1; k < arrVar.RowCount(); ++k) {
                    // Stops at a free column or at the one already holding this model. The path
                    // tells the two apart below: free is filled, taken ends the view, and none
                    // found adds a column.
                    if (arrVar(VarAssePath, k).isEmpty() || arrVar(VarAssePath, k) == sModel) {
                        col = k;
                        break;
                    }
                }
                // A model shown again keeps the column of its first view.
                if (col >= 0 && !arrVar(VarAssePath, col).isEmpty())
                    return;
                if (col < 0) {
                    col = arrVar.RowCount();
                    arrVar.Resize(VarFieldCount, col + 1);
                }
                Commun::StatusText(lblVarCount, QString::number(col));

                QString sCode = sViewName.trimmed();
                QString sIsp, sLite;
                if (const qsizetype b = sViewName.indexOf(u'['); b >= 0) {
                    const QString sTags = sViewName.mid(b);
                    // For "А [Исп.=02][Лит.=О]" the code is "А", the execution "02" and the last
                    // tag "О". Without a bracket the whole name is the code.
                    sCode = sViewName.left(b).trimmed();
                    sIsp = TagValue(sTags, QStringLiteral("[Исп.="));
                    if (!Commun::IsIspNumber(sIsp))
                        sIsp.clear();
                    sLite = TagValue(sTags, QStringLiteral("[Лит.="));
                }
                arrVar(VarSheet, col) = sSheet;
                arrVar(VarView, col) = sViewName;
                arrVar(VarCode, col) = sCode;
                arrVar(VarLite, col) = sLite;
                arrVar(VarProj, col) = sProjName;
                if (heldModels && bAsm)
                    Step([&] { HoldViewModel(*view, sModel, *heldModels); });
                // The assembly's data go into the last column, which this one is.
                AddAssemblyData(arrVar, sModel, sIsp);
            });
        }
    }
    for (qsizetype k = v1; k < arrVar.RowCount(); ++k)
        for (const Figure& figure : figures)
            if (!figure.sModel.isEmpty() && SamePath(figure.sModel, arrVar(VarAssePath, k))) {
                arrVar(VarPict, k) = figure.sNumber;
                break;
            }
}

// Writes to the last column, so the caller must have made room there first. If the document cannot
// be had, the path stays unset and the column still counts as free for a following view.
void clsTovrin::AddAssemblyData(Table2D& arrVar, const QString& ffn, const QString& sVarNumb)
{
    DocumentFound found;
    Step([&] { found = GetDocByFullName(ffn, 2, true); });
    const SwModelDoc& doc = found.oDoc;
    if (!doc)
        return;
    try {
        double dMass = 0;
        {
            // The inner block ends this object's life as soon as the mass is read, before the
            // table is touched.
            const OpenedForItself opened(*m_swApp, doc, found.bWasOpen);
            Step([&] {
                const QList<double> props = doc->GetMassProperties();
                // The mass is the sixth value; a shorter list leaves 0, which is entered below as
                // an unknown mass.
                if (props.size() > 5)
                    dMass = props.at(5);
            });
        }
        const qsizetype col = arrVar.RowCount() - 1;
        // An empty table gives column -1, which is refused here before anything is written.
        if (!arrVar.Contains(VarAssePath, col))
            throw cadhost::CadError(Commun::kErrSubscript);
        QString sVar;
        arrVar(VarBase, col) = CommonMCAD::ObozSplitMCAD(ffn, sVar);
        arrVar(VarIsp, col) = sVarNumb.isEmpty() ? sVar.trimmed() : sVarNumb;
        arrVar(VarMass, col) = dMass != 0 ? CommonMCAD::MassText(dMass, true, true) : CommonMCAD::UnknownMass();
        arrVar(VarConfig, col) = found.sConfiguration;
        arrVar(VarPartNumber, col) = found.sOboz;
        arrVar(VarDescription, col) = found.sNaim;
        // Kept last: if a line above throws, the column has no path and is not mistaken for a
        // finished one.
        arrVar(VarAssePath, col) = ffn;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("AddAssemblyData"), Commun::ErrorReason(e));
    }
}
