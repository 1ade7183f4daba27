#include "accessible_names.h"

#include "grids/grid_roles.h"
#include "workspace.h"

#include <QStringList>

QString SizeBarAccessibleName(const Workspace& model, const SizeBar& bar)
{
    // Only the input grids: a result grid is sized by the same bars and would repeat them.
    QStringList parts;
    for (const GridRole& role : kGridRoles) {
        if (!role.Input())
            continue;
        const QString matrix = QString::fromUtf8(role.corner);
        if (role.Square() && &(model.*role.rowBar) == &bar)
            parts << QString::fromUtf8("stopień macierzy %1").arg(matrix);
        else if (&(model.*role.rowBar) == &bar)
            parts << QString::fromUtf8("wierszy macierzy %1").arg(matrix);
        else if (&(model.*role.colBar) == &bar)
            parts << QString::fromUtf8("kolumn macierzy %1").arg(matrix);
    }
    if (parts.isEmpty())
        return {};
    QString name = parts.join(QString::fromUtf8(" i "));
    if (!name.startsWith(QString::fromUtf8("stopień")))
        name.prepend(QString::fromUtf8("liczba "));
    name[0] = name[0].toUpper();
    return name;
}

QString GridAccessibleName(const QString& corner, int rows, int cols)
{
    return QString::fromUtf8("Macierz %1, %2 × %3").arg(corner).arg(rows).arg(cols);
}

QString CellAccessibleName(int row, int col, const QString& text)
{
    const QString place = QString::fromUtf8("Wiersz %1, kolumna %2").arg(row).arg(col);
    return text.isEmpty() ? place : place + QString::fromUtf8(": ") + text;
}
