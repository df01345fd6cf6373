/*
 * Loads the stored execute options into the program's shared variables, replacing what they held.
 */
#include "app/specification/ExecOptions.h"

#include "app/Globals.h"
#include "app/SettingsStore.h"

namespace ExecOptions {

namespace {

bool Flag(const char* sKey)
{
    // The default "0" makes a flag that was never stored read as off.
    return Settings::GetSetting(QLatin1String(sKey), QStringLiteral("0")) != QLatin1String("0");
}

} // namespace

void Load()
{
    bGetSpecification = Flag("GetSpecification");
    sSpecificationFor = Settings::GetSetting(QStringLiteral("SpecificationFor"), QString());
    bPlaceAsInSpec = Flag("PlaceAsInSpec");
    bRenameOccurences = Flag("RenameOccurences");
    bCompUpdate = Flag("CompUpdate");
    bAsseSaveAfterUpdate = Flag("AsseSaveAfterUpdate");
    bNaimToPartNumber = Flag("NaimToPartNumber");
    bPoziUpdate = Flag("PoziUpdate");
    // Set by hand so that a value from earlier use does not survive a load.
    bBalloonUpdate = false;
    bTableUpdate = Flag("TableUpdate");
    bBaseViewNamesUpdate = Flag("BaseViewNamesUpdate");
}

} // namespace ExecOptions
