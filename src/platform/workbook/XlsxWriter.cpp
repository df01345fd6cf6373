/*
 * Turns a workbook in memory into a zip package of XML parts. A save request is first checked for
 * a binary file suffix, then one writer object walks the sheets in order. Writing a sheet also
 * fills state shared by the whole package: cell formats, shared strings, content types, media and
 * drawing parts. The package is therefore put together only after the last sheet, when those
 * tables are complete. Cells refer to formats and strings by index, so an index handed out during
 * the walk must still be true when its table is written.
 */
#include "platform/workbook/XlsxWriter.h"

#include <QDateTime>
#include <QFileInfo>
#include <QXmlStreamWriter>
#include <charconv>
#include <cmath>

#include "platform/workbook/Application.h"
#include "platform/workbook/FormulaRefs.h"
#include "platform/workbook/Geometry.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/Worksheet.h"
#include "platform/workbook/XlsxCellFormats.h"
#include "platform/workbook/XlsxPackage.h"
#include "platform/workbook/XlsxSharedStrings.h"
#include "platform/workbook/XlsxStyles.h"
#include "platform/workbook/XlsxXml.h"
#include "platform/workbook/XlsxXmlOut.h"
#include "platform/workbook/XlsxZip.h"

namespace wb::xlsx {

namespace {

// A whole number as the UTF-8 bytes a part holds, without a string of its own.
class Digits {
public:
    // The 24 bytes hold the longest qint64, a sign and 19 digits, so the conversion always fits.
    // The buffer gets no terminating zero; the length alone marks the end.
    explicit Digits(qint64 n) : m_size(std::to_chars(m_text, m_text + sizeof m_text, n).ptr - m_text) {}
    // The view points into this object, so the object must outlive its use. A temporary passed
    // straight to a write call does, because it lives until the full expression ends.
    operator QAnyStringView() const { return QUtf8StringView(m_text, m_size); }

private:
    // Must stay declared ahead of the size: the size's initializer writes into this buffer, and
    // members are initialized in order of declaration.
    char m_text[24];
    qsizetype m_size;
};

// A cell's or a range's reference as the UTF-8 bytes a part holds.
class Reference {
public:
    // The first call gives a cell and the second completes a range: B and 2, then D and 5, leave
    // "B2" and then "B2:D5". Each letter is narrowed to one byte, which holds for the ASCII
    // letters of column names.
    void Add(const QString& columnLetters, int row)
    {
        if (m_size)
            m_text[m_size++] = ':';
        for (const QChar letter : columnLetters)
            m_text[m_size++] = char(letter.unicode());
        // The row's digits go straight after the letters, and the end pointer gives the new total
        // length.
        m_size = std::to_chars(m_text + m_size, m_text + sizeof m_text, row).ptr - m_text;
    }
    operator QAnyStringView() const { return QUtf8StringView(m_text, m_size); }

private:
    // Letters are stored without a bounds check, so the buffer must fit the longest range.
    // XFD1048576 twice with a colon takes 21 bytes.
    char m_text[32];
    qsizetype m_size = 0;
};

// The picture's file kind from its first bytes, else from its file name.
QString PictureExtension(const Picture& p)
{
    // The leading bytes win over the name, so PNG data from a file called photo.jpg is stored as
    // png. The result names the media part and also selects its content type, which keeps the two
    // in step.
    const QByteArray& d = p.data;
    if (d.startsWith("\x89PNG"))
        return QStringLiteral("png");
    if (d.startsWith("\xFF\xD8"))
        return QStringLiteral("jpeg");
    if (d.startsWith("GIF8"))
        return QStringLiteral("gif");
    if (d.startsWith("BM"))
        return QStringLiteral("bmp");
    // Reached only when no signature matched. The suffix is put in lower case, and data without
    // any suffix is stored as png.
    const QString suffix = QFileInfo(p.sourceFile).suffix().toLower();
    return suffix.isEmpty() ? QStringLiteral("png") : suffix;
}

// Holds the state of one save. The tables, counters and part list only grow and are never reset,
// so each save needs an object of its own.
class PackageWriter {
public:
    // Model style 0 is given to the format table at construction and so becomes the file's format
    // 0. Cells that resolve to index 0 can then leave out their style attribute.
    explicit PackageWriter(const Workbook& book) : m_book(book), m_styles(ToFileStyle(book.Styles().At(0))) {}
    bool Save(const QString& path, QString* error);

private:
    int StyleIndex(quint32 modelStyle);
    // Returns a reference into the cached list, which a later call for a higher column may
    // reallocate. Use or copy the text before asking for another column.
    const QString& ColumnText(int column);
    QString CellName(int row, int column) { return ColumnText(column) + QString::number(row); }
    // A range's reference, as AddressText writes it, without strings for a
    // range of cells: a sheet may merge thousands.
    void WriteRangeAttribute(XmlOut& w, const char* name, const CellRange& range);
    QByteArray WriteWorkbookPart() const;
    ZipEntry WriteSheet(const QString& part, const Worksheet& sheet, bool active, QList<Relationship>* rels);
    void WriteSheetView(XmlOut& w, const Worksheet& sheet, bool active);
    void WriteColumns(XmlOut& w, const Worksheet& sheet);
    void WriteSheetData(XmlOut& w, const Worksheet& sheet);
    void WriteCell(XmlOut& w, const CellSnapshot& cell);
    void WritePageSettings(XmlOut& w, const Worksheet& sheet);
    // The drawing part of a sheet's pictures and its relationships.
    QString WriteDrawing(const Worksheet& sheet);

