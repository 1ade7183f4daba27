#include "grid_view.h"

#include "cell_grid_model.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QStyledItemDelegate>

#include <limits>

namespace {

constexpr int kCellWidth = 40;
constexpr int kCellHeight = 24;

// The editor writes into the grid at every change, so a command started while a cell is still
// being edited reads what has been typed so far.
class LiveEditDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // A line edit cuts its text at 32767 characters unless told otherwise, and the cut
            // text would be written back into the cell.
            line->setMaxLength(std::numeric_limits<int>::max());
            QPersistentModelIndex target(index);
            auto* self = const_cast<LiveEditDelegate*>(this);
            connect(line, &QLineEdit::textChanged, line, [self, line, target](const QString& text) {
                // A cell holds one line: a line break typed or pasted ends the edit, keeping
                // the text before it.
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
            });
        }
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // Rewriting the text the editor already holds would move its cursor to the end.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            const QString text = index.data(Qt::EditRole).toString();
            if (line->text() != text)
                line->setText(text);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
};

} // namespace

GridView::GridView(CellGrid& grid, bool editable, QWidget* parent)
    : QTableView(parent), m_model(new CellGridModel(grid, editable, this)),
      m_corner(new QLabel(this))
{
    setModel(m_model);
    setItemDelegate(new LiveEditDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setShowGrid(true);
    setWordWrap(false);
    setEditTriggers(editable ? QAbstractItemView::AllEditTriggers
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
        header->setSectionsClickable(false);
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
    connect(m_model, &CellGridModel::cornerChanged, this,
            [this] { m_corner->setText(CornerText()); });
    PlaceCorner();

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
    const std::string text = m_model->Grid().Cell(0, 0);
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

void GridView::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_popup)
        return;
    // Events from the cell area arrive in its own coordinates.
    const QModelIndex at = indexAt(event->pos());
    if (at.isValid())
        setCurrentIndex(at);
    m_popup->popup(event->globalPos());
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
