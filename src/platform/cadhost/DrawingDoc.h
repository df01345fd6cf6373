#pragma once
#include <QList>
#include <QStringList>

#include "platform/cadhost/CadEvent.h"
#include "platform/cadhost/Collection.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/ModelDoc.h"
#include "platform/cadhost/Sheet.h"

namespace cadhost {

// A drawing: sheets in order, the current one, and whether the sheet format
// or the sheet is being edited.
class DrawingDoc : public ModelDoc {
public:
    explicit DrawingDoc(const QString& title) : ModelDoc(DocDrawing, title) {}

    // A new sheet at the end; nullptr when the name is taken or empty. The
    // first sheet becomes the current one.
    Sheet* AddSheet(const QString& name);
    Collection<Sheet>& Sheets() { return m_sheets; }
    const Collection<Sheet>& Sheets() const { return m_sheets; }

    Sheet* GetCurrentSheet() const;
    Sheet* GetSheet(const QString& name) const;
    QStringList GetSheetNames() const;
    int GetSheetCount() const;
    bool ActivateSheet(const QString& name);
    // Every view, grouped per sheet in sheet order, each sheet's own view first.
    QList<QList<View*>> GetViews() const;
    // A view of any sheet by name.
    View* FindView(const QString& name) const;

    void EditTemplate();
    void EditSheet();
    bool EditingTemplate() const { return m_editingTemplate; }

    QString SystemPropertyValue(const QString& name) const override;

    // Raised after the user selects something on the drawing.
    CadEvent<> UserSelectionPostNotify;

protected:
    CadObject* FindSelectable(const QString& name, const QString& container, const QString& typeWord) override;
    bool DeleteObject(CadObject* object) override;
    void RaiseUserSelection() override { UserSelectionPostNotify.Raise(); }

private:
    Collection<Sheet> m_sheets;
    Sheet* m_current = nullptr;
    bool m_editingTemplate = false;
};

} // namespace cadhost
