/*
 * Reads an .xlsx file into a Workbook, from the zip archive down to cells, formulas and pictures.
 * PackageReader finds the workbook part through relationships, loads styles and shared strings
 * first, since cells refer to both by index, and then the sheets in file order. A sheet goes
 * through a streaming scanner and, where that gives up, through a full XML tree; both ways meet
 * again in LoadRow, LoadCell and ReadSheetElement. Pictures come last in their sheet, because
 * their places depend on its column and row positions. A fault travels as an exception up to
 * LoadWorkbook, which makes one sentence of it.
 */
#include "platform/workbook/XlsxReader.h"

#include <QDateTime>
#include <QHash>
#include <QXmlStreamReader>
#include <charconv>
#include <climits>
#include <functional>
#include <map>

#include "app/ErrorReason.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/Error.h"
#include "platform/workbook/Geometry.h"
#include "platform/workbook/NumberFormat.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/Worksheet.h"
#include "platform/workbook/XlsxCellFormats.h"
#include "platform/workbook/XlsxFastXml.h"
#include "platform/workbook/XlsxLimits.h"
#include "platform/workbook/XlsxPackage.h"
#include "platform/workbook/XlsxSharedStrings.h"
#include "platform/workbook/XlsxStyles.h"
#include "platform/workbook/XlsxXml.h"
#include "platform/workbook/XlsxXmlScanner.h"
#include "platform/workbook/XlsxZip.h"

using namespace Qt::StringLiterals;

namespace wb::xlsx {

namespace {

// Thrown inside the reader only, caught by LoadWorkbook.
struct Failure {
    // Ends up inside a longer sentence, after a colon, so it starts in lower case where it can;
    // one final full stop is cut off by LoadWorkbook.
    QString reason;
};

// "AB12" -> row 12, column 28; false for anything but one cell.
bool ParseCellName(QStringView text, CellRef* at)
{
    // ParseAddress also accepts areas, so the result counts only when both corners are the same
    // cell; *at is left alone otherwise.
    CellRange r;
    if (!ParseAddress(text.toString(), &r) || r.top != r.bottom || r.left != r.right)
        return false;
    *at = r.TopLeft();
    return true;
}

// The same for a cell's own position, as files write it ("AB12") read
// straight from the part's bytes; anything else takes the long way.
bool ParseCellName(std::string_view text, CellRef* at)
{
    // At most three letters are taken as the column; a fourth makes the number after them fail to
    // read and sends the text the long way.
    size_t i = 0;
    int column = 0;
    while (i < text.size() && i < 3 && ((text[i] >= 'A' && text[i] <= 'Z') || (text[i] >= 'a' && text[i] <= 'z'))) {
        // Letters are digits of base 26 counted from 1, and | 0x20 folds the case: "AB" gives 1,
        // then 1 * 26 + 2 = 28.
        column = column * 26 + ((text[i] | 0x20) - 'a' + 1);
        ++i;
    }
    int row = 0;
    const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), row);
    // The order of the tests matters: text[i] may be read only once from_chars has succeeded,
    // which proves there is a character at i. A leading zero and a negative number, both of which
    // from_chars accepts, are kept out here.
    if (i > 0 && ec == std::errc() && end == text.data() + text.size() && text[i] != '0' && row >= 1 && row <= MaxRows
        && column <= MaxColumns) {
        *at = {row, column};
        return true;
    }
    return ParseCellName(QString::fromUtf8(text.data(), qsizetype(text.size())), at);
}

// Settings the model refuses (values out of its range) are passed over.
template <typename Fn>
void Optional(Fn fn)
{
    // Only the model's Error is swallowed; a Failure or a lack of memory still gets through.
    // Whatever fn had left to do after the throw is skipped, so unrelated settings each need a
    // call of their own.
    try {
        fn();
    } catch (const Error&) {
    }
}

// An area of a defined name without its sheet: "'Лист 1'!$A$1:$B$2" -> "$A$1:$B$2".
QString WithoutSheet(const QString& area)
{
    // The last mark is the one that counts, as a quoted sheet name may itself contain "!". Text
    // without a mark comes back unchanged.
    const qsizetype bang = area.lastIndexOf(u'!');
    return bang < 0 ? area : area.mid(bang + 1);
}

// An attribute of the element being read, none when absent; a view that
// stays while the element is read.
using AttributeView = std::function<std::optional<std::string_view>(const char* name)>;

// What a <c> element holds, as either reader finds it.
struct CellParts {
    // Absent means the cell takes the place after the previous one, which is not the same as an
    // empty or wrong address. The views in this struct own nothing: the reader that fills them
    // keeps the buffers alive until LoadCell returns.
    std::optional<std::string_view> ref;
    std::string_view type;
    qint64 style = 0;
    bool hasValue = false;
    std::string_view value;     // the first text directly in <v>
    std::string_view valueText; // all of <v>'s text
    bool hasFormula = false;
    // Stays -1 for a cell with no shared formula, or with one whose index does not read; LoadCell
    // tests for >= 0.
    qint64 sharedIndex = -1;
    // Set when the formula element carries "ref", which marks the cell whose text the others of
    // the group are derived from.
    bool sharedMaster = false;
    QString formula;
    XString inlineText;
};

// What reading the cells of a sheet keeps from one cell to the next.
struct SheetDataState {
    // The formula text is kept as the file has it, without "=", together with the cell it was
    // written for, since moving it elsewhere needs both.
    struct SharedFormula {
        CellRef at;
        QString formula;
    };
    QHash<qint64, SharedFormula> shared;
    // May be null; formulas are then kept as written, and cells that only point to a shared
    // formula keep just their result.
    FormulaEngine* engine = Application::Formulas();
    // The last row and column read, 0 before the first, so that a row or cell without a position
    // of its own goes to the next one.
    int row = 0;
    int column = 0;
};

using Token = XmlScanner::Token;

// Thrown inside the streamed reading only: the scanner stopped.
struct ScannerStopped {};

// Ends the streamed reading by exception, so the loops built on it need to look only for start and
// end tags. Reaching the end of the bytes counts as a stop too, because callers ask for a token
// only while an element is still open.
Token Next(XmlScanner& x)
{
    const Token t = x.Next();
    if (t == Token::Unreadable || t == Token::End)
        throw ScannerStopped{};
    return t;
}

// Must be called on a start tag. Afterwards the scanner's position is just past the whole element,
// which the callers rely on to cut its text out.
void Skip(XmlScanner& x)
{
    if (!x.SkipElement())
        throw ScannerStopped{};
}

