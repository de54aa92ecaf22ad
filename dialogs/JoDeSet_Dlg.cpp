/*
 * Edits output link groups. Opening reads each output's link mask from the host into a bit matrix
 * and derives up to JODE_GROUPS groups from it. It then fills the channel list with movable
 * outputs and the relation list with grouped ones, in new-group or join mode as m_bNewGroup
 * chooses. List clicks flag rows, and the move buttons copy the flagged outputs into the relation
 * list under a group ID, first offering their group mates when a mask names another output.
 * Outputs are read back from the rows' name text, so both lists form the state that OK turns into
 * masks and WM_LINK_GROUPS_CHANGED posts.
 */
#include "dialogs/JoDeSet_Dlg.h"

#include "model/GlobalData.h"
#include "platform/gui/MessageBoxHook.h"
#include "res/ResourceDialogs.h"
#include "res/SharedDrawing.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// An output's name as both lists write it.
CString OutputName(int output) {
  CString name;
  // Names are one-based: output 0 shows as Channel1. OutputOfRow depends on this form to read the
  // output back from a row.
  name.Format(g_nLanguage ? "通道%d" : "Channel%d", output + 1);
  return name;
}

// Decimal text for the ID column, used for both running row numbers and group numbers.
CString Number(int n) {
  CString text;
  text.Format("%d", n);
  return text;
}

// Button id of ">>k" for group k = 1..4.
constexpr int kGroupButtons[JODE_GROUPS] = {IDC_JODESET_TO_GROUP1, IDC_JODESET_TO_GROUP2, IDC_JODESET_TO_GROUP3,
                                            IDC_JODESET_TO_GROUP4};
// Used for both the list background and the item text background, so the rows blend into the empty
// area.
constexpr COLORREF kListBack = RGB(247, 247, 255);

// Whether one of the outputs' recorded masks holds another output's bit.
bool AnyOtherBit(const std::vector<int>& outputs, const int* masks) {
  // A mask of -1 means the output was never noted. For example, output 2 with mask 0b0100 holds
  // only its own bit and does not count, while 0b0110 does.
  for (int output : outputs)
    if (masks[output] != -1 && (masks[output] & ~(1 << output))) return true;
  return false;
}

}  // namespace

CString CJoDeGroup::MemberText() const {
  CString text;
  // Members are listed in output order. The word is lower-case here, unlike OutputName.
  for (int i = 0; i < OUTPUT_CHANNELS; ++i)
    if (m_bMember[i]) {
      CString name;
      name.Format(g_nLanguage ? "通道%d " : "channel%d ", i + 1);
      text += name;
    }
  return text;
}

BOOL CJoDeGroup::HasMember() const { return std::any_of(std::begin(m_bMember), std::end(m_bMember), [](int m) { return m != 0; }); }

void CJoDeGroup::Clear() { std::fill(std::begin(m_bMember), std::end(m_bMember), 0); }

// emplace_back returns the new node, and std::list keeps that reference valid while later nodes
// are appended.
CString& CJoDeTextList::Append(const CString& text) { return m_nodes.emplace_back(text); }

BEGIN_MESSAGE_MAP(CJodeListCtrl, CListCtrl)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_CREATE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CJoDeSet_Dlg, CDarkDialog)
ON_BN_CLICKED(IDC_JODESET_TO_NEW, &CJoDeSet_Dlg::OnMoveToNew)
ON_BN_CLICKED(IDC_JODESET_UNDO, &CJoDeSet_Dlg::OnUndo)
ON_CONTROL_RANGE(BN_CLICKED, IDC_JODESET_TO_GROUP2, IDC_JODESET_TO_GROUP4, &CJoDeSet_Dlg::OnMoveToGroup)
ON_NOTIFY(NM_CLICK, IDC_JODESET_CHANNEL_LIST, &CJoDeSet_Dlg::OnClickChannelList)
ON_NOTIFY(NM_CLICK, IDC_JODESET_RELATION_LIST, &CJoDeSet_Dlg::OnClickRelationList)
END_MESSAGE_MAP()

CJoDeSet_Dlg::CJoDeSet_Dlg(CWnd* parent) : CDarkDialog(IDD_JODESET, parent) {}

