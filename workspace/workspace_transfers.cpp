#include "errors.h"
#include "workspace.h"

// Placeholder until transfers land; replaced whole by its owner.
void Workspace::Transfer(int) { throw Exception("pending"); }
void Workspace::ClearMatrix(int) { throw Exception("pending"); }
