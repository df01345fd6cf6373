#pragma once
#include <memory>

#include "cad/TovrinFixture.h"
#include "platform/cadhost/Sheet.h"

// A drawing built in the test, with views that carry marks and label notes,
// opened in the running instance.
class MarkedViewsTest : public AttachedTovrinTest {
protected:
    cadhost::Sheet* AddSheet(const QString& name)
    {
        cadhost::Sheet* sheet = drawing->AddSheet(name);
        sheet->SetSize(0.42, 0.297);
        return sheet;
    }
    // A model view, or one made from the base view.
    cadhost::View* AddView(cadhost::Sheet* sheet, const QString& name, int type, double x, double y,
                           const QString& baseView = QString())
    {
        cadhost::View* view = sheet->AddView(name, type, QStringLiteral("AbsoluteView"));
        view->SetPosition(x, y);
        view->SetBaseViewName(baseView);
        return view;
    }
    // The view's mark with its label written at (x, y) in 5 mm letters, and
    // its label note.
    cadhost::ViewMark* Mark(cadhost::View* view, const QString& label, double x, double y,
                            const QString& labelNote = QStringLiteral("<VLLABEL>"))
    {
        view->SetMark(label, {x, y, 0, x + 0.02, y, 0});
        cadhost::ViewMark* mark = view->Mark();
        mark->SetName(QStringLiteral("Метка ") + view->Name());
        mark->SetLabelPosition({x, y, 0});
        cadhost::TextFormat format;
        format.charHeight = 0.005;
        mark->SetFormat(format);
        if (!labelNote.isEmpty())
            view->AddNote(QStringLiteral("Обозначение"), labelNote);
        return mark;
    }
    // Saves the drawing (under another file name when given), opens it in
    // the instance and attaches; the open one.
    std::shared_ptr<cadhost::DrawingDoc> Open(const QString& fileName = QString())
    {
        OutsideOpen(Save(*drawing, fileName.isEmpty() ? drawing->GetTitle() : fileName));
        EXPECT_TRUE(tovrin.IsSWOpen(false, nullptr));
        opened = std::dynamic_pointer_cast<cadhost::DrawingDoc>(tovrin.m_swApp->ActiveDoc());
        return opened;
    }
    cadhost::View* Opened(const QString& view) const { return opened ? opened->FindView(view) : nullptr; }

    // Starts another drawing to build.
    void NewDrawing(const QString& title) { drawing = std::make_unique<cadhost::DrawingDoc>(title); }

    std::unique_ptr<cadhost::DrawingDoc> drawing =
        std::make_unique<cadhost::DrawingDoc>(QStringLiteral("Метки.SLDDRW"));
    std::shared_ptr<cadhost::DrawingDoc> opened;
};
