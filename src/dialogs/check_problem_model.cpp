/*
 * Serves a vector of problems to a table view as two columns, the lines concerned and a
 * description. SetProblems replaces all rows at once, and data() makes the texts only when the
 * view asks for them. ProblemAt is the bounds check that data() relies on.
 */
#include "dialogs/check_problem_model.h"

#include <algorithm>

#include "checks/problem_text.h"

namespace klatkarz {

// Pointers obtained from ProblemAt become invalid here; the reset makes attached views drop their
// indexes as well.
void CheckProblemModel::SetProblems(std::vector<SubtitleProblem> problems) {
  beginResetModel();
  problems_ = std::move(problems);
  endResetModel();
}

const SubtitleProblem* CheckProblemModel::ProblemAt(int row) const {
  if (row < 0 || row >= rowCount())
    return nullptr;
  return &problems_[static_cast<std::size_t>(row)];
}

// A binary search, so it finds rows reliably only while the vector keeps this order.
int CheckProblemModel::RowOf(int line, ProblemKind kind) const {
  // The checks list problems by line and, within a line, by kind.
  const auto found =
      std::lower_bound(problems_.begin(), problems_.end(), std::pair{line, kind},
                       [](const SubtitleProblem& p, const std::pair<int, ProblemKind>& key) {
                         return std::pair{p.line, p.kind} < key;
                       });
  if (found == problems_.end() || found->line != line || found->kind != kind)
    return -1;
  return static_cast<int>(found - problems_.begin());
}

int CheckProblemModel::rowCount(const QModelIndex& parent) const {
  // Rows of a table have no children, so a valid parent has none.
  return parent.isValid() ? 0 : static_cast<int>(problems_.size());
}

int CheckProblemModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant CheckProblemModel::data(const QModelIndex& index, int role) const {
  const SubtitleProblem* problem = ProblemAt(index.row());
  if (!problem)
    return {};
  // Answers with the zero-based line for either column.
  if (role == kLineRole)
    return problem->line;
  if (role != Qt::DisplayRole)
    return {};
  if (index.column() == LinesColumn)
    return QString::fromStdString(ProblemLines(*problem));
  return QString::fromStdString(DescribeProblemAlone(*problem));
}

QVariant CheckProblemModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return {};
  return section == LinesColumn ? QString::fromUtf8("Linie") : QString::fromUtf8("Problem");
}

}  // namespace klatkarz
