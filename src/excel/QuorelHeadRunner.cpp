/*
 * Carries out a table of head steps on the current sheet. RunHeadLayout gives LayOutHead a
 * function that walks the layout's steps in their order, passes over those whose condition does
 * not hold and turns the others into calls on a range. LayOutHead supplies the sheet and turns a
 * standard exception into a message, so a failing step ends the layout while the cells already
 * done keep their new look. Steps may overlap, and the later one wins.
 */
#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "excel/HeadLayout.h"
#include "excel/clsQuorel.h"

using namespace wb;

// The sheet is fetched inside the try, so a missing one is reported under sProcName just as a
// failing step is. bMsgWarn only chooses which message routine shows the text.
void clsQuorel::LayOutHead(const QString& sProcName, bool bMsgWarn, const std::function<void(Worksheet&)>& steps)
{
    try {
        steps(CurSheetOrRaise());
    } catch (const std::exception& e) {
        if (bMsgWarn)
            Commun::MsgWarn(sProcName + QStringLiteral(": \r\n") + Commun::ErrorReason(e));
        else
            QuorelMsg(sProcName + QStringLiteral(": ") + Commun::ErrorReason(e));
    }
}

void clsQuorel::RunHeadLayout(const HeadLayout& layout, const QString& sFontName, bool bNewSheet)
{
    LayOutHead(layout.sProcName, layout.bMsgWarn, [&](Worksheet& ws) {
        const QString sSheetName = ws.Name();
        const bool bRussian = cfgLanguageSpec == u"0";
        const auto sizeFor = [&](const FontSizes& s) {
            return FontSizeByFontName(sFontName, s.fCalibri, s.fArial, s.fGost, s.fOther);
        };
        for (const HeadStep& step : layout.arrSteps) {
            // The break of a case lets the step run; continue belongs to the for loop and goes on
            // with the next step.
            switch (step.when) {
            case HeadWhen::Always: break;
            case HeadWhen::NewSheet:
                if (!bNewSheet)
                    continue;
                break;
            case HeadWhen::Russian:
                if (!bRussian)
                    continue;
                break;
            case HeadWhen::English:
                if (bRussian)
                    continue;
                break;
            }
            // Taken out before RangeAt is called, because the layouts give this step no address.
            if (step.op == HeadOp::Activate) {
                ws.Activate();
                continue;
            }
            const HeadArg& a = step.arg;
            Range r = ws.RangeAt(QString::fromLatin1(step.target));
            switch (step.op) {
            case HeadOp::Width: r.SetColumnWidth(a.dNumber); break;
            case HeadOp::Height: r.SetRowHeight(a.dNumber); break;
            case HeadOp::Size: r.Font().SetSize(sizeFor(a.sizes)); break;
            case HeadOp::Horizontal: r.SetHorizontalAlignment(int(a.dNumber)); break;
            case HeadOp::Vertical: r.SetVerticalAlignment(int(a.dNumber)); break;
            case HeadOp::Centre:
                r.SetHorizontalAlignment(xlCenter);
                r.SetVerticalAlignment(xlCenter);
                break;
            case HeadOp::Rotate: r.SetOrientation(90); break;
            case HeadOp::NumberFormat: r.SetNumberFormat(a.arrTexts.value(0)); break;
            case HeadOp::Wrap: r.SetWrapText(a.dNumber != 0); break;
            case HeadOp::Shrink: r.SetShrinkToFit(a.dNumber != 0); break;
            case HeadOp::Italic: r.Font().SetItalic(bCurFontItalic); break;
            case HeadOp::FontName: r.Font().SetName(sFontName); break;
            case HeadOp::Underline: r.Font().SetUnderline(xlUnderlineStyleSingle); break;
            case HeadOp::Clear: r.ClearContents(); break;
            // Head is Caption with formatting before it: for A1:A2 it sets the size and centres,
            // then falls through to merge the two cells and write the text. Without sizes the font
            // keeps what an earlier step gave it.
            case HeadOp::Head:
                if (a.sizes.Given())
                    r.Font().SetSize(sizeFor(a.sizes));
                r.SetHorizontalAlignment(xlCenter);
                r.SetVerticalAlignment(xlCenter);
                [[fallthrough]];
            case HeadOp::Caption:
                if (r.Count() > 1)
                    r.Merge();
                r.SetValue(a.arrTexts.value(0));
                break;
            case HeadOp::Captions:
            case HeadOp::LanguageCaptions: {
                QList<Value> row;
                for (const QString& t : a.arrTexts)
                    row.append(step.op == HeadOp::LanguageCaptions ? RusOrEng(t) : t);
                r.SetValues(ValueArray::Row(row));
                break;
            }
            case HeadOp::Number: r.SetValue(a.dNumber); break;
            case HeadOp::FromName:
                // An empty result leaves the cell's present value alone.
                if (const Value v = a.rule(sSheetName); !v.IsEmpty())
                    r.SetValue(v);
                break;
            case HeadOp::Link: {
                // The text is both the target and the label: список gives the sub-address
                // 'список'!A1.
                const QString& sSheet = a.arrTexts.value(0);
                HyperlinkToSheet(r, sFontName, QString(), u'\'' + sSheet + QStringLiteral("'!A1"), sSheet);
                break;
            }
            case HeadOp::Activate: break;
            }
        }
    });
}
