#include "grid_view.h"

#include "accessible_names.h"
#include "cell_grid_model.h"
#include "files/text_block.h"
#include "grids/cell_grid.h"
#include "handler_guard.h"
#include "local_text.h"
#include "not_done.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr int kCellWidth = 40;
constexpr int kCellHeight = 24;
// A column stops growing here; a text wider still is cut and shown whole in a tooltip.
constexpr int kWidestColumn = 360;
// Only this much of a text is measured: more would not fit the widest column anyway.
constexpr int kMeasuredChars = 200;
// Of each column, texts this many characters shorter than its longest are not measured, and
// at most this many texts are.
constexpr std::size_t kLengthSlack = 2;
constexpr int kMeasuredPerColumn = 64;
// A tooltip shows a long text's start: enough to read any number whole.
constexpr int kToolTipChars = 2000;

int TextWidth(const QFontMetrics& metrics, const QString& text)
{
    return metrics.horizontalAdvance(text.left(kMeasuredChars));
}

// Widths measured once per fit. Where the font's ten figures share one advance, as fonts set
// for tables do, texts that differ only in their figures have one width: the 65534 numbers of
// the headers of a grid of the largest size are then five measurements, not 65534.
class WidthMemo {
public:
    explicit WidthMemo(const QFont& font) : m_metrics(font)
    {
        const int zero = m_metrics.horizontalAdvance(QLatin1Char('0'));
        for (char figure = '1'; figure <= '9'; ++figure)
            m_sameFigures =
                m_sameFigures && m_metrics.horizontalAdvance(QLatin1Char(figure)) == zero;
    }

    int Width(QString text)
    {
        text.truncate(kMeasuredChars);
        QString key = text;
        if (m_sameFigures)
            for (QChar& c : key)
                if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
                    c = QLatin1Char('0');
        const auto found = m_widths.constFind(key);
        if (found != m_widths.constEnd())
            return *found;
        const int width = m_metrics.horizontalAdvance(text);
        m_widths.insert(key, width);
        return width;
    }

private:
    QFontMetrics m_metrics;
    bool m_sameFigures = true;
    QHash<QString, int> m_widths;
};

// The editor writes into the grid at every change, so a command started while a cell is still
// being edited reads what has been typed so far. Because of that, Esc cannot simply drop the
// editor: it writes back the text the cell held when editing began. Enter ends the edit and
// lets the view move on.
class LiveEditDelegate : public QStyledItemDelegate {
public:
    LiveEditDelegate(std::function<void()> afterEnter, QObject* parent)
        : QStyledItemDelegate(parent), m_afterEnter(std::move(afterEnter))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The view sees the editor's keys too, for a block pasted while a cell is edited.
        editor->installEventFilter(this->parent());
        m_edited = index;
        m_textBefore = index.data(Qt::EditRole).toString();
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // A line edit cuts its text at 32767 characters unless told otherwise, and the cut
            // text would be written back into the cell.
            line->setMaxLength(std::numeric_limits<int>::max());
            QPersistentModelIndex target(index);
            auto* self = const_cast<LiveEditDelegate*>(this);
            connect(line, &QLineEdit::textChanged, line, [self, line, target](const QString& text) {
                // Called from inside the line edit: nothing may leave it.
                Guarded(
                    [&] {
                        // A cell holds one line: a line break typed or pasted ends the edit,
                        // keeping the text before it.
                        const qsizetype lineBreak = text.indexOf(QRegularExpression("[\r\n]"));
                        if (lineBreak >= 0) {
                            line->setText(text.left(lineBreak));
                            emit self->commitData(line);
                            emit self->closeEditor(line);
                            return;
                        }
                        if (target.isValid())
                            const_cast<QAbstractItemModel*>(target.model())
                                ->setData(target, text, Qt::EditRole);
                    },
                    nullptr, line, NotDone::kCellEdit);
            });
        }
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // Rewriting the text the editor already holds would move its cursor to the end. A
        // point the cell stores as the decimal separator keeps the text's length: the cursor
        // stays where the user types.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            const QString text = index.data(Qt::EditRole).toString();
            if (line->text() != text) {
                const bool sameLength = line->text().size() == text.size();
                const int cursor = line->cursorPosition();
                line->setText(text);
                if (sameLength)
                    line->setCursorPosition(cursor);
            }
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        return GuardedEvent(editor, event,
                            [&] { return FilterEditorEvent(editor, object, event); });
    }

