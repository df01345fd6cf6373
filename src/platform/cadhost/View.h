#pragma once
#include <QList>
#include <QString>

#include "platform/cadhost/CadObject.h"
#include "platform/cadhost/Collection.h"
#include "platform/cadhost/DisplayDimension.h"
#include "platform/cadhost/Feature.h"
#include "platform/cadhost/Note.h"
#include "platform/cadhost/SFSymbol.h"
#include "platform/cadhost/ViewAnnotations.h"
#include "platform/cadhost/ViewMark.h"

#include <memory>
#include <vector>

namespace cadhost {

class BomTableAnnotation;
class Entity;
class ModelDoc;
class Sheet;
class TableAnnotation;

// View type codes; every sheet has one view of its own. A named view shows a
// model from a named direction (or nothing yet, when it is a predefined view
// of a template); an empty view is a standard view that shows no model.
enum ViewType : int {
    ViewSheet = 1,
    ViewSection = 2,
    ViewDetail = 3,
    ViewProjected = 4,
    ViewAuxiliary = 5,
    ViewEmpty = 6,
    ViewNamed = 7,
    ViewRelative = 8,
    ViewAlternate = 10,
};

// A view on a drawing sheet: the sheet's own view or a view of a model.
// Position in metres; scale as numerator and denominator.
class View : public CadObject {
public:
    View(Sheet* sheet, QString name, int type) : m_sheet(sheet), m_name(std::move(name)), m_type(type), m_feature(this)
    {
    }
    // Entities handed out may outlive the view.
    ~View() override;

    int SelectionType() const override { return m_type == ViewSheet ? SelSheets : SelDrawingViews; }
    SelectionKey KeyForSelection() const override;

    const QString& Name() const { return m_name; }
    // What its drawing's file holds of the view changed: the drawing counts
    // a change (ModelDoc::NoteChange).
    void NoteChange();
    // Only for the sheet's own view, which its sheet renames and reindexes.
    void Rename(const QString& name) { m_name = name; }
    Sheet* GetSheet() const { return m_sheet; }
    QString GetName() const;
    int GetType() const;
    // Feature type name: "AbsoluteView", "DetailView", ...; "DrSheet" for a sheet's view.
    QString GetTypeName() const;
    const QString& TypeName() const { return m_typeName; }
    void SetTypeName(const QString& typeName)
    {
        m_typeName = typeName;
        NoteChange();
    }
    // The view's feature in the drawing's tree.
    Feature* TreeFeature() { return &m_feature; }
    double X() const { return m_x; }
    double Y() const { return m_y; }
    void GetPosition(double& x, double& y) const;
    bool SetPosition(double x, double y);
    double ScaleNumerator() const { return m_scale1; }
    double ScaleDenominator() const { return m_scale2; }
    void GetScaleRatio(double& numerator, double& denominator) const;
    bool SetScale(double numerator, double denominator);
    QString GetReferencedModelName() const;
    QString GetReferencedConfiguration() const;
    void SetReferencedModel(const QString& path, const QString& configuration);
    // The drawing file gives the model from its folder.
    bool ReferencedModelRelative() const { return m_modelRelative; }
    void SetReferencedModelRelative(bool relative)
    {
        m_modelRelative = relative;
        NoteChange();
    }
    // The document of the model the view shows: the open one, else the file
    // read and held open unseen while the caller keeps it, as the models of
    // components are. nullptr for a view without a model, a drawing that
    // belongs to no application, or a model file that cannot be read.
    std::shared_ptr<ModelDoc> ReferencedDocument() const;
    // The view this one was projected or cut from; nullptr for none.
    View* GetBaseView() const;
    const QString& BaseViewName() const { return m_baseView; }
    void SetBaseViewName(const QString& name)
    {
        m_baseView = name;
        NoteChange();
    }
    // 1 when the view shows a model, else 0.
    int GetReferencedModelCount() const;
    int GetDisplayMode() const;
    bool SetDisplayMode(int mode);
    // The mode with its switches: take the parent view's mode, faceted
    // (rather than precise) shading, edges shown in shaded modes.
    bool SetDisplayMode3(bool useParent, int mode, bool faceted, bool edges);
    bool UseParentDisplayMode() const { return m_useParentMode; }
    bool Faceted() const { return m_faceted; }
    bool DisplayEdges() const { return m_edges; }

    // The view's designation by its type: the section of a section view,
    // the circle of a detail view, the arrow of a projected or auxiliary
    // view; nullptr for other types and for a view without one.
    ViewMark* GetSection() const;
    ViewMark* GetDetailCircle() const;
    ViewMark* GetProjectionArrow() const;
    ViewMark* Mark() const { return m_mark.get(); }
    void SetMark(const QString& label, const QList<double>& coordinates);

    Collection<Note>& Notes() { return m_notes; }
    const Collection<Note>& Notes() const { return m_notes; }
    Note* AddNote(const QString& name, const QString& text);
    // The notes the view shows: a sheet's own view shows its format's notes
    // first, then the sheet's.
    QList<Note*> GetNotes() const;
    // Surface-finish symbols standing on the view, in order.
    Collection<SFSymbol>& SFSymbols() { return m_sfSymbols; }
    const Collection<SFSymbol>& SFSymbols() const { return m_sfSymbols; }
    SFSymbol* AddSFSymbol(const QString& name);
    int GetSFSymbolCount() const;
    SFSymbol* GetFirstSFSymbol() const;

