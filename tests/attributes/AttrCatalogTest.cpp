/*
 * Checks the fixed attribute codes and the global table arrAttrCatalog, which is filled in two
 * steps. AttrCatalogInit writes the codes and captions, and GetSettingReg fills the drawing and
 * model names and the flags from the settings, using the short captions as default names. The
 * order therefore matters: a load before the captions exist leaves the drawing names empty, and a
 * second load is needed after AttrCatalogInit.
 */
#include <QRegularExpression>
#include <QSet>

#include "RecordingMessageSink.h"
#include "SettingsTestFixture.h"
#include "app/SettingsLoader.h"
#include "attributes/AttrCatalog.h"
#include "attributes/AttrCodes.h"

namespace {

QString Field(int nField, int nRow)
{
    // The table is indexed by field first and row second; this helper keeps that order.
    return arrAttrCatalog[nField][nRow];
}

} // namespace

TEST(AttrCodes, SixtyFourFixedCodes)
{
    const QStringList& codes = AttrCodes::AllCodes();
    // Stops the test on a wrong count, because first() and last() below need a list that is not
    // empty.
    ASSERT_EQ(codes.size(), 64);
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), 64);
    // Allows two to five characters starting with a letter: "L1" is the shortest form and "NAIM1"
    // the longest.
    const QRegularExpression shape("^[A-Z][A-Z0-9]{1,4}$");
    for (const QString& code : codes)
        EXPECT_TRUE(shape.match(code).hasMatch()) << code.toStdString();
    EXPECT_EQ(codes.first(), "PROJ");
    EXPECT_EQ(codes.last(), "ICUS");
    EXPECT_EQ(AttrCodes::A_L1(), "L1");
    EXPECT_EQ(AttrCodes::A_NAIM1(), "NAIM1");
    EXPECT_EQ(AttrCodes::A_OBOZ(), "OBOZ");
    EXPECT_EQ(AttrCodes::A_IZMD2(), "IZMD2");
}

class AttrCatalogTest : public SettingsTest {};

TEST_F(AttrCatalogTest, InitWritesCodesAndCaptionsOnly)
{
    // Fills the five fields that AttrCatalogInit must leave alone; they are compared again at the
    // end of the test.
    arrAttrCatalog[acfModelProperty][3] = "M";
    arrAttrCatalog[acfToDrawing][3] = "0";
    arrAttrCatalog[acfLastWritten][3] = "Инв.1";
    arrAttrCatalog[acfDrawingProperty][3] = "D";
    arrAttrCatalog[acfUserDrawingProperty][3] = "U";
    Commun::AttrCatalogInit();
    // A second call must leave the same table as the first.
    Commun::AttrCatalogInit();

    const QStringList rowCodes = {"PROJ", "PERV", "SPRA", "INPO", "INPD", "INVZ", "INDU", "INDD", "IZME",
                                  "IZML", "NDOC", "IZMD", "DESI", "DESD", "CHEC", "CHED", "TCON", "TCOD",
                                  "ADDB", "ADDF", "ADDD", "NCON", "NCOD", "APPR", "APPD", "OBOZ", "NAIM",
                                  "TDOC", "MATE", "LITE", "L1",   "L2",   "L3",   "MASS", "SCAL", "PAGE",
                                  "PAGS", "FIRM", "FRMT", "ICUS", "ALIT", "ADOC", "ATOP", "APLU"};
    // Guards the loop, which reads rowCodes by the table's row number.
    ASSERT_EQ(rowCodes.size(), nAttrCatalogRows);
    for (int i = 0; i < nAttrCatalogRows; ++i) {
        EXPECT_EQ(Field(acfCode, i), rowCodes[i]) << i;
        EXPECT_TRUE(AttrCodes::AllCodes().contains(Field(acfCode, i)));
        EXPECT_FALSE(Field(acfShortCaption, i).isEmpty()) << i;
        EXPECT_FALSE(Field(acfLongCaption, i).isEmpty()) << i;
        EXPECT_EQ(Field(8, i), "");
        EXPECT_EQ(Field(9, i), "");
    }
    // The row constants must follow the order of the list above: acrIZME is row 8, acrOBOZ 25,
    // acrNAIM 26 and acrLITE 29. Inserting a row before them shifts all four, and also the row
    // numbers in the settings' keys.
    EXPECT_EQ(Field(acfCode, acrIZME), "IZME");
    EXPECT_EQ(Field(acfCode, acrOBOZ), "OBOZ");
    EXPECT_EQ(Field(acfCode, acrNAIM), "NAIM");
    EXPECT_EQ(Field(acfCode, acrLITE), "LITE");
    EXPECT_EQ(Field(acfShortCaption, 0), "Проект");
    EXPECT_EQ(Field(acfLongCaption, 0), "Индекс (код, шифр) проекта");
    EXPECT_EQ(Field(acfShortCaption, 35), "Лист1");
    EXPECT_EQ(Field(acfLongCaption, 35), "Графа \"Лист\"");
    EXPECT_EQ(Field(acfLongCaption, 40), "Номер Решения и год утверждения документации соотвующей литеры");
    EXPECT_EQ(Field(acfShortCaption, 43), "Утвержден ЛУ");

    EXPECT_EQ(Field(acfModelProperty, 3), "M");
    EXPECT_EQ(Field(acfToDrawing, 3), "0");
    EXPECT_EQ(Field(acfLastWritten, 3), "Инв.1");
    EXPECT_EQ(Field(acfDrawingProperty, 3), "D");
    EXPECT_EQ(Field(acfUserDrawingProperty, 3), "U");
}