private:
    bool FilterEditorEvent(QWidget* editor, QObject* object, QEvent* event)
    {
        if (editor && event->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_afterEnter();
                return true;
            case Qt::Key_Escape: {
                const QPersistentModelIndex edited = m_edited;
                emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
                if (edited.isValid())
                    const_cast<QAbstractItemModel*>(edited.model())
                        ->setData(edited, m_textBefore, Qt::EditRole);
                return true;
            }
            default:
                break;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    std::function<void()> m_afterEnter;
    mutable QPersistentModelIndex m_edited;
    mutable QString m_textBefore;
};

// The fixed row or column ends at the last column or row: past it lies the grid's own ground,
// not a header band running on to the grid's edge.
class GridHeader : public QHeaderView {
public:
    GridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}

protected:
    // A click on a header selects its row or column.
    bool viewportEvent(QEvent* event) override
    {
        return GuardedEvent(this, event, [&] { return QHeaderView::viewportEvent(event); });
    }

    void paintEvent(QPaintEvent* event) override
    {
        QHeaderView::paintEvent(event);
        const int end = length() - offset();
        QRect rest = viewport()->rect();
        if (orientation() == Qt::Horizontal)
            rest.setLeft(end);
        else
            rest.setTop(end);
        if (rest.isEmpty())
            return;
        QPainter painter(viewport());
        painter.fillRect(rest, parentWidget()->palette().color(QPalette::Base));
    }
};

} // namespace

