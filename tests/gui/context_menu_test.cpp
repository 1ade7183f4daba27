/*
 * Opens the popup menus of the main window's eleven matrix grids and runs their commands, checking
 * both the menus' structure and what the commands do. Tests share a grid number counted from 0,
 * which leads to the tab, the view and the model's cells through the helpers at the top. Two
 * data-driven tests cover the menu outlines and the single commands; the rest follow one command
 * from the right click to its result. Cells are seeded straight in the model, and file paths are
 * queued in m_dialogs before a command is triggered, because the command asks for them while it
 * runs.
 */
#include "grid_view.h"
#include "quorvex_.h"
#include "recording_dialogs.h"
#include "size_bar_view.h"
#include "widget_test_fixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The grids' context menus as the user meets them: a right click opens the grid's own menu,
// and its items move values between tabs and load files.
class ContextMenuTest : public MainWindowCase {
    Q_OBJECT

private:
    // Gives the tab page that holds a grid, both counted from 0: grid 7 is on page 3, grid 8 on
    // page 4. The number indexes the table directly, so it must lie between 0 and 10.
    static int TabOf(int grid)
    {
        const int tabs[11] = {0, 1, 1, 2, 2, 3, 3, 3, 4, 4, 4};
        return tabs[grid];
    }

    // Right-clicks over the first value cell of StringGrid(grid + 1) and gives the menu shown.
    QMenu* RightClick(int grid)
    {
        // The page has to be in front first; the grid's viewport would otherwise be hidden and the
        // menu would not open where a user could click.
        m_form->PageControl1->setCurrentIndex(TabOf(grid));
        QWidget* viewport = m_form->StringGrids[grid]->viewport();
        const QPoint at(5, 5);
        // The event carries the same point twice, in viewport and in screen coordinates, because a
        // handler may use the first to find the cell and the second to place the menu.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        // sendEvent returns after the handler has run, so the popup is already active here. The
        // result is null when no popup opened or when it is not a QMenu, which is why callers
        // verify it before use.
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    // Looks only at the menu's direct entries and gives the first whose text equals the caption
    // exactly, or null. Entries in submenus are reached through Path, one level at a time.
    static QAction* Item(QMenu* menu, const QString& caption)
    {
        for (QAction* action : menu->actions())
            if (action->text() == caption)
                return action;
        return nullptr;
    }

    // Follows captions through the submenus, as the user moves along the menu.
    static QAction* Path(QMenu* menu, const QStringList& captions)
    {
        QAction* action = nullptr;
        for (const QString& caption : captions) {
            // A null menu here means that the previous caption named a plain item with captions
            // still to follow, so the path does not exist.
            if (!menu)
                return nullptr;
            action = Item(menu, caption);
            if (!action)
                return nullptr;
            // Null for a plain item. That is fine after the last caption, since the loop ends and
            // the found action is returned; an empty caption list returns null.
            menu = action->menu();
        }
        return action;
    }

    // "*" before a caption that shows a picture, "[...]" around a submenu.
    static QString Outline(QMenu* menu)
    {
        // Writes the whole menu tree as one string, calling itself for submenus, so a single
        // comparison covers order, pictures, separators and nesting. A pictured "Zapisz", a
        // separator and a plain "Kopiuj" give "*Zapisz|-|Kopiuj".
        QStringList items;
        for (QAction* action : menu->actions()) {
            // Separators are handled before the text is read, so that they show as "-" and not as
            // an entry made from their caption.
            if (action->isSeparator()) {
                items << QStringLiteral("-");
                continue;
            }
            QString item =
                (action->icon().isNull() ? QString() : QStringLiteral("*")) + action->text();
            if (action->menu())
                item += QStringLiteral("[") + Outline(action->menu()) + QStringLiteral("]");
            items << item;
        }
        return items.join(QLatin1Char('|'));
    }

    // Returns the model's own cells by reference, so a test can seed or check a value without
    // going through the view or an editor.
    CellGrid& Grid(int grid) const
    {
        return *m_form->Model().Grids().at(static_cast<std::size_t>(grid));
    }

    // What the grid's view shows in value cell (col, row), counted from 1 as in the grid.
    QString Shown(int grid, int col, int row) const
    {
        QAbstractItemModel* model = m_form->StringGrids[grid]->model();
        // The arguments swap places as well as dropping by one, because a Qt index takes the row
        // first: column 3, row 2 becomes index(1, 2).
        return model->data(model->index(row - 1, col - 1), Qt::DisplayRole).toString();
    }

private slots:
    // Builds the expected outlines from shared fragments. Most end in "|" so that another can
    // follow; a fragment that closes a list must not, or the outline would contain an empty entry.
    void everyGridOpensItsOwnMenu_data()
    {
        QTest::addColumn<int>("grid");
        QTest::addColumn<QString>("menuName");
        QTest::addColumn<QString>("outline");
        const QString load = QStringLiteral("*Wczytaj macierz z pliku|");
        const QString save = QStringLiteral("*Zapisz macierz do pliku|");
        // Leaves its "[" open and has no "*": each row adds the star where a picture is expected
        // and closes the bracket after its list of targets.
        const QString move = QString::fromUtf8("Przenieś wartości macierzy do[");
        const QString det = QStringLiteral("*Obliczania wyznacznika|");
        const QString tr = QStringLiteral("*Transponowania macierzy|");
        const QString inv = QStringLiteral("*Odwracania macierzy|");
        const QString prod = QString::fromUtf8("*Mnożenia macierzy[Macierz A|Macierz B]");
        // Starts with the "|" that parts it from the entry before and leaves the submenu open, so
        // the system grids can list just one matrix in it.
        const QString toSystem = QString::fromUtf8("|*Układu równań[");
        const QString sys = toSystem + QStringLiteral("Macierz A|Macierz B]");
        // Every grid copies; the input grids also take a paste, the results show the working.
        const QString clear = QString::fromUtf8("|-|*Wyczyść macierz|-|Kopiuj|Wklej");
        const QString copy = QString::fromUtf8("|-|Kopiuj|Pokaż kroki");
        // Menu names do not follow the grid order: grid 2 has PopupMenu5 while grid 3 has
        // PopupMenu3, so each row states its pair.
        auto row = [](const char* name, int grid, const char* menu, const QString& outline) {
            QTest::newRow(name) << grid << QString::fromLatin1(menu) << outline;
        };
        // An input grid's targets leave out its own calculation: there is no determinant entry in
        // this row and no transposition entry in the next.
        row("determinant A", 0, "PopupMenu1",
            load + save + "*" + move + tr + inv + prod + sys + "]" + clear);
        row("transposition A", 1, "PopupMenu2",
            load + save + "*" + move + det + inv + prod + sys + "]" + clear);
        // Result grids have no load entry, and their menu ends with the copy fragment where input
        // grids have the clearing and pasting one.
        row("transposition result", 2, "PopupMenu5",
            save + "*" + move + det + inv + prod + sys + "]" + copy);
        row("inverse A", 3, "PopupMenu3",
            load + save + "*" + move + det + tr + prod + sys + "]" + clear);
        row("inverse result", 4, "PopupMenu6",
            save + "*" + move + det + tr + prod + sys + "]" + copy);
        // The product grids have no product entry, so the inverse entry comes right before the
        // system one. chopped(1) drops its trailing "|", because sys already begins with one.
        row("product A", 5, "PopupMenu4",
            load + save + "*" + move + det + tr + inv.chopped(1) + sys + "]" + clear);
        row("product B", 6, "PopupMenu7",
            load + save + "*" + move + det + tr + inv.chopped(1) + sys + "]" + clear);
        // Here the transfer submenu is expected without a picture, so no "*" is put before move.
        row("product result", 7, "PopupMenu8",
            save + move + det + tr + inv.chopped(1) + sys + "]" + copy);
        // The first "]" closes the system submenu and the second the transfer submenu. Only the
        // other matrix is offered, since a grid is not a target of its own transfer.
        row("system A", 8, "PopupMenu9",
            load + save + "*" + move + det + tr + inv + prod + toSystem + "Macierz B]]" + clear);
        row("system B", 9, "PopupMenu10",
            load + save + "*" + move + det + tr + inv + prod + toSystem + "Macierz A]]" + clear);
        // The solution is not an input of any calculation, so its menu offers all the targets,
        // both system matrices included.
        row("system result", 10, "PopupMenu11",
            save + "*" + move + det + tr + inv + prod + sys + "]" + copy);
    }

    void everyGridOpensItsOwnMenu()
    {
        QFETCH(int, grid);
        QFETCH(QString, menuName);
        QFETCH(QString, outline);
        QMenu* menu = RightClick(grid);
        // Must come before the next lines, which use the pointer: a failed QVERIFY leaves the test
        // function.
        QVERIFY(menu);
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->objectName(), menuName);
        QCOMPARE(Outline(menu), outline);
    }

