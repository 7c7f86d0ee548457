// CSummaryTableData: the texts of a summary table (row titles, column titles and cells), without a window.
#pragma once

#include <string>
#include <vector>

// A grid of texts: one title per row, and columns that each have a title and
// one cell per row. Every column has the same length; the row count is the
// first column's length (0 without columns). Texts are UTF-8 and owned here.
class CSummaryTableData {
 public:
  CSummaryTableData() = default;
  virtual ~CSummaryTableData() = default;
  CSummaryTableData(const CSummaryTableData&) = default;
  CSummaryTableData& operator=(const CSummaryTableData&) = default;

  // Appends a column; its index, or -1 (nothing added) when there are
  // columns already and this one has another length.
  int AddColumn(const std::vector<std::string>& cells, const std::string& title);
  // Replaces the row titles; -1 (nothing changed) when there are columns and
  // their length differs from the number of titles, else 1.
  int SetRowTitles(const std::vector<std::string>& titles);

  int GetRowCount() const;
  int GetColumnCount() const { return int(m_columns.size()); }
  int GetRowTitleCount() const { return int(m_rowTitles.size()); }
  // Empty for an index outside the table.
  const std::string& GetCell(int row, int column) const;
  const std::string& GetRowTitle(int row) const;
  const std::string& GetColumnTitle(int column) const;

  // The table as tab-separated text: a first line of the column titles
  // (after an empty corner cell), then one line per row: its title and its
  // cells. Lines end with "\n".
  std::string FormatTabSeparated() const;

 private:
  std::vector<std::string> m_rowTitles;
  std::vector<std::string> m_columnTitles;
  std::vector<std::vector<std::string>> m_columns;
};
