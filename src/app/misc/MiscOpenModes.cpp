/*
 * Offers the opening modes that suit a document's extension and turns a chosen mode into its
 * option values. Both functions use the same mode texts, which tie them together: a text offered
 * by one is recognised by the other.
 */
#include "app/misc/MiscOpenModes.h"

#include "app/VbText.h"

namespace MiscRules {

namespace {

const QString kModeResolved = QStringLiteral("Решенные");
const QString kModeReduced = QStringLiteral("Сокращенный");
const QString kModeQuickView = QStringLiteral("Быстрый просмотр");
const QString kModeLargeAssembly = QStringLiteral("Режим большой сборки");
const QString kModeLargeDesign = QStringLiteral("Просмотр больших проектов");

} // namespace

QStringList OpenModes(const QString& sContainer, const QString& sFrameCaption)
{
    const QStringList assemblyModes{kModeResolved, kModeReduced, kModeLargeAssembly, kModeLargeDesign};
    // The bracketed pairs accept either letter case, and the name must end with the extension.
    if (Text::Like(sContainer, QStringLiteral("*.[sS][lL][dD][pP][rR][tT]")))
        return {kModeResolved, kModeQuickView};
    if (Text::Like(sContainer, QStringLiteral("*.[sS][lL][dD][aA][sS][mM]")))
        return assemblyModes;
    if (Text::Like(sContainer, QStringLiteral("*.[sS][lL][dD][dD][rR][wW]"))) {
        // For a drawing the frame caption decides: one ending in the part extension swaps the two
        // large modes for the quick view.
        if (Text::Like(sFrameCaption, QStringLiteral("*.[sS][lL][dD][pP][rR][tT]")))
            return {kModeResolved, kModeReduced, kModeQuickView};
        return assemblyModes;
    }
    return {kModeResolved};
}

OpenModeOptions OptionsOfMode(const QString& sMode)
{
    if (sMode == kModeResolved)
        return {0, true};
    if (sMode == kModeReduced || sMode == kModeLargeAssembly)
        return {192, true};
    if (sMode == kModeQuickView || sMode == kModeLargeDesign)
        return {4, false};
    // Any other text, an empty one included, ends here.
    return {1, true};
}

} // namespace MiscRules
