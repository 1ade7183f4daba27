/*
 * Builds the context menus of the matrix grids from one constant table and attaches each to its
 * grid. The table is a flat list in which every item carries its nesting level, and
 * CreatePopupMenus walks it in order, opening submenus as it meets them. Handlers take the window
 * as an argument, so the table needs no window to exist and is bound to one only when an item is
 * triggered. Captions are stored as source texts and translated during building. Copy, and then
 * paste or the steps item, are added below the items from the table.
 */
#include "grid_view.h"
#include "quorvex_.h"

#include <QAction>
#include <QMenu>

#include <array>
#include <functional>
#include <vector>

namespace {

using Handler = std::function<void(TForm1&)>;

// Negative because 0 is a real picture, the one used by the load items.
constexpr int kNoPicture = -1;

// One item as the designer lists it: a level-2 item sits in the submenu of the level-1 item
// above it, a level-3 item in that of the level-2 item above it. A caption "-" is a separator;
// an item without a handler opens a submenu.
struct MenuItem {
    // Runs from 1 to 3. An item has to follow the submenu it belongs to, and no level may be
    // skipped on the way down, or there is no parent menu to receive it.
    int level;
    // Becomes the object name of the action, and of the submenu too if the item opens one. It is
    // read as Latin-1, so keep it to plain ASCII.
    const char* name;
    // The untranslated source text. It reaches tr() as a variable, which the translation tools
    // cannot extract, so each caption has to be marked with QT_TRANSLATE_NOOP where it is written.
    const char* caption;
    int picture; // index into ImageList1
    // Holds either a TForm1 member function, which std::function calls on the form passed in, or a
    // lambda from the helpers below. A nullptr in the table makes it empty, and that is what
    // CreatePopupMenus tests.
    Handler handler;
};

// One entry per grid. The entry's position in the table is the menu's number, which differs from
// the grid's.
struct PopupMenu {
    const char* name;
    // Does not follow the menu names: PopupMenu3 belongs to grid 3, PopupMenu4 to grid 5 and
    // PopupMenu5 to grid 2.
    int grid; // index into StringGrids
    // In display order, with the contents of a submenu listed directly after the item that opens
    // it.
    std::vector<MenuItem> items;
};

// QT_TRANSLATE_NOOP leaves the text as it is, so these constants can be initialised before a
// translator is installed; the lookup happens in CreatePopupMenus. Menus 5, 6, 8 and 11 have no
// load item.
const char* const kLoad = QT_TRANSLATE_NOOP("TForm1", "Wczytaj macierz z pliku");
const char* const kSave = QT_TRANSLATE_NOOP("TForm1", "Zapisz macierz do pliku");
// Opens the submenu of destinations, which differs from menu to menu. PopupMenu1 has no
// determinant entry, PopupMenu4 and PopupMenu7 have no multiplication entry, and PopupMenu9 offers
// only Macierz B under the system of equations.
const char* const kTransfer = QT_TRANSLATE_NOOP("TForm1", "Przenieś wartości macierzy do");
const char* const kToDeterminant = QT_TRANSLATE_NOOP("TForm1", "Obliczania wyznacznika");
const char* const kToTransposition = QT_TRANSLATE_NOOP("TForm1", "Transponowania macierzy");
const char* const kToInverse = QT_TRANSLATE_NOOP("TForm1", "Odwracania macierzy");
const char* const kToProduct = QT_TRANSLATE_NOOP("TForm1", "Mnożenia macierzy");
// Listed in the same menus as the load item, so menus 5, 6, 8 and 11 lack both.
const char* const kClear = QT_TRANSLATE_NOOP("TForm1", "Wyczyść macierz");
const char* const kToSystem = QT_TRANSLATE_NOOP("TForm1", "Układu równań");
// Used in every menu for the submenu that leads to the system of equations. Like the plain numbers
// in the table, it must be a valid index for ImageList1.
constexpr int kSystemPicture = 8;

// The linear system's items run the model's commands by number.
Handler Load(int number)
{
    // The number is captured by value, so the handler stays valid after this function returns.
    // Load(6) in PopupMenu9 ends up calling LoadMatrixItem(6) on the window whose item was
    // clicked.
    return [number](TForm1& form) { form.LoadMatrixItem(number); };
}
// Save numbers are counted separately from load numbers: grid 8 loads with 6 but saves with 9, and
// grid 9 loads with 7 but saves with 10. Neither is the grid index.
Handler Save(int number)
{
    return [number](TForm1& form) { form.SaveMatrixItem(number); };
}
// Each number stands for one source and one destination. The table uses 30 to 64 without gaps or
// repeats: 30 takes the matrix of grid 0 to Macierz A of the system and 31 takes it to Macierz B.
// The older menus use these numbers just for the system's two matrices and call named click
// methods for the rest.
Handler Transfer(int number)
{
    return [number](TForm1& form) { form.TransferItem(number); };
}
// Uses the same numbers as Load for the same grid, 6 for grid 8 and 7 for grid 9.
Handler Clear(int number)
{
    return [number](TForm1& form) { form.ClearMatrixItem(number); };
}

// clang-format off
const std::array<PopupMenu, kGridCount> kPopupMenus = {{
    {"PopupMenu1", 0, {
        {1, "Wczytajmacierzzpliku1", kLoad, 0, &TForm1::Wczytajmacierzzpliku1Click},
        {1, "Zapiszmacierzdopliku1", kSave, 1, &TForm1::Zapiszmacierzdopliku1Click},
        {1, "Przeniewartocimacierzydo1", kTransfer, 2, nullptr},
        {2, "ransponowaniamacierzy1", kToTransposition, 5, &TForm1::ransponowaniamacierzy1Click},
        {2, "Odwracaniamacierzy1", kToInverse, 6, &TForm1::Odwracaniamacierzy1Click},
        {2, "Mnoeniamacierzy1", kToProduct, 7, nullptr},
        {3, "MacierzA1", QT_TRANSLATE_NOOP("TForm1", "Macierz A"), kNoPicture, &TForm1::MacierzA1Click},
        {3, "MacierzB1", QT_TRANSLATE_NOOP("TForm1", "Macierz B"), kNoPicture, &TForm1::MacierzB1Click},
        {2, "Ukladurownan1", kToSystem, kSystemPicture, nullptr},
        {3, "UkladA1", QT_TRANSLATE_NOOP("TForm1", "Macierz A"), kNoPicture, Transfer(30)},
        {3, "UkladB1", QT_TRANSLATE_NOOP("TForm1", "Macierz B"), kNoPicture, Transfer(31)},
        {1, "N1", "-", kNoPicture, nullptr},
        {1, "Wyczymacierz1", kClear, 3, &TForm1::Wyczymacierz1Click},
    }},
    {"PopupMenu2", 1, {
        {1, "Wczytajmacierzzpliku2", kLoad, 0, &TForm1::Wczytajmacierzzpliku2Click},
        {1, "Zapiszmacierzdopliku2", kSave, 1, &TForm1::Zapiszmacierzdopliku2Click},
        {1, "Przeniewartocimacierzydo2", kTransfer, 2, nullptr},
        {2, "Obliczaniawyznacznika1", kToDeterminant, 4, &TForm1::Obliczaniawyznacznika1Click},
        {2, "Odwracaniamacierzy2", kToInverse, 6, &TForm1::Odwracaniamacierzy2Click},
        {2, "Mnoeniamacierzy2", kToProduct, 7, nullptr},
        {3, "MacierzA2", QT_TRANSLATE_NOOP("TForm1", "Macierz A"), kNoPicture, &TForm1::MacierzA2Click},
        {3, "MacierzB2", QT_TRANSLATE_NOOP("TForm1", "Macierz B"), kNoPicture, &TForm1::MacierzB2Click},
        {2, "Ukladurownan2", kToSystem, kSystemPicture, nullptr},
        {3, "UkladA2", QT_TRANSLATE_NOOP("TForm1", "Macierz A"), kNoPicture, Transfer(32)},
        {3, "UkladB2", QT_TRANSLATE_NOOP("TForm1", "Macierz B"), kNoPicture, Transfer(33)},
        {1, "N2", "-", kNoPicture, nullptr},
        {1, "Wyczymacierz2", kClear, 3, &TForm1::Wyczymacierz2Click},
    }},
    {"PopupMenu3", 3, {
        {1, "Wczytajmacierzzpliku3", kLoad, 0, &TForm1::Wczytajmacierzzpliku3Click},
        {1, "Zapiszmacierzdopliku3", kSave, 1, &TForm1::Zapiszmacierzdopliku3Click},
        {1, "Przeniewartocimacierzydo3", kTransfer, 2, nullptr},
        {2, "Obliczaniawyznacznika2", kToDeterminant, 4, &TForm1::Obliczaniawyznacznika2Click},
        {2, "ransponowaniamacierzy2", kToTransposition, 5, &TForm1::ransponowaniamacierzy2Click},
        {2, "Mnoeniamacierzy3", kToProduct, 7, nullptr},
        {3, "MacierzA3", QT_TRANSLATE_NOOP("TForm1", "Macierz A"), kNoPicture, &TForm1::MacierzA3Click},
        {3, "MacierzB3", QT_TRANSLATE_NOOP("TForm1", "Macierz B"), kNoPicture, &TForm1::MacierzB3Click},
        {2, "Ukladurownan3", kToSystem, kSystemPicture, nullptr},
        {3, "UkladA3", QT_TRANSLATE_NOOP("TForm1", "Macierz A"), kNoPicture, Transfer(34)},
        {3, "UkladB3", QT_TRANSLATE_NOOP("TForm1", "Macierz B"), kNoPicture, Transfer(35)},
        {1, "N3", "-", kNoPicture, nullptr},
        {1, "Wyczymacierz3", kClear, 3, &TForm1::Wyczymacierz3Click},
    }},
    {"PopupMenu4", 5, {
        {1, "Wczytajmacierzzpliku4", kLoad, 0, &TForm1::Wczytajmacierzzpliku4Click},
        {1, "Zapiszmacierzdopliku4", kSave, 1, &TForm1::Zapiszmacierzdopliku4Click},
        {1, "Przeniewartocimacierzydo4", kTransfer, 2, nullptr},
        {2, "Obliczaniawyznacznika3", kToDeterminant, 4, &TForm1::Obliczaniawyznacznika3Click},
        {2, "ransponowaniamacierzy3", kToTransposition, 5, &TForm1::ransponowaniamacierzy3Click},
        {2, "Odwracaniamacierzy3", kToInverse, 6, &TForm1::Odwracaniamacierzy3Click},
        {2, "Ukladurownan4", kToSystem, kSystemPicture, nullptr},
        {3, "UkladA4", QT_TRANSLATE_NOOP("TForm1", "Macierz A"), kNoPicture, Transfer(36)},
        {3, "UkladB4", QT_TRANSLATE_NOOP("TForm1", "Macierz B"), kNoPicture, Transfer(37)},
        {1, "N4", "-", kNoPicture, nullptr},
        {1, "Wyczymacierz4", kClear, 3, &TForm1::Wyczymacierz4Click},
    }},
    {"PopupMenu5", 2, {
        {1, "Zapiszmacierzdopliku6", kSave, 1, &TForm1::Zapiszmacierzdopliku6Click},
        {1, "MenuItem1", kTransfer, 2, nullptr},
        {2, "MenuItem2", kToDeterminant, 4, &TForm1::MenuItem2Click},
        {2, "MenuItem3", kToInverse, 6, &TForm1::MenuItem3Click},
        {2, "MenuItem4", kToProduct, 7, nullptr},
        {3, "MenuItem5", QT_TRANSLATE_NOOP("TForm1", "Macierz A"), kNoPicture, &TForm1::MenuItem5Click},
        {3, "MenuItem6", QT_TRANSLATE_NOOP("TForm1", "Macierz B"), kNoPicture, &TForm1::MenuItem6Click},
        {2, "Ukladurownan5", kToSystem, kSystemPicture, nullptr},
        {3, "UkladA5", QT_TRANSLATE_NOOP("TForm1", "Macierz A"), kNoPicture, Transfer(38)},
        {3, "UkladB5", QT_TRANSLATE_NOOP("TForm1", "Macierz B"), kNoPicture, Transfer(39)},
    }},
    {"PopupMenu6", 4, {
        {1, "Zapiszmacierzdopliku7", kSave, 1, &TForm1::Zapiszmacierzdopliku7Click},
        {1, "MenuItem7", kTransfer, 2, nullptr},
        {2, "MenuItem8", kToDeterminant, 4, &TForm1::MenuItem8Click},
        {2, "MenuItem9", kToTransposition, 5, &TForm1::MenuItem9Click},
        {2, "MenuItem10", kToProduct, 7, nullptr},
        {3, "MenuItem11", QT_TRANSLATE_NOOP("TForm1", "Macierz A"), kNoPicture, &TForm1::MenuItem11Click},
        {3, "MenuItem12", QT_TRANSLATE_NOOP("TForm1", "Macierz B"), kNoPicture, &TForm1::MenuItem12Click},
        {2, "Ukladurownan6", kToSystem, kSystemPicture, nullptr},
        {3, "UkladA6", QT_TRANSLATE_NOOP("TForm1", "Macierz A"), kNoPicture, Transfer(40)},
        {3, "UkladB6", QT_TRANSLATE_NOOP("TForm1", "Macierz B"), kNoPicture, Transfer(41)},
    }},
    {"PopupMenu7", 6, {
        {1, "Wczytajmacierzzpliku5", kLoad, 0, &TForm1::Wczytajmacierzzpliku5Click},
        {1, "Zapiszmacierzdopliku5", kSave, 1, &TForm1::Zapiszmacierzdopliku5Click},
        {1, "MenuItem13", kTransfer, 2, nullptr},
        {2, "MenuItem14", kToDeterminant, 4, &TForm1::MenuItem14Click},
        {2, "MenuItem15", kToTransposition, 5, &TForm1::MenuItem15Click},
        {2, "MenuItem16", kToInverse, 6, &TForm1::MenuItem16Click},
        {2, "Ukladurownan7", kToSystem, kSystemPicture, nullptr},
        {3, "UkladA7", QT_TRANSLATE_NOOP("TForm1", "Macierz A"), kNoPicture, Transfer(42)},
        {3, "UkladB7", QT_TRANSLATE_NOOP("TForm1", "Macierz B"), kNoPicture, Transfer(43)},
        {1, "N5", "-", kNoPicture, nullptr},
        {1, "Wyczymacierz5", kClear, 3, &TForm1::Wyczymacierz5Click},
    }},
    {"PopupMenu8", 7, {
        {1, "Zapiszmacierzdopliku8", kSave, 1, &TForm1::Zapiszmacierzdopliku8Click},
        {1, "MenuItem17", kTransfer, kNoPicture, nullptr},
        {2, "MenuItem18", kToDeterminant, 4, &TForm1::MenuItem18Click},
        {2, "MenuItem19", kToTransposition, 5, &TForm1::MenuItem19Click},
        {2, "MenuItem20", kToInverse, 6, &TForm1::MenuItem20Click},
        {2, "Ukladurownan8", kToSystem, kSystemPicture, nullptr},
        {3, "UkladA8", QT_TRANSLATE_NOOP("TForm1", "Macierz A"), kNoPicture, Transfer(44)},
        {3, "UkladB8", QT_TRANSLATE_NOOP("TForm1", "Macierz B"), kNoPicture, Transfer(45)},
    }},
    {"PopupMenu9", 8, {
        {1, "Wczytajmacierzzpliku9", kLoad, 0, Load(6)},
        {1, "Zapiszmacierzdopliku9", kSave, 1, Save(9)},
        {1, "Przeniewartocimacierzydo9", kTransfer, 2, nullptr},
        {2, "Obliczaniawyznacznika9", kToDeterminant, 4, Transfer(46)},
        {2, "ransponowaniamacierzy9", kToTransposition, 5, Transfer(47)},
        {2, "Odwracaniamacierzy9", kToInverse, 6, Transfer(48)},
        {2, "Mnoeniamacierzy9", kToProduct, 7, nullptr},
        {3, "MacierzA9", QT_TRANSLATE_NOOP("TForm1", "Macierz A"), kNoPicture, Transfer(49)},
        {3, "MacierzB9", QT_TRANSLATE_NOOP("TForm1", "Macierz B"), kNoPicture, Transfer(50)},
        {2, "Ukladurownan9", kToSystem, kSystemPicture, nullptr},
        {3, "UkladB9", QT_TRANSLATE_NOOP("TForm1", "Macierz B"), kNoPicture, Transfer(51)},
        {1, "N9", "-", kNoPicture, nullptr},
        {1, "Wyczymacierz9", kClear, 3, Clear(6)},
    }},
    {"PopupMenu10", 9, {
        {1, "Wczytajmacierzzpliku10", kLoad, 0, Load(7)},
        {1, "Zapiszmacierzdopliku10", kSave, 1, Save(10)},
        {1, "Przeniewartocimacierzydo10", kTransfer, 2, nullptr},
        {2, "Obliczaniawyznacznika10", kToDeterminant, 4, Transfer(52)},
        {2, "ransponowaniamacierzy10", kToTransposition, 5, Transfer(53)},
        {2, "Odwracaniamacierzy10", kToInverse, 6, Transfer(54)},
        {2, "Mnoeniamacierzy10", kToProduct, 7, nullptr},
        {3, "MacierzA10", QT_TRANSLATE_NOOP("TForm1", "Macierz A"), kNoPicture, Transfer(55)},
        {3, "MacierzB10", QT_TRANSLATE_NOOP("TForm1", "Macierz B"), kNoPicture, Transfer(56)},
        {2, "Ukladurownan10", kToSystem, kSystemPicture, nullptr},
        {3, "UkladA10", QT_TRANSLATE_NOOP("TForm1", "Macierz A"), kNoPicture, Transfer(57)},
        {1, "N10", "-", kNoPicture, nullptr},
        {1, "Wyczymacierz10", kClear, 3, Clear(7)},
    }},
    {"PopupMenu11", 10, {
        {1, "Zapiszmacierzdopliku11", kSave, 1, Save(11)},
        {1, "Przeniewartocimacierzydo11", kTransfer, 2, nullptr},
        {2, "Obliczaniawyznacznika11", kToDeterminant, 4, Transfer(58)},
        {2, "ransponowaniamacierzy11", kToTransposition, 5, Transfer(59)},
        {2, "Odwracaniamacierzy11", kToInverse, 6, Transfer(60)},
        {2, "Mnoeniamacierzy11", kToProduct, 7, nullptr},
        {3, "MacierzA11", QT_TRANSLATE_NOOP("TForm1", "Macierz A"), kNoPicture, Transfer(61)},
        {3, "MacierzB11", QT_TRANSLATE_NOOP("TForm1", "Macierz B"), kNoPicture, Transfer(62)},
        {2, "Ukladurownan11", kToSystem, kSystemPicture, nullptr},
        {3, "UkladA11", QT_TRANSLATE_NOOP("TForm1", "Macierz A"), kNoPicture, Transfer(63)},
        {3, "UkladB11", QT_TRANSLATE_NOOP("TForm1", "Macierz B"), kNoPicture, Transfer(64)},
    }},
}};
// clang-format on

} // namespace