    const Workbook& m_book;
    // May be null; formulas are then written as the cells hold them.
    FormulaEngine* m_formulas = Application::Formulas();
    StyleSheetWriter m_styles;
    SharedStringsWriter m_strings;
    std::vector<int> m_styleIndex; // model style -> cell format index; -1 unknown
    QList<QString> m_columnText;
    std::vector<ZipEntry> m_parts;
    ContentTypes m_types;
    // Both counters run through the whole workbook, not per sheet, because part names must be
    // unique in the package. Two sheets with two pictures each give image1 to image4 and two
    // drawings.
    int m_drawings = 0;
    int m_images = 0;
};

// Converts each model style at most once and remembers the result, since thousands of cells may
// share a style. Asking first for model style 5 makes six entries, of which 0 to 4 stay at -1
// until they are needed.
int PackageWriter::StyleIndex(quint32 modelStyle)
{
    if (modelStyle >= m_styleIndex.size())
        m_styleIndex.resize(modelStyle + 1, -1);
    // The reference is taken after the resize, which could otherwise move the entry away from
    // under it.
    int& index = m_styleIndex[modelStyle];
    if (index < 0)
        index = m_styles.Intern(ToFileStyle(m_book.Styles().At(modelStyle)));
    return index;
}

// Columns count from 1, so column must be at least 1. The list is filled up to the column asked
// for: a first request for 28 appends A to AB and returns item 27.
const QString& PackageWriter::ColumnText(int column)
{
    while (m_columnText.size() < column)
        m_columnText.append(ColumnLetters(int(m_columnText.size()) + 1));
    return m_columnText[column - 1];
}

void PackageWriter::WriteRangeAttribute(XmlOut& w, const char* name, const CellRange& range)
{
    // Whole rows and columns get their text from AddressText; the buffer below always spells out
    // corner cells with both letters and row.
    if (range.IsEntireRows() || range.IsEntireColumns()) {
        w.writeAttribute(name, AddressText(range, false));
        return;
    }
    Reference ref;
    ref.Add(ColumnText(range.left), range.top);
    // A range of one cell is written as a single address, "B2" and not "B2:B2".
    if (range.top != range.bottom || range.left != range.right)
        ref.Add(ColumnText(range.right), range.bottom);
    w.writeAttribute(name, ref);
}

// Writes the sheets into the part list first, then the package's fixed parts around them. Nothing
// is committed to the path until the last line, whose result is the method's result.
bool PackageWriter::Save(const QString& path, QString* error)
{
    // The suffix changes only the content type declared for the workbook part; the parts
    // themselves are written alike for a template and a workbook.
    const bool isTemplate = QFileInfo(path).suffix().compare(u"xltx", Qt::CaseInsensitive) == 0;
    const auto sheets = m_book.AllWorksheets();
    const auto active = m_book.ActiveSheet();
    QList<Relationship> bookRels;
    QStringList names;
    for (int i = 0; i < sheets.size(); ++i) {
        // The position i + 1 ties together the part name, the relationship id here and the sheet's
        // id in WriteWorkbookPart. Both methods must therefore go through the sheets in the same
        // order.
        const QString part = QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1);
        QList<Relationship> rels;
        // WriteSheet runs before the push and may append media and drawing parts itself, so those
        // stand ahead of their sheet in the list.
        m_parts.push_back(WriteSheet(part, *sheets[i], sheets[i] == active, &rels));
        // A sheet without links or pictures gets no relationships part at all.
        if (!rels.isEmpty())
            m_parts.emplace_back(RelationshipsPartOf(part), WriteRelationships(rels));
        m_types.AddOverride(part, ctype::kWorksheet);
        bookRels.append({QStringLiteral("rId%1").arg(i + 1), reltype::kWorksheet,
                         QStringLiteral("worksheets/sheet%1.xml").arg(i + 1), false});
        names.append(sheets[i]->Name());
    }
    const int n = int(sheets.size());
    // The remaining ids follow those of the sheets: with three sheets, styles is rId4, the theme
    // rId5 and the shared strings rId6.
    bookRels.append({QStringLiteral("rId%1").arg(n + 1), reltype::kStyles, QStringLiteral("styles.xml"), false});
    bookRels.append({QStringLiteral("rId%1").arg(n + 2), reltype::kTheme, QStringLiteral("theme/theme1.xml"), false});
    bookRels.append(
        {QStringLiteral("rId%1").arg(n + 3), reltype::kSharedStrings, QStringLiteral("sharedStrings.xml"), false});
    m_types.AddOverride(QStringLiteral("xl/workbook.xml"), isTemplate ? ctype::kTemplate : ctype::kWorkbook);
    m_types.AddOverride(QStringLiteral("xl/styles.xml"), ctype::kStyles);
    m_types.AddOverride(QStringLiteral("xl/theme/theme1.xml"), ctype::kTheme);
    m_types.AddOverride(QStringLiteral("xl/sharedStrings.xml"), ctype::kSharedStrings);
    m_types.AddOverride(QStringLiteral("docProps/core.xml"), ctype::kCore);
    m_types.AddOverride(QStringLiteral("docProps/app.xml"), ctype::kApp);

