#pragma once

#include <QString>

class Workspace;
class SizeBar;

// What a screen reader says for the controls that show no text of their own: the size bars
// by the matrices they size, the grids by their matrix's name and size, the cells by their
// place. The names come from the grid-role table, so a new grid is named with no change here.

// "Liczba kolumn macierzy A i wierszy macierzy B" for the product's shared bar.
QString SizeBarAccessibleName(const Workspace& model, const SizeBar& bar);
// "Macierz A(Tr), 3 × 2".
QString GridAccessibleName(const QString& corner, int rows, int cols);
// "Wiersz 2, kolumna 3: 1,5"; an empty cell is named by its place alone.
QString CellAccessibleName(int row, int col, const QString& text);
