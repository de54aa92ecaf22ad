#include "controls/ChEnEdit.h"

#include "platform/core/CodePage.h"

#include <QString>

namespace {

// A blank as the keyboard sends it: repeat count 1, scan code 0x39.
constexpr LPARAM kBlankKeyData = 0x00390001;

}  // namespace

bool IsDoubleByteChar(UINT ch) {
  if (ch < 0x80) return false;
  const QByteArray utf8 = QString(QChar(static_cast<char16_t>(ch))).toUtf8();
  return Gb2312Length(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size()))) == 2;
}

BEGIN_MESSAGE_MAP(CChEnEdit, CEdit)
  ON_WM_CHAR()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CChEnEdit::~CChEnEdit() = default;

// Control keys and ASCII go in as they are. A character that no GB2312 byte can hold (Hangul, the
// euro sign, either half of an emoji) is refused as a byte beyond the limit is: the name is sent and
// stored in GB2312, where it would become bytes nobody reads back.
void CChEnEdit::OnChar(UINT ch, UINT, UINT) {
  if (ch < 0x80) {
    Default();
    return;
  }
  if (!IsDoubleByteChar(ch) || !m_bAlign) return;
  if (SendMessage(EM_LINELENGTH, static_cast<WPARAM>(-1), 0) % 2 != 0) SendMessage(WM_CHAR, ' ', kBlankKeyData);
  Default();
}

void CChEnEdit::OnKillFocus(CWnd* next) {
  CEdit::OnKillFocus(next);
  if (!m_bAlign) return;
  CString text;
  GetWindowText(text);
  SetWindowText(text);
}