    const QList<Relationship> packageRels = {
        {QStringLiteral("rId1"), reltype::kOfficeDocument, QStringLiteral("xl/workbook.xml"), false},
        {QStringLiteral("rId2"), reltype::kCoreProperties, QStringLiteral("docProps/core.xml"), false},
        {QStringLiteral("rId3"), reltype::kExtendedProperties, QStringLiteral("docProps/app.xml"), false},
    };
    ZipWriter zip;
    // Although this is the first entry of the package, it can be written only now: drawings and
    // picture kinds register their content types while the sheets are written.
    zip.Add(QStringLiteral("[Content_Types].xml"), m_types.Write());
    zip.Add(QStringLiteral("_rels/.rels"), WriteRelationships(packageRels));
    zip.Add(QStringLiteral("docProps/core.xml"), WriteCoreProperties(QDateTime::currentDateTimeUtc()));
    zip.Add(QStringLiteral("docProps/app.xml"), WriteAppProperties(names));
    zip.Add(QStringLiteral("xl/workbook.xml"), WriteWorkbookPart());
    zip.Add(QStringLiteral("xl/_rels/workbook.xml.rels"), WriteRelationships(bookRels));
    // The entries are moved out, which leaves the list with emptied parts.
    for (auto& p : m_parts)
        zip.Add(std::move(p));
    // Must follow the sheets, because cells, rows and columns add their formats to this table as
    // they are written.
    zip.Add(QStringLiteral("xl/styles.xml"), m_styles.Write());
    // The strings are streamed straight into the zip entry instead of first being built as a byte
    // array, as the sheets are. The table is complete only after the last cell has been written.
    ZipEntry strings(QStringLiteral("xl/sharedStrings.xml"));
    XmlOut w(&strings);
    m_strings.Write(w);
    zip.Add(std::move(strings));
    zip.Add(QStringLiteral("xl/theme/theme1.xml"), WriteTheme());
    return zip.Commit(path, error);
}

// Writes the sheet list, the print areas and the calculation settings. It needs none of the tables
// gathered from the cells, only the rId numbers that Save gives the sheets.
QByteArray PackageWriter::WriteWorkbookPart() const
{
    QByteArray out;
    XmlOut w(&out);
    StartMainPart(w, QStringLiteral("workbook"), true);
    w.writeEmptyElement(QStringLiteral("workbookPr"));
    const auto sheets = m_book.AllWorksheets();
    // indexOf gives -1 when the active sheet is not among the worksheets; the first tab is then
    // the active one.
    const int activeTab = qMax(0, int(sheets.indexOf(m_book.ActiveSheet())));
    w.writeStartElement(QStringLiteral("bookViews"));
    w.writeEmptyElement(QStringLiteral("workbookView"));
    w.writeAttribute(QStringLiteral("activeTab"), QString::number(activeTab));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("sheets"));
    for (int i = 0; i < sheets.size(); ++i) {
        w.writeEmptyElement(QStringLiteral("sheet"));
        w.writeAttribute(QStringLiteral("name"), sheets[i]->Name());
        w.writeAttribute(QStringLiteral("sheetId"), QString::number(i + 1));
        w.writeAttribute(ns::kRel, QStringLiteral("id"), QStringLiteral("rId%1").arg(i + 1));
    }
    w.writeEndElement();
    // Set once the definedNames element is open. It opens at the first sheet that has a print area
    // and is closed after the loop only if it was opened, so no empty element is written.
    bool names = false;
    for (int i = 0; i < sheets.size(); ++i) {
        const QString area = sheets[i]->GetPageSetup().PrintArea();
        if (area.isEmpty())
            continue;
        if (!names)
            w.writeStartElement(QStringLiteral("definedNames"));
        names = true;
        // Every area of a print range needs its own sheet prefix. "A1:B5, D1:E5" is split into two
        // pieces, each is trimmed and prefixed, and they are joined by a comma again.
        QStringList parts = area.split(u',');
        for (auto& p : parts)
            p = SheetPrefix(sheets[i]->Name()) + p.trimmed();
        w.writeStartElement(QStringLiteral("definedName"));
        w.writeAttribute(QStringLiteral("name"), QStringLiteral("_xlnm.Print_Area"));
        // This is the sheet's position counted from 0, unlike sheetId: the third sheet has sheetId
        // 3 and localSheetId 2.
        w.writeAttribute(QStringLiteral("localSheetId"), QString::number(i));
        w.writeCharacters(parts.join(u','));
        w.writeEndElement();
    }
    if (names)
        w.writeEndElement();
    // Readers recompute the formulas on opening; the cached results are
    // there for those that do not.
    w.writeEmptyElement(QStringLiteral("calcPr"));
    w.writeAttribute(QStringLiteral("fullCalcOnLoad"), QStringLiteral("1"));
    w.writeEndDocument();
    return out;
}

