#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "checks/subtitle_checks.h"

namespace klatkarz {

// The problems the checks found, as rows of a view: the lines involved and what is wrong. The row
// texts are made only when a view asks for them, so a list of a million problems costs the
// problems alone.
class CheckProblemModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { LinesColumn, ProblemColumn, ColumnCount };
  static constexpr int kLineRole = Qt::UserRole;  // the problem's line, an index in the document

  using QAbstractTableModel::QAbstractTableModel;

  void SetProblems(std::vector<SubtitleProblem> problems);
  const std::vector<SubtitleProblem>& Problems() const { return problems_; }
  const SubtitleProblem* ProblemAt(int row) const;
  // The row of the problem of `kind` in `line`, or -1.
  int RowOf(int line, ProblemKind kind) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  std::vector<SubtitleProblem> problems_;
};

}  // namespace klatkarz
