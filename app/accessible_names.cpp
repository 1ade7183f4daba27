/*
 * Puts together translated names for size bars, grids and cells. A bar is recognised by its
 * address: each input role points to its bars through members of Workspace, so the bar passed in
 * has to be the one inside that same model.
 */
#include "accessible_names.h"

#include "grids/grid_roles.h"
#include "workspace.h"

#include <QCoreApplication>
#include <QStringList>

QString SizeBarAccessibleName(const Workspace& model, const SizeBar& bar)
{
    // Only the input grids: a result grid is sized by the same bars and would repeat them.
    QStringList parts;
    bool startsWithOrder = false; // an order reads as it is, a row or column size as a count
    for (const GridRole& role : kGridRoles) {
        if (!role.Input())
            continue;
        const QString matrix = QString::fromUtf8(role.corner);
        // A square matrix is named once, by its order, and its column bar is not looked at after
        // that.
        if (role.Square() && &(model.*role.rowBar) == &bar) {
            // Only the first part decides the opening word, so this test has to come before the
            // part is added.
            startsWithOrder = startsWithOrder || parts.isEmpty();
            parts << QCoreApplication::translate("Tabulon", "stopień macierzy %1").arg(matrix);
        } else if (&(model.*role.rowBar) == &bar) {
            parts << QCoreApplication::translate("Tabulon", "wierszy macierzy %1").arg(matrix);
        } else if (&(model.*role.colBar) == &bar) {
            parts << QCoreApplication::translate("Tabulon", "kolumn macierzy %1").arg(matrix);
        }
    }
    // A bar that sizes no input grid gets an empty name; returning here also keeps name[0] below
    // within the text.
    if (parts.isEmpty())
        return {};
    QString name = parts.join(QCoreApplication::translate("Tabulon", " i "));
    if (!startsWithOrder)
        name.prepend(QCoreApplication::translate("Tabulon", "liczba "));
    name[0] = name[0].toUpper();
    return name;
}

QString GridAccessibleName(const QString& corner, int rows, int cols)
{
    return QCoreApplication::translate("Tabulon", "Macierz %1, %2 × %3")
        .arg(corner)
        .arg(rows)
        .arg(cols);
}

QString CellAccessibleName(int row, int col, const QString& text)
{
    const QString place =
        QCoreApplication::translate("Tabulon", "Wiersz %1, kolumna %2").arg(row).arg(col);
    return text.isEmpty() ? place : place + QString::fromUtf8(": ") + text;
}
