/*
 * Drives an attached Application through open, close and open again on a small assembly, and
 * checks whether the second open gives back the same object or a fresh read. Files are written as
 * JSON before anything is opened, and a weak pointer taken before the close tells the two outcomes
 * apart without keeping the document alive. State that no file holds must be reset while the
 * object stays the same; an edit to the document, or a file changed on disk, must give another
 * object. Closing is checked from three sides: the documents counted, those found by path, and
 * those in the instance file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>

#include "CadInstanceFixture.h"
#include "TestSupport.h"
#include "app/FileBytes.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/FeatureManager.h"

using namespace cadhost;

// A part or an assembly closed while still what its file holds is kept and
// opened again instead of being read anew: these hold that it then is what a
// fresh read gives, that what was handed out of it stays closed, and that a
// changed file or document is read again.
// A.SLDASM places the sub-assembly Узел-1 (U.SLDASM, holding Болт-1),
// Втулка-1 and the virtual part Лента^A-1.
class KeptDocuments : public CadInstanceFixture {
protected:
    // The instance has to run before Attach(), which is given nothing to find it by. The parts and
    // U.SLDASM are only written here; they are loaded when a test opens A.SLDASM, which names them
    // by bare file name.
    void SetUp() override
    {
        CadInstanceFixture::SetUp();
        StartInstance();
        for (const char* name : {"Болт.SLDPRT", "Втулка.SLDPRT"})
            ASSERT_TRUE(WriteFileBytes(PathOf(QString::fromUtf8(name)), Part("Сталь")));
        ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("U.SLDASM")), R"({"format": "tovrin-cad-document",
            "configurations": [{"name": "По умолчанию"}],
            "components": [{"name": "Болт-1", "file": "Болт.SLDPRT"}]})"));
        // Over all levels this makes four components: Узел-1, the Болт-1 inside it, Втулка-1 and
        // Лента^A-1. That is the 4 expected of GetComponentCount(false), while the root has three
        // children. The second configuration, 01, gives the tests something to switch to.
        ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("A.SLDASM")), R"({"format": "tovrin-cad-document",
            "configurations": [{"name": "По умолчанию"}, {"name": "01"}],
            "features": [{"name": "Спереди", "type": "RefPlane"}],
            "components": [{"name": "Узел-1", "file": "U.SLDASM"}, {"name": "Втулка-1", "file": "Втулка.SLDPRT"},
              {"name": "Лента^A-1", "virtual": {"format": "tovrin-cad-document",
                "configurations": [{"name": "По умолчанию"}]}}]})"));
        app = Application::Attach();
        ASSERT_TRUE(app);
    }

    // The material is put into the text as it is, without JSON escaping, so it must hold no quote
    // or backslash.
    static QByteArray Part(const char* material)
    {
        return QStringLiteral(R"({"format": "tovrin-cad-document", "configurations": [{"name": "По умолчанию"}],
            "properties": [{"name": "Материал", "value": "%1"}]})")
            .arg(QString::fromUtf8(material))
            .toUtf8();
    }

    // Null both when OpenDoc gives nothing and when what it gives is no AssemblyDoc, so callers
    // assert the result before using it.
    std::shared_ptr<AssemblyDoc> Open(int options = 0)
    {
        return std::dynamic_pointer_cast<AssemblyDoc>(
            app->OpenDoc(PathOf(QStringLiteral("A.SLDASM")), DocAssembly, options, QString()));
    }

    // Closes the assembly, which nothing else holds, and opens it again;
    // `closed` is left pointing at what was closed, while it lives.
    std::shared_ptr<AssemblyDoc> Reopened(std::shared_ptr<AssemblyDoc> doc, std::weak_ptr<ModelDoc>& closed)
    {
        // The order matters: the weak pointer is taken while the document lives, and the last
        // strong one is dropped before Open(). The caller must move its pointer in, because a
        // document still held after its close is not opened again and a fresh read would come back
        // instead.
        closed = doc;
        EXPECT_TRUE(app->CloseDoc(doc));
        doc.reset();
        return Open();
    }

    // Finds models loaded only because an assembly uses them as well as documents the user opened;
    // null when the file is not loaded.
    ModelDocPtr Loaded(const char* file) const { return app->GetOpenDocumentByName(PathOf(QString::fromUtf8(file))); }

    // Nothing of the product is open, listed or in the instance file.
    void ExpectNothingOpen() const
    {
        // The count alone would not do: a model loaded by an assembly is not counted, so each file
        // is also looked up by its path.
        EXPECT_EQ(app->GetDocumentCount(), 0);
        EXPECT_EQ(app->ActiveDoc(), nullptr);
        for (const char* file : {"A.SLDASM", "U.SLDASM", "Болт.SLDPRT", "Втулка.SLDPRT"})
            EXPECT_EQ(Loaded(file), nullptr) << file;
        EXPECT_TRUE(ReadInstance().documents.isEmpty());
    }

    ApplicationPtr app;
};

TEST_F(KeptDocuments, AReopenedDocumentStartsAsAFreshReadDoes)
{
    // What a road or the user may leave set on a document without changing
    // what its file would hold, and how a fresh read has it.
    const struct {
        // The state's name goes into every failure message; `set` changes the state, and `asRead`
        // is true only while the state is what a fresh read gives.
        const char* state;
        std::function<void(AssemblyDoc&)> set;
        std::function<bool(AssemblyDoc&)> asRead;
    } cases[] = {
        {"lightweight", [](AssemblyDoc& doc) { doc.SetLightweight(true); },
         [](AssemblyDoc& doc) { return !doc.Lightweight(); }},
        {"frame state", [](AssemblyDoc& doc) { doc.GetActiveView()->SetFrameState(2); },
         [](AssemblyDoc& doc) { return doc.GetActiveView()->FrameState() == 0; }},
        {"named view", [](AssemblyDoc& doc) { doc.GetActiveView()->ShowNamedView(7); },
         [](AssemblyDoc& doc) { return doc.GetActiveView()->NamedView() == 0; }},
        {"zooms to fit", [](AssemblyDoc& doc) { doc.GetActiveView()->ZoomToFit(); },
         [](AssemblyDoc& doc) { return doc.GetActiveView()->ZoomToFitCount() == 0; }},
        {"graphics update", [](AssemblyDoc& doc) { doc.GetActiveView()->SetEnableGraphicsUpdate(false); },
         [](AssemblyDoc& doc) { return doc.GetActiveView()->EnableGraphicsUpdate(); }},
        {"feature tree", [](AssemblyDoc& doc) { doc.GetFeatureManager()->SetEnableFeatureTree(false); },
         [](AssemblyDoc& doc) { return doc.GetFeatureManager()->EnableFeatureTree(); }},
        {"feature tree window", [](AssemblyDoc& doc) { doc.GetFeatureManager()->SetEnableFeatureTreeWindow(false); },
         [](AssemblyDoc& doc) { return doc.GetFeatureManager()->EnableFeatureTreeWindow(); }},
        {"grouped instances", [](AssemblyDoc& doc) { doc.GetFeatureManager()->SetGroupComponentInstances(false); },
         [](AssemblyDoc& doc) { return doc.GetFeatureManager()->GroupComponentInstances(); }},
        {"selection",
         [](AssemblyDoc& doc) {
             // The results of the two calls are not looked at here; if neither selected a thing,
             // the check made before the close fails.
             doc.SelectByID(QStringLiteral("Втулка-1@A"), QStringLiteral("COMPONENT"));
             doc.SelectByID(QStringLiteral("Спереди"), QStringLiteral("PLANE"), true);
         },
         [](AssemblyDoc& doc) { return doc.GetSelectionManager()->GetSelectedObjectCount() == 0; }},
        {"redraws", [](AssemblyDoc& doc) { doc.GraphicsRedraw(); },
         [](AssemblyDoc& doc) { return doc.RedrawCount() == 0; }},
        {"window refreshes", [](AssemblyDoc& doc) { doc.WindowRedraw(); },
         [](AssemblyDoc& doc) { return doc.RefreshCount() == 0; }},
        {"rebuilds", [](AssemblyDoc& doc) { doc.ForceRebuild(); },
         [](AssemblyDoc& doc) { return doc.RebuildCount() == 0; }},
    };
    for (const auto& c : cases) {
        std::shared_ptr<AssemblyDoc> doc = Open();
        ASSERT_TRUE(doc) << c.state;
        c.set(*doc);
        // Guards the case itself: if `set` changed nothing, the same check after the reopening
        // would pass without proving a thing. The save flag must stay down too, since a changed
        // document is read anew and would not come back as the same object.
        ASSERT_FALSE(c.asRead(*doc)) << c.state;
        ASSERT_FALSE(doc->GetSaveFlag()) << c.state;
        std::weak_ptr<ModelDoc> closed;
        doc = Reopened(std::move(doc), closed);
        ASSERT_TRUE(doc) << c.state;
        // The same document, opened again, not a fresh read.
        EXPECT_EQ(closed.lock(), doc) << c.state;
        EXPECT_TRUE(c.asRead(*doc)) << c.state;
        EXPECT_FALSE(doc->IsClosed()) << c.state;
        EXPECT_TRUE(doc->Visible()) << c.state;
        EXPECT_FALSE(doc->GetSaveFlag()) << c.state;
        EXPECT_EQ(doc->GetComponentCount(false), 4) << c.state;
        // Only the assembly is listed, though the models of its components are loaded with it.
        EXPECT_EQ(app->GetDocuments(), QList<ModelDocPtr>{doc}) << c.state;
        // Leaves nothing open for the next case, which may then be handed this same object again.
        ASSERT_TRUE(app->CloseDoc(doc));
        ExpectNothingOpen();
    }
}

TEST_F(KeptDocuments, OpenedReadOnlyOnceIsNotReadOnlyWhenOpenedAgain)
{
    std::shared_ptr<AssemblyDoc> doc = Open(OpenReadOnly);
    ASSERT_TRUE(doc);
    // Without this, an option that was ignored would let the last check pass.
    ASSERT_TRUE(doc->ReadOnly());
    ASSERT_TRUE(app->CloseDoc(doc));
    doc = Open();
    ASSERT_TRUE(doc);
    EXPECT_FALSE(doc->ReadOnly());
}

TEST_F(KeptDocuments, WhatWasHandedOutOfAClosedDocumentStaysClosedWhenItOpensAgain)
{
    std::shared_ptr<AssemblyDoc> doc = Open();
    ASSERT_TRUE(doc);
    // Models are watched through weak pointers, as a strong one would stop them from being opened
    // again. The components are held strongly on purpose: while the old ones live, no new one can
    // take their address, so the inequality checks below mean something.
    const std::weak_ptr<ModelDoc> assembly = doc;
    const std::weak_ptr<DocLink> link = doc->Link();
    const ComponentPtr root = doc->RootComponent();
    const ComponentPtr bush = doc->FindComponent(QStringLiteral("Втулка-1"));
    const ComponentPtr bolt = doc->FindComponent(QStringLiteral("Узел-1/Болт-1"));
    ASSERT_TRUE(bush && bolt);
    const ComponentPtr unit = doc->FindComponent(QStringLiteral("Узел-1"));
    // The unit's model is held beyond the close: it is never opened again.
    const ModelDocPtr unitModel = unit->GetModelDoc();
    ASSERT_TRUE(unitModel);
    const ComponentPtr tape = doc->FindComponent(QStringLiteral("Лента^A-1"));
    ASSERT_TRUE(tape);
    const std::weak_ptr<ModelDoc> tapeModel = tape->GetModelDoc();
    ASSERT_FALSE(tapeModel.expired());
    const std::weak_ptr<ModelDoc> boltModel = bolt->GetModelDoc();
    ASSERT_TRUE(app->CloseDoc(doc));
    doc.reset();
    ExpectNothingOpen();
    EXPECT_TRUE(unitModel->IsClosed());

    doc = Open();
    ASSERT_TRUE(doc);
    ASSERT_EQ(assembly.lock(), doc);
    // Either outcome will do: the link is gone with its last holder, or it lives on and says that
    // it is closed.
    EXPECT_TRUE(link.expired() || link.lock()->closed);
    // GetName() must throw on each of these, so the failure message takes the name from Name(),
    // which still answers.
    for (const ComponentPtr& old : {root, bush, bolt, unit, tape})
        EXPECT_THROW(old->GetName(), CadError) << old->Name().toStdString();
    EXPECT_THROW(root->GetChildren(), CadError);
    EXPECT_TRUE(unitModel->IsClosed());

    // What the reopened document hands out is new and open.
    EXPECT_NE(doc->RootComponent(), root);
    EXPECT_EQ(doc->RootComponent()->GetChildren().size(), 3);
    const ComponentPtr newBolt = doc->FindComponent(QStringLiteral("Узел-1/Болт-1"));
    ASSERT_TRUE(newBolt);
    EXPECT_NE(newBolt, bolt);
    EXPECT_EQ(newBolt->GetName(), QStringLiteral("Узел-1/Болт-1"));
    // The bolt's model was not held by the test, so it comes back as the same object even though
    // the sub-assembly above it had to be read anew.
    EXPECT_EQ(newBolt->GetModelDoc(), boltModel.lock());
    const ModelDocPtr newUnitModel = doc->FindComponent(QStringLiteral("Узел-1"))->GetModelDoc();
    ASSERT_TRUE(newUnitModel);
    EXPECT_NE(newUnitModel, unitModel);
    EXPECT_FALSE(newUnitModel->IsClosed());
    EXPECT_EQ(Loaded("U.SLDASM"), newUnitModel);
    // Loaded for the assembly's sake, it can be found by path but is not shown.
    EXPECT_FALSE(newUnitModel->Visible());
    ASSERT_TRUE(doc->SelectByID(QStringLiteral("Втулка-1@A"), QStringLiteral("COMPONENT")));
    // Selected objects are numbered from 1.
    EXPECT_EQ(doc->GetSelectionManager()->GetSelectedObjectsComponent(1),
              doc->FindComponent(QStringLiteral("Втулка-1")));

    // Its virtual part is its own again.
    const ModelDocPtr newTape = doc->FindComponent(QStringLiteral("Лента^A-1"))->GetModelDoc();
    ASSERT_TRUE(newTape);
    EXPECT_EQ(newTape, tapeModel.lock());
    EXPECT_FALSE(newTape->IsClosed());
    EXPECT_FALSE(newTape->Visible());
    // A virtual part has no file of its own, so its folder is that of the assembly that holds it.
    EXPECT_EQ(newTape->FileFolder(), QFileInfo(doc->GetPathName()).absolutePath());

    // The models it holds are listed as before once one is opened by the user.
    const ModelDocPtr opened = app->OpenDoc(PathOf(QStringLiteral("Втулка.SLDPRT")), DocPart, 0, QString());
    ASSERT_TRUE(opened);
    // The assembly and the bush, now opened in its own right; the unit, the bolt and the tape stay
    // uncounted.
    EXPECT_EQ(app->GetDocumentCount(), 2);
    ASSERT_TRUE(app->CloseDoc(opened));
    ASSERT_TRUE(app->CloseDoc(doc));
    ExpectNothingOpen();
}

// Read just after it was written, only its bytes tell a file's change; read
// long after, its stamp does, and a change of the same size with its
// modification time put back still shows.
TEST_F(KeptDocuments, AFileChangedOnDiskIsReadAgain)
{
    // The order of the passes counts: the second starts from the file the first one left, holding
    // «Медь!». «Цинк!» is likewise four two-byte letters and one sign, 9 bytes, so in the settled
    // pass the size gives nothing away.
    for (const bool settled : {false, true}) {
        SCOPED_TRACE(settled);
        if (settled)
            std::this_thread::sleep_for(std::chrono::nanoseconds(FileBytes::kStampSettledNs + 100'000'000));
        const QString bushFile = PathOf(QStringLiteral("Втулка.SLDPRT"));
        std::shared_ptr<AssemblyDoc> doc = Open();
        ASSERT_TRUE(doc);
        const std::weak_ptr<ModelDoc> bushModel = doc->FindComponent(QStringLiteral("Втулка-1"))->GetModelDoc();
        ASSERT_TRUE(app->CloseDoc(doc));
        doc.reset();
        FileStamp before;
        // Taken before the write, which would otherwise lose the modification time to be put back.
        ASSERT_TRUE(FileBytes::StampOf(bushFile, before));
        // Of the same size and, once settled, with its time put back.
        const QByteArray material = settled ? "Цинк!" : "Медь!";
        ASSERT_TRUE(WriteFileBytes(bushFile, Part(material.constData())));
        if (settled) {
            // The access time is left alone and the modification time is split into seconds and
            // the rest: 5,250,000,000 ns becomes 5 s and 250,000,000 ns. The call itself still
            // moves the file's status change time, which cannot be set this way.
            const timespec times[2] = {
                {0, UTIME_OMIT}, {time_t(before.modifiedNs / 1'000'000'000), long(before.modifiedNs % 1'000'000'000)}};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(bushFile).constData(), times, 0), 0);
        }
        doc = Open();
        ASSERT_TRUE(doc);
        const ModelDocPtr bush = doc->FindComponent(QStringLiteral("Втулка-1"))->GetModelDoc();
        ASSERT_TRUE(bush);
        // The old model is either gone, and lock() gives null, or alive and a different object.
        // Whether the assembly came back as the same object is left open here.
        EXPECT_NE(bush, bushModel.lock());
        EXPECT_EQ(bush->CustomProperties().Items().Find(QStringLiteral("Материал"))->Value(),
                  QString::fromUtf8(material));
        ASSERT_TRUE(app->CloseDoc(doc));
        ExpectNothingOpen();
    }
}

TEST_F(KeptDocuments, ADocumentChangedAndClosedWithoutSavingIsReadAgain)
{
    const struct {
        const char* change;
        std::function<void(AssemblyDoc&)> make;
    } cases[] = {
        {"property",
         [](AssemblyDoc& doc) { doc.CustomProperties().Add(QStringLiteral("Масса"), 30, QStringLiteral("1")); }},
        {"configuration shown", [](AssemblyDoc& doc) { doc.Configurations().ShowConfiguration(QStringLiteral("01")); }},
        {"component removed",
         [](AssemblyDoc& doc) { doc.RemoveComponent(doc.FindComponent(QStringLiteral("Втулка-1")).get()); }},
        {"marked changed", [](AssemblyDoc& doc) { doc.MarkModified(); }},
        {"changed and changed back",
         [](AssemblyDoc& doc) {
             // Ends in the configuration the file opens with, yet must be read again: having been
             // changed is what counts, not whether the end state matches the file.
             doc.Configurations().ShowConfiguration(QStringLiteral("01"));
             doc.Configurations().ShowConfiguration(QStringLiteral("По умолчанию"));
         }},
    };
    for (const auto& c : cases) {
        std::shared_ptr<AssemblyDoc> doc = Open();
        ASSERT_TRUE(doc) << c.change;
        c.make(*doc);
        std::weak_ptr<ModelDoc> closed;
        doc = Reopened(std::move(doc), closed);
        ASSERT_TRUE(doc) << c.change;
        // A freed document locks to null, so a fresh read passes even if it landed at the old
        // address.
        EXPECT_NE(closed.lock(), doc) << c.change;
        EXPECT_FALSE(doc->GetSaveFlag()) << c.change;
        // Every case goes through all the checks, and each kind of edit has one that would catch
        // it: the property here, the configuration and the component count below.
        EXPECT_EQ(doc->CustomProperties().Items().Find(QStringLiteral("Масса")), nullptr) << c.change;
        EXPECT_EQ(doc->Configurations().Active()->Name(), QStringLiteral("По умолчанию")) << c.change;
        EXPECT_EQ(doc->GetComponentCount(false), 4) << c.change;
        ASSERT_TRUE(app->CloseDoc(doc));
        ExpectNothingOpen();
    }
}

TEST_F(KeptDocuments, AModelChangedUnseenIsReadAgainOnceReleased)
{
    std::shared_ptr<AssemblyDoc> doc = Open();
    ASSERT_TRUE(doc);
    std::weak_ptr<ModelDoc> changed;
    {
        // The inner scope drops this strong pointer before the close; held longer, the model would
        // be read again for that reason alone and the test would not show that the change caused
        // it.
        const ModelDocPtr bush = doc->FindComponent(QStringLiteral("Втулка-1"))->GetModelDoc();
        ASSERT_TRUE(bush->CustomProperties().Add(QStringLiteral("Масса"), 30, QStringLiteral("1")));
        // Only the part is marked; the assembly that uses it is not touched, so the change has to
        // be noticed on the part itself.
        bush->MarkModified();
        changed = bush;
    }
    ASSERT_TRUE(app->CloseDoc(doc));
    doc.reset();
    ExpectNothingOpen();
    doc = Open();
    ASSERT_TRUE(doc);
    const ModelDocPtr bush = doc->FindComponent(QStringLiteral("Втулка-1"))->GetModelDoc();
    ASSERT_TRUE(bush);
    EXPECT_NE(bush, changed.lock());
    EXPECT_EQ(bush->CustomProperties().Items().Find(QStringLiteral("Масса")), nullptr);
    EXPECT_FALSE(bush->GetSaveFlag());
}

TEST_F(KeptDocuments, AFileNamedOtherwiseIsTheSameDocument)
{
    const std::shared_ptr<AssemblyDoc> doc = Open();
    ASSERT_TRUE(doc);
    const QString folder = QFileInfo(doc->GetPathName()).absolutePath();
    // The folder must exist for the third name to lead anywhere: the file system does not resolve
    // \"sub/..\" through a missing folder.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("sub")));
    for (const QString& name : {folder + QStringLiteral("/./A.SLDASM"), folder + QStringLiteral("//A.SLDASM"),
                                folder + QStringLiteral("/sub/../A.SLDASM")}) {
        EXPECT_EQ(app->GetOpenDocumentByName(name), doc) << name.toStdString();
        // Loading by another spelling must return the open document and not add a second, which
        // the count of 1 after the loop confirms.
        EXPECT_EQ(app->LoadModel(name), doc) << name.toStdString();
    }
    EXPECT_EQ(app->GetDocumentCount(), 1);
}

TEST_F(KeptDocuments, ASubAssemblyReopenedUnderAnOpenAssemblyShowsNewComponents)
{
    const std::shared_ptr<AssemblyDoc> doc = Open();
    ASSERT_TRUE(doc);
    const ComponentPtr unit = doc->FindComponent(QStringLiteral("Узел-1"));
    const ComponentPtr bolt = doc->FindComponent(QStringLiteral("Узел-1/Болт-1"));
    ASSERT_TRUE(unit && bolt);
    const std::weak_ptr<ModelDoc> unitModel = unit->GetModelDoc();
    // Suppressed, the unit's model is closed; resolved, it opens again.
    ASSERT_EQ(unit->SetSuppression(0), ChangeDone);
    EXPECT_EQ(Loaded("U.SLDASM"), nullptr);
    ASSERT_EQ(unit->SetSuppression(kResolve), ChangeDone);
    ASSERT_EQ(unit->GetModelDoc(), unitModel.lock());
    // The unit component itself stays usable, but the bolt handed out before the suppression
    // belongs to the closed state and stays dead, although the unit's model is the same object
    // again.
    EXPECT_THROW(bolt->GetName(), CadError);
    const QList<ComponentPtr> children = unit->GetChildren();
    ASSERT_EQ(children.size(), 1);
    EXPECT_NE(children.first(), bolt);
    EXPECT_EQ(children.first()->GetName(), QStringLiteral("Узел-1/Болт-1"));
    // Looking up by path and walking the children must lead to one and the same new component.
    EXPECT_EQ(doc->FindComponent(QStringLiteral("Узел-1/Болт-1")), children.first());
}
