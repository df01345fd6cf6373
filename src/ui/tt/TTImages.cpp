/*
 * Paints small pictures in code and hands them out as pixmaps under string keys. A key is looked
 * up in a table of painting functions or group families, and TTDraw runs the painter found on a 16
 * by 16 picture. FillGroups walks GroupKeys and asks TTMarkPicture first, then TTGroupPicture, so
 * a mark wins over a group. An unknown key gives a null pixmap rather than an error. Nothing is
 * kept between calls except constant tables, so the functions may be called in any order once the
 * Qt application object exists, which pixmaps need.
 */
#include "ui/tt/TTImages.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <vector>

#include "ui/widgets/ImageList.h"

namespace TTImages {

namespace {

// The painters below write their coordinates for a square of this side, so another size would need
// them redrawn.
constexpr int kTtPictureSize = 16;
const QColor kTtInk(40, 40, 40);

QPixmap TTDraw(const std::function<void(QPainter&)>& paint)
{
    return PaintedPicture(kTtPictureSize, kTtPictureSize, paint);
}

// Leaves its font and pen set on the painter: whoever draws after it must set the pen again, as
// TTGroupPicture does before its dots.
void TTGlyph(QPainter& p, const QString& sText, const QColor& colour, const QRectF& box, int nPixels = 9)
{
    QFont font = p.font();
    // A size in pixels, not points, keeps the letter fitting its box at any screen resolution.
    font.setPixelSize(nPixels);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, sText);
}

// The prefix is a key's part before the first underscore. The letter is UTF-8 text, so its byte
// length is not its number of characters.
struct TTFamily {
    const char* prefix;
    const char* letter;
    QColor colour;
};

// Each group family has its colour and letter; a sub-group adds a dot per
// level and a corner of its own colour.
// clang-format off
const TTFamily kTtFamilies[] = {
    {"tt", "ТТ", QColor(40, 90, 170)},  {"dim", "Р", QColor(0, 130, 200)},  {"mat", "М", QColor(150, 100, 40)},
    {"sur", "П", QColor(90, 140, 60)},  {"adj", "Д", QColor(120, 80, 160)}, {"gap", "З", QColor(0, 150, 150)},
    {"pro", "Т", QColor(200, 120, 0)},  {"qua", "К", QColor(180, 40, 60)},  {"mar", "Мк", QColor(100, 100, 100)},
    {"sto", "Х", QColor(130, 110, 60)}, {"exp", "Э", QColor(60, 120, 120)}, {"ref", "С", QColor(90, 90, 180)},
};
// clang-format on

QPixmap TTGroupPicture(const QString& sKey)
{
    // "dim_tol_form" gives the family "dim" and two levels; "tt" has no underscore and gives
    // itself and no level.
    const QString sFamily = sKey.section(QLatin1Char('_'), 0, 0);
    const int nLevels = int(sKey.count(QLatin1Char('_')));
    for (const TTFamily& f : kTtFamilies) {
        // The whole part must match, so "ttcur" is not taken for the family "tt".
        if (sFamily != QLatin1String(f.prefix))
            continue;
        // The hue comes from the key's hash, so it needs no table, but two keys may share one. The
        // remainder is taken before the cast, which keeps the hue within 0 to 359 however large
        // the hash is.
        const QColor corner = QColor::fromHsv(int(qHash(sKey) % 360), 200, 230);
        return TTDraw([&](QPainter& p) {
            p.setPen(QPen(f.colour.darker(130), 1));
            p.setBrush(f.colour.lighter(170));
            // The half-pixel offsets let a pen one pixel wide cover whole pixels: the frame fills
            // the outermost row and column on each side.
            p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
            if (nLevels > 0) {
                // The triangle in the top right corner is what tells sub-groups of one family
                // apart when they have equally many dots.
                QPainterPath path;
                path.moveTo(10, 0.5);
                path.lineTo(15.5, 0.5);
                path.lineTo(15.5, 6);
                path.closeSubpath();
                p.fillPath(path, corner);
            }
            // The box is 13 high and leaves the bottom rows to the dots. The size goes by bytes: a
            // Cyrillic letter takes two in UTF-8, so "Р" is drawn at 10 pixels and "ТТ", four
            // bytes long, at 8.
            TTGlyph(p, QString::fromUtf8(f.letter), f.colour.darker(160), QRectF(0, 0, 16, 13),
                    qstrlen(f.letter) > 2 ? 8 : 10);
            p.setPen(Qt::NoPen);
            p.setBrush(f.colour.darker(160));
            // The dots stand at x 4, 8 and 12. Three is the deepest level in GroupKeys, as in
            // "qua_conn_perm_solder"; a fourth dot would be centred on the right edge and cut.
            for (int i = 0; i < nLevels; ++i)
                p.drawEllipse(QPointF(4 + 4 * i, 13.5), 1.3, 1.3);
        });
    }
    // No family has this prefix.
    return {};
}

// A sheet with text lines, as the current TT and the TT of drawings show.
void TTSheet(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(kTtInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 0.5, 11, 15));
    p.setPen(QPen(colour, 1.2));
    // Three lines, at y 4, 7 and 10; the next step, 13, is past the bound.
    for (int y = 4; y <= 12; y += 3)
        p.drawLine(QPointF(4.5, y), QPointF(11.5, y));
}

