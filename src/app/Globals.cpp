#include "app/Globals.h"

void ResetGlobals()
{
    bCancel = false;
}
