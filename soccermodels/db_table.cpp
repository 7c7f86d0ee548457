// CDBTable: the table file read line by line into field formats and rows; rows found and stepped through.
#include "soccermodels/db_table.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "soccermodels/db_error_handle.h"
#include "soccermodels/db_p.h"
#include "soccermodels/token_reader.h"

namespace {

// The largest value count: the field's line holds its name and the values
// in at most TOKEN_READER::kTokenCapacity - 1 tokens.
constexpr int kMaxValueCount = TOKEN_READER::kTokenCapacity - 2;

}  // namespace

bool db_detail::ReadLineOf(TOKEN_READER& in, int tokens, const char* keyword) {
  if (!in.ReadLine() || in.GetTokenCount() != tokens) return false;
  return !keyword || CompareNames(in.GetToken(0), keyword) == 0;
}

void CDBTable::Unload() {
  m_rows.clear();
  m_formats.clear();
  m_loaded = false;
}

int CDBTable::Load(const STRING& fullPath, const STRING& fileName) {
  if (m_loaded) Unload();
  m_fullPath.SetPath(fullPath);
  m_fileName.SetPath(fileName);
  m_loaded = true;
  return ReadFile();
}

int CDBTable::ReadFile() {
  const STRING& path = m_fullPath.GetPath();
  auto formatError = [&path] { return CDBErrorHandle(3003, path); };
  TOKEN_READER in;
  if (!in.Open(m_fullPath.GetNativePath().c_str())) throw CDBErrorHandle(3009, path);

  if (!db_detail::ReadLineOf(in, 4, "<HEADING>")) throw formatError();
  if (const auto heading = db_detail::LeadingInt(in.GetToken(1))) m_headingNumber = *heading;
  m_numberOfFields = db_detail::LeadingInt(in.GetToken(2)).value_or(0);
  const int rows = db_detail::LeadingInt(in.GetToken(3)).value_or(0);

  for (int f = 0; f < m_numberOfFields; ++f) {
    if (!db_detail::ReadLineOf(in, 4, "<FIELDFORMAT>")) throw formatError();
    const int count = db_detail::LeadingInt(in.GetToken(3)).value_or(0);
    if (count < 0 || count > kMaxValueCount) throw formatError();
    AddFieldFormat(std::make_unique<CDBFieldFormat>(STRING(in.GetToken(1)), STRING(in.GetToken(2)), count));
  }

  // The rows are gathered in file order and put in name order once, when
  // reading ends or fails (the rows read before a failure are kept, as they
  // always were): a sorted insertion per row would shift the rows after it,
  // and scan for its place, every time.
  std::vector<std::unique_ptr<CDBRow>> read;
  std::set<STRING, db_detail::NAME_LESS> readNames;
  try {
    for (int r = 0; r < rows; ++r) {
      if (!db_detail::ReadLineOf(in, 2, "<ROW>")) throw formatError();
      const STRING rowName(in.GetToken(1));
      if (FindRowIndex(rowName) >= 0 || !readNames.insert(rowName).second) throw CDBErrorHandle(3008, rowName);
      auto row = std::make_unique<CDBRow>(rowName);
      for (const std::unique_ptr<CDBFieldFormat>& format : m_formats) {
        const int count = format->GetCount();
        if (!db_detail::ReadLineOf(in, count + 1, format->GetName().GetText())) throw formatError();
        std::unique_ptr<CDBField> field = CDBRow::AddField(*format);
        if (!field) throw formatError();
        for (int v = 0; v < count; ++v) field->SetValue(v, in.GetToken(v + 1));
        row->AddFieldSorted(std::move(field));
      }
      read.push_back(std::move(row));
    }
  } catch (...) {
    KeepRows(read);
    throw;
  }
  KeepRows(read);
  return 1;
}

// No two names among the rows kept and the rows read compare equal, so the
// order is the one that inserting them one by one gives.
void CDBTable::KeepRows(std::vector<std::unique_ptr<CDBRow>>& read) {
  std::sort(read.begin(), read.end(), db_detail::NAME_LESS());
  if (m_rows.empty()) {
    m_rows.swap(read);
    return;
  }
  const std::ptrdiff_t kept = std::ptrdiff_t(m_rows.size());
  m_rows.insert(m_rows.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
  read.clear();
  std::inplace_merge(m_rows.begin(), m_rows.begin() + kept, m_rows.end(), db_detail::NAME_LESS());
}

void CDBTable::AddFieldFormat(std::unique_ptr<CDBFieldFormat> format) {
  const STRING name = format->GetName();
  if (!db_detail::InsertByName(m_formats, std::move(format))) throw CDBErrorHandle(3011, name);
}

int CDBTable::FindRowIndex(const STRING& name) const { return db_detail::FindByName(m_rows, name); }

int CDBTable::GetFieldValues(const STRING& row, const STRING& field, void** values, int* type, int* count) const {
  const int index = FindRowIndex(row);
  if (index < 0) return 0;
  return m_rows[std::size_t(index)]->GetFieldValues(field, values, type, count);
}

int CDBTable::FindRow(const STRING& field, const void* values, int type, int count, STRING& rowName) const {
  for (const std::unique_ptr<CDBRow>& row : m_rows) {
    if (row->FieldEquals(field, values, type, count)) {
      rowName = row->GetName();
      return 1;
    }
  }
  return 0;
}

int CDBTable::StepRowName(const STRING& row, int step, STRING& out) const {
  const int index = FindRowIndex(row);
  if (index < 0) throw CDBErrorHandle(3007, row);
  int target = index + step;
  if (target < 0) target = 0;
  if (target > GetRowCount() - 1) target = GetRowCount() - 1;
  out = m_rows[std::size_t(target)]->GetName();
  return 1;
}

int CDBTable::GetNextRowName(const STRING& row, STRING& next) const { return StepRowName(row, 1, next); }

int CDBTable::GetPrevRowName(const STRING& row, STRING& previous) const { return StepRowName(row, -1, previous); }