TEST_F(AttrCatalogTest, SecondLoadGivesTheDrawingNames)
{
    // First load at start: the captions are not there yet.
    Commun::GetSettingReg();
    for (int i = 0; i < nAttrCatalogRows; ++i) {
        // Loading the settings writes no codes, so this also relies on a table that no earlier
        // AttrCatalogInit has left filled.
        EXPECT_EQ(Field(acfCode, i), "");
        EXPECT_EQ(Field(acfDrawingProperty, i), "");
        EXPECT_EQ(Field(acfUserDrawingProperty, i), "");
        EXPECT_EQ(Field(acfToDrawing, i), "1");
        EXPECT_EQ(Field(acfModelProperty, i), "");
    }

    Commun::AttrCatalogInit();
    Commun::GetSettingReg();
    for (int i = 0; i < nAttrCatalogRows; ++i) {
        // With nothing stored, both drawing names now fall back to the short caption.
        EXPECT_EQ(Field(acfDrawingProperty, i), Field(acfShortCaption, i)) << i;
        EXPECT_EQ(Field(acfUserDrawingProperty, i), Field(acfShortCaption, i)) << i;
        EXPECT_EQ(Field(acfToDrawing, i), "1");
        EXPECT_EQ(Field(acfModelProperty, i), "");
    }
    EXPECT_EQ(Field(acfDrawingProperty, 35), "Лист1");
}

TEST_F(AttrCatalogTest, UserNamesFlagsAndModelNamesFromTheStore)
{
    Commun::AttrCatalogInit();
    // An empty stored name counts as none, so row 3 gets its caption "Инв. № подл." back.
    Put("AttrubuteDrawing3", "");
    Put("AttrubuteDrawing5", "Мой номер");
    // The flag is stored in the table as "1" or "0": "да" is read as yes and becomes "1".
    Put("AttrubuteToDrawing7", "да");
    Put("AttrubuteToDrawing8", "0");
    Put("AttrubuteToModel33", "Масса");
    Put("AttrubuteDrawing43", "ЛУ");

    Commun::GetSettingReg();
    EXPECT_TRUE(cfgAttrDrawDef);
    EXPECT_EQ(Field(acfUserDrawingProperty, 3), "Инв. № подл.");
    EXPECT_EQ(Field(acfUserDrawingProperty, 5), "Мой номер");
    // While cfgAttrDrawDef is true, the name in use stays the caption, and the user's "Мой номер"
    // is kept only in its own field.
    EXPECT_EQ(Field(acfDrawingProperty, 5), "Взам. инв. №");
    EXPECT_EQ(Field(acfToDrawing, 7), "1");
    EXPECT_EQ(Field(acfToDrawing, 8), "0");
    EXPECT_EQ(Field(acfModelProperty, 33), "Масса");
    EXPECT_EQ(Field(acfUserDrawingProperty, 43), "ЛУ");

    // Switching the default names off makes the next load take the user's names: row 5 changes to
    // "Мой номер", while rows 0 and 3, which have none, keep their captions.
    Put("AttrDrawDef", "0");
    Commun::GetSettingReg();
    EXPECT_FALSE(cfgAttrDrawDef);
    EXPECT_EQ(Field(acfDrawingProperty, 5), "Мой номер");
    EXPECT_EQ(Field(acfDrawingProperty, 43), "ЛУ");
    EXPECT_EQ(Field(acfDrawingProperty, 3), "Инв. № подл.");
    EXPECT_EQ(Field(acfDrawingProperty, 0), "Проект");
}