void CJoDeSet_Dlg::DoDataExchange(CDataExchange* dx) {
  // Attaches each member to its dialog control so the later setup calls act on live windows.
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_JODESET_TO_GROUP4, m_btnGroup4);
  DDX_Control(dx, IDC_JODESET_TO_GROUP3, m_btnGroup3);
  DDX_Control(dx, IDC_JODESET_TO_GROUP2, m_btnGroup2);
  DDX_Control(dx, IDC_JODESET_TO_GROUP1, m_btnGroup1);
  DDX_Control(dx, IDC_JODESET_RELATION_LIST, m_lstRelation);
  DDX_Control(dx, IDC_JODESET_CHANNEL_LIST, m_lstChannel);
  DDX_Control(dx, IDC_JODESET_UNDO, m_btnUndo);
  DDX_Control(dx, IDC_JODESET_TO_NEW, m_btnMove);
  DDX_Control(dx, IDOK, m_btnOK);
  DDX_Control(dx, IDC_JODESET_CHANNEL_LABEL, m_stChannelLabel);
  DDX_Control(dx, IDC_JODESET_RELATION_LABEL, m_stRelationLabel);
}

BOOL CJoDeSet_Dlg::OnInitDialog() {
  CDarkDialog::OnInitDialog();
  DrawFacesOf({IDC_JODESET_TO_GROUP1, IDC_JODESET_TO_GROUP2, IDC_JODESET_TO_GROUP3, IDC_JODESET_TO_GROUP4,
               IDC_JODESET_TO_NEW, IDC_JODESET_UNDO, IDOK});
  // The order matters. State is cleared and m_strColumnHead is set before SetupLists uses it. The
  // matrix is read before groups derive from it, and groups exist before FillLists numbers
  // relation rows by group.
  ResetState();
  ApplyLanguage();
  SetupLists();
  BuildLinkMatrix();
  BuildGroups();
  FillLists();
  m_strChosenGroup.Empty();
  // This runs after FillLists because it reads the m_bGroupShown flags that join mode sets.
  ShowMoveButtons();
  return TRUE;
}

void CJoDeSet_Dlg::ResetState() {
  // m_nSelMask returns to -1, meaning not noted. Groups start empty so BuildGroups fills from
  // group 0. The lists and the link matrix are left alone.
  std::fill(std::begin(m_bRowSelected), std::end(m_bRowSelected), 0);
  std::fill(std::begin(m_nSelMask), std::end(m_nSelMask), -1);
  m_bMoved = 0;
  for (CJoDeGroup& g : m_groups) g.Clear();
  std::fill(std::begin(m_bGroupShown), std::end(m_bGroupShown), 0);
  std::fill(std::begin(m_bGroupJoined), std::end(m_bGroupJoined), 0);
}

void CJoDeSet_Dlg::ApplyLanguage() {
  const bool zh = g_nLanguage != 0;
  CFont* font = zh ? &g_fontArial16Bold : &g_fontList16;
  for (CWnd* w : std::initializer_list<CWnd*>{&m_lstChannel, &m_lstRelation, &m_stChannelLabel, &m_stRelationLabel})
    w->SetFont(font);
  SetWindowText(zh ? "联调设置" : "Joint Debug Settings");
  m_btnOK.SetWindowText(zh ? "确定" : "OK");
  // Kept for SetupLists, which uses it as the name column's heading in both lists.
  m_strColumnHead = zh ? "通道名:" : "Channel Name:";
  m_stChannelLabel.SetWindowText(zh ? "可操作通道:" : "Operable channel:");
  m_stRelationLabel.SetWindowText(zh ? "联调关系:" : "joint debug relations:");
}

void CJoDeSet_Dlg::SetupLists() {
  // Both lists get the same two columns: the ID (40 px) and the output name (110 px).
  for (CListCtrl* list : {&m_lstChannel, &m_lstRelation}) {
    list->InsertColumn(0, "ID", LVCFMT_CENTER, 40);
    list->InsertColumn(1, m_strColumnHead, LVCFMT_LEFT, 110);
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    list->SetBkColor(kListBack);
    list->SetTextBkColor(kListBack);
    list->SetTextColor(RGB(0, 0, 0));
  }
}

void CJoDeSet_Dlg::BuildLinkMatrix() {
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    // Without a host, each output is linked only to itself, so IsLinked is false for all of them.
    // Bit j of output i's mask becomes cell [i][j]; for example, mask 0b101 on output 0 sets
    // [0][0] and [0][2].
    const int mask = m_pOutPage ? m_pOutPage->GetLinkMask(i) : 1 << i;
    for (int j = 0; j < OUTPUT_CHANNELS; ++j) m_nLinkMatrix[i][j] = (mask >> j) & 1;
  }
}

