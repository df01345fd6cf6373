/*
 * Checks that clipboard text reads back unchanged and which PDF printer a list of names yields.
 */
#include <gtest/gtest.h>

#include "app/Clipboard.h"
#include "app/PdfPrinter.h"

TEST(Clipboard, TextRoundTrip)
{
    EXPECT_TRUE(Commun::ClipboardSetText("АБВГ.123456.001"));
    EXPECT_EQ(Commun::ClipboardGetText(), "АБВГ.123456.001");
}

TEST(PdfPrinter, AdobeFirstThenPdfPrinter)
{
    // Adobe wins though listed last, and the name keeps its own letter case.
    EXPECT_EQ(Commun::PdfPrinter({"Office", "pdf printer", "ADOBE PDF"}), "ADOBE PDF");
    EXPECT_EQ(Commun::PdfPrinter({"Office", "PDF Printer"}), "PDF Printer");
    EXPECT_EQ(Commun::PdfPrinter({"Office", "PDF"}), "");
}
