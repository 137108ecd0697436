#pragma once

#include <QAbstractListModel>
#include <QWidget>
#include <cstdint>
#include <vector>

class QLabel;
class QListView;

namespace klatkarz {

// The reference's lines as the pane lists them: each row its time and text; a row paired with no
// editor line, and the rows of the caret line's pair, have a background of their own.
class ReferenceRows : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  void SetRows(std::vector<QString> rows);
  void SetPaired(std::vector<uint8_t> paired);
  void SetCurrent(int first, int last);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<QString> rows_;
  std::vector<uint8_t> paired_;
  int first_ = 0;
  int last_ = 0;
};

// The read-only pane beside the editor: a header naming the reference file and its encoding, and
// its lines.
class ReferencePane : public QWidget {
  Q_OBJECT

 public:
  static inline const QColor kUnpaired = QColor(255, 222, 222);
  static inline const QColor kCurrent = QColor(200, 222, 255);

  explicit ReferencePane(QWidget* parent = nullptr);

  void SetReference(const QString& header, std::vector<QString> rows);
  void SetHeaderNote(const QString& note);
  void SetPaired(std::vector<uint8_t> paired);
  // Marks rows [first, last) as the caret line's pair and scrolls so that row `anchor` stands at
  // the screen's height `globalY` (no scrolling for an anchor outside the list).
  void ShowPair(int first, int last, int anchor, int globalY);

  QLabel* Header() const { return header_; }
  QListView* List() const { return list_; }
  const ReferenceRows& Rows() const { return rows_; }

 private:
  void ShowHeader();

  QLabel* header_ = nullptr;
  QListView* list_ = nullptr;
  ReferenceRows rows_;
  QString headerText_;
  QString note_;
};

}  // namespace klatkarz
