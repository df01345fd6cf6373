#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace cadhost {

class ExportPdfData;
class ModelDoc;
class SFSymbol;

// Saving a document in other formats, and printing a drawing.
class ModelDocExtension {
public:
    explicit ModelDocExtension(ModelDoc& doc) : m_doc(doc) {}

    // Saves under the name by its extension (letter case ignored). The
    // document's own type saves the document, which takes the new file. A
    // drawing is exported as ".pdf" (a page per sheet; shown in the viewer
    // afterwards when the PDF settings say so, which then tell whether the
    // viewer refused it) or ".dxf" (its current
    // sheet); a part or an assembly as ".step"/".stp" or ".jpg". Exports
    // leave the document's file as it is. Anything else, DWG included,
    // writes nothing and gives false. A file that cannot be written is
    // left as it was, the reason in error.
    bool SaveAs(const QString& path, ExportPdfData* pdfData = nullptr, QString* error = nullptr);

    // Loads a drafting-standard file (.SLDSTD, see FORMAT.md): the document
    // takes its preferences. False for a file that cannot be read, is no
    // drafting standard or gives a value of the wrong type or out of its
    // bounds (the reason in error); the document is then left as it was.
    bool LoadDraftingStandard(const QString& path, QString* error = nullptr);
    // Records the name of the drafting standard the document follows.
    bool SetDraftingStandardName(const QString& name);

    // Prints a drawing as its page set-up orients the pages. pages: the
    // 0-based sheets to print, ended by a 0 ({0} alone: every sheet). To
    // the file as PDF when one is named, else to the printer of that name
    // (empty: the default one). Raises for a document that is no drawing
    // and for a printer the system does not have.
    void PrintOut(const QList<int>& pages, int copies, bool collate, const QString& printer,
                  const QString& printToFile);

    // A surface-finish symbol on a drawing's current sheet (SFSymbol.cpp):
    // its kind, texts 1 to 6 and text 7, at the point (x, y); the leader,
    // lay and arrow kinds are not kept. nullptr for a document that is no
    // drawing.
    SFSymbol* InsertSurfaceFinishSymbol3(int kind, int leaderKind, double x, double y, double z, int layKind,
                                         int arrowKind, const QStringList& texts, const QString& seventh);

private:
    ModelDoc& m_doc;
};

} // namespace cadhost
