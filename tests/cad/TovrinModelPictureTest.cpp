/*
 * Checks GetModelPicture, which draws a model file at a given size and either returns the image or
 * hands it to a button. Each run may open a document, lock redrawing, write a bitmap and change
 * settings, and the tests check that all of this is undone on success and on failure. The fixture
 * provides a part, a drawing and a private temporary folder, and ExpectNothingLeft compares the
 * shared state with that of an idle program. Expected draws the reference image straight from the
 * file, without going through the application.
 */
#include <QDir>
#include <QImage>

#include <optional>

#include "TestSupport.h"
#include "TovrinFixture.h"
#include "cad/PictureButton.h"
#include "platform/cadhost/ModelPicture.h"

using namespace cadhost;

namespace {

// Keeps what it is given instead of showing it. The fields start out null or empty, so a test can
// tell that a setter was not called with anything.
class RecordingPictureButton : public PictureButton {
public:
    void SetPicture(const QImage& image) override { picture = image; }
    void SetCaption(const QString& sCaption) override { caption = sCaption; }
    void SetToolTipText(const QString& sToolTip) override { toolTip = sToolTip; }
    QString Tag() const override { return QStringLiteral("Нет изображения"); }

    QImage picture;
    QString caption;
    QString toolTip;
};

// Must stay equal to the 190 and 145 passed to GetModelPicture, because Expected draws at this
// size.
const QSize kSpecSize(190, 145);

} // namespace

// A running instance, a part of two configurations (the second one active in
// its file) in a folder of its own, and a temporary folder watched for
// bitmaps left behind.
class ModelPictureTest : public TovrinTest {
protected:
    void SetUp() override
    {
        TovrinTest::SetUp();
        StartInstance();
        ASSERT_TRUE(QDir().mkpath(partFolder));
        ASSERT_TRUE(QDir().mkpath(tempFolder));
        // The folder is created before the override starts. The optional lets the override begin
        // here and end in TearDown, rather than living as long as the fixture object.
        tempOverride.emplace(tempFolder);
        PartDoc part(QStringLiteral("P.SLDPRT"));
        part.Configurations().Add(QStringLiteral("По умолчанию"));
        part.Configurations().Add(QStringLiteral("Исп2"));
        // The active configuration is deliberately not the first one, so picturing the first by
        // default would be noticed.
        part.Configurations().ShowConfiguration(QStringLiteral("Исп2"));
        ASSERT_TRUE(WriteDocumentFile(part, partPath, nullptr));
        DrawingDoc drawing(QStringLiteral("D.SLDDRW"));
        drawing.AddSheet(QStringLiteral("Лист1"));
        ASSERT_TRUE(WriteDocumentFile(drawing, drawingPath, nullptr));
        ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
    }
    void TearDown() override
    {
        tempOverride.reset();
        TovrinTest::TearDown();
    }
    // What the file's document shows at the size, in the configuration.
    static QImage Expected(const QString& path, const QString& configuration)
    {
        // A fresh copy is read from disk, so switching its configuration does not touch a document
        // open in the application. An empty configuration name keeps the one active in the file.
        const ModelDocPtr doc = ReadDocumentFile(path, nullptr);
        if (!configuration.isEmpty())
            doc->Configurations().ShowConfiguration(configuration);
        return DocumentPicture(*doc, kSpecSize);
    }
    void ExpectNothingLeft()
    {
        EXPECT_FALSE(bBusy);
        EXPECT_EQ(RedrawLocks(), 0);
        EXPECT_FALSE(tovrin.m_swApp->GetCommandInProgress());
        EXPECT_TRUE(QDir(tempFolder).isEmpty());
        // The list must match exactly, so a bitmap left beside the models fails the check. QDir
        // sorts by name, which puts D before P.
        EXPECT_EQ(QDir(partFolder).entryList(QDir::Files),
                  QStringList({QStringLiteral("D.SLDDRW"), QStringLiteral("P.SLDPRT")}));
    }

    // Members are initialised in the order of declaration, and both file paths are built from this
    // folder, so it has to come before them.
    QString partFolder = PathOf(QStringLiteral("models"));
    QString tempFolder = PathOf(QStringLiteral("tmp"));
    QString partPath = partFolder + QStringLiteral("/P.SLDPRT");
    QString drawingPath = partFolder + QStringLiteral("/D.SLDDRW");
    std::optional<TempFolderOverride> tempOverride;
};