    // Lists the commands by the object name of their action. Target and page are -1 for load, save
    // and clear, whose branches do not read them.
    void everyItemRunsItsOwnCommand_data()
    {
        QTest::addColumn<int>("menu"); // PopupMenu1..11
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("grid");   // the grid the command reads or writes
        QTest::addColumn<int>("target"); // transfers: the grid receiving the values
        QTest::addColumn<int>("page");   // transfers: the tab shown afterwards
        // The menu is counted from 1 and the grids from 0. {7, "MenuItem16", "transfer", 6, 3, 2}
        // means that an item of PopupMenu7 copies grid 6 into grid 3 and leaves page 2 in front.
        const struct {
            int menu;
            const char* item;
            const char* kind;
            int grid;
            int target;
            int page;
        } rows[] = {
            {1, "Wczytajmacierzzpliku1", "load", 0, -1, -1},
            {2, "Wczytajmacierzzpliku2", "load", 1, -1, -1},
            {3, "Wczytajmacierzzpliku3", "load", 3, -1, -1},
            {4, "Wczytajmacierzzpliku4", "load", 5, -1, -1},
            {7, "Wczytajmacierzzpliku5", "load", 6, -1, -1},
            {1, "Zapiszmacierzdopliku1", "save", 0, -1, -1},
            {2, "Zapiszmacierzdopliku2", "save", 1, -1, -1},
            {3, "Zapiszmacierzdopliku3", "save", 3, -1, -1},
            {4, "Zapiszmacierzdopliku4", "save", 5, -1, -1},
            {7, "Zapiszmacierzdopliku5", "save", 6, -1, -1},
            {5, "Zapiszmacierzdopliku6", "save", 2, -1, -1},
            {6, "Zapiszmacierzdopliku7", "save", 4, -1, -1},
            {8, "Zapiszmacierzdopliku8", "save", 7, -1, -1},
            {1, "ransponowaniamacierzy1", "transfer", 0, 1, 1},
            {1, "Odwracaniamacierzy1", "transfer", 0, 3, 2},
            {1, "MacierzA1", "transfer", 0, 5, 3},
            {1, "MacierzB1", "transfer", 0, 6, 3},
            {2, "Obliczaniawyznacznika1", "transfer", 1, 0, 0},
            {2, "Odwracaniamacierzy2", "transfer", 1, 3, 2},
            {2, "MacierzA2", "transfer", 1, 5, 3},
            {2, "MacierzB2", "transfer", 1, 6, 3},
            {3, "Obliczaniawyznacznika2", "transfer", 3, 0, 0},
            {3, "ransponowaniamacierzy2", "transfer", 3, 1, 1},
            {3, "MacierzA3", "transfer", 3, 5, 3},
            {3, "MacierzB3", "transfer", 3, 6, 3},
            {4, "Obliczaniawyznacznika3", "transfer", 5, 0, 0},
            {4, "ransponowaniamacierzy3", "transfer", 5, 1, 1},
            {4, "Odwracaniamacierzy3", "transfer", 5, 3, 2},
            {5, "MenuItem2", "transfer", 2, 0, 0},
            {5, "MenuItem3", "transfer", 2, 3, 2},
            {5, "MenuItem5", "transfer", 2, 5, 3},
            {5, "MenuItem6", "transfer", 2, 6, 3},
            {6, "MenuItem8", "transfer", 4, 0, 0},
            {6, "MenuItem9", "transfer", 4, 1, 1},
            {6, "MenuItem11", "transfer", 4, 5, 3},
            {6, "MenuItem12", "transfer", 4, 6, 3},
            {7, "MenuItem14", "transfer", 6, 0, 0},
            {7, "MenuItem15", "transfer", 6, 1, 1},
            {7, "MenuItem16", "transfer", 6, 3, 2},
            {8, "MenuItem18", "transfer", 7, 0, 0},
            {8, "MenuItem19", "transfer", 7, 1, 1},
            {8, "MenuItem20", "transfer", 7, 3, 2},
            {1, "Wyczymacierz1", "clear", 0, -1, -1},
            {2, "Wyczymacierz2", "clear", 1, -1, -1},
            {3, "Wyczymacierz3", "clear", 3, -1, -1},
            {4, "Wyczymacierz4", "clear", 5, -1, -1},
            {7, "Wyczymacierz5", "clear", 6, -1, -1},
            // The linear system's grids and the transfers into and out of them
            {9, "Wczytajmacierzzpliku9", "load", 8, -1, -1},
            {10, "Wczytajmacierzzpliku10", "load", 9, -1, -1},
            {9, "Zapiszmacierzdopliku9", "save", 8, -1, -1},
            {10, "Zapiszmacierzdopliku10", "save", 9, -1, -1},
            {11, "Zapiszmacierzdopliku11", "save", 10, -1, -1},
            {9, "Wyczymacierz9", "clear", 8, -1, -1},
            {10, "Wyczymacierz10", "clear", 9, -1, -1},
            {1, "UkladA1", "transfer", 0, 8, 4},
            {1, "UkladB1", "transfer", 0, 9, 4},
            {2, "UkladA2", "transfer", 1, 8, 4},
            {2, "UkladB2", "transfer", 1, 9, 4},
            {3, "UkladA3", "transfer", 3, 8, 4},
            {3, "UkladB3", "transfer", 3, 9, 4},
            {4, "UkladA4", "transfer", 5, 8, 4},
            {4, "UkladB4", "transfer", 5, 9, 4},
            {5, "UkladA5", "transfer", 2, 8, 4},
            {5, "UkladB5", "transfer", 2, 9, 4},
            {6, "UkladA6", "transfer", 4, 8, 4},
            {6, "UkladB6", "transfer", 4, 9, 4},
            {7, "UkladA7", "transfer", 6, 8, 4},
            {7, "UkladB7", "transfer", 6, 9, 4},
            {8, "UkladA8", "transfer", 7, 8, 4},
            {8, "UkladB8", "transfer", 7, 9, 4},
            {9, "Obliczaniawyznacznika9", "transfer", 8, 0, 0},
            {9, "ransponowaniamacierzy9", "transfer", 8, 1, 1},
            {9, "Odwracaniamacierzy9", "transfer", 8, 3, 2},
            {9, "MacierzA9", "transfer", 8, 5, 3},
            {9, "MacierzB9", "transfer", 8, 6, 3},
            {9, "UkladB9", "transfer", 8, 9, 4},
            {10, "Obliczaniawyznacznika10", "transfer", 9, 0, 0},
            {10, "ransponowaniamacierzy10", "transfer", 9, 1, 1},
            {10, "Odwracaniamacierzy10", "transfer", 9, 3, 2},
            {10, "MacierzA10", "transfer", 9, 5, 3},
            {10, "MacierzB10", "transfer", 9, 6, 3},
            {10, "UkladA10", "transfer", 9, 8, 4},
            {11, "Obliczaniawyznacznika11", "transfer", 10, 0, 0},
            {11, "ransponowaniamacierzy11", "transfer", 10, 1, 1},
            {11, "Odwracaniamacierzy11", "transfer", 10, 3, 2},
            {11, "MacierzA11", "transfer", 10, 5, 3},
            {11, "MacierzB11", "transfer", 10, 6, 3},
            {11, "UkladA11", "transfer", 10, 8, 4},
            {11, "UkladB11", "transfer", 10, 9, 4},
        };
        // The object name doubles as the row's tag, so a failure report names the command that
        // went wrong.
        for (const auto& r : rows)
            QTest::newRow(r.item) << r.menu << QString::fromLatin1(r.item)
                                  << QString::fromLatin1(r.kind) << r.grid << r.target << r.page;
    }

