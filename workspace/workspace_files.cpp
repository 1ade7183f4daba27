#include "errors.h"
#include "workspace.h"

// Placeholder until matrix files land; replaced whole by its owner.
void Workspace::LoadMatrix(int) { throw Exception("pending"); }
void Workspace::SaveMatrix(int) { throw Exception("pending"); }
