#include "quorvex_.h"

// The context menus arrive with the file and transfer commands.
void TForm1::CreatePopupMenus() {}