// The order of the calls is the order the worksheet schema demands for its children, from the
// dimension to the drawing, and must be kept when something is added. Relationships for links and
// the drawing go to rels, which the caller writes as a part of its own.
ZipEntry PackageWriter::WriteSheet(const QString& part, const Worksheet& sheet, bool active, QList<Relationship>* rels)
{
    ZipEntry out(part);
    XmlOut w(&out);
    StartMainPart(w, QStringLiteral("worksheet"), true);

    const CellRange used = sheet.UsedArea();
    w.writeEmptyElement(QStringLiteral("dimension"));
    WriteRangeAttribute(w, "ref", used);
    WriteSheetView(w, sheet, active);
    w.writeEmptyElement(QStringLiteral("sheetFormatPr"));
    w.writeAttribute(QStringLiteral("defaultRowHeight"), NumberText(sheet.StandardHeight()));
    // Readers take a height of their own only when it is marked as set.
    if (sheet.StandardHeight() != Geometry::kDefaultRowHeight)
        w.writeAttribute(QStringLiteral("customHeight"), QStringLiteral("1"));
    if (sheet.StandardWidth() != Geometry::kStandardColumnWidth)
        w.writeAttribute(QStringLiteral("defaultColWidth"), NumberText(FileColumnWidth(sheet.StandardWidth())));
    WriteColumns(w, sheet);
    WriteSheetData(w, sheet);

    const auto merges = sheet.Merges();
    // An empty list writes no element, since the schema wants at least one mergeCell inside.
    if (!merges.isEmpty()) {
        w.writeStartElement(QStringLiteral("mergeCells"));
        w.writeAttribute(QStringLiteral("count"), QString::number(merges.size()));
        for (const auto& m : merges) {
            w.writeEmptyElement(QStringLiteral("mergeCell"));
            WriteRangeAttribute(w, "ref", m);
        }
        w.writeEndElement();
    }

    const auto links = sheet.Hyperlinks();
    if (!links.isEmpty()) {
        w.writeStartElement(QStringLiteral("hyperlinks"));
        for (const auto& link : links) {
            w.writeEmptyElement(QStringLiteral("hyperlink"));
            WriteRangeAttribute(w, "ref", link.anchor);
            if (!link.address.isEmpty()) {
                // Ids come from the number of relationships so far, not from the link's position.
                // Links without an address use none, and the drawing takes the next free id: after
                // two addressed links it is rId3.
                const QString id = QStringLiteral("rId%1").arg(rels->size() + 1);
                rels->append({id, reltype::kHyperlink, link.address, true});
                w.writeAttribute(ns::kRel, QStringLiteral("id"), id);
            }
            // A place within the target is an attribute of the link itself and needs no
            // relationship. A link may have an address, a place or both.
            if (!link.subAddress.isEmpty())
                w.writeAttribute(QStringLiteral("location"), link.subAddress);
            if (!link.screenTip.isEmpty())
                w.writeAttribute(QStringLiteral("tooltip"), link.screenTip);
            if (!link.textToDisplay.isEmpty())
                w.writeAttribute(QStringLiteral("display"), link.textToDisplay);
        }
        w.writeEndElement();
    }

    WritePageSettings(w, sheet);

    // Only the file name comes back; the method has already queued the drawing, its media and its
    // relationships. An empty name means that the sheet has no pictures.
    const QString drawing = WriteDrawing(sheet);
    if (!drawing.isEmpty()) {
        const QString id = QStringLiteral("rId%1").arg(rels->size() + 1);
        // The target is relative to the sheet's folder, so it goes up from xl/worksheets before
        // entering drawings.
        rels->append({id, reltype::kDrawing, QStringLiteral("../drawings/") + drawing, false});
        w.writeEmptyElement(QStringLiteral("drawing"));
        w.writeAttribute(ns::kRel, QStringLiteral("id"), id);
    }
    w.writeEndDocument();
    return out;
}

void PackageWriter::WriteSheetView(XmlOut& w, const Worksheet& sheet, bool active)
{
    const WindowView& v = sheet.View();
    w.writeStartElement(QStringLiteral("sheetViews"));
    w.writeStartElement(QStringLiteral("sheetView"));
    if (active)
        w.writeAttribute(QStringLiteral("tabSelected"), QStringLiteral("1"));
    if (!v.DisplayGridlines())
        w.writeAttribute(QStringLiteral("showGridLines"), QStringLiteral("0"));
    if (!v.DisplayZeros())
        w.writeAttribute(QStringLiteral("showZeros"), QStringLiteral("0"));
    // The zoom is written twice: under the attribute that belongs to the current view mode, and
    // below as zoomScale, the one in force.
    const QString zoom = QString::number(v.Zoom());
    if (v.View() == xlPageBreakPreview) {
        w.writeAttribute(QStringLiteral("view"), QStringLiteral("pageBreakPreview"));
        w.writeAttribute(QStringLiteral("zoomScaleSheetLayoutView"), zoom);
    } else if (v.View() == xlPageLayoutView) {
        w.writeAttribute(QStringLiteral("view"), QStringLiteral("pageLayout"));
        w.writeAttribute(QStringLiteral("zoomScalePageLayoutView"), zoom);
    } else {
        w.writeAttribute(QStringLiteral("zoomScaleNormal"), zoom);
    }
    w.writeAttribute(QStringLiteral("zoomScale"), zoom);
    // With frozen panes the first pane starts at the frozen lines and the
    // scrolled position is the last pane's.
    const int rows = v.FrozenRows(), columns = v.FrozenColumns();
    const bool frozen = rows > 0 || columns > 0;
    // With two frozen rows, no frozen columns and a scroll position of row 10, column 3, the view
    // starts at C1 and the pane below at C10. Only a direction without frozen lines takes its
    // scroll position here.
    w.writeAttribute(QStringLiteral("topLeftCell"), CellName(rows ? 1 : v.ScrollRow(), columns ? 1 : v.ScrollColumn()));
    w.writeAttribute(QStringLiteral("workbookViewId"), QStringLiteral("0"));
    QString pane;
    if (frozen) {
        // The active pane is the one that scrolls: bottom right when both directions are frozen,
        // else the one below or to the right of the frozen lines.
        pane = rows && columns ? QStringLiteral("bottomRight")
               : rows          ? QStringLiteral("bottomLeft")
                               : QStringLiteral("topRight");
        w.writeEmptyElement(QStringLiteral("pane"));
        if (columns)
            w.writeAttribute(QStringLiteral("xSplit"), QString::number(columns));
        if (rows)
            w.writeAttribute(QStringLiteral("ySplit"), QString::number(rows));
        // The scrolling pane cannot start inside the frozen lines. With two frozen rows and a
        // scroll row of 1, qMax gives row 3.
        w.writeAttribute(QStringLiteral("topLeftCell"),
                         CellName(qMax(v.ScrollRow(), rows + 1), qMax(v.ScrollColumn(), columns + 1)));
        w.writeAttribute(QStringLiteral("activePane"), pane);
        w.writeAttribute(QStringLiteral("state"), QStringLiteral("frozen"));
    }
    const CellRange sel = v.Selection();
    w.writeEmptyElement(QStringLiteral("selection"));
    // The selection must name the same pane as activePane; without frozen lines the attribute is
    // left out.
    if (!pane.isEmpty())
        w.writeAttribute(QStringLiteral("pane"), pane);
    // The active cell is written as the selection's top-left corner.
    w.writeAttribute(QStringLiteral("activeCell"), CellName(sel.top, sel.left));
    WriteRangeAttribute(w, "sqref", sel);
    w.writeEndElement();
    w.writeEndElement();
}