// Each linked output not yet in a group opens the next group with the outputs of its matrix row.
// Masks that contradict each other may ask for more groups than the table holds: those are left out.
void CJoDeSet_Dlg::BuildGroups() {
  int next = 0;
  for (int i = 0; i < OUTPUT_CHANNELS && next < JODE_GROUPS; ++i) {
    // Outputs already placed by an earlier row are skipped. For example, if outputs 0 and 1 both
    // have mask 0b011, output 0 opens group 0 with members 0 and 1, and output 1 is then skipped.
    if (!IsLinked(i) || GroupOf(i) >= 0) continue;
    for (int j = 0; j < OUTPUT_CHANNELS; ++j) m_groups[next].m_bMember[j] = m_nLinkMatrix[i][j];
    ++next;
  }
}

// The diagonal is ignored, so an output whose mask holds only its own bit counts as unlinked.
BOOL CJoDeSet_Dlg::IsLinked(int output) const {
  for (int j = 0; j < OUTPUT_CHANNELS; ++j)
    if (j != output && m_nLinkMatrix[output][j]) return TRUE;
  return FALSE;
}

int CJoDeSet_Dlg::GroupOf(int output) const {
  // Returns the first group whose flag is set for the output, or -1 when no group holds it.
  for (int k = 0; k < JODE_GROUPS; ++k)
    if (m_groups[k].m_bMember[output]) return k;
  return -1;
}

void CJoDeSet_Dlg::AddRow(CListCtrl& list, const CString& id, int output) {
  const int row = list.InsertItem(list.GetItemCount(), id);
  list.SetItemText(row, 1, OutputName(output));
}

// The output of a row comes from its name: the last character, as a number, minus one.
int CJoDeSet_Dlg::OutputOfRow(const CListCtrl& list, int row) {
  const CString name = list.GetItemText(row, 1);
  // An empty name gives -1, which callers reject with their range checks.
  return name.IsEmpty() ? -1 : name.GetString()[name.GetLength() - 1] - '1';
}

void CJoDeSet_Dlg::FillLists() {
  // The mode is set by the opener through m_bNewGroup.
  if (m_bNewGroup) FillNewGroupMode();
  else FillJoinMode();
}

void CJoDeSet_Dlg::FillNewGroupMode() {
  const int call = m_nCallOutput;
  int running = 0;
  // The linked caller's own mask splits the outputs. Set bits go to the relation list under the
  // caller's group number; the rest go to the channel list numbered 1, 2 and so on.
  if (IsLinked(call)) {
    const CString id = Number(GroupOf(call) + 1);
    const int mask = m_pOutPage ? m_pOutPage->GetLinkMask(call) : 1 << call;
    for (int j = 0; j < OUTPUT_CHANNELS; ++j) {
      if ((mask >> j) & 1) AddRow(m_lstRelation, id, j);
      else AddRow(m_lstChannel, Number(++running), j);
    }
    return;
  }
  // An unlinked caller alone forms relation group "1", and every other output is offered in the
  // channel list.
  AddRow(m_lstRelation, "1", call);
  for (int j = 0; j < OUTPUT_CHANNELS; ++j)
    if (j != call) AddRow(m_lstChannel, Number(++running), j);
}

void CJoDeSet_Dlg::FillJoinMode() {
  const int call = m_nCallOutput;
  int running = 0;
  // The channel list gets the linked outputs whose matrix row includes the caller, plus the caller
  // itself when it is unlinked. Other linked outputs go to the relation list and mark their group
  // shown. Remaining unlinked outputs appear in neither list.
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    if (IsLinked(i) && m_nLinkMatrix[i][call]) {
      AddRow(m_lstChannel, Number(++running), i);
    } else if (IsLinked(i)) {
      const int k = GroupOf(i);
      // This happens for a linked output that BuildGroups left out because the group table was
      // full.
      if (k < 0) continue;
      AddRow(m_lstRelation, Number(k + 1), i);
      m_bGroupShown[k] = 1;
    } else if (i == call) {
      AddRow(m_lstChannel, Number(++running), i);
    }
  }
  // Sorting brings rows with the same group ID together.
  SortRelationList();
}