    // At the start sizes every matrix is square, so no transfer is refused.
    void everyItemRunsItsOwnCommand()
    {
        QFETCH(int, menu);
        QFETCH(QString, item);
        QFETCH(QString, kind);
        QFETCH(int, grid);
        QFETCH(int, target);
        QFETCH(int, page);
        QTemporaryDir folder;
        const std::string path = folder.filePath(QStringLiteral("m.txt")).toStdString();
        CellGrid& cells = Grid(grid);
        // A known value for save and transfer to carry and for clear to remove. It differs from
        // the 7 in the file, so a load that did nothing is noticed too.
        cells.SetCell(1, 1, "5");
        m_form->PageControl1->setCurrentIndex(TabOf(grid));
        // PopupMenus starts at 0, hence the -1. findChild searches by object name through all
        // descendants of that popup, so an action belonging to another menu is not found.
        QAction* action = m_form->PopupMenus[menu - 1]->findChild<QAction*>(item);
        QVERIFY(action);

        if (kind == QLatin1String("load")) {
            QFile file(QString::fromStdString(path));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The values are all the same, so cell (1, 1) must read 7 whatever size the grid takes
            // from the file.
            file.write("7\r\n7\r\n7\r\n7\r\n");
            // Closing writes the buffered text to disk before the command opens the same path.
            file.close();
            m_dialogs->openAnswers.push_back(path);
            action->trigger();
            QCOMPARE(cells.Cell(1, 1), std::string("7"));
        } else if (kind == QLatin1String("save")) {
            m_dialogs->saveAnswers.push_back(path);
            action->trigger();
            QFile file(QString::fromStdString(path));
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Only the first cell was seeded, so only the start of the file is compared: the value
            // followed by CR LF.
            QVERIFY(file.readAll().startsWith("5\r\n"));
        } else if (kind == QLatin1String("clear")) {
            action->trigger();
            QCOMPARE(cells.Cell(1, 1), std::string());
        } else {
            // The marker makes a transfer that copies nothing fail, since the target would still
            // hold "old".
            Grid(target).SetCell(1, 1, "old");
            action->trigger();
            QCOMPARE(Grid(target).Cell(1, 1), std::string("5"));
            QCOMPARE(m_form->PageControl1->currentIndex(), page);
        }
        // A refused transfer is reported through a message, so an empty list confirms that the
        // command was carried out without objection.
        QVERIFY(m_dialogs->messages.empty());
    }

