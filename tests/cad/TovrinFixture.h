/*
 * Gives the CAD tests a clsTovrin whose inner members are reachable, together with recorders for
 * messages and panel texts. The plain fixture leaves the layer unattached. The attached one starts
 * an instance first and then connects to it, so its tests can use m_swApp directly on documents
 * written to the temporary folder.
 */
#pragma once
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "CadInstanceFixture.h"
#include "RecordingMessageSink.h"
#include "RecordingPanel.h"
#include "TestSupport.h"
#include "app/Globals.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"

// The CAD layer with its fields in view.
class TovrinProbe : public clsTovrin {
public:
    using clsTovrin::AttribFromFormatNote;
    using clsTovrin::AttribNotesUpdate;
    using clsTovrin::AttribsFromFormat;
    using clsTovrin::AttribsFromProps;
    using clsTovrin::CorrectionPagesCount;
    using clsTovrin::DrawingNameNumber;
    using clsTovrin::dSWVersion;
    using clsTovrin::ExportFolder;
    using clsTovrin::FindViewNoteByName;
    using clsTovrin::FormatNoteByName;
    using clsTovrin::FR_BaseSheetDims;
    using clsTovrin::FR_BaseSheetName;
    using clsTovrin::FR_CreateFormat;
    using clsTovrin::FR_SFSymbolPosition;
    using clsTovrin::GetPartMaterial;
    using clsTovrin::HasTovrinMark;
    using clsTovrin::IsClientSbAssembly;
    using clsTovrin::LatestDrawingByPattern;
    using clsTovrin::m_swApp;
    using clsTovrin::PartMateListFromMateDB;
    using clsTovrin::sBuffer;
    using clsTovrin::SP_BomTableFind;
    using clsTovrin::SP_BomTableGetOrInsert;
    using clsTovrin::SP_DrawingSheetsSize;
    using clsTovrin::SP_ItemsFromBomTable;
    using clsTovrin::swAsseDoc;
    using clsTovrin::swDrawDoc;
    using clsTovrin::swModelDoc;
    using clsTovrin::swPartDoc;
};

class TovrinTest : public CadInstanceFixture {
protected:
    // Without an application this yields 0 too, so a zero proves released locks only in an
    // attached test.
    int RedrawLocks() const { return tovrin.m_swApp ? tovrin.m_swApp->GetFrame()->RedrawLockCount() : 0; }

    RecordingMessageSink sink;
    TovrinProbe tovrin;
    RecordingPanel panel;
};

// The CAD layer attached to a running instance; document files are written
// into the temporary folder.
class AttachedTovrinTest : public TovrinTest {
protected:
    void SetUp() override
    {
        TovrinTest::SetUp();
        StartInstance();
        // A failed assertion here skips the test body, which would otherwise dereference an empty
        // m_swApp.
        ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
    }
    void TearDown() override
    {
        // Tests write to globals directly, so this runs after failed tests as well.
        ResetGlobals();
        TovrinTest::TearDown();
    }

    // A CAD document file of this content; its path.
    QString Write(const QString& name, QJsonObject content)
    {
        // The object is a copy, so the caller's content stays unmarked; an existing "format" value
        // is replaced.
        content.insert("format", "tovrin-cad-document");
        const QString path = PathOf(name);
        // ASSERT_TRUE needs a void function, hence EXPECT_TRUE in one that returns a path.
        EXPECT_TRUE(WriteFileBytes(path, QJsonDocument(content).toJson()));
        return path;
    }
};

inline const QString kCrLf2 = QStringLiteral("\r\n\r\n");
