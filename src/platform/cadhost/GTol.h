#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/cadhost/SymbolAnnotation.h"

namespace cadhost {

// A geometric-tolerance frame symbol on a view: its frames, each of five
// texts (two tolerances, three datum references). Selected as "name@view"
// of "GTOL".
class GTol : public SymbolOf<GTol> {
public:
    static constexpr int kFrameTexts = 5;

    GTol(View* view, Collection<GTol>* owner, QString name) : SymbolOf(view, owner, std::move(name), AnnotationGTol) {}
    int SelectionType() const override { return SelGTols; }

    int GetFrameCount() const;
    // The five texts of frame 1, 2 ...; empty for no such frame.
    QStringList GetFrameValues(int frame) const;
    // All five texts at once; false for no such frame or not five texts.
    bool SetFrameValues(int frame, const QStringList& texts);

    // --- the stand-in's own
    const QList<QStringList>& Frames() const { return m_frames; }
    void AddFrame(QStringList texts);

protected:
    QString TypeWord() const override { return QStringLiteral("GTOL"); }

private:
    QList<QStringList> m_frames;
};

} // namespace cadhost