// Moves to the next child element of that local name, past any other;
// false at the end of the parent.
bool NextChild(XmlScanner& x, std::string_view localName)
{
    // After a true result the caller has to read that child through to its end tag. Otherwise the
    // next call would take the child's end tag for the parent's and finish early.
    for (Token t = Next(x); t != Token::EndElement; t = Next(x)) {
        if (t != Token::StartElement)
            continue;
        if (x.LocalName() == localName)
            return true;
        Skip(x);
    }
    return false;
}

// Consumes the element with its end tag, so the element's attributes have to be fetched before
// this call.
void ReadText(XmlScanner& x, std::string* all, std::string* firstDirect = nullptr)
{
    if (!x.ReadElementText(all, firstDirect))
        throw ScannerStopped{};
}

QString Utf8Text(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Serves one load: the style cache, the counters and the string table belong to a single file and
// are not reset between workbooks. The workbook is filled in place and not owned.
class PackageReader {
public:
    PackageReader(const QString& path, Workbook& book) : m_path(path), m_book(book) {}
    void Read();

private:
    QByteArray Part(const QString& name) const;
    QList<Relationship> RelationshipsOf(const QString& part) const;
    [[noreturn]] void Broken(const QString& part, const QXmlStreamReader& r) const
    {
        throw Failure{PartError(part, r)};
    }
    // Turns a cell format index of the file into a style index of the model. m_styles has to be
    // loaded before the first call, as that call fixes the size of the cache.
    quint32 ModelStyle(qint64 xf);
    // Counts one more of something a workbook may hold only so many of.
    void Count(qint64* count, qint64 limit, const QString& part, const char* what) const;
    void ReadSheet(const QString& part, WorksheetPtr& sheet);
    void ReadSheetAsTree(const QString& part, pugi::xml_node root, const QList<Relationship>& rels, Worksheet& sheet,
                         QString* drawingPart);
    bool StreamSheet(const QString& part, const QByteArray& bytes, const QList<Relationship>& rels, Worksheet& sheet,
                     QString* drawingPart, bool* started);
    void ReadSheetElement(const QString& part, pugi::xml_node n, const QList<Relationship>& rels, Worksheet& sheet,
                          QString* drawingPart);
    void ReadSheetView(pugi::xml_node views, Worksheet& sheet);
    void ReadColumns(pugi::xml_node cols, Worksheet& sheet);
    void ReadSheetData(const QString& part, pugi::xml_node data, Worksheet& sheet);
    void StreamSheetData(const QString& part, XmlScanner& x, Worksheet& sheet);
    int LoadRow(const QString& part, int previous, const AttributeView& attribute, Worksheet& sheet);
    void LoadCell(const QString& part, CellParts& c, SheetDataState& state, Worksheet& sheet);
    void ReadPageSettings(pugi::xml_node n, Worksheet& sheet);
    void ReadDrawing(const QString& part, Worksheet& sheet);

    QString m_path;
    Workbook& m_book;
    ZipReader m_zip;
    QList<XStyle> m_styles;
    std::vector<qint64> m_modelStyles; // file cell format -> model style; -1 unknown
    QList<XString> m_strings;
    // Totals over the whole workbook, not per sheet, so many middling sheets meet the same limit
    // as one huge one.
    qint64 m_cells = 0, m_merges = 0, m_links = 0, m_pictures = 0;
    // Set once a formula cell comes without a value; Read then hands the workbook to the formula
    // engine even if the file did not ask for a full calculation.
    bool m_formulaWithoutResult = false;
};

QByteArray PackageReader::Part(const QString& name) const
{
    // A part that cannot be read ends the load, so optional parts are looked up with Contains
    // before they are asked for.
    QByteArray bytes;
    QString error;
    if (!m_zip.Read(name, &bytes, &error))
        throw Failure{error};
    return bytes;
}

QList<Relationship> PackageReader::RelationshipsOf(const QString& part) const
{
    // Most parts need no relationships, so a missing relationships part is an empty list and not a
    // fault; one that is there but does not read ends the load. An empty name stands for the
    // package itself.
    const QString relsPart = RelationshipsPartOf(part);
    QList<Relationship> rels;
    if (!m_zip.Contains(relsPart))
        return rels;
    QString error;
    if (!ReadRelationships(relsPart, Part(relsPart), &rels, &error))
        throw Failure{error};
    return rels;
}

void PackageReader::Count(qint64* count, qint64 limit, const QString& part, const char* what) const
{
    // The limit itself is still allowed: with a limit of 3 the third item passes and the fourth
    // throws.
    if (++*count > limit)
        throw Failure{limits::TooMany(part, QString::fromUtf8(what), limit)};
}

quint32 PackageReader::ModelStyle(qint64 xf)
{
    // An index outside the file's table falls back to format 0 rather than failing the file, which
    // also keeps the cache access below in bounds.
    if (xf <= 0 || xf >= m_styles.size())
        xf = 0;
    // At least one slot is made even for a file without styles, because index 0 is looked up in
    // that case too.
    if (m_modelStyles.empty())
        m_modelStyles.assign(size_t(qMax<qsizetype>(1, m_styles.size())), -1);
    qint64& model = m_modelStyles[size_t(xf)];
    // Each file format is converted and interned once, on first use; with no styles in the file
    // the answer is model style 0.
    if (model < 0)
        model = m_styles.isEmpty() ? 0 : m_book.Styles().Intern(FromFileStyle(m_styles[xf]));
    return quint32(model);
}

void PackageReader::Read()
{
    QString error;
    // The mark of the old binary format is looked for only after the zip reader has refused the
    // file, to give a more useful reason than a broken archive.
    if (!m_zip.Open(m_path, &error)) {
        // The binary format's files begin with the compound-document mark.
        if (m_zip.Bytes().startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
            throw Failure{QStringLiteral("он сохранен в двоичном формате Excel 97-2003 (.xls), который здесь не "
                                         "читается; сохраните его как .xlsx и откройте снова")};
        throw Failure{error};
    }

    // The usual place serves as a fallback. A relationship of the office document type overrides
    // it, and if there are several, the last one wins.
    QString bookPart = QStringLiteral("xl/workbook.xml");
    for (const auto& rel : RelationshipsOf(QString()))
        if (IsRelType(rel.type, reltype::kOfficeDocument))
            bookPart = ResolveTarget(QString(), rel.target);
    if (!m_zip.Contains(bookPart))
        throw Failure{QStringLiteral("это не книга .xlsx или она повреждена: в архиве нет книги")};

    // The workbook part names its sheets by relationship id alone, so the ids have to be mapped
    // before that part is read.
    QHash<QString, QString> targets; // relationship id -> part
    QString stylesPart, stringsPart;
    for (const auto& rel : RelationshipsOf(bookPart)) {
        const QString part = ResolveTarget(bookPart, rel.target);
        if (IsRelType(rel.type, reltype::kWorksheet))
            targets.insert(rel.id, part);
        else if (IsRelType(rel.type, reltype::kStyles))
            stylesPart = part;
        else if (IsRelType(rel.type, reltype::kSharedStrings))
            stringsPart = part;
    }
    // A file without a style part is accepted; its formats all become model style 0. The same
    // leniency for shared strings lasts only until a cell refers to one, which LoadCell then
    // refuses.
    if (!stylesPart.isEmpty() && m_zip.Contains(stylesPart)
        && !ReadStyleSheet(stylesPart, Part(stylesPart), &m_styles, &error))
        throw Failure{error};
    if (!stringsPart.isEmpty() && m_zip.Contains(stringsPart)
        && !ReadSharedStrings(stringsPart, Part(stringsPart), &m_strings, &error))
        throw Failure{error};

    struct SheetEntry {
        QString name;
        QString part;
        // Needed beside the index in the list because print areas name their sheet by its place
        // among all sheets, including those passed over.
        int position; // among all sheets of the file, charts too
    };
    QList<SheetEntry> sheets;
    QHash<int, QString> printAreas; // by position among all sheets
    int activeTab = 0;
    bool fullCalculation = false;
    {
        QXmlStreamReader r(Part(bookPart));
        // If there is no start element at all, the test is passed by and the error the XML reader
        // has recorded is reported after the loop.
        if (r.readNextStartElement() && r.name() != u"workbook")
            throw Failure{PartError(bookPart, QStringLiteral("в ней нет книги"))};
        int position = 0;
        // Walks through all elements at whatever depth and picks them by local name, so the
        // containers around sheets and defined names need no handling.
        while (!r.atEnd() && !r.hasError()) {
            if (r.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto a = r.attributes();
            if (r.name() == u"workbookView") {
                activeTab = IntAttr(a, "activeTab"_L1, 0);
            } else if (r.name() == u"calcPr") {
                fullCalculation = BoolAttr(a, "fullCalcOnLoad"_L1, false);
            } else if (r.name() == u"sheet") {
                // Chart and dialog sheets have no worksheet part; they are passed over.
                const QString part = targets.value(RelId(a));
                if (!part.isEmpty())
                    sheets.append({a.value("name"_L1).toString(), part, position});
                else if (position < activeTab)
                    --activeTab;
                ++position;
            } else if (r.name() == u"definedName" && a.value("name"_L1) == u"_xlnm.Print_Area"
                       && a.hasAttribute("localSheetId"_L1)) {
                const int sheet = IntAttr(a, "localSheetId"_L1, -1);
                // One name may hold several areas, each with its sheet:
                // "Data!$A$1:$B$2,Data!$D$1:$E$5" becomes "$A$1:$B$2,$D$1:$E$5", the form handed
                // on to the page setup.
                QStringList areas = r.readElementText().split(u',');
                for (auto& area : areas)
                    area = WithoutSheet(area.trimmed());
                printAreas.insert(sheet, areas.join(u','));
            }
        }
        if (r.hasError())
            Broken(bookPart, r);
    }
    if (sheets.isEmpty())
        throw Failure{QStringLiteral("это не книга .xlsx или она повреждена: в книге нет листов")};

    // Stays null if the active tab matches no loaded sheet; the first sheet is activated then. The
    // list was checked to be non-empty, so there is one.
    WorksheetPtr active;
    for (int i = 0; i < sheets.size(); ++i) {
        // Worksheets counts from 1, so Count() gives the last sheet, and an empty workbook has
        // none to pass.
        WorksheetPtr sheet =
            m_book.AddWorksheet(nullptr, m_book.Count() ? m_book.Worksheets(m_book.Count()).get() : nullptr);
        // A name the model refuses ends the load instead of being dropped like other settings, and
        // is reported against the workbook part, where the name is written.
        try {
            sheet->SetName(sheets[i].name);
        } catch (const Error& e) {
            throw Failure{PartError(bookPart, e.Description())};
        }
        // May replace the object behind sheet with a new one, so the print area and the active
        // sheet are dealt with only after it.
        ReadSheet(sheets[i].part, sheet);
        if (printAreas.contains(sheets[i].position))
            Optional([&] { sheet->GetPageSetup().SetPrintArea(printAreas.value(sheets[i].position)); });
        if (i == activeTab)
            active = sheet;
    }
    (active ? active : m_book.Worksheets(1))->Activate();
    // Many writers leave the results to the reader.
    if (FormulaEngine* engine = Application::Formulas(); engine && (fullCalculation || m_formulaWithoutResult))
        engine->Opened(m_book, fullCalculation);
}

// Tries the scanner first and falls back to the tree. The sheet is passed by reference to the
// pointer because the fallback may have to swap it for a new one.
void PackageReader::ReadSheet(const QString& part, WorksheetPtr& sheet)
{
    const QList<Relationship> rels = RelationshipsOf(part);
    QByteArray bytes = Part(part);
    QString drawingPart;
    // Saved so that a second pass over the same sheet does not count its cells, merges and links
    // twice. Pictures need no such copy: they are read only after a pass has succeeded, and a
    // failure among them ends the load.
    const qint64 cells = m_cells, merges = m_merges, links = m_links;
    const bool formulaWithoutResult = m_formulaWithoutResult;
    bool started = false;
    // Holds a fault back instead of letting it out at once, since the tree parse below may find
    // that the XML itself is damaged, which is then the reason reported.
    std::optional<Failure> failure;
    try {
        if (StreamSheet(part, bytes, rels, *sheet, &drawingPart, &started)) {
            if (!drawingPart.isEmpty() && m_zip.Contains(drawingPart))
                ReadDrawing(drawingPart, *sheet);
            return;
        }
    } catch (const Failure& f) {
        failure = f;
    }
    // Where the scanner stopped, or found a fault, the tree reader names
    // the fault of a damaged part first, as it would have before reading
    // anything; a part that only the tree reader reads goes into a fresh sheet.
    FastXml xml;
    QString error;
    // The bytes are given away here, so this has to come after the scanner, which works directly
    // on them, is done.
    if (!xml.Parse(part, std::move(bytes), &error))
        throw Failure{error};
    if (failure)
        throw *failure;
    // The scanner may have stored part of the sheet already. The new sheet is added while the old
    // one still marks the place, and is renamed only after the old one is deleted and its name is
    // free. If nothing was started, the sheet is still untouched and is used again.
    if (started) {
        const WorksheetPtr fresh = m_book.AddWorksheet(nullptr, sheet.get());
        const QString name = sheet->Name();
        sheet->Delete();
        fresh->SetName(name);
        sheet = fresh;
    }
    m_cells = cells;
    m_merges = merges;
    m_links = links;
    m_formulaWithoutResult = formulaWithoutResult;
    // The scanner may have come past the drawing before it stopped; the second pass has to find it
    // anew.
    drawingPart.clear();
    ReadSheetAsTree(part, xml.Root(), rels, *sheet, &drawingPart);
    if (!drawingPart.isEmpty() && m_zip.Contains(drawingPart))
        ReadDrawing(drawingPart, *sheet);
}

void PackageReader::ReadSheetAsTree(const QString& part, pugi::xml_node root, const QList<Relationship>& rels,
                                    Worksheet& sheet, QString* drawingPart)
{
    if (!Is(root, "worksheet"))
        throw Failure{PartError(part, QStringLiteral("в ней нет листа"))};
    // Positions no cell, row or column formats show the file's first format.
    sheet.LoadDefaultStyle(ModelStyle(0));
    // Children are handled in file order, like in StreamSheet, so a sheet gives the same result
    // whichever way it is read.
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        if (Is(n, "sheetData"))
            ReadSheetData(part, n, sheet);
        else if (n.type() == pugi::node_element)
            ReadSheetElement(part, n, rels, sheet, drawingPart);
    }
}

// True means the part was read to its very end. False means the scanner could not go on and the
// tree reader should try; a Failure means the content itself is wrong. *started is set before the
// first change to the sheet, so the caller knows whether it holds partial data.
bool PackageReader::StreamSheet(const QString& part, const QByteArray& bytes, const QList<Relationship>& rels,
                                Worksheet& sheet, QString* drawingPart, bool* started)
{
    XmlScanner x(std::string_view(bytes.constData(), size_t(bytes.size())));
    try {
        if (Next(x) != Token::StartElement || x.LocalName() != "worksheet")
            throw Failure{PartError(part, QStringLiteral("в ней нет листа"))};
        *started = true;
        // The root's start tag goes along with each element cut out below, since a prefix such as
        // the one in "r:id" may be declared only there.
        const std::string_view rootStart = x.Bytes().substr(x.TokenStart(), x.Position() - x.TokenStart());
        sheet.LoadDefaultStyle(ModelStyle(0));
        // The cells are read as they come; the few other elements each as a tree.
        FastXml element;
        // Nested elements are consumed whole inside the loop, by StreamSheetData or Skip, so the
        // only end tag seen here is that of the worksheet.
        for (Token t = Next(x); t != Token::EndElement; t = Next(x)) {
            if (t != Token::StartElement)
                continue;
            if (x.LocalName() == "sheetData") {
                StreamSheetData(part, x, sheet);
                continue;
            }
            // Has to be taken before Skip moves the scanner on; the element's text then runs from
            // here to the new position.
            const size_t start = x.TokenStart();
            Skip(x);
            if (const pugi::xml_node n = element.ParseElement(x.Bytes().substr(start, x.Position() - start), rootStart))
                ReadSheetElement(part, n, rels, sheet, drawingPart);
        }
        // What follows the root must read as well.
        return x.ReadsToTheEnd();
    } catch (const ScannerStopped&) {
        // No fault is named at this point, as the scanner may stop at XML that the tree reader can
        // still read.
        return false;
    }
}

// Handles one child of the worksheet other than its cells, for both ways of reading. Elements with
// other names fall through without effect.
void PackageReader::ReadSheetElement(const QString& part, pugi::xml_node n, const QList<Relationship>& rels,
                                     Worksheet& sheet, QString* drawingPart)
{
    // Gives null for an id the sheet's relationships do not have; both users then go without the
    // target.
    const auto target = [&](const QString& id) -> const Relationship* {
        for (const auto& rel : rels)
            if (rel.id == id)
                return &rel;
        return nullptr;
    };
    const std::string_view name = LocalName(n);
    if (name == "sheetViews") {
        ReadSheetView(n, sheet);
    } else if (name == "sheetFormatPr") {
        if (const auto width = NumberAttr(n, "defaultColWidth"))
            Optional([&] { sheet.SetStandardWidth(ModelColumnWidth(*width)); });
        // Writers give the height their rows have also where they do not
        // mark it as set by hand.
        if (const auto height = NumberAttr(n, "defaultRowHeight"); height && *height > 0)
            sheet.LoadStandardHeight(qMin(*height, Geometry::kMaxRowHeight));
    } else if (name == "cols") {
        ReadColumns(n, sheet);
    } else if (name == "mergeCells") {
        for (pugi::xml_node m = n.first_child(); m; m = m.next_sibling()) {
            CellRange area;
            // A merge whose address does not read is passed over before it is counted.
            if (Is(m, "mergeCell") && ParseAddress(AttrText(m, "ref"), &area)) {
                Count(&m_merges, limits::kItems, part, "объединенных областей");
                sheet.LoadMerge(area);
            }
        }
    } else if (name == "hyperlinks") {
        for (pugi::xml_node h = n.first_child(); h; h = h.next_sibling()) {
            Hyperlink link;
            if (!Is(h, "hyperlink") || !ParseAddress(AttrText(h, "ref"), &link.anchor))
                continue;
            Count(&m_links, limits::kItems, part, "гиперссылок");
            // Only an external relationship supplies the address. A link to a place within the
            // workbook has just its location, and a link may have both.
            if (const Relationship* rel = target(RelId(h)); rel && rel->external)
                link.address = rel->target;
            link.subAddress = AttrText(h, "location");
            link.screenTip = AttrText(h, "tooltip");
            link.textToDisplay = AttrText(h, "display");
            sheet.LoadHyperlink(link);
        }
    } else if (name == "printOptions") {
        Optional([&] { sheet.GetPageSetup().SetCenterHorizontally(BoolAttr(n, "horizontalCentered", false)); });
        Optional([&] { sheet.GetPageSetup().SetCenterVertically(BoolAttr(n, "verticalCentered", false)); });
    } else if (name == "pageMargins" || name == "pageSetup") {
        ReadPageSettings(n, sheet);
    } else if (name == "rowBreaks") {
        // Only breaks set by hand are taken. The id is the last row above the break, so id 5 is
        // added as row 6; the test against MaxRows keeps id + 1 on the sheet.
        for (pugi::xml_node b = n.first_child(); b; b = b.next_sibling())
            if (Is(b, "brk") && BoolAttr(b, "man", false))
                if (const auto id = IntegerAttr(b, "id"); id && *id >= 1 && *id < MaxRows)
                    Optional([&] { sheet.AddHPageBreak(int(*id) + 1); });
    } else if (name == "drawing") {
        // Just noted here and read by ReadSheet after everything else, because the position of a
        // picture depends on column widths and row heights that must all be in place.
        if (const Relationship* rel = target(RelId(n)))
            *drawingPart = ResolveTarget(part, rel->target);
    }
}

void PackageReader::ReadPageSettings(pugi::xml_node n, Worksheet& sheet)
{
    PageSetup& p = sheet.GetPageSetup();
    if (Is(n, "pageMargins")) {
        // Margins that are no finite number are passed over, as the model refuses them.
        const auto margin = [&](const char* name, void (PageSetup::*set)(double)) {
            // Files give margins in inches and the model takes points: 0.75 becomes 54. An absent
            // attribute leaves the model's own margin.
            if (const auto inches = NumberAttr(n, name))
                Optional([&] { (p.*set)(*inches * 72); });
        };
        margin("left", &PageSetup::SetLeftMargin);
        margin("right", &PageSetup::SetRightMargin);
        margin("top", &PageSetup::SetTopMargin);
        margin("bottom", &PageSetup::SetBottomMargin);
        margin("header", &PageSetup::SetHeaderMargin);
        margin("footer", &PageSetup::SetFooterMargin);
        return;
    }
    // The range test comes before the cast, as a 64-bit number cut down to int could turn into a
    // different, valid-looking one. Each setting is tried by itself, so a refused paper size does
    // not cost the scale.
    const auto number = [&](const char* name, void (PageSetup::*set)(int)) {
        if (const auto v = IntegerAttr(n, name); v && *v >= INT_MIN && *v <= INT_MAX)
            Optional([&] { (p.*set)(int(*v)); });
    };
    number("paperSize", &PageSetup::SetPaperSize);
    number("scale", &PageSetup::SetZoom);
    number("horizontalDpi", &PageSetup::SetPrintQuality);
    // Without the attribute the model's orientation stays; with it, anything other than
    // "landscape" means portrait.
    if (HasAttr(n, "orientation"))
        Optional([&] { p.SetOrientation(AttrView(n, "orientation") == "landscape" ? xlLandscape : xlPortrait); });
}

void PackageReader::ReadSheetView(pugi::xml_node views, Worksheet& sheet)
{
    WindowView& v = sheet.View();
    // The first view is the one of the workbook's window.
    const pugi::xml_node view = Child(views, "sheetView");
    if (!view)
        return;
    Optional([&] { v.SetDisplayGridlines(BoolAttr(view, "showGridLines", true)); });
    Optional([&] { v.SetDisplayZeros(BoolAttr(view, "showZeros", true)); });
    const std::string_view kind = AttrView(view, "view");
    // An absent or unknown kind of view gives the normal one.
    Optional([&] {
        v.SetView(kind == "pageBreakPreview" ? xlPageBreakPreview
                  : kind == "pageLayout"     ? xlPageLayoutView
                                             : xlNormalView);
    });
    if (const auto zoom = IntegerAttr(view, "zoomScale"); zoom && *zoom >= 0 && *zoom <= 1000)
        Optional([&] { v.SetZoom(int(*zoom)); });
    // Row and column are set separately, so that one of them can still take effect if the other is
    // refused.
    const auto scrollTo = [&](std::string_view cell) {
        CellRef topLeft;
        if (!cell.empty() && ParseCellName(cell, &topLeft)) {
            Optional([&] { v.SetScrollRow(topLeft.row); });
            Optional([&] { v.SetScrollColumn(topLeft.column); });
        }
    };
    scrollTo(AttrView(view, "topLeftCell"));
    // Tells which selection to use. The pane element precedes the selections, so the value is
    // known when they are compared; without frozen panes it stays empty and fits a selection that
    // names no pane.
    std::string_view activePane;
    for (pugi::xml_node p = view.first_child(); p; p = p.next_sibling()) {
        if (Is(p, "pane")) {
            const std::string_view state = AttrView(p, "state");
            // Only in the frozen states are the split values counts of rows and columns; in a
            // plain split they are distances, which the setters below could not use.
            if (state == "frozen" || state == "frozenSplit") {
                activePane = AttrView(p, "activePane");
                const auto split = [&](const char* name, void (WindowView::*set)(int)) {
                    if (const qint64 n = IntegerAttr(p, name).value_or(0); n >= 0 && n <= MaxRows)
                        Optional([&] { (v.*set)(int(n)); });
                };
                // The split goes in before freezing is switched on. The pane's own top left cell
                // is applied last and so replaces the one of the whole view.
                split("ySplit", &WindowView::SetSplitRow);
                split("xSplit", &WindowView::SetSplitColumn);
                Optional([&] { v.SetFreezePanes(true); });
                scrollTo(AttrView(p, "topLeftCell"));
            }
        } else if (Is(p, "selection") && AttrView(p, "pane") == activePane) {
            // A selection may list several areas with spaces between them; of "A1:B2 D4" only
            // "A1:B2" is kept.
            const QString sqref = AttrText(p, "sqref").section(u' ', 0, 0);
            CellRange sel;
            if (ParseAddress(sqref, &sel))
                v.SetSelection(sel);
        }
    }
}

void PackageReader::ReadColumns(pugi::xml_node cols, Worksheet& sheet)
{
    // Entries come in column order without overlapping; one that overlaps
    // those before it is passed over, so no column is set twice.
    struct Span {
        int first, last;
        LineInfo info;
    };
    QList<Span> spans;
    // The last column covered so far. After an entry for 1-5, one for 4-8 is dropped entirely, as
    // 4 <= 5, and 6-8 keep the default.
    int done = 0;
    bool everyColumnFormatted = true;
    for (pugi::xml_node col = cols.first_child(); col; col = col.next_sibling()) {
        if (!Is(col, "col"))
            continue;
        // A missing min counts as 1 and a missing max as the first column; both are kept within
        // the sheet, so the casts below lose nothing.
        const qint64 first = qMax<qint64>(1, IntegerAttr(col, "min").value_or(1));
        const qint64 last = qMin<qint64>(MaxColumns, IntegerAttr(col, "max").value_or(first));
        if (first <= done || first > last)
            continue;
        LineInfo info;
        // A width counts unless it is marked as the default one.
        if (const auto width = NumberAttr(col, "width"); width && BoolAttr(col, "customWidth", true))
            info.size = qBound(0.0, ModelColumnWidth(*width), 255.0);
        if (const auto style = IntegerAttr(col, "style"))
            info.style = ModelStyle(*style);
        // Stays true only while the entries follow one another without a gap and each has a style;
        // together with done == MaxColumns this proves the whole sheet is covered.
        everyColumnFormatted = everyColumnFormatted && first == done + 1 && info.style;
        spans.append({int(first), int(last), info});
        done = int(last);
    }
    // A format on every column is how files carry one of the whole sheet:
    // the format most columns have becomes the sheet's.
    if (everyColumnFormatted && done == MaxColumns) {
        // Counts columns, not entries: one entry of style 7 over 100 columns outweighs three
        // single columns of style 3. On a tie the smaller style index wins, as the map is ordered
        // and max_element keeps the first maximum.
        std::map<quint32, int> columns;
        for (const Span& span : spans)
            columns[*span.info.style] += span.last - span.first + 1;
        sheet.LoadDefaultStyle(std::max_element(columns.begin(), columns.end(), [](const auto& a, const auto& b) {
                                   return a.second < b.second;
                               })->first);
    }
    // Runs after the sheet's default is settled. A style equal to it is dropped, so that columns
    // store only what differs, and a span with neither width nor style left stores nothing.
    for (Span& span : spans) {
        if (span.info.style == sheet.DefaultStyle())
            span.info.style.reset();
        if (span.info.size || span.info.style)
            for (int c = span.first; c <= span.last; ++c)
                sheet.LoadColumnInfo(c, span.info);
    }
}

// Returns the row's number, which the caller passes back as previous for the next row; that is how
// rows without a number get theirs.
int PackageReader::LoadRow(const QString& part, int previous, const AttributeView& attribute, Worksheet& sheet)
{
    int row = previous + 1;
    if (const auto r = attribute("r")) {
        // A row number that does not read is refused, not taken as the next row.
        const auto n = IntegerIn(*r);
        if (!n || *n < 1 || *n > MaxRows)
            throw Failure{PartError(part, QStringLiteral("строка %1 за пределами листа").arg(Utf8Text(*r)))};
        row = int(*n);
    } else if (row > MaxRows) {
        throw Failure{PartError(part, QStringLiteral("строка %1 за пределами листа").arg(row))};
    }
    // Height and style are independent, and a row with neither is not stored at all. The style
    // counts only if customFormat says so; a missing or unreadable index then means format 0.
    LineInfo info;
    if (const auto height = attribute("ht"); height && NumberIn(*height))
        info.size = qBound(0.0, *NumberIn(*height), 409.5);
    if (const auto custom = attribute("customFormat"); custom && BoolValue(Utf8Text(*custom)))
        info.style = ModelStyle(IntegerIn(attribute("s").value_or(std::string_view())).value_or(0));
    if (info.size || info.style)
        sheet.LoadRowInfo(row, info);
    return row;
}

// The common end of both ways of reading: settles the position, turns the raw text into a value by
// the cell's type, then works out the formula. The views in c have to be valid for the whole call.
void PackageReader::LoadCell(const QString& part, CellParts& c, SheetDataState& state, Worksheet& sheet)
{
    const auto cellName = [](const CellRef& at) { return AddressText(CellRange::Of(at), false); };
    Count(&m_cells, limits::kItems, part, "ячеек");
    CellSnapshot cell;
    if (c.ref) {
        if (!ParseCellName(*c.ref, &cell.at))
            throw Failure{PartError(part, QStringLiteral("«%1» — не адрес ячейки").arg(Utf8Text(*c.ref)))};
    } else if (state.column >= MaxColumns) {
        throw Failure{PartError(part, QStringLiteral("в строке %1 больше ячеек, чем на листе").arg(state.row))};
    } else {
        cell.at = {state.row, state.column + 1};
    }
    // Follows explicit addresses too: after a cell "C5" one without an address lands in column D.
    state.column = cell.at.column;
    cell.style = ModelStyle(c.style);
    const std::string_view v = c.value;
    // Points to the shared string or to the inline text without copying it; for the other types it
    // stays null and the value is set directly.
    const XString* text = nullptr;
    if (c.type == "s") {
        qint64 index = -1;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), index);
        // The whole text has to be one number inside the table: with three strings, "2" is good,
        // while "3", "2x" and an empty value are refused. Showing some other text would be worse
        // than not opening the file.
        if (!c.hasValue || ec != std::errc() || end != v.data() + v.size() || index < 0 || index >= m_strings.size())
            throw Failure{PartError(part, QStringLiteral("ячейка %1 ссылается на общую строку %2, которой нет")
                                              .arg(cellName(cell.at), QString::fromUtf8(v.data(), v.size())))};
        text = &m_strings[index];
    } else if (c.type == "inlineStr") {
        text = &c.inlineText;
    } else if (c.type == "str") {
        // Uses the complete text of the value element, where the other types make do with its
        // first direct piece.
        cell.value = DecodeText(c.valueText);
    } else if (c.type == "b") {
        const QString b = QString::fromUtf8(v.data(), v.size()).trimmed();
        cell.value = b == u"1" || b == u"true";
    } else if (c.type == "e") {
        CellError e;
        const QString name = QString::fromUtf8(v.data(), v.size()).trimmed();
        // An error name the model does not know still shows as an error, the general one for
        // values.
        cell.value = ErrorFromText(name, &e) ? Value(e) : Value(CellError::Value);
    } else if (c.type == "d") {
        const QDateTime when = QDateTime::fromString(QString::fromUtf8(v.data(), v.size()).trimmed(), Qt::ISODate);
        // The time becomes a fraction of the day's 86400000 milliseconds, so 12:00 adds 0.5. A
        // date that does not read leaves the cell without a value instead of failing the file.
        if (when.isValid())
            cell.value = SerialFromDate(when.date()) + when.time().msecsSinceStartOfDay() / 86400000.0;
    } else if (c.hasValue) {
        // Reached by plain numbers, whether the type is left out or not one of those above. A cell
        // without a value element stays empty and keeps its format.
        const auto d = NumberIn(v);
        if (!d)
            throw Failure{PartError(part, QStringLiteral("в ячейке %1 записано «%2», это не число")
                                              .arg(cellName(cell.at), QString::fromUtf8(v.data(), v.size())))};
        cell.value = *d;
    }
    if (text) {
        cell.value = text->text;
        // Run positions count from 1, and runs without a font move the position on as well: after
        // a plain run of 5 characters the next one starts at 6.
        int pos = 1;
        for (const auto& run : text->runs) {
            if (run.font && !run.text.isEmpty())
                cell.runs.append(TextRun{pos, int(run.text.size()), FromFileFont(*run.font)});
            pos += int(run.text.size());
        }
    }

    // Stored as written, before the engine converts the cell's own copy below. Cells of the group
    // find it only if it comes before them in the file; a later formula with the same index
    // replaces it.
    if (c.sharedIndex >= 0 && c.sharedMaster && !c.formula.isEmpty())
        state.shared.insert(c.sharedIndex, {cell.at, c.formula});
    if (!c.formula.isEmpty()) {
        // Kept in the formula module's own A1 form; a formula it
        // cannot read is kept as written, with its result.
        cell.formula = u'=' + c.formula;
        // Should the engine refuse the formula, the assignment does not happen and the text set
        // just above remains.
        if (state.engine)
            Optional([&] { cell.formula = state.engine->FromA1(sheet, cell.at, cell.formula); });
    } else if (c.sharedIndex >= 0 && state.shared.contains(c.sharedIndex) && state.engine) {
        // A formula shared down a block: the first cell's, moved here.
        const SheetDataState::SharedFormula& s = state.shared[c.sharedIndex];
        // With "A2*2" written for B2, the cell B5 gets "A5*2". If this is refused, the formula
        // stays empty and the cell keeps its stored result as a plain value.
        Optional([&] { cell.formula = state.engine->Copied(sheet, s.at, sheet, cell.at, u'=' + s.formula); });
    }
    if (!cell.formula.isEmpty() && cell.value.IsEmpty())
        m_formulaWithoutResult = true;
    sheet.LoadCell(std::move(cell));
}

