#include "platform/workbook/XlsxReader.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include "platform/workbook/Application.h"
#include "platform/workbook/Error.h"
#include "platform/workbook/NumberFormat.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/Worksheet.h"
#include "platform/workbook/XlsxCellFormats.h"
#include "platform/workbook/XlsxPackage.h"
#include "platform/workbook/XlsxSharedStrings.h"
#include "platform/workbook/XlsxStyles.h"
#include "platform/workbook/XlsxXml.h"
#include "platform/workbook/XlsxZip.h"

using namespace Qt::StringLiterals;

namespace wb::xlsx {

namespace {

constexpr double kEmuPerPoint = 12700;

// Thrown inside the reader only, caught by LoadWorkbook.
struct Failure {
    QString reason;
};

// "AB12" -> row 12, column 28; false for anything but one cell.
bool ParseCellName(QStringView text, CellRef* at)
{
    CellRange r;
    if (!ParseAddress(text.toString(), &r) || r.top != r.bottom || r.left != r.right)
        return false;
    *at = r.TopLeft();
    return true;
}

// Settings the model refuses (values out of its range) are passed over.
template <typename Fn>
void Optional(Fn fn)
{
    try {
        fn();
    } catch (const Error&) {
    }
}

// An area of a defined name without its sheet: "'Лист 1'!$A$1:$B$2" -> "$A$1:$B$2".
QString WithoutSheet(const QString& area)
{
    const qsizetype bang = area.lastIndexOf(u'!');
    return bang < 0 ? area : area.mid(bang + 1);
}

class PackageReader {
public:
    PackageReader(const QString& path, Workbook& book) : m_path(path), m_book(book) {}
    void Read();

private:
    QByteArray Part(const QString& name) const;
    QList<Relationship> RelationshipsOf(const QString& part) const;
    [[noreturn]] void Broken(const QString& part, const QXmlStreamReader& r) const { throw Failure{PartError(part, r)}; }
    quint32 ModelStyle(int xf);
    void ReadSheet(const QString& part, Worksheet& sheet);
    void ReadSheetView(QXmlStreamReader& r, Worksheet& sheet);
    void ReadColumns(QXmlStreamReader& r, Worksheet& sheet);
    void ReadSheetData(const QString& part, QXmlStreamReader& r, Worksheet& sheet);
    void ReadDrawing(const QString& part, Worksheet& sheet);

