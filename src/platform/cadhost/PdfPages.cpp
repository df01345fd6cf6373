/*
 * Joins pages of a PDF that were painted in several parts, working on the file's text without a
 * general PDF parser. ReadObjects cuts the file into objects by its cross-reference table,
 * JoinPaintedPages rewrites the page objects and the page tree, and WriteObjects puts everything
 * back with a new table. The readers accept only the narrow form they expect and refuse anything
 * else. The caller's bytes are replaced in the very last step, so a refusal leaves them as they
 * were.
 */
#include "platform/cadhost/PdfPages.h"

#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <utility>

namespace cadhost {
namespace {

// The objects of a file as the PDF writer makes it: objects of generation
// 0, one cross-reference table after them, then the trailer.
struct PdfObjects {
    QByteArray head;            // what stands before the first object
    QList<int> order;           // the objects' numbers in the order they stand
    QMap<int, QByteArray> text; // each object from "n 0 obj" to its "endobj"
    QByteArray trailer;         // from "trailer" to "startxref"
    int size = 0;               // the highest number and one

    // The new number is the old size: with size 12 the object becomes 12 and the size 13. The body
    // must end with a newline, because "endobj" follows it directly.
    int Add(const QByteArray& body)
    {
        const int number = size++;
        text.insert(number, QByteArray::number(number) + " 0 obj\n" + body + "endobj\n");
        order.append(number);
        return number;
    }

