#include "grid_view.h"

#include "cell_grid_model.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>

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
            QPersistentModelIndex target(index);
            connect(line, &QLineEdit::textChanged, line, [target](const QString& text) {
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
