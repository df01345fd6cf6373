#pragma once
#include <QList>
#include <QStringList>
#include <memory>

#include "platform/cadhost/Block.h"
#include "platform/cadhost/CadEvent.h"
#include "platform/cadhost/Collection.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/LayerMgr.h"
#include "platform/cadhost/ModelDoc.h"
#include "platform/cadhost/Printing.h"
#include "platform/cadhost/Sheet.h"

namespace cadhost {

// A drawing: sheets in order, the current one, the active view, whether
// the sheet format or the sheet is being edited, and its printing. Its feature tree ends with
// its sheets and their views.
class DrawingDoc : public ModelDoc {
public:
    explicit DrawingDoc(const QString& title);

    // A new sheet at the end; nullptr when the name is taken or empty. The
    // first sheet becomes the current one.
    Sheet* AddSheet(const QString& name);
    Collection<Sheet>& Sheets() { return m_sheets; }
    const Collection<Sheet>& Sheets() const { return m_sheets; }

    // A new sheet at the end, made current and set up as SetupSheet does;
    // an empty name takes the next free "Лист<n>". nullptr when the name
    // is taken or the set-up fails (the sheet is then not added).
    Sheet* NewSheet(const QString& name, int paperSize, int templateIn, double scale1, double scale2, bool firstAngle,
                    const QString& templatePath, double width, double height, const QString& propertyView);
    // Sets the named sheet up: size, scale, projection, and its format from
    // the template file (code 12, the file found ignoring letter case) or
    // none (code 13). False for no such sheet or a template that cannot be
    // read, which leaves the sheet as it was.
    bool SetupSheet(const QString& name, int paperSize, int templateIn, double scale1, double scale2, bool firstAngle,
                    const QString& templatePath, double width, double height, const QString& propertyView,
                    bool removeModifiedNotes);
    // A driving dimension of a format sketch, "DH@Эскиз15": of the current
    // sheet's format first, then of the other sheets'; nullptr for none.
    std::unique_ptr<FormatParameter> Parameter(const QString& name) const;
    // The format notes of the sheet are going: the selection lets them go.
    void ForgetFormatNotes(const Sheet& sheet);

    Sheet* GetCurrentSheet() const;
    Sheet* GetSheet(const QString& name) const;
    QStringList GetSheetNames() const;
    int GetSheetCount() const;
    bool ActivateSheet(const QString& name);
    // Makes the view of that name on the current sheet the active one.
    bool ActivateView(const QString& name);
    View* ActiveDrawingView() const { return m_activeView; }
    // Fits the drawing into its window; counted for tests.
    void ViewZoomtofit();
    int ZoomToFitCount() const { return m_zoomsToFit; }
    // The standard views of a part or an assembly file on the current sheet:
    // its front view and the views projected from it below and beside, in
    // the model's active configuration. False for a file that is no model
    // or cannot be read; the drawing is then left as it was.
    bool Create1stAngleViews(const QString& modelPath);
    // The colour of new lines (a colour reference; -1 the default), kept in
    // its file; set by "SetLineColor" called by name.
    int LineColor() const { return m_lineColor; }
    void SetLineColor(int color)
    {
        m_lineColor = color;
        NoteChange();
    }
    void InvokeByName(const QString& member, int argument) override;
    // The drawing's layers, kept in its file.
    LayerMgr* GetLayerMgr();
    LayerMgr& Layers() { return m_layers; }
    const LayerMgr& Layers() const { return m_layers; }
    // Every view, grouped per sheet in sheet order, each sheet's own view first.
    QList<QList<View*>> GetViews() const;
    // A view of any sheet by name.
    View* FindView(const QString& name) const;

    void EditTemplate();
    void EditSheet();
    bool EditingTemplate() const { return m_editingTemplate; }
    // A new note with the text on the current sheet: in its format while the
    // format is edited, else on the view selected first on it, else on the
    // sheet itself. Named "DetailItem<n>", free in that place.
    Note* InsertNote(const QString& text);

    // "SW-Total Sheets": the sheet count; "SW-Current Sheet": the number of
    // the sheet the text is shown on.
    QString SystemPropertyValue(const QString& name, const Sheet* shownOn) const override;

    PageSetup* GetPageSetup();
    // The print orders carried out, in order.
    const QList<PrintOrder>& PrintOrders() const { return m_printOrders; }
    void RecordPrintOrder(const PrintOrder& order) { m_printOrders.append(order); }

    // The drawing's block definitions, in order (Block.cpp).
    QList<BlockDefinition*> GetBlockDefinitions() const;
    Collection<BlockDefinition>& Blocks() { return m_blocks; }
    const Collection<BlockDefinition>& Blocks() const { return m_blocks; }

    // Raised after the user selects something on the drawing.
    CadEvent<> UserSelectionPostNotify;

protected:
    CadObject* FindSelectable(const QString& name, const QString& container, const QString& typeWord) override;
    bool DeleteObject(CadObject* object) override;
    void RaiseUserSelection() override { UserSelectionPostNotify.Raise(); }

private:
    // The note of a sheet format of that name, the current sheet's first.
    Note* FormatNote(const QString& name, const QString& formatName) const;
    // Takes what a view holds out of the selection.
    void ForgetHeldBy(const View* view);

    Collection<Sheet> m_sheets;
    Sheet* m_current = nullptr;
    View* m_activeView = nullptr;
    int m_zoomsToFit = 0;
    int m_lineColor = -1;
    bool m_editingTemplate = false;
    PageSetup m_pageSetup;
    LayerMgr m_layers{this};
    QList<PrintOrder> m_printOrders;
    Collection<BlockDefinition> m_blocks;
};

} // namespace cadhost