// Gives a null pixmap for a key that is no mark, which is how FillGroups knows to paint a group
// picture instead.
QPixmap TTMarkPicture(const QString& sKey)
{
    const QHash<QString, std::function<void(QPainter&)>> marks{
        {QStringLiteral("ttcur"), [](QPainter& p) { TTSheet(p, QColor(0, 140, 0)); }},
        {QStringLiteral("ttcurr"),
         [](QPainter& p) {
             TTSheet(p, QColor(0, 140, 0));
             p.setBrush(QColor(0, 170, 0));
             p.setPen(Qt::NoPen);
             // Painted after the sheet, so the dot covers its lower right corner and sets "ttcurr"
             // apart from "ttcur".
             p.drawEllipse(QPointF(12, 12), 3.5, 3.5);
         }},
        {QStringLiteral("ttdraw"), [](QPainter& p) { TTSheet(p, QColor(0, 90, 200)); }},
        {QStringLiteral("stor"),
         [](QPainter& p) {
             p.setPen(QPen(kTtInk, 1));
             p.setBrush(QColor(230, 190, 110));
             p.drawRect(QRectF(1.5, 5.5, 13, 9));
             p.drawRect(QRectF(0.5, 2.5, 15, 3));
         }},
        {QStringLiteral("empty"),
         [](QPainter& p) {
             p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(2.5, 2.5, 11, 11));
         }},
        {QStringLiteral("exclam"),
         [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(255, 220, 0));
             p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
             TTGlyph(p, QStringLiteral("!"), QColor(200, 0, 0), QRectF(0, 0, 16, 16), 12);
         }},
        {QStringLiteral("grmate"),
         [](QPainter& p) {
             p.setPen(QPen(kTtInk, 1));
             p.setBrush(QColor(170, 170, 190));
             p.drawRect(QRectF(1.5, 1.5, 8, 8));
             // The second square is painted over the first and hides the corner they share, from
             // 6.5 to 9.5.
             p.drawRect(QRectF(6.5, 6.5, 8, 8));
         }},
        {QStringLiteral("mate"),
         [](QPainter& p) {
             p.setPen(QPen(kTtInk, 1));
             p.setBrush(QColor(170, 170, 190));
             p.drawRect(QRectF(3.5, 3.5, 9, 9));
         }},
        {QStringLiteral("ttoboz"),
         [](QPainter& p) { TTGlyph(p, QStringLiteral("Об"), QColor(0, 90, 160), QRectF(0, 0, 16, 16), 9); }},
        {QStringLiteral("ttnaim"),
         [](QPainter& p) { TTGlyph(p, QStringLiteral("Нм"), QColor(0, 120, 60), QRectF(0, 0, 16, 16), 9); }},
    };
    // An absent key yields an empty function. It has to be tested before use, because calling an
    // empty std::function throws.
    const auto paint = marks.value(sKey);
    return paint ? TTDraw(paint) : QPixmap();
}

