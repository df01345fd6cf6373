#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

class KeyedStatusSink;

// What a reading of the components tells besides its records. The files
// of the promoted sub-assemblies being walked are kept from the top: a file
// met again on its own path is a cycle, reported once (status and log) and
// not entered. A component left out because its file could not be read is
// counted, its file listed once in the log, and the user told at the end.
class ComponentWalkReport {
public:
    // A new reading: nothing reported or left out yet.
    void Begin();
    // The walk of one execution from its top assembly's file.
    void Top(const QString& ffnTop);
    // True, with the file on the path, when it may be walked; false, the
    // cycle reported once, when it is on the path already.
    bool Enter(const QString& ffn, KeyedStatusSink* sbOccu);
    void Leave();
    // A component whose model is not there: a cycle when its file is on the
    // path (an assembly inside itself), else left out for its file.
    void NoModel(const QString& ffn, KeyedStatusSink* sbOccu);
    // The message at the end of the reading when components were left out.
    void Finish();

private:
    void Cycle(qsizetype at, const QString& key, KeyedStatusSink* sbOccu);

    QStringList m_path;
    QSet<QString> m_cycles;
    QSet<QString> m_leftOutFiles;
    int m_nLeftOut = 0;
};
