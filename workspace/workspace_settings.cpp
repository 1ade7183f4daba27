#include "workspace.h"

// Built-in defaults until the settings file lands; replaced whole by its owner.
bool Workspace::ApplySettingsOnCreate()
{
    FWyswWart = 1;
    FIloscZnk = 18;
    FDokl = 15;
    ScrollBar1.SetMax(20);
    for (SizeBar* bar : {&ScrollBar2, &ScrollBar3, &ScrollBar4, &ScrollBar5, &ScrollBar6, &ScrollBar7})
        bar->SetMax(ScrollBar1.Max());
    return false;
}

bool Workspace::CheckNewVersion(int) { return false; }