GridView::GridView(CellGrid& grid, bool editable, QWidget* parent)
    : QTableView(parent), m_model(new CellGridModel(grid, editable, this)),
      m_corner(new QLabel(this))
{
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
    setVerticalHeader(new GridHeader(Qt::Vertical, this));
    setModel(m_model);
    setItemDelegate(new LiveEditDelegate([this] { MoveAfterEnter(); }, this));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setShowGrid(true);
    setWordWrap(false);
    // A click only selects: typing, a double click or F2 opens the editor. Opening it on a
    // click of the current cell would wait out the double-click time, and the keys typed
    // meanwhile would go astray.
    setEditTriggers(editable
                        ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed
                        : QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setCornerButtonEnabled(false);

    QPalette pal = palette();
    pal.setColor(QPalette::Base, QColor(249, 255, 249));
    setPalette(pal);

    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setMinimumSectionSize(8);
        header->setHighlightSections(false);
        header->setSectionsClickable(true);
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    horizontalHeader()->setDefaultSectionSize(kCellWidth);
    horizontalHeader()->setFixedHeight(kCellHeight);
    verticalHeader()->setDefaultSectionSize(kCellHeight);
    verticalHeader()->setFixedWidth(kCellWidth);

    m_corner->setAutoFillBackground(true);
    m_corner->setBackgroundRole(QPalette::Button);
    m_corner->setIndent(3);
    m_corner->setFrameShape(QFrame::Panel);
    m_corner->setFrameShadow(QFrame::Raised);
    m_corner->setText(CornerText());
    connect(m_model, &CellGridModel::cornerChanged, this, [this] {
        m_corner->setText(CornerText());
        m_rowHeaderToFit = true;
        m_fitTimer.start();
        NameForScreenReaders();
    });
    PlaceCorner();
    NameForScreenReaders();
    for (auto shapeChanged :
         {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
          &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        connect(m_model, shapeChanged, this, [this] { NameForScreenReaders(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { NameForScreenReaders(); });

    m_fitTimer.setSingleShot(true);
    m_fitTimer.setInterval(0);
    connect(&m_fitTimer, &QTimer::timeout, this, [this] { FitColumns(); });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                ColumnsChanged(from.column(), to.column());
            });
    connect(m_model, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation, int first, int last) {
                if (orientation == Qt::Horizontal) {
                    ColumnsChanged(first, last);
                } else {
                    m_rowHeaderToFit = true;
                    m_fitTimer.start();
                }
            });
    connect(m_model, &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex&, int first, int last) { ColumnsChanged(first, last); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { AllColumnsChanged(); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { AllColumnsChanged(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { AllColumnsChanged(); });
    AllColumnsChanged();

    // The header cells and the corner belong to the grid too: a right click there opens
    // the same menu as over the cells.
    for (QWidget* part :
         {static_cast<QWidget*>(horizontalHeader()), static_cast<QWidget*>(verticalHeader()),
          static_cast<QWidget*>(m_corner)}) {
        part->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(part, &QWidget::customContextMenuRequested, this, [this, part](const QPoint& at) {
            if (m_popup)
                m_popup->popup(part->mapToGlobal(at));
        });
    }
}

QString GridView::CornerText() const
{
    return FromLocal(m_model->Grid().Cell(0, 0));
}

void GridView::NameForScreenReaders()
{
    setAccessibleName(
        GridAccessibleName(CornerText(), m_model->rowCount(), m_model->columnCount()));
    setAccessibleDescription(m_model->Editable()
                                 ? QCoreApplication::translate("Tabulon", "Macierz do wpisania")
                                 : QCoreApplication::translate("Tabulon", "Wynik obliczenia"));
}

void GridView::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_popup)
        return;
    // Events from the cell area arrive in its own coordinates.
    // A click inside the selected range keeps it, so its menu copies the whole range.
    const QModelIndex at = indexAt(event->pos());
    if (at.isValid() && !selectionModel()->isSelected(at))
        setCurrentIndex(at);
    m_popup->popup(event->globalPos());
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Copy) {
        emit copyRequested();
        return;
    }
    if (m_input && event == QKeySequence::Paste) {
        emit pasteRequested();
        return;
    }
    if (m_input && event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        emit clearRequested();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        state() != EditingState) {
        MoveAfterEnter();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!QTableView::edit(index, trigger, event))
        return false;
    // A typed character replaces the text; F2 and a double click keep it, to be corrected.
    if (trigger == EditKeyPressed || trigger == DoubleClicked) {
        if (auto* line = qobject_cast<QLineEdit*>(indexWidget(index)))
            line->end(false);
    }
    return true;
}

void GridView::keyboardSearch(const QString&)
{
    // Keys never jump to a cell by its text: in an input grid they start editing instead.
}

void GridView::MoveAfterEnter()
{
    const QModelIndex at = currentIndex();
    const int rows = model()->rowCount();
    const int cols = model()->columnCount();
    if (!at.isValid() || rows == 0 || cols == 0)
        return;
    int row = at.row() + 1;
    int col = at.column();
    if (row >= rows) {
        row = 0;
        col = (col + 1) % cols;
    }
    setCurrentIndex(model()->index(row, col));
}

void GridView::ColumnsChanged(int first, int last)
{
    // A long span is fitted with all the columns: one walk instead of a set of every column.
    if (static_cast<long long>(last - first + 1) * 4 > m_model->columnCount())
        m_allColumnsToFit = true;
    else
        for (int col = first; col <= last; ++col)
            m_columnsToFit.insert(col);
    m_fitTimer.start();
}

void GridView::AllColumnsChanged()
{
    m_allColumnsToFit = true;
    m_rowHeaderToFit = true;
    m_fitTimer.start();
}

// The room a cell's text needs beside its own width: the item's margins, the grid line, and a
// few pixels for the drawn text's rounding, which the measured width does not show.
int GridView::CellTextPadding() const
{
    return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1 + 4;
}

void GridView::FitColumns()
{
    WidthMemo cellWidths(font());
    WidthMemo headerWidths(horizontalHeader()->font());
    const int cellPadding = CellTextPadding();
    const int headerPadding =
        2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 1 + 4;
    const int rows = m_model->rowCount();
    const int cols = m_model->columnCount();
    std::vector<char> fit(static_cast<std::size_t>(std::max(cols, 0)), m_allColumnsToFit);
    for (const int col : m_columnsToFit)
        if (col < cols)
            fit[static_cast<std::size_t>(col)] = true;

    // Only stored texts are visited: empty cells cost nothing, so a large grid costs what it
    // holds, not its area. A few columns are looked up row by row, many in one walk.
    const CellGrid::Store& store = m_model->Grid().Texts();
    const bool fewColumns =
        !m_allColumnsToFit && m_columnsToFit.size() * 4 <= static_cast<std::size_t>(cols);
    const auto forEachText = [&](const auto& visit) {
        for (auto row = store.lower_bound(1); row != store.end() && row->first <= rows; ++row) {
            const auto& line = row->second;
            if (fewColumns) {
                for (const int col : m_columnsToFit)
                    if (const auto cell = line.find(col + 1); cell != line.end())
                        visit(col, cell->second);
                continue;
            }
            for (auto cell = line.lower_bound(1); cell != line.end() && cell->first <= cols; ++cell)
                if (fit[static_cast<std::size_t>(cell->first - 1)])
                    visit(cell->first - 1, cell->second);
        }
    };

    // Measuring every text of a large grid would hold the window up for seconds. Texts much
    // shorter than the longest are narrower in practice (figures share one width), so only the
    // longest few of each column are measured.
    std::vector<std::size_t> longest(fit.size(), 0);
    forEachText([&](int col, const std::string& text) {
        longest[static_cast<std::size_t>(col)] =
            std::max(longest[static_cast<std::size_t>(col)], text.size());
    });
    std::vector<int> widths(fit.size(), 0);
    std::vector<int> measured(fit.size(), 0);
    forEachText([&](int col, const std::string& text) {
        const auto at = static_cast<std::size_t>(col);
        const std::size_t candidate = longest[at] > kLengthSlack ? longest[at] - kLengthSlack : 0;
        if (text.size() < candidate || measured[at] == kMeasuredPerColumn)
            return;
        ++measured[at];
        const QString shown = QString::fromLocal8Bit(
            text.data(),
            static_cast<qsizetype>(std::min<std::size_t>(text.size(), kMeasuredChars)));
        widths[at] = std::max(widths[at], cellWidths.Width(shown) + cellPadding);
    });

    // A header that paints nothing meanwhile resizes a section without working out where it
    // lies on screen, which for every section of a wide grid would take a walk over all of
    // them each time.
    QHeaderView* header = horizontalHeader();
    const bool painting = header->updatesEnabled();
    header->setUpdatesEnabled(false);
    for (int col = 0; col < cols; ++col) {
        if (!fit[static_cast<std::size_t>(col)])
            continue;
        const int headerWidth =
            headerWidths.Width(
                m_model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString()) +
            headerPadding;
        const int width = std::clamp(std::max(headerWidth, widths[static_cast<std::size_t>(col)]),
                                     kCellWidth, kWidestColumn);
        if (header->sectionSize(col) != width)
            header->resizeSection(col, width);
    }
    header->setUpdatesEnabled(painting);
    m_columnsToFit.clear();
    m_allColumnsToFit = false;

    if (m_rowHeaderToFit) {
        int width = headerWidths.Width(CornerText()) + headerPadding;
        for (int row = 0; row < rows; ++row)
            width = std::max(
                width, headerWidths.Width(
                           m_model->headerData(row, Qt::Vertical, Qt::DisplayRole).toString()) +
                           headerPadding);
        verticalHeader()->setFixedWidth(std::clamp(width, kCellWidth, kWidestColumn));
        m_rowHeaderToFit = false;
        PlaceCorner();
    }
}

bool GridView::event(QEvent* event)
{
    return GuardedEvent(this, event, [&] { return QTableView::event(event); });
}

bool GridView::viewportEvent(QEvent* event)
{
    // The mouse, drops and the menu reach the view through its viewport.
    return GuardedEvent(this, event, [&] { return ViewportEvent(event); });
}

bool GridView::ViewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex at = indexAt(help->pos());
        const QString text = at.isValid() ? at.data(Qt::DisplayRole).toString() : QString();
        const QRect cell = visualRect(at);
        if (!text.isEmpty() &&
            TextWidth(QFontMetrics(font()), text) + CellTextPadding() > cell.width())
            QToolTip::showText(help->globalPos(), text.left(kToolTipChars), viewport(), cell);
        else
            QToolTip::hideText();
        return true;
    }
    return QTableView::viewportEvent(event);
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    PlaceCorner();
}