// The tree counterpart of StreamSheetData. It has to fill CellParts in the same way, or a file
// would read differently depending on which reader took it.
void PackageReader::ReadSheetData(const QString& part, pugi::xml_node data, Worksheet& sheet)
{
    SheetDataState state;
    for (pugi::xml_node rowNode = data.first_child(); rowNode; rowNode = rowNode.next_sibling()) {
        if (!Is(rowNode, "row"))
            continue;
        state.row = LoadRow(
            part, state.row,
            [&](const char* name) -> std::optional<std::string_view> {
                const pugi::xml_attribute a = rowNode.attribute(name);
                return a ? std::optional<std::string_view>(a.value()) : std::nullopt;
            },
            sheet);
        state.column = 0;
        for (pugi::xml_node c = rowNode.first_child(); c; c = c.next_sibling()) {
            if (!Is(c, "c"))
                continue;
            CellParts parts;
            // One pass over the attributes replaces three lookups by name, as this runs for each
            // cell. A style that does not start with a number leaves the 0 that parts.style began
            // with.
            for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute()) {
                const char* name = a.name();
                if (name[0] == 'r' && name[1] == 0)
                    parts.ref = a.value();
                else if (name[0] == 's' && name[1] == 0)
                    std::from_chars(a.value(), a.value() + std::char_traits<char>::length(a.value()), parts.style);
                else if (name[0] == 't' && name[1] == 0)
                    parts.type = a.value();
            }
            pugi::xml_node valueNode, formulaNode, inlineNode;
            for (pugi::xml_node e = c.first_child(); e; e = e.next_sibling()) {
                if (Is(e, "v"))
                    valueNode = e;
                else if (Is(e, "f"))
                    formulaNode = e;
                else if (Is(e, "is"))
                    inlineNode = e;
            }
            // Declared outside the block that fills it because parts.valueText is only a view of
            // it and is read in LoadCell further down.
            QByteArray valueText;
            if (valueNode) {
                parts.hasValue = true;
                parts.value = valueNode.child_value();
                if (parts.type == "str") {
                    valueText = Text(valueNode).toUtf8();
                    parts.valueText = std::string_view(valueText.constData(), size_t(valueText.size()));
                }
            }
            if (inlineNode)
                parts.inlineText = ReadStringItem(inlineNode);
            if (formulaNode) {
                // The index is looked at only for formulas of the shared type. The text is taken
                // in either case; it is often empty in cells that merely point to the group.
                if (AttrView(formulaNode, "t") == "shared") {
                    parts.sharedIndex = IntegerAttr(formulaNode, "si").value_or(-1);
                    parts.sharedMaster = HasAttr(formulaNode, "ref");
                }
                parts.formula = DecodeText(Text(formulaNode));
            }
            LoadCell(part, parts, state, sheet);
        }
    }
}

