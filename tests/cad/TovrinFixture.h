#pragma once
#include <QStringList>

#include "CadInstanceFixture.h"
#include "RecordingMessageSink.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"

// The CAD layer with its fields in view.
class TovrinProbe : public clsTovrin {
public:
    using clsTovrin::dSWVersion;
    using clsTovrin::m_swApp;
    using clsTovrin::sBuffer;
    using clsTovrin::swAsseDoc;
    using clsTovrin::swDrawDoc;
    using clsTovrin::swModelDoc;
    using clsTovrin::swPartDoc;
};

class RecordingPanel : public StatusSink {
public:
    void SetText(const QString& text) override { texts.append(text); }
    QStringList texts;
};

class TovrinTest : public CadInstanceFixture {
protected:
    int RedrawLocks() const { return tovrin.m_swApp ? tovrin.m_swApp->GetFrame()->RedrawLockCount() : 0; }

    RecordingMessageSink sink;
    TovrinProbe tovrin;
    RecordingPanel panel;
};

inline const QString kCrLf2 = QStringLiteral("\r\n\r\n");