void CJoDeSet_Dlg::ShowMoveButtons() {
  // The move-to-new button shows only in new-group mode. Group buttons are hidden in that mode and
  // for groups without relation rows; otherwise they stay as the resource shows them.
  m_btnMove.ShowWindow(m_bNewGroup ? SW_SHOW : SW_HIDE);
  for (int k = 0; k < JODE_GROUPS; ++k) {
    CWnd* button = GetDlgItem(kGroupButtons[k]);
    if (m_bNewGroup || !m_bGroupShown[k]) button->ShowWindow(SW_HIDE);
  }
}

// Only mouse clicks take the channel list's selection into the row flags.
void CJoDeSet_Dlg::OnClickChannelList(NMHDR*, LRESULT* result) {
  // Flags are kept by row index. Slots past the item count are cleared, so no flag survives for a
  // row that no longer exists.
  for (int row = 0; row < OUTPUT_CHANNELS; ++row)
    m_bRowSelected[row] = row < m_lstChannel.GetItemCount() && m_lstChannel.GetItemState(row, LVIS_SELECTED) ? 1 : 0;
  *result = 0;
}

void CJoDeSet_Dlg::OnClickRelationList(NMHDR*, LRESULT* result) {
  // Keeps the same per-row flags for the relation list.
  for (int row = 0; row < OUTPUT_CHANNELS; ++row)
    m_bRelationSelected[row] = row < m_lstRelation.GetItemCount() && m_lstRelation.GetItemState(row, LVIS_SELECTED) ? 1 : 0;
  *result = 0;
}

BOOL CJoDeSet_Dlg::AnyRowSelected() const {
  return std::any_of(std::begin(m_bRowSelected), std::end(m_bRowSelected), [](int s) { return s != 0; });
}

// Outputs of the flagged channel-list rows, in output order.
std::vector<int> CJoDeSet_Dlg::SelectedOutputs() {
  std::vector<int> outputs;
  // Flags are indexed by row, but the results are outputs read back from the names. Names that
  // fall outside the output range are dropped.
  for (int row = 0; row < std::min(m_lstChannel.GetItemCount(), OUTPUT_CHANNELS); ++row) {
    const int output = OutputOfRow(m_lstChannel, row);
    if (m_bRowSelected[row] && output >= 0 && output < OUTPUT_CHANNELS) outputs.push_back(output);
  }
  std::sort(outputs.begin(), outputs.end());
  return outputs;
}

// Records the page's current mask of every flagged output.
void CJoDeSet_Dlg::NoteSelection() {
  // Without a host the own-bit mask 1 << output is noted, which AnyOtherBit never counts.
  for (int output : SelectedOutputs()) m_nSelMask[output] = m_pOutPage ? m_pOutPage->GetLinkMask(output) : 1 << output;
}

// For each flagged row of a linked output, offers the unflagged rows of its group mates; Yes flags
// them so they join the move.
void CJoDeSet_Dlg::OfferGroupMates() {
  const int rows = std::min(m_lstChannel.GetItemCount(), OUTPUT_CHANNELS);
  std::vector<int> flagged;
  // The flagged rows are collected before any question is asked, so mates flagged by a Yes are not
  // asked about again in this pass.
  for (int row = 0; row < rows; ++row)
    if (m_bRowSelected[row]) flagged.push_back(row);
  for (int row : flagged) {
    const int output = OutputOfRow(m_lstChannel, row);
    if (output < 0 || output >= OUTPUT_CHANNELS || !IsLinked(output)) continue;
    const int k = GroupOf(output);
    if (k < 0) continue;
    std::vector<int> mates;
    CString text;
    for (int member = 0; member < OUTPUT_CHANNELS; ++member) {
      if (member == output || !m_groups[k].m_bMember[member]) continue;
      // Mates are matched by name against unflagged channel rows only. Members already flagged, or
      // absent from the list, add nothing.
      for (int other = 0; other < rows; ++other)
        if (!m_bRowSelected[other] && m_lstChannel.GetItemText(other, 1) == OutputName(member)) {
          mates.push_back(other);
          text += m_lstChannel.GetItemText(other, 1) + " ";
        }
    }
    // No mate is left unflagged, so there is nothing to offer.
    if (text.IsEmpty()) continue;
    const CString question = m_lstChannel.GetItemText(row, 1) + "与" + text +
                             (g_nLanguage ? "联调，是否添加未选中的联调项？"
                                          : " joint debugging, whether to add unselected joint debugging item?");
    if (AfxMessageBox(question, MB_YESNO, 0) != IDYES) continue;
    for (int mate : mates) m_bRowSelected[mate] = 1;
  }
  // The masks are noted again so that mates flagged by a Yes are recorded too.
  NoteSelection();
}

