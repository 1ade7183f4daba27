#pragma once

#include <string>
#include <vector>

// Matrix text files: one cell text per line, bytes kept as they are.

// Splits at CR LF, CR or LF (LF CR is two breaks); a final single break adds no line; a NUL
// ends the text. Throws EFOpenError "Cannot open file "<full path>". <reason>".
std::vector<std::string> ReadLines(const std::string& fileName);

// Every line followed by CR LF. The old file stays as it was until the new content is
// completely on disk. Throws EFCreateError "Cannot create file "<full path>". <reason>" or
// EWriteError "Stream write error".
void WriteLines(const std::string& fileName, const std::vector<std::string>& lines);

// The byte rule of ReadLines, apart from the file.
std::vector<std::string> SplitLines(const std::string& bytes);

// The name as the error messages show it: absolute, links not resolved.
std::string FullFileName(const std::string& fileName);