// An arrow from one point to another with its head at the end.
void TTArrow(QPainter& p, QPointF from, QPointF to, const QColor& colour)
{
    p.setPen(QPen(colour, 1.6));
    p.drawLine(from, to);
    // The direction as a vector of length 1. The lower limit of 1.0 on the length avoids a
    // division by zero when both points coincide.
    const QPointF d = (to - from) / std::max(1.0, std::hypot((to - from).x(), (to - from).y()));
    // The direction turned by a right angle, for the head's width. From (2, 5) to (14, 5), d is
    // (1, 0) and n is (0, 1), so the head runs from the tip at (14, 5) back to (10, 8) and (10,
    // 2).
    const QPointF n(-d.y(), d.x());
    QPainterPath head;
    head.moveTo(to);
    head.lineTo(to - 4 * d + 3 * n);
    head.lineTo(to - 4 * d - 3 * n);
    head.closeSubpath();
    p.fillPath(head, colour);
}

void TTCylinder(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(kTtInk, 1));
    p.setBrush(colour);
    // The body comes first, as the two ellipses are centred on its top and bottom edges, 3.5 and
    // 12.5, and must cover those straight lines.
    p.drawRect(QRectF(2.5, 3.5, 9, 9));
    p.drawEllipse(QRectF(2.5, 1.5, 9, 4));
    p.drawEllipse(QRectF(2.5, 10.5, 9, 4));
}

// The database with a mark of lines (pairs of points) over its corner.
void TTDatabaseMark(QPainter& p, const QColor& colour, std::initializer_list<QPointF> lines)
{
    TTCylinder(p, QColor(250, 210, 90));
    p.setPen(QPen(colour, 2));
    const std::vector<QPointF> points(lines);
    // Comparing i + 1 with the size lets an empty list draw nothing, where size() - 1 would wrap
    // round. A last point without a partner is left out.
    for (size_t i = 0; i + 1 < points.size(); i += 2)
        p.drawLine(points[i], points[i + 1]);
}

} // namespace

// The reference stays valid for the whole run, as the list is static and built on first use. A key
// added here needs a family in kTtFamilies or an entry in TTMarkPicture; otherwise its picture is
// null.
const QStringList& GroupKeys()
{
    static const QStringList keys{
        "tt",
        "dim",
        "dim_dim",
        "dim_dim_aster",
        "dim_dim_unrec",
        "dim_dim_ref",
        "dim_dim_other",
        "dim_tol",
        "dim_tol_dim",
        "dim_tol_form",
        "dim_tol_rela",
        "dim_tol_mass",
        "dim_tol_other",
        "gap",
        "gap_rela",
        "pro",
        "mat",
        "mat_half",
        "mat_term",
        "mat_prop",
        "mat_prop_elec",
        "mat_prop_diel",
        "mat_prop_magn",
        "mat_prop_hard",
        "mat_prop_humi",
        "mat_prop_hygr",
        "mat_prop_other",
        "mat_subs",
        "sur",
        "sur_fin",
        "sur_sur",
        "sur_other",
        "qua",
        "qua_text_text",
        "qua_text",
        "qua_text_img",
        "qua_text_sym",
        "mar",
        "mar_mark",
        "mar_stamp",
        "mar_mark_stamp",
        "ref",
        "adj",
        "qua_elmo",
        "qua_elmo_wire",
        "qua_elmo_pcb",
        "qua_opto",
        "qua_pcb",
        "qua_sub",
        "qua_conn",
        "qua_conn_perm",
        "qua_conn_perm_solder",
        "qua_conn_perm_weld",
        "qua_conn_perm_glue",
        "qua_conn_perm_sew",
        "qua_conn_perm_cramp",
        "qua_conn_incut",
        "qua_conn_stop",
        "qua_conn_other",
        "qua_airt",
        "qua_tech",
        "sto",
        "sto_cons",
        "sto_stor",
        "sto_pack",
        "sto_carr",
        "exp_old",
        "exp_old2",
        "exp",
        "exp_moun",
        "exp_exp",
        "exp_repa",
        "ttcur",
        "stor",
        "empty",
        "exclam",
        "grmate",
        "mate",
        "ttdraw",
        "ttcurr",
        "ttoboz",
        "ttnaim",
    };
    return keys;
}

