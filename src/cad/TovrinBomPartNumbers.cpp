/*
 * Works out the part number a configuration shows in a bill of materials, following links from a
 * configuration to its parent. BOMPartNumber goes by configuration name and makes each one active
 * on the way, whereas SP_GetBOMPartNumber follows the configuration objects and activates nothing.
 * Both remember the configurations visited and give an empty text when a link leads back to one of
 * them.
 */
#include <QSet>

#include "app/VbText.h"
#include "cad/ModelFileOboz.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"

using namespace cad;

QString clsTovrin::BOMPartNumber(const SwModelDoc& oCompModelDoc, const QString& sRefCfgName, bool bClipSquareBrackets)
{
    if (!oCompModelDoc)
        return {};
    cadhost::ConfigurationManager* manager = Need(oCompModelDoc->GetConfigurationManager());
    // A chain of links that comes back to a configuration would never end.
    QSet<const cadhost::Configuration*> seen;
    QString sShow = sRefCfgName;
    for (;;) {
        // The source is read from the active configuration, so the wanted one is shown first;
        // nothing here switches back to the earlier one.
        manager->ShowConfiguration(sShow);
        const cadhost::Configuration* config = Need(manager->GetActiveConfiguration());
        switch (config->GetBomPartNumberSource()) {
        case cadhost::PartNumberDocumentTitle: {
            const QString sTitle = CommonMCAD::ModelTitleBase(oCompModelDoc->GetTitle());
            return bClipSquareBrackets ? TextBeforeBracket(sTitle) : sTitle;
        }
        case cadhost::PartNumberConfigurationName: return config->Name();
        case cadhost::PartNumberUserText: return config->GetUserBomText();
        case cadhost::PartNumberParentConfiguration:
            if (seen.contains(config))
                return {};
            seen.insert(config);
            sShow = Need(config->GetParent())->Name();
            // Once a link has been followed, a title loses its bracketed part even if the caller
            // did not ask for that.
            bClipSquareBrackets = true;
            break;
        default: return {};
        }
    }
}

QString clsTovrin::TextBeforeBracket(const QString& sText)
{
    const qsizetype p = sText.indexOf(u'[');
    // A bracket at the very start does not count: "Plate [old]" gives "Plate", but "[old] Plate"
    // stays whole.
    if (p < 1)
        return sText;
    return Text::RTrim(sText.left(p));
}

QString clsTovrin::SP_GetBOMPartNumber(const cadhost::Configuration* oConfig, const SwModelDoc& oModelDoc)
{
    QSet<const cadhost::Configuration*> seen;
    for (;;) {
        switch (Need(oConfig)->GetBomPartNumberSource()) {
        case cadhost::PartNumberDocumentTitle: return Need(oModelDoc)->GetTitle();
        case cadhost::PartNumberConfigurationName: return oConfig->Name();
        case cadhost::PartNumberUserText: return oConfig->GetUserBomText();
        case cadhost::PartNumberParentConfiguration: {
            if (seen.contains(oConfig))
                return {};
            seen.insert(oConfig);
            const cadhost::Configuration* linked = Need(oConfig->GetParent());
            // A parent that is no link itself ends the chain with its configuration name, whatever
            // its own source; BOMPartNumber goes on to read that source instead.
            if (linked->GetBomPartNumberSource() != cadhost::PartNumberParentConfiguration)
                return linked->Name();
            oConfig = linked;
            break;
        }
        default: return {};
        }
    }
}
