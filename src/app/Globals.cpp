#include "app/Globals.h"

void ResetGlobals()
{
    oTovrin = nullptr;
    oAttDoc = nullptr;
    oHalvin = nullptr;
    oFunc = nullptr;
    oAttrECO = nullptr;
    oQuorel = nullptr;
    oSpecification = nullptr;

    bHostTovrin = false;
    bSWConnected = false;
    sVersion.clear();
    sAppPath.clear();
    sExeName.clear();
    sUserName.clear();
    sComputerName.clear();
    arrAdmins.clear();
    bIsAdmin = false;
    sDBPanelText.clear();
    sDBPanelTip.clear();

    bClientPernik = false;
    bClientDalvo = false;
    bClientSorvek = false;
    bClientGolma = false;
    bClientWirsk = false;

    bCancel = false;

    arrStandards.clear();
}
