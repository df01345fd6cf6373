// Laying out table A from the intermediate table.
#include <QVector>

#include <array>
#include <optional>

#include "app/Commun.h"
#include "app/Globals.h"
#include "app/Oboz.h"
#include "specification/SpecItemGroups.h"
#include "specification/SpecRemarks.h"
#include "specification/SpecRows.h"
#include "specification/SpecTableA.h"

namespace SpecTableA {

namespace {

using namespace SpecCol;

const QString kZagotDlya = QStringLiteral("(Заготовка для");
const QString kVariable = QStringLiteral("Переменные данные");
const QString kForIsp = QStringLiteral("для исполнений");
const QString kDifferences = QStringLiteral("Различия исполнений");
const QString kByDrawing = QStringLiteral("по сборочному чертежу.");

qint32 EmptyRowsRec(int s)
{
    const qint32 rows[] = {cfgEmptyRowsRec0, cfgEmptyRowsRec1, cfgEmptyRowsRec2, cfgEmptyRowsRec3,
                           cfgEmptyRowsRec4, cfgEmptyRowsRec5, cfgEmptyRowsRec6, cfgEmptyRowsRec7};
    return rows[s];
}

qint32 EmptyRowsSect(int s)
{
    const qint32 rows[] = {cfgEmptyRowsSect0, cfgEmptyRowsSect1, cfgEmptyRowsSect2,
                           cfgEmptyRowsSect3, cfgEmptyRowsSect4, cfgEmptyRowsSect5,
                           cfgEmptyRowsSect6, cfgEmptyRowsSect7, cfgEmptyRowsSect8};
    return rows[s];
}

const char16_t* HeadingOf(int s)
{
    static const char16_t* const kHeadings[] = {
        u"Документация",   u"",          u"Сборочные единицы", u"Детали", u"Стандартные изделия",
        u"Прочие изделия", u"Материалы", u"Комплекты"};
    return kHeadings[s];
}

// The section of an intermediate row by the first character of its code:
// 0 and 2 to 7, or -1 for a row of the notes or beyond the records.
int SectOfRow(const SpecTable& t, qsizetype i)
{
    const QString sSect = t(i, SectI);
    const int s = sSect.isEmpty() ? -1 : sSect[0].digitValue();
    return s == 0 || (s >= 2 && s <= 7) ? s : -1;
}

// An execution number as a whole number: its digits with the point left
// out («00.01» is 1, «01.00» is 100).
qint64 IspNumber(const QString& sIsp)
{
    qint64 n = 0;
    for (const QChar c : sIsp)
        if (c.isDigit() && n < Q_INT64_C(100000000000000000))
            n = n * 10 + c.digitValue();
    return n;
}

class LayoutA {
public:
    explicit LayoutA(const SpecTable& t) : m_t(t), m_nLast(t.LastRow())
    {
        const char16_t* const kCaptions[] = {u"Формат",       u"Зона", u"Поз.",         u"Обозначение",
                                             u"Наименование", u"Кол.", u"Приме-\nчание"};
        for (qsizetype c = 0; c < 7; ++c)
            a.Set(0, c, QString::fromUtf16(kCaptions[c]));
    }

    // Lays out the rows of the execution numbered sIsp (an empty number: the
    // rows of every execution), or every row when no number is given, until
    // the records end.
    void Scan(const std::optional<QString>& sIsp);
    // Opens the variable data at the first execution with a number, and a
    // block at each execution whose number differs from the block before.
    void StartBlock(qsizetype v);
    // When no record differs between executions: the list of executions
    // that differ only by the assembly drawing.
    void Differences();
    void Notes();

    SpecTable a{ColumnsA, 1};
    qsizetype p = 0;

private:
    void Heading(int s);
    void Record(int s, qsizetype i);
    // A record on rows of its own: item, quantity and, as asked, format and
    // designation.
    void Plain(int s, qsizetype i, bool bFormat, bool bOboz, bool bMate);
    void Item(int s, qsizetype i, bool bGroup);
    void TextToRows(qsizetype i, bool bMate);