    QString m_path;
    Workbook& m_book;
    ZipReader m_zip;
    QList<XStyle> m_styles;
    std::vector<qint64> m_modelStyles; // file cell format -> model style; -1 unknown
    QList<XString> m_strings;
};

QByteArray PackageReader::Part(const QString& name) const
{
    QByteArray bytes;
    QString error;
    if (!m_zip.Read(name, &bytes, &error))
        throw Failure{error};
    return bytes;
}

QList<Relationship> PackageReader::RelationshipsOf(const QString& part) const
{
    const QString relsPart = RelationshipsPartOf(part);
    QList<Relationship> rels;
    if (!m_zip.Contains(relsPart))
        return rels;
    QString error;
    if (!ReadRelationships(relsPart, Part(relsPart), &rels, &error))
        throw Failure{error};
    return rels;
}

quint32 PackageReader::ModelStyle(int xf)
{
    if (xf <= 0 || xf >= m_styles.size())
        xf = 0;
    if (m_modelStyles.empty())
        m_modelStyles.assign(size_t(qMax<qsizetype>(1, m_styles.size())), -1);
    qint64& model = m_modelStyles[size_t(xf)];
    if (model < 0)
        model = m_styles.isEmpty() ? 0 : m_book.Styles().Intern(FromFileStyle(m_styles[xf]));
    return quint32(model);
}

void PackageReader::Read()
{
    {
        QFile file(m_path);
        // The binary format's files begin with the compound-document mark.
        if (file.open(QIODevice::ReadOnly) && file.peek(8) == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
            throw Failure{QStringLiteral("'%1' is in the binary Excel 97-2003 format (.xls), which is not read here; "
                                         "save it as .xlsx and open it again.")
                              .arg(m_path)};
    }
    QString error;
    if (!m_zip.Open(m_path, &error))
        throw Failure{error};

    QString bookPart = QStringLiteral("xl/workbook.xml");
    for (const auto& rel : RelationshipsOf(QString()))
        if (IsRelType(rel.type, reltype::kOfficeDocument))
            bookPart = ResolveTarget(QString(), rel.target);
    if (!m_zip.Contains(bookPart))
        throw Failure{QStringLiteral("'%1' is not a workbook file or is damaged: it holds no workbook.").arg(m_path)};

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
    if (!stylesPart.isEmpty() && m_zip.Contains(stylesPart) && !ReadStyleSheet(stylesPart, Part(stylesPart), &m_styles, &error))
        throw Failure{error};
    if (!stringsPart.isEmpty() && m_zip.Contains(stringsPart)
        && !ReadSharedStrings(stringsPart, Part(stringsPart), &m_strings, &error))
        throw Failure{error};

    struct SheetEntry {
        QString name;
        QString part;
        int position; // among all sheets of the file, charts too
    };
    QList<SheetEntry> sheets;
    QHash<int, QString> printAreas; // by position among all sheets
    int activeTab = 0;
    {
        QXmlStreamReader r(Part(bookPart));
        if (r.readNextStartElement() && r.name() != u"workbook")
            throw Failure{PartError(bookPart, QStringLiteral("it holds no workbook"))};
        int position = 0;
        while (!r.atEnd() && !r.hasError()) {
            if (r.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto a = r.attributes();
            if (r.name() == u"workbookView") {
                activeTab = IntAttr(a, "activeTab"_L1, 0);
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
        throw Failure{QStringLiteral("'%1' is not a workbook file or is damaged: it holds no worksheet.").arg(m_path)};

    WorksheetPtr active;
    for (int i = 0; i < sheets.size(); ++i) {
        const WorksheetPtr sheet = m_book.AddWorksheet(nullptr, m_book.Count() ? m_book.Worksheets(m_book.Count()).get() : nullptr);
        try {
            sheet->SetName(sheets[i].name);
        } catch (const Error& e) {
            throw Failure{PartError(bookPart, e.Description())};
        }
        ReadSheet(sheets[i].part, *sheet);
        if (printAreas.contains(sheets[i].position))
            Optional([&] { sheet->GetPageSetup().SetPrintArea(printAreas.value(sheets[i].position)); });
        if (i == activeTab)
            active = sheet;
    }
    (active ? active : m_book.Worksheets(1))->Activate();
}

void PackageReader::ReadSheet(const QString& part, Worksheet& sheet)
{
    const QList<Relationship> rels = RelationshipsOf(part);
    const auto target = [&](const QString& id) -> const Relationship* {
        for (const auto& rel : rels)
            if (rel.id == id)
                return &rel;
        return nullptr;
    };
    QString drawingPart;
    QXmlStreamReader r(Part(part));
    if (r.readNextStartElement() && r.name() != u"worksheet")
        throw Failure{PartError(part, QStringLiteral("it holds no worksheet"))};
    while (r.readNextStartElement()) {
        const QStringView n = r.name();
        const auto a = r.attributes();
        if (n == u"sheetViews") {
            ReadSheetView(r, sheet);
        } else if (n == u"sheetFormatPr") {
            if (a.hasAttribute("defaultColWidth"_L1))
                Optional([&] { sheet.SetStandardWidth(ModelColumnWidth(DoubleAttr(a, "defaultColWidth"_L1, 0))); });
            r.skipCurrentElement();
        } else if (n == u"cols") {
            ReadColumns(r, sheet);
        } else if (n == u"sheetData") {
            ReadSheetData(part, r, sheet);
        } else if (n == u"mergeCells") {
            while (r.readNextStartElement()) {
                CellRange area;
                if (r.name() == u"mergeCell" && ParseAddress(r.attributes().value("ref"_L1).toString(), &area))
                    sheet.LoadMerge(area);
                r.skipCurrentElement();
            }
        } else if (n == u"hyperlinks") {
            while (r.readNextStartElement()) {
                const auto h = r.attributes();
                Hyperlink link;
                if (r.name() == u"hyperlink" && ParseAddress(h.value("ref"_L1).toString(), &link.anchor)) {
                    if (const Relationship* rel = target(RelId(h)); rel && rel->external)
                        link.address = rel->target;
                    link.subAddress = h.value("location"_L1).toString();
                    link.screenTip = h.value("tooltip"_L1).toString();
                    link.textToDisplay = h.value("display"_L1).toString();
                    sheet.LoadHyperlink(link);
                }
                r.skipCurrentElement();
            }
        } else if (n == u"printOptions") {
            Optional([&] { sheet.GetPageSetup().SetCenterHorizontally(BoolAttr(a, "horizontalCentered"_L1, false)); });
            Optional([&] { sheet.GetPageSetup().SetCenterVertically(BoolAttr(a, "verticalCentered"_L1, false)); });
            r.skipCurrentElement();
        } else if (n == u"pageMargins") {
            PageSetup& p = sheet.GetPageSetup();
            const auto margin = [&](QLatin1StringView name, void (PageSetup::*set)(double)) {
                if (a.hasAttribute(name))
                    Optional([&] { (p.*set)(DoubleAttr(a, name, 0) * 72); });
            };
            margin("left"_L1, &PageSetup::SetLeftMargin);
            margin("right"_L1, &PageSetup::SetRightMargin);
            margin("top"_L1, &PageSetup::SetTopMargin);
            margin("bottom"_L1, &PageSetup::SetBottomMargin);
            margin("header"_L1, &PageSetup::SetHeaderMargin);
            margin("footer"_L1, &PageSetup::SetFooterMargin);
            r.skipCurrentElement();
        } else if (n == u"pageSetup") {
            PageSetup& p = sheet.GetPageSetup();
            if (a.hasAttribute("paperSize"_L1))
                Optional([&] { p.SetPaperSize(IntAttr(a, "paperSize"_L1, xlPaperA4)); });
            if (a.hasAttribute("scale"_L1))
                Optional([&] { p.SetZoom(IntAttr(a, "scale"_L1, 100)); });
            if (a.hasAttribute("orientation"_L1))
                Optional([&] {
                    p.SetOrientation(a.value("orientation"_L1) == u"landscape" ? xlLandscape : xlPortrait);
                });
            if (a.hasAttribute("horizontalDpi"_L1))
                Optional([&] { p.SetPrintQuality(IntAttr(a, "horizontalDpi"_L1, 600)); });
            r.skipCurrentElement();
        } else if (n == u"rowBreaks") {
            while (r.readNextStartElement()) {
                const auto b = r.attributes();
                if (r.name() == u"brk" && BoolAttr(b, "man"_L1, false))
                    Optional([&] { sheet.AddHPageBreak(IntAttr(b, "id"_L1, 0) + 1); });
                r.skipCurrentElement();
            }
        } else if (n == u"drawing") {
            if (const Relationship* rel = target(RelId(a)))
                drawingPart = ResolveTarget(part, rel->target);
            r.skipCurrentElement();
        } else {
            r.skipCurrentElement();
        }
    }
    if (r.hasError())
        Broken(part, r);
    if (!drawingPart.isEmpty() && m_zip.Contains(drawingPart))
        ReadDrawing(drawingPart, sheet);
}

void PackageReader::ReadSheetView(QXmlStreamReader& r, Worksheet& sheet)
{
    WindowView& v = sheet.View();
    bool first = true;
    while (r.readNextStartElement()) {
        // The first view is the one of the workbook's window.
        if (r.name() != u"sheetView" || !first) {
            r.skipCurrentElement();
            continue;
        }
        first = false;
        const auto a = r.attributes();
        Optional([&] { v.SetDisplayGridlines(BoolAttr(a, "showGridLines"_L1, true)); });
        Optional([&] { v.SetDisplayZeros(BoolAttr(a, "showZeros"_L1, true)); });
        const QStringView view = a.value("view"_L1);
        Optional([&] {
            v.SetView(view == u"pageBreakPreview" ? xlPageBreakPreview
                      : view == u"pageLayout"     ? xlPageLayoutView
                                                  : xlNormalView);
        });
        if (a.hasAttribute("zoomScale"_L1))
            Optional([&] { v.SetZoom(IntAttr(a, "zoomScale"_L1, 100)); });
        CellRef topLeft;
        if (ParseCellName(a.value("topLeftCell"_L1), &topLeft)) {
            Optional([&] { v.SetScrollRow(topLeft.row); });
            Optional([&] { v.SetScrollColumn(topLeft.column); });
        }
        QString activePane;
        while (r.readNextStartElement()) {
            const auto p = r.attributes();
            if (r.name() == u"pane") {
                const QStringView state = p.value("state"_L1);
                if (state == u"frozen" || state == u"frozenSplit") {
                    activePane = p.value("activePane"_L1).toString();
                    Optional([&] { v.SetSplitRow(IntAttr(p, "ySplit"_L1, 0)); });
                    Optional([&] { v.SetSplitColumn(IntAttr(p, "xSplit"_L1, 0)); });
                    Optional([&] { v.SetFreezePanes(true); });
                    if (ParseCellName(p.value("topLeftCell"_L1), &topLeft)) {
                        Optional([&] { v.SetScrollRow(topLeft.row); });
                        Optional([&] { v.SetScrollColumn(topLeft.column); });
                    }
                }
            } else if (r.name() == u"selection" && p.value("pane"_L1) == activePane) {
                const QString sqref = p.value("sqref"_L1).toString().section(u' ', 0, 0);
                CellRange sel;
                if (ParseAddress(sqref, &sel))
                    v.SetSelection(sel);
            }
            r.skipCurrentElement();
        }
    }
}

void PackageReader::ReadColumns(QXmlStreamReader& r, Worksheet& sheet)
{
    while (r.readNextStartElement()) {
        if (r.name() == u"col") {
            const auto a = r.attributes();
            const int first = qMax(1, IntAttr(a, "min"_L1, 1));
            const int last = qMin(MaxColumns, IntAttr(a, "max"_L1, first));
            LineInfo info;
            // A width counts unless it is marked as the default one.
            if (a.hasAttribute("width"_L1) && BoolAttr(a, "customWidth"_L1, true))
                info.size = qMin(ModelColumnWidth(DoubleAttr(a, "width"_L1, 0)), 255.0);
            if (a.hasAttribute("style"_L1))
                info.style = ModelStyle(IntAttr(a, "style"_L1, 0));
            // A whole-sheet entry without its own width holds nothing the model keeps per column.
            if (info.size || (info.style && *info.style != 0))
                for (int c = first; c <= last; ++c)
                    sheet.LoadColumnInfo(c, info);
        }
        r.skipCurrentElement();
    }
}

void PackageReader::ReadSheetData(const QString& part, QXmlStreamReader& r, Worksheet& sheet)
{
    struct SharedFormula {
        CellRef at;
        QString formula;
    };
    QHash<int, SharedFormula> shared;
    FormulaEngine* engine = Application::Formulas();
    int row = 0;
    while (r.readNextStartElement()) {
        if (r.name() != u"row") {
            r.skipCurrentElement();
            continue;
        }
        const auto ra = r.attributes();
        row = IntAttr(ra, "r"_L1, row + 1);
        if (row < 1 || row > MaxRows)
            throw Failure{PartError(part, QStringLiteral("row %1 is outside the sheet").arg(row))};
        LineInfo info;
        if (ra.hasAttribute("ht"_L1))
            info.size = qBound(0.0, DoubleAttr(ra, "ht"_L1, 15), 409.5);
        if (BoolAttr(ra, "customFormat"_L1, false))
            info.style = ModelStyle(IntAttr(ra, "s"_L1, 0));
        if (info.size || info.style)
            sheet.LoadRowInfo(row, info);

        int column = 0;
        while (r.readNextStartElement()) {
            if (r.name() != u"c") {
                r.skipCurrentElement();
                continue;
            }
            const auto ca = r.attributes();
            CellSnapshot cell;
            if (ca.hasAttribute("r"_L1)) {
                if (!ParseCellName(ca.value("r"_L1), &cell.at))
                    throw Failure{PartError(part, QStringLiteral("'%1' is no cell").arg(ca.value("r"_L1)))};
            } else {
                cell.at = {row, column + 1};
            }
            column = cell.at.column;
            cell.style = ModelStyle(IntAttr(ca, "s"_L1, 0));
            const QStringView type = ca.value("t"_L1);
            QString v;
            bool hasValue = false;
            XString inlineText;
            QString formula;
            int sharedIndex = -1;
            bool sharedMaster = false;
            while (r.readNextStartElement()) {
                if (r.name() == u"v") {
                    v = r.readElementText();
                    hasValue = true;
                } else if (r.name() == u"f") {
                    const auto fa = r.attributes();
                    if (fa.value("t"_L1) == u"shared") {
                        sharedIndex = IntAttr(fa, "si"_L1, -1);
                        sharedMaster = fa.hasAttribute("ref"_L1);
                    }
                    formula = DecodeText(r.readElementText());
                } else if (r.name() == u"is") {
                    inlineText = ReadStringItem(r);
                } else {
                    r.skipCurrentElement();
                }
            }
            if (r.hasError())
                Broken(part, r);

            const XString* text = nullptr;
            if (type == u"s") {
                bool ok = false;
                const int index = v.toInt(&ok);
                if (!hasValue || !ok || index < 0 || index >= m_strings.size())
                    throw Failure{PartError(part, QStringLiteral("cell %1 names shared string '%2', which does "
                                                                 "not exist")
                                                      .arg(AddressText(CellRange::Of(cell.at), false), v))};
                text = &m_strings[index];
            } else if (type == u"inlineStr") {
                text = &inlineText;
            } else if (type == u"str") {
                cell.value = DecodeText(v);
            } else if (type == u"b") {
                cell.value = v.trimmed() == u"1" || v.trimmed() == u"true";
            } else if (type == u"e") {
                CellError e;
                cell.value = ErrorFromText(v.trimmed(), &e) ? Value(e) : Value(CellError::Value);
            } else if (type == u"d") {
                const QDateTime when = QDateTime::fromString(v.trimmed(), Qt::ISODate);
                if (when.isValid())
                    cell.value = SerialFromDate(when.date()) + when.time().msecsSinceStartOfDay() / 86400000.0;
            } else if (hasValue) {
                bool ok = false;
                const double d = v.trimmed().toDouble(&ok);
                if (!ok)
                    throw Failure{PartError(part, QStringLiteral("cell %1 holds '%2', which is no number")
                                                      .arg(AddressText(CellRange::Of(cell.at), false), v))};
                cell.value = d;
            }
            if (text) {
                cell.value = text->text;
                int pos = 1;
                for (const auto& run : text->runs) {
                    if (run.font && !run.text.isEmpty())
                        cell.runs.append(TextRun{pos, int(run.text.size()), FromFileFont(*run.font)});
                    pos += int(run.text.size());
                }
            }

            if (sharedIndex >= 0 && sharedMaster && !formula.isEmpty())
                shared.insert(sharedIndex, {cell.at, formula});
            if (!formula.isEmpty()) {
                // Kept in the formula module's own A1 form; a formula it
                // cannot read is kept as written, with its result.
                cell.formula = u'=' + formula;
                if (engine)
                    Optional([&] { cell.formula = engine->FromA1(sheet, cell.at, cell.formula); });
            } else if (sharedIndex >= 0 && shared.contains(sharedIndex) && engine) {
                // A formula shared down a block: the first cell's, moved here.
                const SharedFormula& s = shared[sharedIndex];
                Optional([&] { cell.formula = engine->Copied(sheet, s.at, sheet, cell.at, u'=' + s.formula); });
            }
            sheet.LoadCell(cell);
        }
    }
    if (r.hasError())
        Broken(part, r);
}

void PackageReader::ReadDrawing(const QString& part, Worksheet& sheet)
{
    const QList<Relationship> rels = RelationshipsOf(part);
    QXmlStreamReader r(Part(part));
    const auto emu = [](const QString& text) { return text.trimmed().toDouble() / kEmuPerPoint; };
    // Positions in points from the sheet's corner to the cell under them.
    const auto columnAt = [&](double x, double* offset) {
        int c = 1;
        while (c < MaxColumns && x >= sheet.ColumnWidthPoints(c) && sheet.ColumnWidthPoints(c) > 0)
            x -= sheet.ColumnWidthPoints(c++);
        *offset = x;
        return c;
    };
    const auto rowAt = [&](double y, double* offset) {
        int row = 1;
        while (row < MaxRows && y >= sheet.RowHeight(row) && sheet.RowHeight(row) > 0)
            y -= sheet.RowHeight(row++);
        *offset = y;
        return row;
    };
    struct Marker {
        int column = 0, row = 0;
        double columnOffset = 0, rowOffset = 0;
    };
    const auto readMarker = [&](Marker* m) {
        while (r.readNextStartElement()) {
            const QString text = r.readElementText();
            if (r.name() == u"col")
                m->column = text.trimmed().toInt() + 1;
            else if (r.name() == u"row")
                m->row = text.trimmed().toInt() + 1;
            else if (r.name() == u"colOff")
                m->columnOffset = emu(text);
            else if (r.name() == u"rowOff")
                m->rowOffset = emu(text);
        }
    };
    if (r.readNextStartElement() && r.name() != u"wsDr")
        throw Failure{PartError(part, QStringLiteral("it holds no drawing"))};
    while (r.readNextStartElement()) {
        const QStringView anchor = r.name();
        if (anchor != u"twoCellAnchor" && anchor != u"oneCellAnchor" && anchor != u"absoluteAnchor") {
            r.skipCurrentElement();
            continue;
        }
        Marker from, to;
        bool hasFrom = false, hasTo = false, isPicture = false, hasPosition = false;
        double x = 0, y = 0, cx = -1, cy = -1;
        Picture picture;
        QString embed;
        // Reads the anchor's children, descending into the picture.
        int depth = 1;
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
        if (!isPicture || embed.isEmpty())
            continue;
        QString media;
        for (const auto& rel : rels)
            if (rel.id == embed && !rel.external)
                media = ResolveTarget(part, rel.target);
        if (media.isEmpty() || !m_zip.Contains(media))
            continue;
        picture.data = Part(media);
        if (hasFrom) {
            picture.anchor = {qBound(1, from.row, MaxRows), qBound(1, from.column, MaxColumns)};
            picture.offsetLeft = from.columnOffset;
            picture.offsetTop = from.rowOffset;
        } else if (hasPosition) {
            picture.anchor.column = columnAt(x, &picture.offsetLeft);
            picture.anchor.row = rowAt(y, &picture.offsetTop);
        }
        if (cx >= 0) {
            picture.width = cx;
            picture.height = cy;
        } else if (hasFrom && hasTo) {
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

bool LoadWorkbook(const QString& path, Workbook& into, QString* error)
{
    try {
        PackageReader(path, into).Read();
        return true;
    } catch (const Failure& f) {
        *error = f.reason;
    } catch (const Error& e) {
        *error = QStringLiteral("'%1' cannot be opened: %2").arg(path, e.Description());
    } catch (const std::exception& e) {
        *error = QStringLiteral("'%1' cannot be opened: %2").arg(path, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

} // namespace wb::xlsx