    // Latin-1 maps each byte to one character and back, so binary stream data survives the way
    // through QString in Text and SetText.
    QString Text(int number) const { return QString::fromLatin1(text.value(number)); }
    void SetText(int number, const QString& object) { text.insert(number, object.toLatin1()); }
};

std::optional<PdfObjects> ReadObjects(const QByteArray& pdf)
{
    static const QRegularExpression tableHead(QStringLiteral("^xref\\n0 (\\d+)\\n"));
    // A cross-reference entry is 20 bytes long: ten digits of offset, a space, five of generation,
    // a space, a letter and a two-byte line end.
    constexpr qsizetype kEntry = 20;
    // The added one steps over the leading newline and turns "not found" into 0, which is refused
    // below.
    const qsizetype tableAt = pdf.lastIndexOf("\nxref\n") + 1;
    const QRegularExpressionMatch head = tableHead.match(QString::fromLatin1(pdf.mid(tableAt, 32)));
    if (tableAt <= 0 || !head.hasMatch())
        return std::nullopt;
    PdfObjects objects;
    objects.size = head.captured(1).toInt();
    const qsizetype entriesAt = tableAt + head.capturedLength();
    // Widened before multiplying, so that a huge count in the file cannot overflow an int. A count
    // that toInt cannot hold reads as 0 and is refused.
    const qsizetype afterTable = entriesAt + qsizetype(objects.size) * kEntry;
    if (objects.size < 1 || afterTable > pdf.size())
        return std::nullopt;
    QList<std::pair<qsizetype, int>> offsets;
    // Entry 0 is the head of the free list and stands for no object.
    for (int k = 1; k < objects.size; ++k) {
        const QByteArray entry = pdf.mid(entriesAt + k * kEntry, kEntry);
        bool read = false;
        const qsizetype offset = entry.left(10).toLongLong(&read);
        if (!read || entry.mid(10, 8) != " 00000 n" || offset <= 0 || offset >= tableAt)
            return std::nullopt;
        offsets.append({offset, k});
    }
    // The table goes by number, but an object ends where the next one in the file begins. Objects
    // at 15 and 400 with the table at 900 are 385 and 500 bytes long.
    std::sort(offsets.begin(), offsets.end());
    objects.head = pdf.left(offsets.isEmpty() ? tableAt : offsets.first().first);
    for (qsizetype i = 0; i < offsets.size(); ++i) {
        const auto [offset, number] = offsets.at(i);
        const qsizetype end = i + 1 < offsets.size() ? offsets.at(i + 1).first : tableAt;
        const QByteArray object = pdf.mid(offset, end - offset);
        // Proves that the entry points at its own object. Of two entries with the same offset the
        // first gets no bytes and fails here.
        if (!object.startsWith(QByteArray::number(number) + " 0 obj\n"))
            return std::nullopt;
        objects.order.append(number);
        objects.text.insert(number, object);
    }
    const qsizetype startAt = pdf.indexOf("startxref\n", afterTable);
    // The trailer must follow the table at once; anything in between would be lost on writing.
    if (pdf.indexOf("trailer\n", afterTable) != afterTable || startAt < 0)
        return std::nullopt;
    objects.trailer = pdf.mid(afterTable, startAt - afterTable);
    return objects;
}

QByteArray WriteObjects(const PdfObjects& objects)
{
    QByteArray out = objects.head;
    QList<qsizetype> offsets(objects.size, 0);
    for (const int number : objects.order) {
        // Taken before the object is appended, so it is the object's first byte in the new file.
        // Objects change length when pages are joined, which makes the old offsets useless.
        offsets[number] = out.size();
        out += objects.text.value(number);
    }
    const qsizetype tableAt = out.size();
    out += "xref\n0 " + QByteArray::number(objects.size) + "\n0000000000 65535 f \n";
    for (int k = 1; k < objects.size; ++k)
        out += QByteArray::number(offsets.at(k)).rightJustified(10, '0') + " 00000 n \n";
    out += objects.trailer + "startxref\n" + QByteArray::number(tableAt) + "\n%%EOF\n";
    return out;
}

// The object a key of a dictionary refers to.
std::optional<int> Reference(const QString& dictionary, QStringView key)
{
    // The key is captured whole and then compared, so "Root" finds 1 in "/Root 1 0 R" but never
    // matches a longer key. The first match wins.
    static const QRegularExpression reference(QStringLiteral("/(\\w+) (\\d+) 0 R"));
    for (const QRegularExpressionMatch& match : reference.globalMatch(dictionary))
        if (match.capturedView(1) == key)
            return match.captured(2).toInt();
    return std::nullopt;
}

// The dictionaries of resources joined, each kind's entries once, in the
// order they come: the writer names a resource by its object's number, so
// names never clash.
std::optional<QByteArray> JoinedResources(const PdfObjects& objects, const QList<int>& resources)
{
    // Matches one kind: its name, lines without ">", and the closing brackets. A nested dictionary
    // among the entries does not fit and refuses the whole join.
    static const QRegularExpression kind(QStringLiteral("/(\\w+) <<\\n((?:[^\\n>]*\\n)*)>>\\n"));
    static const QString end = QStringLiteral(">>\nendobj\n");
    QList<std::pair<QString, QStringList>> kinds;
    for (const int number : resources) {
        const QString object = objects.Text(number);
        const QString start = QStringLiteral("%1 0 obj\n<<\n").arg(number);
        if (!object.startsWith(start) || !object.endsWith(end))
            return std::nullopt;
        for (qsizetype at = start.size(); at < object.size() - end.size();) {
            // Anchored at the offset, so text of an unknown form fails the match instead of being
            // skipped and dropped.
            const QRegularExpressionMatch match =
                kind.match(object, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (!match.hasMatch())
                return std::nullopt;
            // A list searched in order, not a map, keeps the kinds as they first appear. If one
            // part lists entries A and B under a kind and the next B and C, the result holds A, B
            // and C.
            auto joined = std::find_if(kinds.begin(), kinds.end(),
                                       [&](const auto& each) { return each.first == match.captured(1); });
            if (joined == kinds.end())
                joined = kinds.insert(kinds.end(), {match.captured(1), {}});
            for (const QString& entry : match.captured(2).split(u'\n', Qt::SkipEmptyParts))
                if (!joined->second.contains(entry))
                    joined->second.append(entry);
            at = match.capturedEnd();
        }
    }
    QString dictionary = QStringLiteral("<<\n");
    for (const auto& [name, entries] : kinds) {
        dictionary += u'/' + name + QStringLiteral(" <<\n");
        for (const QString& entry : entries)
            dictionary += entry + u'\n';
        dictionary += QStringLiteral(">>\n");
    }
    return (dictionary + QStringLiteral(">>\n")).toLatin1();
}

QByteArray ContentStream(const QByteArray& operators)
{
    // The length counts the operators alone, 1 for "q"; the newline before "endstream" is not part
    // of the data. Add supplies the object's frame.
    return "<<\n/Length " + QByteArray::number(operators.size()) + "\n>>\nstream\n" + operators + "\nendstream\n";
}

} // namespace

bool JoinPaintedPages(QByteArray& pdf, const QList<PaintedPage>& pages)
{
    std::optional<PdfObjects> read = ReadObjects(pdf);
    if (!read)
        return false;
    PdfObjects& objects = *read;
    // The way to the pages goes from the trailer's Root to the catalog, and from its Pages to the
    // tree.
    const std::optional<int> catalog = Reference(QString::fromLatin1(objects.trailer), QStringLiteral("Root"));
    const std::optional<int> tree =
        catalog ? Reference(objects.Text(*catalog), QStringLiteral("Pages")) : std::optional<int>();
    static const QRegularExpression kidsList(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
    static const QRegularExpression kidReference(QStringLiteral("(\\d+) 0 R"));
    static const QRegularExpression count(QStringLiteral("/Count \\d+"));
    static const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[[^\\]]*\\]"));
    static const QRegularExpression contents(QStringLiteral("/Contents \\d+ 0 R"));
    static const QRegularExpression resources(QStringLiteral("/Resources \\d+ 0 R"));
    static const QRegularExpression size(QStringLiteral("/Size \\d+"));
    if (!tree)
        return false;
    const int treeNumber = *tree;
    QString treeObject = objects.Text(treeNumber);
    const QRegularExpressionMatch kids = kidsList.match(treeObject);
    if (!kids.hasMatch() || !count.match(treeObject).hasMatch())
        return false;
    QList<int> written;
    // The kids are taken as the pages themselves, in painting order; the parts are matched to them
    // by position alone.
    for (const QRegularExpressionMatch& kid : kidReference.globalMatch(kids.captured(1)))
        written.append(kid.captured(1).toInt());
    qsizetype parts = 0;
    for (const PaintedPage& page : pages)
        parts += page.parts;
    // The sums must agree, since the slices below are cut by count. Parts of 1, 3 and 2 need
    // exactly six written pages and take the first, the next three and the last two.
    if (parts != written.size() || pages.isEmpty())
        return false;

    // Each part in a graphics state of its own.
    std::optional<std::pair<int, int>> saved;
    QStringList shown;
    qsizetype next = 0;
    for (const PaintedPage& page : pages) {
        const QList<int> partsOf = written.mid(next, page.parts);
        next += page.parts;
        QString first = objects.Text(partsOf.first());
        if (!mediaBox.match(first).hasMatch())
            return false;
        // The first part becomes the whole page and gets its size. The 'f' format keeps the
        // numbers free of exponents, which PDF does not allow.
        first.replace(mediaBox, QStringLiteral("/MediaBox [0 0 %1 %2]")
                                    .arg(page.points.width(), 0, 'f', 4)
                                    .arg(page.points.height(), 0, 'f', 4));
        // A page of one part keeps its own contents and resources; only its box changes.
        if (page.parts > 1) {
            // The operators q and Q save and restore the graphics state. One pair of streams is
            // made at first need and shared by all joined pages; without it a part's
            // transformation and clipping would carry over into the next.
            if (!saved)
                saved = {objects.Add(ContentStream("q")), objects.Add(ContentStream("Q"))};
            QStringList streams;
            QList<int> resourcesOf;
            for (const int part : partsOf) {
                const QString object = objects.Text(part);
                const std::optional<int> content = Reference(object, QStringLiteral("Contents"));
                const std::optional<int> resource = Reference(object, QStringLiteral("Resources"));
                if (!content || !resource)
                    return false;
                // With q as object 20, Q as 21 and contents 7 and 9, the page lists 20, 7, 21, 20,
                // 9, 21.
                streams.append(
                    QStringLiteral("%1 0 R %2 0 R %3 0 R").arg(saved->first).arg(*content).arg(saved->second));
                resourcesOf.append(*resource);
            }
            // A page has a single resource dictionary, so it must name what every part's content
            // uses.
            const std::optional<QByteArray> joined = JoinedResources(objects, resourcesOf);
            if (!joined)
                return false;
            first.replace(contents, QStringLiteral("/Contents [") + streams.join(u' ') + u']');
            first.replace(resources, QStringLiteral("/Resources %1 0 R").arg(objects.Add(*joined)));
            // The other parts' page objects become null instead of being removed, so that the
            // numbering stays without gaps for the table. Their content streams remain, as the
            // joined page refers to them.
            for (const int part : partsOf.mid(1))
                objects.SetText(part, QStringLiteral("%1 0 obj\nnull\nendobj\n").arg(part));
        }
        objects.SetText(partsOf.first(), first);
        shown.append(QStringLiteral("%1 0 R").arg(partsOf.first()));
    }
    // Replaced before the count: the captured positions belong to the text as it was matched, and
    // a count of another length standing earlier would shift them.
    treeObject.replace(kids.capturedStart(), kids.capturedLength(),
                       QStringLiteral("/Kids \n[\n") + shown.join(u'\n') + QStringLiteral("\n]"));
    treeObject.replace(count, QStringLiteral("/Count %1").arg(pages.size()));
    objects.SetText(treeNumber, treeObject);
    // Set after the loop, because each object added there raised the size.
    objects.trailer =
        QString::fromLatin1(objects.trailer).replace(size, QStringLiteral("/Size %1").arg(objects.size)).toLatin1();
    pdf = WriteObjects(objects);
    return true;
}

} // namespace cadhost