    const SpecTable& m_t;
    const qsizetype m_nLast;
    std::array<bool, 8> m_bSect{};
    Spec::ItemGroup m_g;
    bool m_bInstall = false;
    std::optional<qsizetype> m_nNotes;
    bool m_bVarOpen = false;
    std::optional<QString> m_sIspBlock;
};

void LayoutA::TextToRows(qsizetype i, bool bMate)
{
    qsizetype nLastNaimRow = 0;
    Spec::TextToRows(m_t(i, Naim), m_t(i, PrimA), p, a, PrimA, nLastNaimRow, bMate);
}

// The heading of section s: after its own empty rows when an earlier
// section is open in the block, two rows down when it comes first.
void LayoutA::Heading(int s)
{
    if (s == 0) {
        p += EmptyRowsSect(0) + 1;
    } else {
        bool bEarlier = false;
        for (int k = 0; k < s; ++k) {
            bEarlier = bEarlier || m_bSect[k];
            m_bSect[k] = false;
        }
        p += bEarlier ? EmptyRowsSect(s) + 1 : 2;
    }
    a.Set(p, Naim, QString::fromUtf16(HeadingOf(s)));
    p = p - EmptyRowsRec(s) + 1;
    m_bSect[s] = true;
    if (s == 5)
        m_g.Clear();
    else if (s == 4 || s == 6)
        m_g.bGroup = false;
}

void LayoutA::Plain(int s, qsizetype i, bool bFormat, bool bOboz, bool bMate)
{
    p += EmptyRowsRec(s) + 1;
    if (bFormat)
        a.Set(p, Format, m_t(i, Format));
    a.Set(p, Pozi, m_t(i, Pozi));
    if (bOboz)
        a.Set(p, Oboz, m_t(i, Oboz));
    a.Set(p, KoliA, m_t(i, KoliA));
    TextToRows(i, bMate);
}

// Standard items, other items and materials: under a group heading when
// the settings group them, else on rows of their own; materials have no
// designation and their remark breaks as its first line and the rest.
void LayoutA::Item(int s, qsizetype i, bool bGroup)
{
    const bool bMate = s == 6;
    if (bGroup)
        Spec::CopyRowGrouped(a, p, m_t, i, m_nLast, m_g, EmptyRowsRec(s), bMate);
    else
        Plain(s, i, false, !bMate, bMate);
}

void LayoutA::Record(int s, qsizetype i)
{
    switch (s) {
    case 0:
        p += EmptyRowsRec(0) + 1;
        a.Set(p, Format, m_t(i, Format));
        a.Set(p, Oboz, m_t(i, Oboz));
        TextToRows(i, false);
        break;
    case 4: Item(4, i, cfgGroupStan); break;
    case 5: {
        // A blank never groups; with no empty rows between records it
        // stands apart.
        const bool bBlank = m_t(i, Naim).contains(kZagotDlya);
        if (bBlank && EmptyRowsRec(5) == 0)
            ++p;
        Item(5, i, cfgGroupPrch && !bBlank);
        break;
    }
    case 6: Item(6, i, cfgGroupMate); break;
    default: Plain(s, i, true, true, false); break;
    }
}

void LayoutA::Scan(const std::optional<QString>& sIsp)
{
    for (qsizetype i = 0; i <= m_nLast; ++i) {
        if (!m_bInstall && m_t(i, InstallI).contains(kInstall)) {
            m_bInstall = true;
            p += 3;
            a.Set(p, Oboz, m_t(i, InstallI));
            std::fill(m_bSect.begin(), m_bSect.begin() + 7, false);
        }
        if (sIsp && m_t(i, IspI) != *sIsp)
            continue;
        const int s = SectOfRow(m_t, i);
        if (s < 0) {
            if (!m_nNotes && QString(m_t(i, Oboz)).remove(u' ').contains(QStringLiteral("Примечани")))
                m_nNotes = i;
            return;
        }
        if (!m_bSect[s])
            Heading(s);
        Record(s, i);
    }
}

void LayoutA::StartBlock(qsizetype v)
{
    const QString sIsp = arrVar(VarIsp, v);
    if (!m_bVarOpen && !sIsp.isEmpty()) {
        m_bVarOpen = true;
        Spec::NextEmptyRow(a, p);
        a.Set(p, Oboz, kVariable);
        a.Set(p, Naim, kForIsp);
    }
    if (!m_bVarOpen || m_sIspBlock == sIsp)
        return;
    m_sIspBlock = sIsp;
    Spec::NextEmptyRow(a, p);
    a.Set(p, Naim, Commun::ObozWithIsp(arrVar(VarBase, v), sIsp));
    if (const QString sLite = LiteLast(arrVar(VarLite, v)); !sLite.isEmpty()) {
        p += 2;
        a.Set(p, Naim, QStringLiteral("Лит. \"") + sLite + u'"');
    }
    if (cfgViewCodes) {
        p += 2;
        a.Set(p, Naim, arrVar(VarCode, v));
    }
    m_bSect.fill(false);
}

void LayoutA::Differences()
{
    const qsizetype N = arrVar.RowCount() - 1;
    QVector<qint64> n(N + 1);
    for (qsizetype v = 0; v <= N; ++v)
        n[v] = IspNumber(arrVar(VarIsp, v));
    bool bConsecutive = N > 1;
    for (qsizetype k = 1; k <= N && bConsecutive; ++k)
        bConsecutive = n[k] - n[k - 1] <= 1;

    const bool bUnder = cfgRaisUnderHead;
    const qsizetype c = bUnder ? Naim : Oboz;
    const auto cell = [&] { return a(p, c); };
    const auto setCell = [&](const QString& s) { a.Set(p, c, s); };
    const auto prevComma = [&] {
        if (!a(p - 1, c).contains(u','))
            a.Set(p - 1, c, a(p - 1, c) + u',');
    };
    const auto prevFrom = [&] {
        if (!a(p - 1, c).contains(QStringLiteral("от ")))
            a.Set(p - 1, c, QStringLiteral("от ") + a(p - 1, c));
    };

    p += 2;
    if (bUnder) {
        a.Set(p, Oboz, kVariable);
        a.Set(p, Naim, kForIsp);
        p += 2;
        a.Set(p, Naim, kDifferences);
        p += 1;
    } else {
        p += 1;
        a.Set(p, Oboz, kDifferences);
    }

    bool bRun = false;
    for (qsizetype v = 0; v <= N; ++v) {
        const QString d = VarOboz(v);
        if (v == 0) {
            setCell(bUnder ? d : cell() + u' ' + d);
            if (N == 1) {
                setCell(cell() + QStringLiteral(" и"));
            } else if (bConsecutive) {
                setCell(bUnder ? QStringLiteral("от ") + d : kDifferences + QStringLiteral(" от ") + d);
                ++p;
                setCell(QStringLiteral("до ") + VarOboz(N) + (bUnder ? QString() : u' ' + kByDrawing));
                if (bUnder)
                    ++p;
                break;
            }
            ++p;
        } else if (v < N && bUnder) {
            const qint64 nPrev = n[v] - n[v - 1];
            const qint64 nNext = n[v + 1] - n[v];
            if (nPrev == 1 && nNext == 1) {
                bRun = true;
                continue;
            }
            setCell(d);
            if (nPrev > 1 && nNext > 1) {
                prevComma();
                setCell(cell() + u',');
            } else if (nPrev > 1) {
                prevComma();
            } else if (nNext > 1) {
                if (bRun) {
                    prevFrom();
                    setCell(QStringLiteral("до ") + d);
                } else {
                    prevComma();
                }
            }
            ++p;
            bRun = false;
        } else if (v < N) {
            const QString s = cell();
            const qsizetype nComma = s.indexOf(u',');
            if (s.isEmpty()) {
                setCell(d);
            } else if (nComma < 0) {
                setCell(s + QStringLiteral(", ") + d);
            } else if (nComma > 0) {
                setCell(s + u',');
                ++p;
                setCell(d);
            }
        } else if (bUnder) {
            setCell(d);
            if (N > 1) {
                if (n[N] - n[N - 1] > 1) {
                    prevComma();
                } else {
                    prevFrom();
                    setCell(QStringLiteral("до ") + d);
                }
            }
            ++p;
        } else {
            // The closing executions are listed one by one, whatever their
            // numbers, when not all of them run on.
            const QString s = cell();
            const qsizetype nComma = s.indexOf(u',');
            if (!s.isEmpty() && nComma != 0) {
                setCell(s + QStringLiteral(", "));
                if (nComma > 0)
                    ++p;
            }
            setCell(cell() + d);
            if (N > 1)
                prevComma();
        }
    }

    if (bUnder) {
        a.Set(p, Naim, kByDrawing);
        return;
    }
    if (const QString s = cell(); !s.isEmpty()) {
        const qsizetype nComma = s.indexOf(u',');
        if (nComma < 0)
            setCell(s + u' ');
        if (nComma > 0)
            ++p;
    }
    if (!cell().contains(kByDrawing))
        setCell(cell() + kByDrawing);
}

void LayoutA::Notes()
{
    if (!m_nNotes)
        return;
    p += 1 + EmptyRowsSect(8);
    for (qsizetype i = *m_nNotes; !m_t(i, Oboz).isEmpty(); ++i)
        a.Set(p++, Oboz, m_t(i, Oboz));
}

} // namespace

SpecTable ArraySpA(const SpecTable& t, bool bSubstitute)
{
    if (t.ColumnCount() < ColumnsI) {
        Commun::MsgPlain(
            QStringLiteral("ArraySpA: ")
            + QStringLiteral("в промежуточной таблице %1 столбцов вместо %2").arg(t.ColumnCount()).arg(ColumnsI));
        return SpecTable(ColumnsA);
    }
    const qsizetype N = arrVar.RowCount() - 1;
    LayoutA lay(t);
    if (N > 0 && bVarData) {
        lay.Scan(QString());
        for (qsizetype v = 0; v <= N; ++v) {
            lay.StartBlock(v);
            lay.Scan(arrVar(VarIsp, v));
        }
    } else {
        lay.Scan(std::nullopt);
        if (N > 0)
            lay.Differences();
    }
    if (bSubstitute)
        Spec::DetachableSubstitutePrimCorrection(lay.a, lay.p);
    lay.Notes();
    return lay.a;
}

} // namespace SpecTableA