void GridView::PlaceCorner()
{
    m_corner->setGeometry(frameWidth(), frameWidth(), verticalHeader()->width(),
                          horizontalHeader()->height());
    m_corner->raise();
}

void GridView::SetInputGrid(bool input)
{
    m_input = input;
    setAcceptDrops(input);
    viewport()->setAcceptDrops(input);
}

QRect GridView::SelectedCells() const
{
    const QItemSelection selection = selectionModel()->selection();
    QRect cells;
    for (const QItemSelectionRange& range : selection)
        cells |= QRect(range.left() + 1, range.top() + 1, range.width(), range.height());
    if (cells.isEmpty()) {
        const QModelIndex current = currentIndex();
        cells = current.isValid() ? QRect(current.column() + 1, current.row() + 1, 1, 1)
                                  : QRect(1, 1, 1, 1);
    }
    return cells;
}

bool GridView::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedEvent(this, event, [&] { return FilterEditorEvent(watched, event); });
}

bool GridView::FilterEditorEvent(QObject* watched, QEvent* event)
{
    // A block goes into the grid even while a cell is edited; a one-cell text goes into the
    // editor as usual.
    if (m_input && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event) == QKeySequence::Paste &&
        IsMultiCellText(QGuiApplication::clipboard()->text().toStdString())) {
        if (auto* editor = qobject_cast<QWidget*>(watched)) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        emit pasteRequested();
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void GridView::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_input && (event->mimeData()->hasUrls() || event->mimeData()->hasText()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void GridView::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_input)
        event->acceptProposedAction();
    else
        event->ignore();
}

void GridView::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!m_input) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Dropped files load; a link that is not a local file is not read as text either.
    if (data->hasUrls()) {
        const QUrl url = data->urls().constFirst();
        if (url.isLocalFile())
            emit fileDropped(url.toLocalFile());
        return;
    }
    if (!data->hasText())
        return;
    // The cell under the drop point takes the block's top-left text; past the last cell, the
    // nearest edge cell does.
    const QPoint at = event->position().toPoint();
    int col = columnAt(at.x());
    int row = rowAt(at.y());
    if (col < 0)
        col = at.x() < 0 ? 0 : model()->columnCount() - 1;
    if (row < 0)
        row = at.y() < 0 ? 0 : model()->rowCount() - 1;
    emit textDropped(data->text(), col + 1, row + 1);
}
