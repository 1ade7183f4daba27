#pragma once

#include "working.h"

#include <string>
#include <vector>

// The working as a LaTeX document that pdflatex compiles unchanged (amsmath, T1 fonts,
// UTF-8 input): every paragraph's lines as text, each matrix a bmatrix in display math.
std::string WorkingLatex(const std::vector<Working>& parts);

// A line of the working's plain text as LaTeX text: the characters LaTeX reserves escaped, the
// arrows, dots, minus signs and superscripts as inline math.
std::string LatexText(const std::string& text);