// Collects runs of equal columns first and writes them afterwards, because a run's end is known
// only when a different column follows.
void PackageWriter::WriteColumns(XmlOut& w, const Worksheet& sheet)
{
    // A format of the whole sheet is that of every column without one of
    // its own, as files carry it; neighbouring columns alike share one entry.
    const quint32 sheetStyle = sheet.DefaultStyle();
    struct Span {
        int first, last;
        LineInfo info;
    };
    QList<Span> spans;
    // Extends the last span when the new columns adjoin it and agree in width and style, else
    // starts a new one. The sheet's style is filled in before the comparison, so a column that
    // inherits it can join one that has it explicitly.
    const auto add = [&](int first, int last, LineInfo info) {
        if (sheetStyle && !info.style)
            info.style = sheetStyle;
        if (!spans.isEmpty() && spans.last().last == first - 1 && spans.last().info.size == info.size
            && spans.last().info.style == info.style)
            spans.last().last = last;
        else
            spans.append({first, last, info});
    };
    const auto infos = sheet.ColumnInfos();
    // The first column not yet covered. With a sheet style and a single entry, a width for column
    // 3, the spans are 1 to 2, 3 alone, and 4 to MaxColumns. The walk relies on the entries coming
    // in ascending column order.
    int next = 1;
    for (auto it = infos.cbegin(); it != infos.cend(); ++it) {
        if (sheetStyle && it.key() > next)
            add(next, it.key() - 1, {});
        add(it.key(), it.key(), it.value());
        next = it.key() + 1;
    }
    // Covers the columns after the last entry, or all of them when there are no entries. Without a
    // sheet style the gaps need nothing and are not written.
    if (sheetStyle && next <= MaxColumns)
        add(next, MaxColumns, {});
    if (spans.isEmpty())
        return;
    w.writeStartElement(QStringLiteral("cols"));
    for (const Span& span : spans) {
        w.writeEmptyElement(QStringLiteral("col"));
        w.writeAttribute(QStringLiteral("min"), QString::number(span.first));
        w.writeAttribute(QStringLiteral("max"), QString::number(span.last));
        // The width is written even for a column that has none of its own, using the sheet's
        // standard width; customWidth tells the two cases apart.
        w.writeAttribute(QStringLiteral("width"),
                         NumberText(FileColumnWidth(span.info.size.value_or(sheet.StandardWidth()))));
        w.writeAttribute(QStringLiteral("customWidth"), span.info.size ? QStringLiteral("1") : QStringLiteral("0"));
        if (span.info.style)
            w.writeAttribute(QStringLiteral("style"), QString::number(StyleIndex(*span.info.style)));
    }
    w.writeEndElement();
}