void CJoDeSet_Dlg::DeleteSelectedRows() {
  // Deleting from the last row down keeps the indices of the rows still to be checked valid. The
  // flags are then cleared because the surviving rows have shifted.
  for (int row = std::min(m_lstChannel.GetItemCount(), OUTPUT_CHANNELS) - 1; row >= 0; --row)
    if (m_bRowSelected[row]) m_lstChannel.DeleteItem(row);
  std::fill(std::begin(m_bRowSelected), std::end(m_bRowSelected), 0);
}

void CJoDeSet_Dlg::OnMoveToNew() {
  // Nothing flagged means the click is ignored.
  if (!AnyRowSelected()) return;
  NoteSelection();
  // The mate question is asked only when some flagged output's noted mask names another output.
  if (AnyOtherBit(SelectedOutputs(), m_nSelMask)) OfferGroupMates();
  // New rows take the ID of the first relation row, or "1" when the list is empty, so the whole
  // relation list stays one group.
  const CString id = m_lstRelation.GetItemCount() ? m_lstRelation.GetItemText(0, 0) : CString("1");
  std::vector<int> outputs = SelectedOutputs();
  for (int row = 0; row < m_lstRelation.GetItemCount(); ++row) outputs.push_back(OutputOfRow(m_lstRelation, row));
  // The new and existing outputs are merged and sorted, then the list is rewritten in output
  // order.
  std::sort(outputs.begin(), outputs.end());
  m_lstRelation.DeleteAllItems();
  for (int output : outputs) AddRow(m_lstRelation, id, output);
  DeleteSelectedRows();
  // The remaining channel rows are renumbered 1, 2 and so on after the deletion.
  for (int row = 0; row < m_lstChannel.GetItemCount(); ++row) m_lstChannel.SetItemText(row, 0, Number(row + 1));
  // Setting this enables undo and lets OK write the masks.
  m_bMoved = 1;
}

void CJoDeSet_Dlg::OnMoveToGroup(UINT id) {
  // The button id is mapped to its position in kGroupButtons, and k is one-based;
  // IDC_JODESET_TO_GROUP3 gives k = 3.
  const int* button = std::find(std::begin(kGroupButtons), std::end(kGroupButtons), static_cast<int>(id));
  if (button == std::end(kGroupButtons) || !AnyRowSelected()) return;
  const int k = static_cast<int>(button - std::begin(kGroupButtons)) + 1;
  const CString group = Number(k);
  m_strChosenGroup = group;
  // Recorded so that OK writes every group moved into, not only the last one.
  m_bGroupJoined[k - 1] = 1;
  NoteSelection();
  if (AnyOtherBit(SelectedOutputs(), m_nSelMask)) OfferGroupMates();
  // Rows are appended under the group number, and SortRelationList then places them with that
  // group.
  for (int output : SelectedOutputs()) AddRow(m_lstRelation, group, output);
  DeleteSelectedRows();
  SortRelationList();
  m_bMoved = 1;
}

// Ascending by ID text, then by name text; equal rows keep their order.
void CJoDeSet_Dlg::SortRelationList() {
  std::vector<std::pair<CString, CString>> rows;
  for (int row = 0; row < m_lstRelation.GetItemCount(); ++row)
    rows.emplace_back(m_lstRelation.GetItemText(row, 0), m_lstRelation.GetItemText(row, 1));
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    // IDs and names compare as text with strcmp; for example, ID "1" comes before "2", and
    // Channel1 before Channel2.
    const int byId = std::strcmp(a.first.GetString(), b.first.GetString());
    return byId != 0 ? byId < 0 : std::strcmp(a.second.GetString(), b.second.GetString()) < 0;
  });
  // The list is rebuilt from the copies so the rows appear in sorted order.
  m_lstRelation.DeleteAllItems();
  for (const auto& [id, name] : rows) {
    const int row = m_lstRelation.InsertItem(m_lstRelation.GetItemCount(), id);
    m_lstRelation.SetItemText(row, 1, name);
  }
}

void CJoDeSet_Dlg::OnUndo() {
  // With no move since opening or the last undo, there is nothing to restore.
  if (!m_bMoved) return;
  m_lstChannel.DeleteAllItems();
  m_lstRelation.DeleteAllItems();
  // The lists are rebuilt from the matrix read at opening, not from the host's current masks.
  ResetState();
  m_strChosenGroup.Empty();
  BuildGroups();
  FillLists();
  m_bMoved = 0;
}

