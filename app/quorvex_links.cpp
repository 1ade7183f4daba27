#include "quorvex_.h"

// The about window and the settings dialog open from here once they exist.
void TForm1::Label4Click() {}
void TForm1::Label5Click() {}
