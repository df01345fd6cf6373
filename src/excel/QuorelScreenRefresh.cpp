// One look at the sheet being formed, in the middle of the bulk work.
#include "excel/clsQuorel.h"

#include "app/Status.h"

using namespace wb;

void clsQuorel::ScreenRefresh()
{
    Application* oExcel = CurSheetOrRaise().App();
    if (!oExcel)
        RaiseNotSet();
    oExcel->SetScreenUpdating(true);
    oExcel->Calculate();
    oExcel->ActiveWindow().SmallScroll();
    oExcel->LockWindowUpdate(0);
    Commun::DoEventsCancel();
    oExcel->SetScreenUpdating(false);
    oExcel->LockWindowUpdate(oExcel->Hwnd());
}