// Expects the scanner on the start tag of the sheet data and leaves it past the matching end tag.
// No tree is built except for inline strings, so memory does not grow with the XML of the cells.
void PackageReader::StreamSheetData(const QString& part, XmlScanner& x, Worksheet& sheet)
{
    SheetDataState state;
    // Answers for the element the scanner is on at the time of the call, so LoadRow has to run
    // before the first cell of the row is looked for.
    const AttributeView attribute = [&](const char* name) { return x.Attribute(name); };
    // Kept outside the loops so that their memory is reused from cell to cell. The views in parts
    // point into them and are good until the next cell overwrites them.
    std::string ref, type, value, valueText, formula;
    FastXml inlineItem;
    while (NextChild(x, "row")) {
        state.row = LoadRow(part, state.row, attribute, sheet);
        state.column = 0;
        while (NextChild(x, "c")) {
            CellParts parts;
            for (size_t i = 0; i < x.AttributeCount(); ++i) {
                const std::string_view name = x.AttributeName(i);
                if (name == "r") {
                    // Copied, because the scanner moves on to the cell's children before LoadCell
                    // uses the address; the type below is copied for the same reason.
                    parts.ref = ref.assign(x.AttributeValue(i));
                } else if (name == "s") {
                    const std::string_view a = x.AttributeValue(i);
                    std::from_chars(a.data(), a.data() + a.size(), parts.style);
                } else if (name == "t") {
                    parts.type = type.assign(x.AttributeValue(i));
                }
            }
            for (Token e = Next(x); e != Token::EndElement; e = Next(x)) {
                if (e != Token::StartElement)
                    continue;
                const std::string_view name = x.LocalName();
                if (name == "v") {
                    ReadText(x, &valueText, &value);
                    parts.hasValue = true;
                    parts.value = value;
                    parts.valueText = valueText;
                } else if (name == "f") {
                    // All attributes of the formula are fetched first, since ReadText moves the
                    // scanner past the element.
                    const bool shared = x.Attribute("t") == "shared";
                    parts.sharedIndex = shared ? IntegerIn(x.Attribute("si").value_or("")).value_or(-1) : -1;
                    parts.sharedMaster = shared && x.Attribute("ref");
                    ReadText(x, &formula);
                    parts.formula = DecodeText(std::string_view(formula));
                } else if (name == "is") {
                    // Inline strings may hold formatted runs, so the element is cut out and parsed
                    // as a small tree, and ReadStringItem serves both ways of reading.
                    const size_t start = x.TokenStart();
                    Skip(x);
                    if (const pugi::xml_node item =
                            inlineItem.ParseElement(x.Bytes().substr(start, x.Position() - start)))
                        parts.inlineText = ReadStringItem(item);
                } else {
                    // Children of no interest have to be consumed too, or their end tags would be
                    // taken for the end of the cell.
                    Skip(x);
                }
            }
            LoadCell(part, parts, state, sheet);
        }
    }
}

