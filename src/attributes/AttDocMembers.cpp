/*
 * Gives access to the members of a clsAttDoc record by name, through one table of getters and
 * setters built on first use. Macros run over the record's own attribute lists to register each
 * attribute with its derived forms, and single members and the fixed codes are added by hand. The
 * public functions go through this table, mostly by way of Find, so a name missing from it does
 * not exist for callers. The table holds no record; the caller passes one for each read or write.
 */
#include "attributes/AttDocMembers.h"

#include "attributes/AttrCodes.h"
#include "attributes/clsAttDoc.h"

#include <QHash>

#include <functional>

namespace AttDocMembers {

namespace {

// Both functions take the record as non-const, since a getter may change it too.
struct Member {
    QString name;
    std::function<QVariant(clsAttDoc&)> get;
    std::function<void(clsAttDoc&, const QString&)> let; // empty: read-only
};

// The hash keeps indexes rather than pointers, because the list may move its members while it
// grows.
struct Table {
    QList<Member> members;
    QHash<QString, qsizetype> byName; // case-folded name -> index

    // std::invoke lets the getter be either a member function pointer or a lambda, as the fixed
    // codes use. Were two names to differ only in case, both would stay in the list but a lookup
    // would find the later one.
    template <typename Getter>
    void Add(const QString& name, Getter get)
    {
        members.append({name, [get](clsAttDoc& o) { return QVariant::fromValue(std::invoke(get, o)); }, {}});
        byName.insert(name.toCaseFolded(), members.size() - 1);
    }

    // The read-only overload appends the entry first, so members.last() below is the entry that
    // receives the setter.
    template <typename Getter, typename Setter>
    void Add(const QString& name, Getter get, Setter set)
    {
        Add(name, get);
        members.last().let = [set](clsAttDoc& o, const QString& s) { std::invoke(set, o, s); };
    }
};

// The ATT_ macros build on each other: V registers the value, VFM adds First and the read-only
// Modified, VFMR adds Ref and the read-only HasRef. Each name is spelled from the same token as
// the accessor, so the two cannot drift apart.
#define ATT_V(n) t.Add(#n, &clsAttDoc::n, &clsAttDoc::set_##n);
#define ATT_VFM(n)                                                                                                     \
    ATT_V(n)                                                                                                           \
    t.Add(#n "First", &clsAttDoc::n##First, &clsAttDoc::set_##n##First);                                               \
    t.Add(#n "Modified", &clsAttDoc::n##Modified);
#define ATT_VFMR(n)                                                                                                    \
    ATT_VFM(n)                                                                                                         \
    t.Add(#n "Ref", &clsAttDoc::n##Ref, &clsAttDoc::set_##n##Ref);                                                     \
    t.Add(#n "HasRef", &clsAttDoc::n##HasRef);
// With n as aNaim and k as 1 this registers aNaim1 and aNaim1First.
#define ATT_LINE(n, k)                                                                                                 \
    t.Add(#n #k, &clsAttDoc::n##k, &clsAttDoc::set_##n##k);                                                            \
    t.Add(#n #k "First", &clsAttDoc::n##k##First, &clsAttDoc::set_##n##k##First);
// The stem is separate from n because the CrLf form is named after it. No Ref forms are added
// here; the attributes that have them are registered one by one in TheTable.
#define ATT_MULTI(n, stem)                                                                                             \
    t.Add(#n, &clsAttDoc::n, &clsAttDoc::set_##n);                                                                     \
    t.Add(#n "First", &clsAttDoc::n##First, &clsAttDoc::set_##n##First);                                               \
    t.Add(#n "Modified", &clsAttDoc::n##Modified);                                                                     \
    t.Add(#stem "CrLf", &clsAttDoc::stem##CrLf);                                                                       \
    ATT_LINE(n, 1) ATT_LINE(n, 2) ATT_LINE(n, 3)

const Table& TheTable()
{
    // Built once, on the first call, and constant from then on, so the pointers that Find returns
    // stay valid until the program ends.
    static const Table table = [] {
        Table t;
// The second column of the list picks the macro: VFM becomes ATT_VFM(n). X is then redefined for
// the multi-line list, whose second column is a stem.
#define X(n, forms) ATT_##forms(n)
        TOVRIN_ATTDOC_SINGLE(X)
#undef X
#define X(n, stem) ATT_MULTI(n, stem)
        TOVRIN_ATTDOC_MULTI(X)
#undef X
        t.Add("Stamp", &clsAttDoc::Stamp);
        t.Add("Post", &clsAttDoc::Post);
        t.Add("Postf", &clsAttDoc::Postf);
        t.Add("Postd", &clsAttDoc::Postd);
        t.Add("aNaimMultiLine", &clsAttDoc::aNaimMultiLine);
        t.Add("aNaimRef", &clsAttDoc::aNaimRef, &clsAttDoc::set_aNaimRef);
        t.Add("aNaimHasRef", &clsAttDoc::aNaimHasRef);
        t.Add("aFirmRef", &clsAttDoc::aFirmRef, &clsAttDoc::set_aFirmRef);
        t.Add("aFirmHasRef", &clsAttDoc::aFirmHasRef);
        t.Add("aNaimForDB", &clsAttDoc::aNaimForDB);
        t.Add("aTdocDB", &clsAttDoc::aTdocDB);
        t.Add("aMateForDB", &clsAttDoc::aMateForDB);
        t.Add("aFirmForDB", &clsAttDoc::aFirmForDB);
        t.Add("ObozIzmeNaim", &clsAttDoc::ObozIzmeNaim);
        // The fixed codes, read-only: A_OBOZ gives "OBOZ" whatever the record holds.
        for (const QString& code : AttrCodes::AllCodes())
            t.Add(QStringLiteral("A_") + code, [code](const clsAttDoc&) { return code; });
        return t;
    }();
    return table;
}

#undef ATT_V
#undef ATT_VFM
#undef ATT_VFMR
#undef ATT_LINE
#undef ATT_MULTI

// Null for an unknown name; letter case is folded here exactly as it was when the name was added.
const Member* Find(const QString& sName)
{
    const Table& t = TheTable();
    const auto it = t.byName.constFind(sName.toCaseFolded());
    return it == t.byName.cend() ? nullptr : &t.members[*it];
}

} // namespace

QStringList Names()
{
    QStringList out;
    for (const Member& m : TheTable().members)
        out << m.name;
    return out;
}

bool Exists(const QString& sName)
{
    return Find(sName) != nullptr;
}

bool CanLet(const QString& sName)
{
    const Member* m = Find(sName);
    // An empty std::function tests false, which is what marks a member read-only.
    return m && m->let;
}

QVariant Get(clsAttDoc& oAD, const QString& sName)
{
    const Member* m = Find(sName);
    return m ? m->get(oAD) : QVariant();
}

bool Let(clsAttDoc& oAD, const QString& sName, const QString& sValue)
{
    const Member* m = Find(sName);
    if (!m || !m->let)
        return false;
    m->let(oAD, sValue);
    return true;
}

} // namespace AttDocMembers