// Merges two sequences, the cells and the rows with settings, into one ascending list of row
// elements. This needs ForEachCell to deliver the cells row by row in ascending order.
void PackageWriter::WriteSheetData(XmlOut& w, const Worksheet& sheet)
{
    const auto rows = sheet.RowInfos();
    auto nextInfo = rows.cbegin();
    // The row whose element was last opened for cells; 0 means none yet, since rows count from 1.
    int openRow = 0;
    // Opens a row element and leaves it open: the caller adds cells or closes it. The settings are
    // looked up by row, because a row with cells may have none.
    const auto startRow = [&](int row) {
        w.writeStartElement("row");
        w.writeAttribute("r", Digits(row));
        const auto it = rows.constFind(row);
        if (it != rows.cend()) {
            if (it->size) {
                w.writeAttribute(QStringLiteral("ht"), NumberText(*it->size));
                w.writeAttribute(QStringLiteral("customHeight"), QStringLiteral("1"));
            }
            // The row's format takes effect only together with customFormat.
            if (it->style) {
                w.writeAttribute(QStringLiteral("s"), QString::number(StyleIndex(*it->style)));
                w.writeAttribute(QStringLiteral("customFormat"), QStringLiteral("1"));
            }
        }
    };
    // Rows with settings of their own but no cells come in row order too.
    const auto rowsBefore = [&](int row) {
        // Suppose rows 2, 5 and 7 have settings and rows 5 and 9 have cells. Before row 5 this
        // writes 2; before row 9 it skips 5, whose element was written with its cells, and writes
        // 7. The iterator only moves forward, so no row is written twice.
        for (; nextInfo != rows.cend() && nextInfo.key() < row; ++nextInfo) {
            if (nextInfo.key() == openRow)
                continue;
            startRow(nextInfo.key());
            w.writeEndElement();
        }
    };
    w.writeStartElement(QStringLiteral("sheetData"));
    sheet.ForEachCell([&](const CellSnapshot& cell) {
        if (cell.at.row != openRow) {
            // The previous row must be closed before rowsBefore opens others, or rows would nest.
            if (openRow)
                w.writeEndElement();
            // Runs while openRow still names the previous row, as the skip in rowsBefore depends
            // on it.
            rowsBefore(cell.at.row);
            openRow = cell.at.row;
            startRow(openRow);
        }
        WriteCell(w, cell);
    });
    if (openRow)
        w.writeEndElement();
    // The bound lies one past the last row, so settings of row MaxRows are written too.
    rowsBefore(MaxRows + 1);
    w.writeEndElement();
}

// Writes a cell as its attributes, then the formula, then the value. The type attribute has to
// precede the formula in every branch, because the first child element ends the start tag.
void PackageWriter::WriteCell(XmlOut& w, const CellSnapshot& cell)
{
    // Names and numbers as UTF-8 bytes, which the writer copies as they are.
    const char *c = "c", *r = "r", *s = "s", *t = "t", *v = "v", *f = "f";
    w.writeStartElement(c);
    Reference ref;
    ref.Add(ColumnText(cell.at.column), cell.at.row);
    w.writeAttribute(r, ref);
    // Format 0 is what a cell without the attribute has, so it is left out.
    if (const int style = StyleIndex(cell.style))
        w.writeAttribute(s, Digits(style));
    const Value& value = cell.value;
    const bool formula = !cell.formula.isEmpty();
    // Does nothing for a cell without a formula, which lets most branches call it without a check.
    const auto writeFormula = [&] {
        if (!formula)
            return;
        // The file keeps formulas without the leading equals sign: "=SUM(A1:A3)" is stored as
        // "SUM(A1:A3)".
        const QString text = m_formulas ? m_formulas->FileForm(cell.formula) : cell.formula;
        w.writeTextElement(f, EncodeText(text.startsWith(u'=') ? text.mid(1) : text));
    };
    switch (value.kind()) {
    case Value::Kind::Empty:
        // An empty result of a formula is stored as an empty string. A blank cell without a
        // formula ends up with just its reference and perhaps a style.
        if (formula) {
            w.writeAttribute(t, QStringLiteral("str"));
            writeFormula();
            w.writeTextElement(v, QString());
        }
        break;
    case Value::Kind::Number:
    case Value::Kind::Date:
        // A number no file can hold shows as the error it stands for.
        if (std::isfinite(value.Number())) {
            writeFormula();
            w.writeTextElement(v, NumberText(value.Number()));
        } else {
            w.writeAttribute(t, QStringLiteral("e"));
            writeFormula();
            w.writeTextElement(v, ErrorText(CellError::Num));
        }
        break;
    case Value::Kind::Text:
        if (formula) {
            // A formula's text result stands in the cell itself; only constant text goes through
            // the shared strings.
            w.writeAttribute(t, QStringLiteral("str"));
            writeFormula();
            w.writeTextElement(v, EncodeText(value.Text()));
        } else {
            // Here s is the value of the type attribute: it marks the content of v as an index
            // into the shared strings.
            w.writeAttribute(t, s);
            int index;
            if (cell.runs.isEmpty()) {
                index = m_strings.Add(value.Text());
            } else {
                // The runs as pieces of the text: characters no run covers
                // show in the cell's font.
                const QString text = value.Text();
                QList<TextRun> runs = cell.runs;
                std::sort(runs.begin(), runs.end(),
                          [](const TextRun& a, const TextRun& b) { return a.start < b.start; });
                QList<XRun> pieces;
                // The next character not yet in a piece, counted from 1 like run.start. For "Hello
                // World" with one run at 7 of length 5, the pieces are "Hello " without a font and
                // "World" with one, and pos ends at 12, so no tail is left.
                int pos = 1;
                for (const auto& run : runs) {
                    // Where runs overlap, the earlier one keeps its characters: after a run over 1
                    // to 4, a run at 3 of length 4 supplies only 5 and 6. The end is held to one
                    // past the last character.
                    const int start = qMax(run.start, pos);
                    const int end = qMin(run.start + run.length, int(text.size()) + 1);
                    // Drops runs that are empty, lie past the end of the text or are wholly
                    // covered by earlier ones.
                    if (end <= start)
                        continue;
                    if (start > pos)
                        pieces.append({text.mid(pos - 1, start - pos), std::nullopt});
                    pieces.append({text.mid(start - 1, end - start), ToFileFont(run.font)});
                    pos = end;
                }
                if (pos <= text.size())
                    pieces.append({text.mid(pos - 1), std::nullopt});
                // Rich text is needed only if some piece has a font. If every run was dropped, the
                // text is a single piece without one, or no piece when it is empty, and is stored
                // as plain text.
                index = pieces.size() > 1 || (pieces.size() == 1 && pieces[0].font) ? m_strings.AddRich(pieces)
                                                                                    : m_strings.Add(text);
            }
            w.writeTextElement(v, Digits(index));
        }
        break;
    case Value::Kind::Bool:
        w.writeAttribute(t, QStringLiteral("b"));
        writeFormula();
        w.writeTextElement(v, value.Bool() ? QStringLiteral("1") : QStringLiteral("0"));
        break;
    case Value::Kind::Error:
        w.writeAttribute(t, QStringLiteral("e"));
        writeFormula();
        w.writeTextElement(v, ErrorText(value.Error()));
        break;
    }
    w.writeEndElement();
}

