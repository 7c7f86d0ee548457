// CSummaryTableData: the texts of a summary table (row titles, column titles and cells), without a window.
#include "soccerapp/summary/SummaryTableData.h"

namespace {

// Gives the getters something to return by reference for an index outside the table; the static
// lives until the program ends.
const std::string& Empty() {
  static const std::string empty;
  return empty;
}

}  // namespace

int CSummaryTableData::AddColumn(const std::vector<std::string>& cells, const std::string& title) {
  // The first column may have any length and fixes the row count: after one of 3 cells, one of 2
  // is refused.
  if (!m_columns.empty() && cells.size() != m_columns.front().size()) return -1;
  m_columns.push_back(cells);
  m_columnTitles.push_back(title);
  return int(m_columns.size()) - 1;
}

int CSummaryTableData::SetRowTitles(const std::vector<std::string>& titles) {
  // Before the first column there is no length to compare with, so any number of titles is
  // accepted.
  if (!m_columns.empty() && titles.size() != m_columns.front().size()) return -1;
  m_rowTitles = titles;
  return 1;
}

int CSummaryTableData::GetRowCount() const {
  return m_columns.empty() ? 0 : int(m_columns.front().size());
}

// The reference points into the table, so a later AddColumn or assignment can invalidate it.
const std::string& CSummaryTableData::GetCell(int row, int column) const {
  if (column < 0 || column >= GetColumnCount()) return Empty();
  const std::vector<std::string>& cells = m_columns[size_t(column)];
  if (row < 0 || row >= int(cells.size())) return Empty();
  return cells[size_t(row)];
}

const std::string& CSummaryTableData::GetRowTitle(int row) const {
  if (row < 0 || row >= int(m_rowTitles.size())) return Empty();
  return m_rowTitles[size_t(row)];
}

const std::string& CSummaryTableData::GetColumnTitle(int column) const {
  // Checking against the column count is enough, since AddColumn appends to both lists together.
  if (column < 0 || column >= GetColumnCount()) return Empty();
  return m_columnTitles[size_t(column)];
}

// Columns A and B with one row r of 1 and 2 give "\tA\tB\nr\t1\t2\n"; without columns the result
// is a single "\n", even when row titles are set.
std::string CSummaryTableData::FormatTabSeparated() const {
  std::string text;
  for (int c = 0; c < GetColumnCount(); ++c) text += "\t" + GetColumnTitle(c);
  text += "\n";
  for (int r = 0; r < GetRowCount(); ++r) {
    text += GetRowTitle(r);
    for (int c = 0; c < GetColumnCount(); ++c) text += "\t" + GetCell(r, c);
    text += "\n";
  }
  return text;
}
