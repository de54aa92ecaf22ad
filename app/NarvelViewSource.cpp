// The input-source lists of the main view: the input source (Hi.Level or Phone) sent to the processor
// at once, and the hidden alternate-source list that shows byte 4 of the source settings.
#include "app/NarvelView.h"

#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"

namespace {

struct SourceEntry {
  const char* zh;
  const char* en;
  int source;
};

constexpr SourceEntry kInputEntries[] = {{"高电平", "Hi.Level", 1}, {"蓝牙", "Phone", 2}};
constexpr SourceEntry kAltEntries[] = {
    {"数字", "S/PDIF", 0}, {"蓝牙", "Phone", 2}, {"低电平", "AUX", 3}, {"高电平", "Hi.Level", 1}, {"关闭", "OFF", 6}};
constexpr int kAltOffEntry = 4;

// The source of a list entry; an entry beyond the table is taken as the source itself.
template <size_t N>
int SourceOfEntry(const SourceEntry (&table)[N], int entry) {
  return entry >= 0 && entry < static_cast<int>(N) ? table[entry].source : entry;
}

// The entry showing a source, or `none` when no entry does.
template <size_t N>
int EntryOfSource(const SourceEntry (&table)[N], int source, int none) {
  for (size_t i = 0; i < N; ++i)
    if (table[i].source == source) return static_cast<int>(i);
  return none;
}

}  // namespace

LRESULT CNarvelView::OnComboSelChange(WPARAM wParam, LPARAM) {
  if (wParam == LIST_INPUT_MODE) {
    const int source = SourceOfEntry(kInputEntries, m_cmbInputMode.GetCurSel());
    if (source != InputSource()) SelectInputSource(source, TRUE);
  } else if (wParam == LIST_ALT_SOURCE) {
    const int source = SourceOfEntry(kAltEntries, m_cmbAltSource.GetCurSel());
    if (source == SourceSetByte(SRC_ALT)) return 0;
    StoreSourceSetByte(SRC_ALT, static_cast<BYTE>(source));
    SendCmd(ITEM_SOURCE_SET, 0);
    ShowSourceColour();
    m_cmbAltSource.SetHover(FALSE);
    m_cmbAltSource.Invalidate();
  }
  return 0;
}

void CNarvelView::SelectInputSource(int source, BOOL send) {
  const int entry = EntryOfSource(kInputEntries, source, -1);
  if (entry >= 0) m_cmbInputMode.SetCurSel(entry);
  if (send) {
    SetInputSource(source);
    SendSourceChoice();
  }
  ShowAltSource();
  ShowSourceColour();
}

void CNarvelView::TakeLoadedSource() { SelectInputSource(InputSource(), m_link.IsConnected()); }

// The next status that still names another source answers a time before this choice: it is let pass.
void CNarvelView::SendSourceChoice() {
  m_bSourceChangePending = TRUE;
  SendCmd(ITEM_SOURCE_SET, 0);
}

// Both arguments are the callers' own; the list always shows byte 4.
void CNarvelView::ShowAltSource(int, int) {
  m_cmbAltSource.ResetContent();
  for (const SourceEntry& e : kAltEntries) m_cmbAltSource.AddString(g_nLanguage ? e.zh : e.en);
  m_cmbAltSource.SetCurSel(EntryOfSource(kAltEntries, SourceSetByte(SRC_ALT), kAltOffEntry));
}

// The alternate list draws its text in its alternate colour when it names the input source itself.
void CNarvelView::ShowSourceColour() {
  g_nFlag[FLAG_SRC_COLOUR] = InputSource() == SourceSetByte(SRC_ALT) ? 1 : 0;
  m_cmbAltSource.SetAltColor(g_nFlag[FLAG_SRC_COLOUR] != 0);
  m_cmbAltSource.Invalidate();
}