TEST_F(ModelPictureTest, EmptyNameGivesNothing)
{
    EXPECT_TRUE(tovrin.GetModelPicture(QString(), 190, 145, nullptr).isNull());
    EXPECT_FALSE(bBusy);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(ModelPictureTest, DocumentIsPicturedAndClosedAgainUnlessItWasShown)
{
    struct Case {
        const char* name;
        bool drawing;
        bool open;
        bool visible;
        QString configuration; // the one pictured
        // True only for the visible part. A document that is open but not shown is closed by the
        // call, although the call did not open it.
        bool staysOpen;
    } cases[] = {
        {"closed part: the configuration active in its file", false, false, false, QString(), false},
        {"closed drawing: its current sheet", true, false, false, QString(), false},
        {"part shown in another configuration", false, true, true, QStringLiteral("По умолчанию"), true},
        {"part open but not shown", false, true, false, QStringLiteral("По умолчанию"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.drawing ? drawingPath : partPath;
        if (c.open) {
            // Opened in the configuration that is not active in the file, so the picture must
            // follow the open document and not the copy on disk.
            const ModelDocPtr doc = tovrin.m_swApp->OpenDoc(path, DocPart, 0, c.configuration);
            ASSERT_TRUE(doc);
            doc->SetVisible(c.visible);
        }

        const QImage picture = tovrin.GetModelPicture(path, 190, 145, nullptr);
        EXPECT_EQ(picture.size(), kSpecSize);
        // Comparing QImage objects takes the pixel format into account, so the picture is brought
        // to RGB32 first.
        EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), Expected(path, c.configuration));
        EXPECT_EQ(tovrin.m_swApp->GetOpenDocumentByName(path) != nullptr, c.staysOpen);
        ExpectNothingLeft();
        // Closes what a case left open, so that the next one starts without documents.
        for (const ModelDocPtr& doc : tovrin.m_swApp->GetDocuments())
            tovrin.m_swApp->CloseDoc(doc);
    }
    // If both configurations looked alike, the cases above could not show which one was pictured.
    EXPECT_NE(Expected(partPath, QString()), Expected(partPath, QStringLiteral("По умолчанию")));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(ModelPictureTest, ButtonTakesThePictureAndNamesTheFile)
{
    RecordingPictureButton button;
    // With a button the picture goes there and the returned image is null, so a null result does
    // not mean failure in this case.
    EXPECT_TRUE(tovrin.GetModelPicture(partPath, 308, 220, &button).isNull());
    EXPECT_EQ(button.picture.size(), QSize(308, 220));
    EXPECT_EQ(button.caption, QStringLiteral("P.SLDPRT"));
    EXPECT_EQ(button.toolTip, partPath);
    ExpectNothingLeft();
}

TEST_F(ModelPictureTest, FailuresGiveNothingAndGiveBackWhatWasTaken)
{
    struct Case {
        const char* operation;
        FailMode mode;
        // A call that merely fails stays silent, while one that raises is reported under the name
        // of the method at the start of the message: GetModelPicture for opening, SaveBitMap for
        // saving.
        QString reportedBy; // empty: no message
    } cases[] = {
        {"Application.OpenDoc", FailMode::Fail, QString()},
        {"Application.OpenDoc", FailMode::Raise, QStringLiteral("GetModelPicture:")},
        {"ModelDoc.SaveBMP", FailMode::Fail, QString()},
        {"ModelDoc.SaveBMP", FailMode::Raise, QStringLiteral("SaveBitMap:")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + (c.mode == FailMode::Raise ? " raises" : " fails"));
        sink.messages.clear();
        InjectFailure(QString::fromUtf8(c.operation), c.mode);
        RecordingPictureButton button;
        EXPECT_TRUE(tovrin.GetModelPicture(partPath, 190, 145, &button).isNull());
        ClearFailures();
        EXPECT_TRUE(button.picture.isNull());
        EXPECT_TRUE(button.caption.isEmpty());
        // When saving fails the document has already been opened, so a count of 0 shows that it
        // was closed on that path too.
        EXPECT_EQ(tovrin.m_swApp->GetDocumentCount(), 0);
        ExpectNothingLeft();
        if (c.reportedBy.isEmpty()) {
            EXPECT_TRUE(sink.messages.isEmpty());
        } else {
            ASSERT_EQ(sink.messages.size(), 1);
            EXPECT_TRUE(sink.LastPrompt().startsWith(c.reportedBy));
        }
    }
}

TEST_F(ModelPictureTest, ModelIsShownIsometricFittedAndTheSettingsComeBack)
{
    const auto drawing =
        std::dynamic_pointer_cast<DrawingDoc>(tovrin.m_swApp->OpenDoc(drawingPath, DocDrawing, 0, QString()));
    // Opened after the drawing and therefore active. Picturing the drawing last must give the
    // activation back to the part.
    const ModelDocPtr part = tovrin.m_swApp->OpenDoc(partPath, DocPart, 0, QString());
    ASSERT_TRUE(drawing && part);
    // A known value is set so that the check after both pictures can tell whether it was kept or
    // restored.
    tovrin.m_swApp->SetUserPreferenceIntegerValue(38, 5);

    for (const QString& path : {partPath, drawingPath})
        EXPECT_FALSE(tovrin.GetModelPicture(path, 190, 145, nullptr).isNull());
    EXPECT_EQ(part->GetActiveView()->NamedView(), 7);
    // The part counts fits on its view and the drawing on the document itself. Exactly one each
    // means that neither picture disturbed the other document.
    EXPECT_EQ(part->GetActiveView()->ZoomToFitCount(), 1);
    EXPECT_EQ(drawing->ZoomToFitCount(), 1);
    EXPECT_EQ(tovrin.m_swApp->GetUserPreferenceIntegerValue(38), 5);
    EXPECT_FALSE(part->GetUserPreferenceToggle(198));
    EXPECT_FALSE(drawing->GetUserPreferenceToggle(198));
    EXPECT_EQ(tovrin.m_swApp->ActiveDoc(), part);
    ExpectNothingLeft();
    EXPECT_TRUE(sink.messages.isEmpty());
}