// Writes print options, margins, page setup and row breaks, in the order the worksheet schema
// requires.
void PackageWriter::WritePageSettings(XmlOut& w, const Worksheet& sheet)
{
    const PageSetup& p = sheet.GetPageSetup();
    if (p.CenterHorizontally() || p.CenterVertically()) {
        w.writeEmptyElement(QStringLiteral("printOptions"));
        if (p.CenterHorizontally())
            w.writeAttribute(QStringLiteral("horizontalCentered"), QStringLiteral("1"));
        if (p.CenterVertically())
            w.writeAttribute(QStringLiteral("verticalCentered"), QStringLiteral("1"));
    }
    // The model keeps margins in points, the file in inches: 54 points become 0.75.
    const auto inches = [](double points) { return NumberText(points / 72); };
    w.writeEmptyElement(QStringLiteral("pageMargins"));
    w.writeAttribute(QStringLiteral("left"), inches(p.LeftMargin()));
    w.writeAttribute(QStringLiteral("right"), inches(p.RightMargin()));
    w.writeAttribute(QStringLiteral("top"), inches(p.TopMargin()));
    w.writeAttribute(QStringLiteral("bottom"), inches(p.BottomMargin()));
    w.writeAttribute(QStringLiteral("header"), inches(p.HeaderMargin()));
    w.writeAttribute(QStringLiteral("footer"), inches(p.FooterMargin()));
    w.writeEmptyElement(QStringLiteral("pageSetup"));
    w.writeAttribute(QStringLiteral("paperSize"), QString::number(p.PaperSize()));
    w.writeAttribute(QStringLiteral("scale"), QString::number(p.Zoom()));
    w.writeAttribute(QStringLiteral("orientation"),
                     p.Orientation() == xlLandscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    w.writeAttribute(QStringLiteral("horizontalDpi"), QString::number(p.PrintQuality()));
    w.writeAttribute(QStringLiteral("verticalDpi"), QString::number(p.PrintQuality()));

    const auto breaks = sheet.ManualRowBreaks();
    if (!breaks.empty()) {
        w.writeStartElement(QStringLiteral("rowBreaks"));
        w.writeAttribute(QStringLiteral("count"), QString::number(breaks.size()));
        w.writeAttribute(QStringLiteral("manualBreakCount"), QString::number(breaks.size()));
        for (const int row : breaks) {
            // A break is kept by the last row of the page before it.
            w.writeEmptyElement(QStringLiteral("brk"));
            // The model names the first row after the break, so a break at row 11 is written with
            // id 10.
            w.writeAttribute(QStringLiteral("id"), QString::number(row - 1));
            // The break's extent is given by column numbers from 0, so this value makes it span
            // the full width of the sheet.
            w.writeAttribute(QStringLiteral("max"), QString::number(MaxColumns - 1));
            w.writeAttribute(QStringLiteral("man"), QStringLiteral("1"));
        }
        w.writeEndElement();
    }
}

// Builds one drawing part with an anchor for each picture and queues the media, the drawing and
// its relationships in m_parts. Returns the drawing's file name, or an empty string for a sheet
// without pictures, which then uses up no drawing number.
QString PackageWriter::WriteDrawing(const Worksheet& sheet)
{
    const auto pictures = sheet.Pictures();
    if (pictures.isEmpty())
        return {};
    const QString xdr = ns::kDrawing, a = ns::kDrawingMain;
    const QString name = QStringLiteral("drawing%1.xml").arg(++m_drawings);
    const QString part = QStringLiteral("xl/drawings/") + name;
    QList<Relationship> rels;
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    // Declared before the root element is started, so the prefixes belong to it and hold for
    // everything inside.
    w.writeNamespace(xdr, QStringLiteral("xdr"));
    w.writeNamespace(a, QStringLiteral("a"));
    w.writeNamespace(ns::kRel, QStringLiteral("r"));
    w.writeStartElement(xdr, QStringLiteral("wsDr"));
    // Drawing coordinates are whole numbers of EMU, so the product is rounded rather than cut off.
    const auto emu = [](double points) { return QString::number(qint64(std::llround(points * kEmuPerPoint))); };
    // The file counts rows and columns from 0: cell B3 gives col 1 and row 2. The element order is
    // fixed by the schema and differs from the parameter order, which takes the row first.
    const auto marker = [&](const QString& element, int row, int column, double rowOff, double colOff) {
        w.writeStartElement(xdr, element);
        w.writeTextElement(xdr, QStringLiteral("col"), QString::number(column - 1));
        w.writeTextElement(xdr, QStringLiteral("colOff"), emu(colOff));
        w.writeTextElement(xdr, QStringLiteral("row"), QString::number(row - 1));
        w.writeTextElement(xdr, QStringLiteral("rowOff"), emu(rowOff));
        w.writeEndElement();
    };
    // Raised before each use, so the first picture gets id 2. Ids need to be unique only within
    // this drawing.
    int id = 1;
    for (const auto& p : pictures) {
        const QString ext = PictureExtension(p);
        const QString media = QStringLiteral("image%1.%2").arg(++m_images).arg(ext);
        m_parts.emplace_back(QStringLiteral("xl/media/") + media, p.data);
        m_types.AddDefault(ext, ImageContentType(ext));
        const QString rid = QStringLiteral("rId%1").arg(rels.size() + 1);
        rels.append({rid, reltype::kImage, QStringLiteral("../media/") + media, false});

        // The cell under the bottom-right corner, found by the sheet's geometry.
        double right = p.offsetLeft + p.width;
        int column = p.anchor.column;
        // Takes off whole columns until the rest fits into one. A picture 100 points wide, 10
        // points into column 2, with columns of 48 points, goes from 110 to 62 to 14 and ends 14
        // points into column 4. An edge exactly on a border counts as offset 0 in the next column.
        while (column < MaxColumns && right >= sheet.ColumnWidthPoints(column) && sheet.ColumnWidthPoints(column) > 0) {
            right -= sheet.ColumnWidthPoints(column);
            ++column;
        }
        double bottom = p.offsetTop + p.height;
        int row = p.anchor.row;
        // The same walk downwards, with row heights.
        while (row < MaxRows && bottom >= sheet.RowHeight(row) && sheet.RowHeight(row) > 0) {
            bottom -= sheet.RowHeight(row);
            ++row;
        }

        w.writeStartElement(xdr, QStringLiteral("twoCellAnchor"));
        // The picture moves with its cell but keeps its size when rows or columns are resized.
        w.writeAttribute(QStringLiteral("editAs"), QStringLiteral("oneCell"));
        marker(QStringLiteral("from"), p.anchor.row, p.anchor.column, p.offsetTop, p.offsetLeft);
        marker(QStringLiteral("to"), row, column, bottom, right);
        w.writeStartElement(xdr, QStringLiteral("pic"));
        w.writeStartElement(xdr, QStringLiteral("nvPicPr"));
        w.writeEmptyElement(xdr, QStringLiteral("cNvPr"));
        w.writeAttribute(QStringLiteral("id"), QString::number(++id));
        w.writeAttribute(QStringLiteral("name"), p.name);
        w.writeStartElement(xdr, QStringLiteral("cNvPicPr"));
        w.writeEmptyElement(a, QStringLiteral("picLocks"));
        w.writeAttribute(QStringLiteral("noChangeAspect"), QStringLiteral("1"));
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(xdr, QStringLiteral("blipFill"));
        w.writeEmptyElement(a, QStringLiteral("blip"));
        w.writeAttribute(ns::kRel, QStringLiteral("embed"), rid);
        w.writeStartElement(a, QStringLiteral("stretch"));
        w.writeEmptyElement(a, QStringLiteral("fillRect"));
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(xdr, QStringLiteral("spPr"));
        w.writeStartElement(a, QStringLiteral("xfrm"));
        w.writeEmptyElement(a, QStringLiteral("off"));
        // Unlike the anchor's markers, this position is measured from the sheet's corner and not
        // from a cell.
        w.writeAttribute(QStringLiteral("x"), emu(sheet.PictureLeft(p)));
        w.writeAttribute(QStringLiteral("y"), emu(sheet.PictureTop(p)));
        w.writeEmptyElement(a, QStringLiteral("ext"));
        w.writeAttribute(QStringLiteral("cx"), emu(p.width));
        w.writeAttribute(QStringLiteral("cy"), emu(p.height));
        w.writeEndElement();
        w.writeStartElement(a, QStringLiteral("prstGeom"));
        w.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
        w.writeEmptyElement(a, QStringLiteral("avLst"));
        w.writeEndElement();
        w.writeEndElement(); // spPr
        w.writeEndElement(); // pic
        w.writeEmptyElement(xdr, QStringLiteral("clientData"));
        w.writeEndElement(); // twoCellAnchor
    }
    // Also closes the root element, which is still open here.
    w.writeEndDocument();
    m_parts.emplace_back(part, out);
    m_parts.emplace_back(RelationshipsPartOf(part), WriteRelationships(rels));
    m_types.AddOverride(part, ctype::kDrawing);
    return name;
}

} // namespace

// The entry point. The error pointer must not be null, since a refused format writes its message
// through it.
bool SaveWorkbook(const Workbook& book, const QString& path, QString* error)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix is compared in lower case, so .XLS is refused too. Any other suffix, or none, is
    // accepted, and the file is written as an XML package.
    if (suffix == u"xls" || suffix == u"xlt") {
        *error = QStringLiteral("Книга «%1» не сохранена: двоичный формат Excel 97-2003 (.%2) здесь не записывается; "
                                "сохраните книгу как .xlsx")
                     .arg(path, suffix);
        return false;
    }
    // A fresh writer for each call, so no format, string or part number carries over from an
    // earlier save.
    return PackageWriter(book).Save(path, error);
}

} // namespace wb::xlsx