    void nestedTransferItemSwitchesTabAndCopiesTheMatrix()
    {
        Workspace& model = m_form->Model();
        model.ScrollBar3.SetPosition(2); // transposition A: 2 rows x 3 columns
        model.ScrollBar2.SetPosition(3);
        // Words, an empty cell and a decimal comma are included to show that a transfer copies the
        // texts as they are and does not turn them into numbers. The table is indexed row first
        // but SetCell takes the column first: c = 3, r = 1 stores "-2,5".
        const char* const texts[2][3] = {{"1", "abc", "-2,5"}, {"", "7", "x"}};
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 3; ++c)
                model.StringGrid2.SetCell(c, r, texts[r - 1][c - 1]);

        QMenu* menu = RightClick(1);
        QVERIFY(menu);
        QAction* item =
            Path(menu, {QString::fromUtf8("Przenieś wartości macierzy do"),
                        QString::fromUtf8("Mnożenia macierzy"), QStringLiteral("Macierz A")});
        QVERIFY(item);
        item->trigger();
        // Triggering an action from code does not dismiss the popup as a user's click would, so
        // the menu is closed by hand.
        menu->close();

        // The target grid 5 sits on page 3 and must have taken over the shape of the source, 2
        // rows by 3 columns, in its label and its model alike.
        QCOMPARE(m_form->PageControl1->currentIndex(), 3);
        QCOMPARE(m_form->Label21->text(), QStringLiteral("2 x 3"));
        QCOMPARE(m_form->StringGrids[5]->model()->rowCount(), 2);
        QCOMPARE(m_form->StringGrids[5]->model()->columnCount(), 3);
        QCOMPARE(m_form->StringGrids[5]->CornerText(), QStringLiteral("A"));
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 3; ++c)
                QCOMPARE(Shown(5, c, r), QString::fromUtf8(texts[r - 1][c - 1]));
        QVERIFY(m_dialogs->messages.empty());
    }

    void transferOfANonSquareMatrixShowsTheMessageAndStays()
    {
        m_form->Model().ScrollBar5.SetPosition(2); // product A: 1 row x 2 columns
        QMenu* menu = RightClick(5);
        QVERIFY(menu);
        QAction* item = Path(menu, {QString::fromUtf8("Przenieś wartości macierzy do"),
                                    QStringLiteral("Obliczania wyznacznika")});
        QVERIFY(item);
        item->trigger();
        menu->close();

        // A 1 by 2 matrix has no determinant, so the transfer must stop with one message and go no
        // further.
        QCOMPARE(m_dialogs->messages.size(), size_t(1));
        QCOMPARE(QString::fromUtf8(m_dialogs->messages[0].text.c_str()),
                 QString::fromUtf8("Macierz nie jest macierzą kwadratową\n"
                                   "Nie można obliczyć jej wyznacznika."));
        QCOMPARE(QString::fromUtf8(m_dialogs->messages[0].caption.c_str()),
                 QStringLiteral("Informacja"));
        // Both the current page and the size of the determinant matrix stay as they were, so the
        // refusal came before anything was changed.
        QCOMPARE(m_form->PageControl1->currentIndex(), 3);
        QCOMPARE(m_form->Label2->text(), QStringLiteral("2x2"));
    }

    void loadItemFillsTheDeterminantMatrixFromTheChosenFile()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("m.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Nine values, one per line, make a matrix of order 3. The fifth is a word, to show how
        // text that is not a number is loaded.
        file.write("1\r\n2\r\n3\r\n4\r\nabc\r\n6\r\n7\r\n8\r\n9\r\n");
        file.close();
        m_dialogs->openAnswers.push_back(path.toStdString());

        QMenu* menu = RightClick(0);
        QVERIFY(menu);
        QAction* item = Path(menu, {QStringLiteral("Wczytaj macierz z pliku")});
        QVERIFY(item);
        item->trigger();
        menu->close();

        // The queued path has been taken, so the command did ask for a file.
        QVERIFY(m_dialogs->openAnswers.empty());
        QCOMPARE(m_form->ScrollBars[0]->value(), 3);
        QCOMPARE(m_form->Label2->text(), QStringLiteral("3x3"));
        QCOMPARE(m_form->StringGrids[0]->model()->rowCount(), 3);
        // The word "abc" arrives as "0"; the other values keep their place.
        const QStringList expected = {"1", "2", "3", "4", "0", "6", "7", "8", "9"};
        // Values fill the matrix row by row: i = 5 gives column 1 + 5 % 3 = 3 and row 1 + 5 / 3 =
        // 2, where "6" is expected.
        for (int i = 0; i < 9; ++i)
            QCOMPARE(Shown(0, 1 + i % 3, 1 + i / 3), expected[i]);
    }

    void loadOfAMissingFileShowsTheErrorBox()
    {
        QTemporaryDir folder;
        // The folder exists but the file is never created, so the load fails on opening it.
        const QString path = folder.filePath(QStringLiteral("missing.txt"));
        m_dialogs->openAnswers.push_back(path.toStdString());
        QMenu* menu = RightClick(3);
        QVERIFY(menu);
        QAction* item = Path(menu, {QStringLiteral("Wczytaj macierz z pliku")});
        QVERIFY(item);
        item->trigger();
        menu->close();

        QCOMPARE(m_dialogs->errorBoxes.size(), size_t(1));
        QCOMPARE(QString::fromStdString(m_dialogs->errorBoxes[0]),
                 "Cannot open file \"" + path + "\". No such file or directory.");
        m_dialogs->errorBoxes.clear();
        // A failed load leaves the matrix at its former size.
        QCOMPARE(m_form->Label6->text(), QStringLiteral("2x2"));
    }
};

// The .moc file has to be included after the class because a Q_OBJECT class defined in a .cpp file
// needs its generated code in the same translation unit.
TABULON_WIDGET_TEST_MAIN(ContextMenuTest)
#include "context_menu_test.moc"