// Outputs still in the channel list drop the bits of the outputs that were in their group at
// opening and have left the list.
void CJoDeSet_Dlg::ClearDepartedBits() {
  bool inChannel[OUTPUT_CHANNELS] = {};
  for (int row = 0; row < m_lstChannel.GetItemCount(); ++row) {
    const int output = OutputOfRow(m_lstChannel, row);
    if (output >= 0 && output < OUTPUT_CHANNELS) inChannel[output] = true;
  }
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    if (!inChannel[i]) continue;
    // Only pairs linked in the opening matrix are changed. For example, if output 1 is still
    // listed, output 3 is gone and [1][3] is set, bit 3 is cleared from output 1's current mask.
    // m_pOutPage must be set, which OnOK checks before any path reaches here.
    for (int j = 0; j < OUTPUT_CHANNELS; ++j)
      if (j != i && m_nLinkMatrix[i][j] && !inChannel[j]) m_pOutPage->SetLinkMask(i, m_pOutPage->GetLinkMask(i) & ~(1 << j));
  }
}

// The OR of the bits of the relation list's outputs (of the rows with that ID when one is given).
int CJoDeSet_Dlg::RelationMask(const CString* onlyId) const {
  int mask = 0;
  for (int row = 0; row < m_lstRelation.GetItemCount(); ++row) {
    const int output = OutputOfRow(m_lstRelation, row);
    // For example, rows (2, Channel1), (2, Channel3) and (1, Channel2) with onlyId "2" give 0b101.
    if (output < 0 || output >= OUTPUT_CHANNELS || (onlyId && m_lstRelation.GetItemText(row, 0) != *onlyId)) continue;
    mask |= 1 << output;
  }
  return mask;
}

void CJoDeSet_Dlg::WriteRelationMask(const CString* onlyId) {
  const int mask = RelationMask(onlyId);
  // Each output in the mask receives the whole mask, its own bit included, so all members share
  // one mask. Outputs outside the mask are untouched.
  for (int output = 0; output < OUTPUT_CHANNELS; ++output)
    if ((mask >> output) & 1) m_pOutPage->SetLinkMask(output, mask);
}

void CJoDeSet_Dlg::Finish(int sourceOutput, int join) {
  // The result goes to the host's window when one exists, with the source output in wParam and the
  // join flag in lParam. The dialog closes either way.
  if (CWnd* page = m_pOutPage->GetLinkMaskWnd()) page->PostMessage(WM_LINK_GROUPS_CHANGED, static_cast<WPARAM>(sourceOutput), join);
  EndDialog(IDOK);
}

void CJoDeSet_Dlg::OnOK() {
  // With no move or no host, the dialog closes without writing anything.
  if (!m_bMoved || !m_pOutPage) {
    EndDialog(IDOK);
    return;
  }
  if (m_bNewGroup) {
    // Channel outputs first drop their departed bits; then every relation output takes the list's
    // combined mask, and the caller is reported with join 0.
    ClearDepartedBits();
    WriteRelationMask(nullptr);
    Finish(m_nCallOutput, 0);
    return;
  }
  JoinChosenGroups();
}

// Every group that rows were moved into gets its common mask and takes the settings of its lowest
// member at opening, not only the group of the last move; with none of them holding a member the
// dialog stays open.
void CJoDeSet_Dlg::JoinChosenGroups() {
  std::vector<int> joined;
  for (int g = 1; g <= JODE_GROUPS; ++g)
    if (m_bGroupJoined[g - 1] && m_groups[g - 1].HasMember()) joined.push_back(g);
  if (joined.empty()) return;
  ClearDepartedBits();
  // The window is fetched once; when it is null, the masks are still written but no message is
  // posted.
  CWnd* page = m_pOutPage->GetLinkMaskWnd();
  for (int g : joined) {
    const CString id = Number(g);
    WriteRelationMask(&id);
    // Member flags hold only 0 or 1 as copied from the matrix, so the first 1 is the lowest
    // member; members 2 and 5 give 2.
    const int* first = std::find(std::begin(m_groups[g - 1].m_bMember), std::end(m_groups[g - 1].m_bMember), 1);
    const int lowest = static_cast<int>(first - std::begin(m_groups[g - 1].m_bMember));
    // lParam 1 marks the message as a join, one message per written group.
    if (page) page->PostMessage(WM_LINK_GROUPS_CHANGED, static_cast<WPARAM>(lowest), 1);
  }
  EndDialog(IDOK);
}