void FillGroups(ImageList& images)
{
    for (const QString& sKey : GroupKeys()) {
        // The mark is asked for first, and only its absence leads to the group picture.
        const QPixmap mark = TTMarkPicture(sKey);
        images.Add(sKey, mark.isNull() ? TTGroupPicture(sKey) : mark);
    }
}

void FillItems(ImageList& images)
{
    images.Add(QStringLiteral("point"), TTDraw([](QPainter& p) {
                   p.setPen(Qt::NoPen);
                   p.setBrush(QColor(0, 130, 200));
                   p.drawEllipse(QPointF(8, 8), 3.5, 3.5);
               }));
    images.Add(QStringLiteral("spec"), TTDraw([](QPainter& p) {
                   p.setPen(QPen(QColor(160, 0, 0), 1));
                   p.setBrush(QColor(255, 210, 0));
                   p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
                   // The letter goes on last, over the filled disc.
                   TTGlyph(p, QStringLiteral("П"), QColor(160, 0, 0), QRectF(0, 0, 16, 16), 9);
               }));
}

QPixmap ButtonPicture(const QString& sKey)
{
    const QColor red(200, 30, 30);
    const QColor green(0, 150, 0);
    const QColor blue(0, 90, 190);
    // The painters hold the three colours by reference, so they must not outlive this call. The
    // table is built anew each time.
    const QHash<QString, std::function<void(QPainter&)>> pictures{
        {QStringLiteral("replace"),
         [&](QPainter& p) {
             TTArrow(p, {2, 5}, {14, 5}, blue);
             TTArrow(p, {14, 11}, {2, 11}, blue);
         }},
        {QStringLiteral("delete"),
         [&](QPainter& p) {
             p.setPen(QPen(red, 2.2));
             p.drawLine(QPointF(3, 3), QPointF(13, 13));
             p.drawLine(QPointF(13, 3), QPointF(3, 13));
         }},
        {QStringLiteral("database"), [&](QPainter& p) { TTCylinder(p, QColor(250, 210, 90)); }},
        {QStringLiteral("dbmodify"),
         [&](QPainter& p) {
             TTDatabaseMark(p, blue, {{9, 14}, {15, 8}});
         }},
        {QStringLiteral("dbadd"),
         [&](QPainter& p) {
             // Two pairs make a plus: an upright from (12, 8) to (12, 15) and a bar from (8.5,
             // 11.5) to (15.5, 11.5).
             TTDatabaseMark(p, green, {{12, 8}, {12, 15}, {8.5, 11.5}, {15.5, 11.5}});
         }},
        {QStringLiteral("dbdelete"),
         [&](QPainter& p) {
             TTDatabaseMark(p, red, {{9, 9}, {15, 15}, {15, 9}, {9, 15}});
         }},
        {QStringLiteral("move"),
         [&](QPainter& p) {
             p.setPen(QPen(kTtInk, 1));
             p.setBrush(QColor(250, 220, 140));
             p.drawRect(QRectF(0.5, 7.5, 9, 7));
             TTArrow(p, {4, 4}, {14, 4}, green);
         }},
        {QStringLiteral("vertical"),
         [&](QPainter& p) {
             // y grows downwards, so going from 15 to 1 makes the arrow point up.
             TTArrow(p, {8, 15}, {8, 1}, blue);
         }},
        {QStringLiteral("horizontal"),
         [&](QPainter& p) {
             TTArrow(p, {15, 8}, {1, 8}, blue);
         }},
    };
    // As in TTMarkPicture, an unknown key gives an empty function and so a null picture.
    const auto paint = pictures.value(sKey);
    return paint ? TTDraw(paint) : QPixmap();
}

} // namespace TTImages