// Needs StringGrids to be filled and the input grids to be marked, because it reads that mark and
// attaches the menus to the views.
void TForm1::CreatePopupMenus()
{
    for (std::size_t m = 0; m < kPopupMenus.size(); ++m) {
        const PopupMenu& menuLayout = kPopupMenus[m];
        // The window is the parent, so it deletes the menus together with itself.
        auto* menu = new QMenu(this);
        menu->setObjectName(QString::fromLatin1(menuLayout.name));
        // menus[level - 1] receives the items of that level.
        std::array<QMenu*, 3> menus{menu, nullptr, nullptr};
        // In PopupMenu1 the transfer item of level 1 goes into menus[0] and its submenu into
        // menus[1]. The multiplication item of level 2 is added there and puts its own submenu in
        // menus[2], which receives the two matrices of level 3. The next level 2 submenu, for the
        // system, then replaces menus[2], so later level 3 items land in the new one.
        for (const MenuItem& item : menuLayout.items) {
            // Level 0 or a level above 3 makes at() throw instead of reading past the array.
            QMenu* parent = menus.at(item.level - 1);
            const QString name = QString::fromLatin1(item.name);
            const QString caption = tr(item.caption);
            QAction* action = nullptr;
            // Tested before the handler, because separators have none either and would otherwise
            // become submenus. The comparison uses the translated caption, so a "-" must come
            // through translation unchanged.
            if (caption == QLatin1String("-")) {
                action = parent->addSeparator();
            } else if (!item.handler) {
                QMenu* submenu = parent->addMenu(caption);
                submenu->setObjectName(name);
                // The submenu of a level 1 item is stored at index 1, where items of level 2 look
                // for their parent. A level 3 item cannot open a submenu: at(3) would throw.
                menus.at(item.level) = submenu;
                // The action that represents the submenu in its parent, so the name and icon below
                // are set the same way for submenus as for plain items.
                action = submenu->menuAction();
            } else {
                action = parent->addAction(caption);
                // The handler is copied into the lambda, and the window is supplied here, at the
                // point where the item is triggered.
                connect(action, &QAction::triggered, this,
                        [this, handler = item.handler] { handler(*this); });
            }
            action->setObjectName(name);
            // Separators and the level 3 matrix items carry kNoPicture, and ImageList1 is not
            // asked for that index.
            if (item.picture != kNoPicture)
                action->setIcon(ImageList1(item.picture));
        }
        // The clipboard items close every menu; only the input grids take a paste.
        const int grid = menuLayout.grid;
        // Sets the shared items apart from those of the table, whose last entry is the clear item
        // in some menus and a submenu in the others.
        menu->addSeparator();
        connect(menu->addAction(tr("Kopiuj")), &QAction::triggered, this,
                [this, grid] { CopyCells(grid); });
        // The grid number is copied into the lambdas, so each menu acts on its own grid even when
        // another one has the focus.
        if (StringGrids.at(grid)->IsInputGrid()) {
            connect(menu->addAction(tr("Wklej")), &QAction::triggered, this,
                    [this, grid] { PasteCells(grid); });
        } else {
            // Result grids get this item in the place where input grids have paste.
            AddStepsItem(menu);
        }
        // PopupMenus is indexed by menu and StringGrids by grid, and the two must not be swapped:
        // entry 2 of the table goes to grid 3, entry 4 to grid 2.
        PopupMenus[m] = menu;
        StringGrids.at(grid)->SetPopupMenu(menu);
    }
}
