/*
 * Lists the reference's lines beside the editor, colours them by their pairing and scrolls them
 * level with a given height on the screen. ReferencePane owns the widgets and passes rows and
 * pairs on to ReferenceRows, which signals what to repaint and answers the view through data().
 * SetReference comes first, since SetPaired fits its flags to the rows already there.
 */
#include "reference_pane/reference_pane.h"

#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace klatkarz {

void ReferenceRows::SetRows(std::vector<QString> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  // Rows count as paired until SetPaired says otherwise, so a new list does not flash up as
  // unpaired.
  paired_.assign(rows_.size(), 1);
  first_ = last_ = 0;
  endResetModel();
}

void ReferenceRows::SetPaired(std::vector<uint8_t> paired) {
  // Keeps one flag per row, which data() relies on when it indexes by row; rows without a flag
  // count as paired.
  paired.resize(rows_.size(), 1);
  if (paired == paired_)
    return;
  paired_ = std::move(paired);
  if (!rows_.empty())
    emit dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1), {Qt::BackgroundRole});
}

void ReferenceRows::SetCurrent(int first, int last) {
  if (first == first_ && last == last_)
    return;
  // The old range is kept aside because its rows must be repainted too, or they would keep the
  // highlight.
  const int oldFirst = first_;
  const int oldLast = last_;
  first_ = first;
  last_ = last;
  const auto repaint = [this](int from, int to) {
    // An empty range, as in (0, 0), has no last row to name.
    if (to > from)
      emit dataChanged(index(from), index(to - 1), {Qt::BackgroundRole});
  };
  repaint(oldFirst, oldLast);
  repaint(first, last);
}

int ReferenceRows::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ReferenceRows::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size()))
    return {};
  const auto row = static_cast<size_t>(index.row());
  if (role == Qt::DisplayRole)
    return rows_[row];
  if (role == Qt::BackgroundRole) {
    // The current pair is tested first, so its colour wins over the unpaired one.
    if (index.row() >= first_ && index.row() < last_)
      return ReferencePane::kCurrent;
    if (!paired_[row])
      return ReferencePane::kUnpaired;
  }
  return {};
}

ReferencePane::ReferencePane(QWidget* parent) : QWidget(parent) {
  setObjectName("ReferencePane");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  header_ = new QLabel(this);
  header_->setObjectName("ReferenceHeader");
  header_->setStyleSheet(QStringLiteral("background: #404040; color: white; padding: 0 4px;"));
  list_ = new QListView(this);
  list_->setObjectName("ReferenceList");
  list_->setModel(&rows_);
  // ShowPair multiplies by the height of one row and sets the scroll bar in pixels, so it depends
  // on this and on ScrollPerPixel below.
  list_->setUniformItemSizes(true);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setFocusPolicy(Qt::NoFocus);
  column->addWidget(header_);
  column->addWidget(list_, 1);
}

void ReferencePane::SetReference(const QString& header, std::vector<QString> rows) {
  headerText_ = header;
  // A note belongs to the reference it was set for.
  note_.clear();
  ShowHeader();
  rows_.SetRows(std::move(rows));
}

void ReferencePane::SetHeaderNote(const QString& note) {
  if (note == note_)
    return;
  note_ = note;
  ShowHeader();
}

void ReferencePane::ShowHeader() {
  header_->setText(note_.isEmpty() ? headerText_ : headerText_ + QStringLiteral("   ") + note_);
}

void ReferencePane::SetPaired(std::vector<uint8_t> paired) {
  rows_.SetPaired(std::move(paired));
}

void ReferencePane::ShowPair(int first, int last, int anchor, int globalY) {
  rows_.SetCurrent(first, last);
  if (anchor < 0 || anchor >= rows_.rowCount())
    return;
  // Rows are all as high as the first: the row's place in the whole list is its number times it.
  const int height = std::max(1, list_->sizeHintForRow(0));
  const int y = globalY - list_->viewport()->mapToGlobal(QPoint(0, 0)).y();
  // With rows 20 high, anchor 10 and y 45 the bar goes to 155, which puts the row's top, at 200 in
  // the list, 45 below the viewport's edge. The bar limits the value to its own range.
  list_->verticalScrollBar()->setValue(anchor * height - std::max(0, y));
}

}  // namespace klatkarz
