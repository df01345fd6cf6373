/*
 * Builds drawings in memory, writes them to files and opens them in the attached application, so
 * that annotation searches run on a document that was read back from disk. The static helpers put
 * notes, balloons, dimensions and model views on a drawing before it is saved. A BOM table is
 * instead written into the JSON of the saved file, so a test that needs one saves first, adds the
 * table and then opens the file by name.
 */
#pragma once
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

#include "app/find/FindKinds.h"
#include "cad/TovrinFixture.h"
#include "platform/cadhost/DocTypes.h"

// Drawings with annotations of every kind, built in the test, written to a
// file and opened as the active document. Every search gives back the
// command-in-progress state and the redraw lock.
class AnnotationDrawingTest : public AttachedTovrinTest {
protected:
    void TearDown() override
    {
        // The checks run before the base teardown so that they see the state the test itself left.
        // Without an application object there is nothing to ask, and they are skipped.
        if (tovrin.m_swApp) {
            EXPECT_FALSE(tovrin.m_swApp->GetCommandInProgress());
            EXPECT_EQ(RedrawLocks(), 0);
        }
        AttachedTovrinTest::TearDown();
    }

    SwDrawingDoc OpenDrawing(const cadhost::DrawingDoc& built, const QString& name = QStringLiteral("D.SLDDRW"))
    {
        // Saves and opens in one go, which leaves no room for AddBomTable in between; for that,
        // call Save, AddBomTable and OpenWritten in turn.
        Save(built, name);
        return OpenWritten(name);
    }
    SwDrawingDoc OpenWritten(const QString& name)
    {
        // The cast gives null when nothing was opened or the document is not a drawing.
        // EXPECT_TRUE only records that, so the caller still gets the null. Each call replaces the
        // document held in the fixture.
        drawing = std::dynamic_pointer_cast<cadhost::DrawingDoc>(
            tovrin.m_swApp->OpenDoc(PathOf(name), cadhost::DocDrawing, 0, QString()));
        EXPECT_TRUE(drawing);
        return drawing;
    }
    // The written drawing's first sheet gets a BOM table of one row.
    void AddBomTable(const QString& name, const QString& sText)
    {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Qt's JSON values are copies, so an edit to an inner object does not reach the outer one.
        // The table list therefore goes back into the sheet, the sheet into the sheet list, and
        // that list into the root before writing. The drawing needs at least one sheet, since
        // replace(0) requires an existing element.
        QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        QJsonArray sheets = json.value("sheets").toArray();
        QJsonObject sheet = sheets.at(0).toObject();
        QJsonArray tables = sheet.value("tables").toArray();
        // Two rows are written: the header texts, then the one item, numbered 1 with sText as its
        // name.
        tables.append(QJsonObject{
            {"feature", "Спецификация1"},
            {"columns", QJsonArray{QJsonObject{{"type", 202}}, QJsonObject{{"type", 0}, {"property", "Наименование"}}}},
            {"rows", QJsonArray{QJsonObject{{"texts", QJsonArray{"Поз.", "Наименование"}}},
                                QJsonObject{{"texts", QJsonArray{"1", sText}}}}}});
        sheet.insert("tables", tables);
        sheets.replace(0, sheet);
        json.insert("sheets", sheets);
        // The feature carries the same name as the table's "feature" value; that name is what ties
        // the two entries together.
        QJsonArray features = json.value("features").toArray();
        features.append(QJsonObject{{"name", "Спецификация1"}, {"type", "BomFeat"}});
        json.insert("features", features);
        ASSERT_TRUE(WriteFileBytes(PathOf(name), QJsonDocument(json).toJson()));
    }

    static cadhost::Note* AddNote(cadhost::View* view, const QString& name, const QString& text, bool bShown = true)
    {
        cadhost::Note* note = view->AddNote(name, text);
        // Visibility is touched only for a hidden note; a shown one keeps the state AddNote gave
        // it.
        if (!bShown)
            note->NoteAnnotation().SetVisible(0);
        return note;
    }
    static cadhost::Note* AddBalloon(cadhost::View* view, const QString& name, const QString& text)
    {
        cadhost::Note* note = view->AddNote(name, text);
        note->MakeBomBalloon(cadhost::BalloonCustom, cadhost::BalloonCustom, QString());
        return note;
    }
    static cadhost::DisplayDimension* AddDimension(cadhost::View* view, const QString& prefix,
                                                   const QString& suffix = QString())
    {
        // Four texts are passed; the last two stay empty, and so does the suffix when it is not
        // given.
        return view->AddDisplayDimension({prefix, suffix, QString(), QString()});
    }
    static cadhost::View* AddModelView(cadhost::Sheet* sheet, const QString& name, bool bShown = true)
    {
        cadhost::View* view = sheet->AddView(name, cadhost::ViewNamed, QStringLiteral("AbsoluteView"));
        view->SetVisible(bShown);
        return view;
    }

    SwDrawingDoc drawing;
};
