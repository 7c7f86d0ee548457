// CInfoDlg: the Info Window that shows the capture's subject, the program's own detail and the date, and edits its notes.
#pragma once

#include <functional>

#include <wx/dialog.h>

class wxStaticText;
class wxTextCtrl;

// Reads what it shows from the body model when it runs (DoModal): the
// subject name, the detail row when the program gives one, the date as
// elements 1, 2 and 0 of the model's five date numbers joined with "/", and
// the notes (the capture's comment). The notes can be edited, at most 250
// characters: OK refuses to close the dialog while they are longer.
class CInfoDlg : public wxDialog {
 public:
  static constexpr int kNameId = 1000;
  static constexpr int kDetailId = 1001;
  static constexpr int kDateId = 1004;
  static constexpr int kNotesId = 1007;
  static constexpr int kOkId = 1131;
  static constexpr int kMaxNotes = 250;
  // Names are read into buffers of this many characters plus a terminator.
  static constexpr int kNameSize = 256;

  explicit CInfoDlg(wxWindow* parent);

  // The body model whose texts it shows: any type with the body model's
  // GetSubjectName (char*, int), GetDate (int[5]), GetCommentLength (int*)
  // and GetComment (char*, int).
  template <class MODEL>
  void SetBodyModel(MODEL* model) {
    m_readName = [model](char* text, int size) { return bool(model->GetSubjectName(text, size)); };
    m_readDate = [model](int date[5]) { return bool(model->GetDate(date)); };
    m_readCommentLength = [model](int* length) { return bool(model->GetCommentLength(length)); };
    m_readComment = [model](char* text, int size) { return bool(model->GetComment(text, size)); };
  }
  // The row under the name: its label and how its text is read (into a
  // buffer of the given size). Without one the row is hidden.
  void SetDetailRow(const wxString& label, std::function<bool(char*, int)> read);

  // Reads the texts from the body model, then runs modally (through the
  // message seam): wxID_OK or wxID_CANCEL.
  int DoModal();

  const wxString& GetNameText() const { return m_strName; }
  const wxString& GetDetailText() const { return m_strDetail; }
  const wxString& GetDateText() const { return m_strDate; }
  // The notes as edited (after OK).
  const wxString& GetNotes() const { return m_strNotes; }

  // Text from the body model: UTF-8, else Latin-1.
  static wxString FromModelText(const char* text);

 private:
  void ReadFromModel();
  void OnOk(wxCommandEvent& event);

  std::function<bool(char*, int)> m_readName;
  std::function<bool(char*, int)> m_readDetail;
  std::function<bool(int*)> m_readDate;
  std::function<bool(int*)> m_readCommentLength;
  std::function<bool(char*, int)> m_readComment;

  wxString m_strName;
  wxString m_strDetail;
  wxString m_strDate;
  wxString m_strNotes;
  wxStaticText* m_name = nullptr;
  wxStaticText* m_detailLabel = nullptr;
  wxStaticText* m_detail = nullptr;
  wxStaticText* m_date = nullptr;
  wxTextCtrl* m_notes = nullptr;
};
