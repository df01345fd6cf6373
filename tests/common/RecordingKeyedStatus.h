#pragma once
#include <QMap>
#include <QStringList>

#include "app/KeyedStatusSink.h"

// A keyed status bar that keeps every text put into each panel, in order,
// the panels whose picture was taken off and the number of refreshes.
class RecordingKeyedStatus : public KeyedStatusSink {
public:
    void SetPanelText(const QString& sKey, const QString& sText) override { texts[sKey].append(sText); }
    void ClearPanelPicture(const QString& sKey) override { picturesCleared.append(sKey); }
    void Refresh() override { ++refreshes; }

    // The last text of the panel, "" when it got none.
    QString Text(const QString& sKey) const { return texts.value(sKey).value(texts.value(sKey).size() - 1); }

    QMap<QString, QStringList> texts;
    QStringList picturesCleared;
    int refreshes = 0;
};
