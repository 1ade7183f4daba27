#include "errors.h"
#include "workspace.h"

// Placeholder until the arithmetic lands; replaced whole by its owner.
void Workspace::BitBtn1Click() { throw Exception("pending"); }
void Workspace::BitBtn3Click() { throw Exception("pending"); }
void Workspace::BitBtn4Click() { throw Exception("pending"); }
