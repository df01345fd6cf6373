/*
 * Checks that PdfPrinter prefers an Adobe printer, then "PDF Printer", and otherwise returns
 * nothing.
 */
#include <gtest/gtest.h>

#include "app/PdfPrinter.h"

TEST(PdfPrinter, AdobeFirstThenPdfPrinter)
{
    EXPECT_EQ(Commun::PdfPrinter({"Office", "pdf printer", "ADOBE PDF"}), "ADOBE PDF");
    EXPECT_EQ(Commun::PdfPrinter({"Office", "PDF Printer"}), "PDF Printer");
    EXPECT_EQ(Commun::PdfPrinter({"Office", "PDF"}), "");
}