    // --- shown or hidden, renamed; its tables (BomInsert.cpp inserts one)
    // and the edges and faces it shows
    bool GetVisible() const;
    bool SetVisible(bool shown);
    bool Shown() const { return m_shown; }
    // Refused for the sheet's own view and for a name that another view of
    // the drawing has (ignoring case); views made from it follow.
    bool SetName(const QString& name);
    // The tables on the view: a sheet's own view has the sheet's BOM tables first.
    int GetTableAnnotationCount() const;
    QList<TableAnnotation*> GetTableAnnotations() const;
    // A bill of materials of the view's model on the view's sheet, as the
    // template file (tovrin-cad-bom-template) lays it out, and its "BomFeat"
    // feature "Спецификация<n>" at the end of the drawing's features.
    // BOM type 2 lists the model's top-level components in the
    // configuration (empty: the view's, else the model's active one): a
    // sub-assembly whose configuration promotes its children replaced by
    // them, suppressed components and those excluded from the BOM left out;
    // one row per file and referenced configuration in the order of the
    // assembly, items numbered from 1. The stand-in does not place tables:
    // the anchor and position are not kept. nullptr for another BOM type,
    // a template that cannot be read, a view without a model or a
    // configuration the model lacks.
    BomTableAnnotation* InsertBomTable(bool useAnchor, double x, double y, int anchorType, int bomType,
                                       const QString& configuration, const QString& templatePath, bool hidden);
    // The edge (kind 1) or face (kind 2) of the named component of the model,
    // the same object each time.
    std::shared_ptr<Entity> EntityOf(int kind, const QString& component);
    const std::vector<std::shared_ptr<Entity>>& Entities() const { return m_entities; }

    // --- display dimensions, in order
    DisplayDimension* GetFirstDisplayDimension5() const;
    // A member called by its name at run time: "GetFirstDisplayDimension5"
    // (any letter case); other names raise as a member the object lacks.
    DisplayDimension* DimensionByMemberName(const QString& member) const;
    // Named "D<n>" without a name.
    DisplayDimension* AddDisplayDimension(const DisplayDimension::Texts& texts, const QString& name = {});
    const std::vector<std::unique_ptr<DisplayDimension>>& DisplayDimensions() const { return m_dimensions; }

    // --- its annotations of every kind, in order per kind
    // (ViewAnnotations.cpp): notes (a sheet's own view: its format's first),
    // dimensions, datum tags, tolerance frames, surface-finish symbols,
    // weld symbols, tables.
    QList<Annotation*> GetAnnotations() const;
    int GetAnnotationCount() const;
    int GetNoteCount() const;
    Note* GetFirstNote() const;
    int GetDisplayDimensionCount() const;
    QList<DisplayDimension*> GetDisplayDimensions() const;
    int GetDatumTagCount() const;
    QList<DatumTag*> GetDatumTags() const;
    int GetGTolCount() const;
    QList<GTol*> GetGTols() const;
    int GetWeldSymbolCount() const;
    QList<WeldSymbol*> GetWeldSymbols() const;
    QList<SFSymbol*> GetSFSymbols() const;
    // Left, bottom, right, top in metres: a model view's frame (70 x 50 mm
    // at 1:1 about its position), the sheet for a sheet's own view.
    QList<double> GetOutline() const;
    // x, y: the middle of the outline.
    QList<double> GetCenterPoint() const;
    // What the view holds beyond notes, dimensions and surface-finish
    // symbols, made on first use; nullptr before.
    ViewAnnotations& MoreAnnotations();
    const ViewAnnotations* MoreAnnotationsIfAny() const { return m_more.get(); }
    DatumTag* AddDatumTag(const QString& name);
    GTol* AddGTol(const QString& name);
    WeldSymbol* AddWeldSymbol(const QString& name, const QStringList& texts);
    // A general table of that name; a sheet's own view puts it on the sheet.
    TableAnnotation* AddGeneralTable(const QString& name, int columns, const QList<QStringList>& rows);

private:
    Sheet* m_sheet;
    QString m_name;
    int m_type;
    QString m_typeName;
    double m_x = 0;
    double m_y = 0;
    double m_scale1 = 1;
    double m_scale2 = 1;
    QString m_model;
    bool m_modelRelative = false;
    QString m_configuration;
    QString m_baseView;
    int m_displayMode = 0;
    bool m_useParentMode = false;
    bool m_faceted = false;
    bool m_edges = true;
    std::unique_ptr<ViewMark> m_mark;
    Collection<Note> m_notes;
    Collection<SFSymbol> m_sfSymbols;
    std::vector<std::unique_ptr<DisplayDimension>> m_dimensions;
    Feature m_feature;
    bool m_shown = true;
    std::vector<std::shared_ptr<Entity>> m_entities;
    std::unique_ptr<ViewAnnotations> m_more;
};

} // namespace cadhost