void PackageReader::ReadDrawing(const QString& part, Worksheet& sheet)
{
    // Picture ids refer to the drawing's own relationships, not to those of the sheet.
    const QList<Relationship> rels = RelationshipsOf(part);
    QXmlStreamReader r(Part(part));
    // Lengths that are no finite number read as 0.
    const auto emu = [](const QString& text) { return DoubleValue(text).value_or(0) / kEmuPerPoint; };
    // The last line starting at or before a position in points from the
    // sheet's corner, and how far into it the position lies.
    const auto lineAt = [](double at, int last, const std::function<double(int)>& start, double* offset) {
        int lo = 1, hi = last;
        while (lo < hi) {
            const int mid = lo + (hi - lo + 1) / 2;
            if (start(mid) <= at)
                lo = mid;
            else
                hi = mid - 1;
        }
        *offset = at - start(lo);
        return lo;
    };
    const auto columnAt = [&](double x, double* offset) {
        return lineAt(
            x, MaxColumns, [&](int c) { return sheet.ColumnLeft(c); }, offset);
    };
    const auto rowAt = [&](double y, double* offset) {
        return lineAt(
            y, MaxRows, [&](int r) { return sheet.RowTop(r); }, offset);
    };
    // Column and row count from 1 like the model's; 0 means the marker had no such child. Offsets
    // are in points.
    struct Marker {
        int column = 0, row = 0;
        double columnOffset = 0, rowOffset = 0;
    };
    const auto readMarker = [&](Marker* m) {
        while (r.readNextStartElement()) {
            const QString text = r.readElementText();
            if (r.name() == u"col")
                m->column = qBound(0, text.trimmed().toInt(), MaxColumns - 1) + 1;
            else if (r.name() == u"row")
                m->row = qBound(0, text.trimmed().toInt(), MaxRows - 1) + 1;
            else if (r.name() == u"colOff")
                m->columnOffset = emu(text);
            else if (r.name() == u"rowOff")
                m->rowOffset = emu(text);
        }
    };
    // An empty or damaged part gets past this test and is reported by the error check at the end.
    if (r.readNextStartElement() && r.name() != u"wsDr")
        throw Failure{PartError(part, QStringLiteral("в ней нет рисунков"))};
    while (r.readNextStartElement()) {
        const QStringView anchor = r.name();
        if (anchor != u"twoCellAnchor" && anchor != u"oneCellAnchor" && anchor != u"absoluteAnchor") {
            r.skipCurrentElement();
            continue;
        }
        Marker from, to;
        bool hasFrom = false, hasTo = false, isPicture = false, hasPosition = false;
        // A negative width means that no size has been read yet; 0 is a size.
        double x = 0, y = 0, cx = -1, cy = -1;
        Picture picture;
        QString embed;
        // Reads the anchor's children, descending into the picture.
        int depth = 1;
        // Depth is 1 inside the anchor and 2 on its direct children. That keeps the anchor's own
        // elements apart from those of the same name deeper in the picture. readMarker consumes
        // the end tag of its element, so those branches lower the depth themselves.
        while (depth > 0 && !r.atEnd()) {
            const auto token = r.readNext();
            if (token == QXmlStreamReader::EndElement) {
                --depth;
                continue;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            ++depth;
            const QStringView n = r.name();
            const auto a = r.attributes();
            if (n == u"from" && depth == 2) {
                readMarker(&from);
                hasFrom = true;
                --depth;
            } else if (n == u"to" && depth == 2) {
                readMarker(&to);
                hasTo = true;
                --depth;
            } else if (n == u"ext" && a.hasAttribute("cx"_L1) && (depth == 2 || (isPicture && cx < 0))) {
                // The anchor's own size is preferred to the one in the picture's properties, which
                // counts only if none came before. Asking for "cx" leaves out extension elements,
                // which are also called "ext". Lengths become points: 914400 units, one inch, give
                // 72.
                cx = emu(a.value("cx"_L1).toString());
                cy = emu(a.value("cy"_L1).toString());
            } else if (n == u"pos" && depth == 2) {
                x = emu(a.value("x"_L1).toString());
                y = emu(a.value("y"_L1).toString());
                hasPosition = true;
            } else if (n == u"pic") {
                isPicture = true;
            } else if (n == u"cNvPr" && isPicture) {
                picture.name = a.value("name"_L1).toString();
            } else if (n == u"blip") {
                embed = RelId(a, u"embed");
            }
        }
        if (r.hasError())
            Broken(part, r);
        // Shapes and charts end here, and so do pictures that are only linked and have no data in
        // the file.
        if (!isPicture || embed.isEmpty())
            continue;
        QString media;
        for (const auto& rel : rels)
            if (rel.id == embed && !rel.external)
                media = ResolveTarget(part, rel.target);
        // A picture whose data is not in the archive is left out; the rest of the sheet stays
        // readable without it.
        if (media.isEmpty() || !m_zip.Contains(media))
            continue;
        Count(&m_pictures, limits::kFormats, part, "рисунков");
        picture.data = Part(media);
        if (hasFrom) {
            // The lower bound matters for a marker without a row or column, whose 0 becomes 1.
            picture.anchor = {qBound(1, from.row, MaxRows), qBound(1, from.column, MaxColumns)};
            picture.offsetLeft = from.columnOffset;
            picture.offsetTop = from.rowOffset;
        } else if (hasPosition) {
            // An absolute position is turned into a cell and an offset into it, measured with the
            // widths and heights the sheet has by now.
            picture.anchor.column = columnAt(x, &picture.offsetLeft);
            picture.anchor.row = rowAt(y, &picture.offsetTop);
        }
        // A stored size is used before one derived from the two markers.
        if (cx >= 0) {
            picture.width = cx;
            picture.height = cy;
        } else if (hasFrom && hasTo) {
            // Right edge minus left edge: with the end column at 192 and 5 into it, and the start
            // column at 48 and 10 into it, the width is 197 - 58 = 139.
            picture.width = sheet.ColumnLeft(to.column) + to.columnOffset - sheet.ColumnLeft(picture.anchor.column)
                            - picture.offsetLeft;
            picture.height = sheet.RowTop(to.row) + to.rowOffset - sheet.RowTop(picture.anchor.row) - picture.offsetTop;
        }
        sheet.LoadPicture(picture);
    }
    if (r.hasError())
        Broken(part, r);
}

} // namespace

// On failure returns false and fills *error, which must not be null; on success *error is not
// touched. Sheets read before the fault stay in the workbook, so after false the caller should not
// use it as a loaded one.
bool LoadWorkbook(const QString& path, Workbook& into, QString* error)
{
    QString reason;
    try {
        PackageReader(path, into).Read();
        return true;
    } catch (const Failure& f) {
        reason = f.reason;
    } catch (const std::bad_alloc&) {
        // Caught before std::exception, from which it derives, to give a reason of its own.
        reason = QStringLiteral("не хватает памяти");
    } catch (const std::exception& e) {
        reason = Commun::ErrorReason(e);
    }
    // The sentence below adds its own full stop, so one already in the reason would be doubled.
    if (reason.endsWith(u'.'))
        reason.chop(1);
    *error = QStringLiteral("Книга «%1» не прочитана: %2.").arg(path, reason);
    return false;
}

} // namespace wb::xlsx
