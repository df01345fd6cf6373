#pragma once
#include <QHash>
#include <QString>
#include <QVariant>

// The settings window's edits before they are applied: per settings key
// the value its control shows now, in the key's stored form (a flag as
// bool, a number as int, a text as text), and whether that differs from
// the value in effect. A family of keys has one entry per index
// (FamilyKey). Nothing here reads or writes the store.
class OptionsEdits {
public:
    // The pending value alone, its changed flag as it was (a control the
    // window fills itself while it loads).
    void SetPending(const QString& sKey, const QVariant& vPending);

    // Pending value and changed flag at once, each with its comparison:
    // flags by inequality, numbers numerically, texts exactly, folders
    // without regard to letter case.
    void Flag(const QString& sKey, bool bPending, bool bInEffect);
    void Number(const QString& sKey, qint32 nPending, qint32 nInEffect);
    void Text(const QString& sKey, const QString& sPending, const QString& sInEffect);
    void Folder(const QString& sKey, const QString& sPending, const QString& sInEffect);

    // A changed flag of its own rule, the pending value kept elsewhere (the
    // catalogue's working copy).
    void SetChanged(const QString& sKey, bool bChanged);

    bool Changed(const QString& sKey) const;
    // An invalid value for a key no control has given a value.
    QVariant Pending(const QString& sKey) const;
    // The pending value as the store keeps it: a flag "1" or "0", a number
    // in decimal, a text as it is.
    QString StoredText(const QString& sKey) const;
    void ClearChanged(const QString& sKey);
    // Whether any key's changed flag is set.
    bool AnyChanged() const;

private:
    struct Entry {
        QVariant vPending;
        bool bChanged = false;
    };
    void Put(const QString& sKey, const QVariant& vPending, bool bChanged);

    QHash<QString, Entry> m_entries;
};

// The key of index nIndex of a family: its name followed by the index in
// decimal ("UserPath1").
QString FamilyKey(const QString& sFamily, int nIndex);
