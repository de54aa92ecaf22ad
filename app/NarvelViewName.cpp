// The live preset name: the first 16 bytes of the live image, shown as the texts of the hidden name
// button and name field. g_strShownName keeps the text last given to them; g_bNameChanged has the
// change scheduler send the name.
#include "app/NarvelView.h"

#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "platform/core/CodePage.h"

#include <string>

namespace {

const char kCustomZh[] = "自定义";
constexpr int kNameFieldSize = sizeof(g_CurImage.byName);

bool IsSingleByte(unsigned char b) { return b < 0x80; }

// The shown bytes without a lead byte whose second byte was cut off.
std::string WholeCharacters(const std::string& gb) {
  size_t end = 0;
  for (size_t i = 0; i < gb.size();) {
    const size_t width = IsSingleByte(static_cast<unsigned char>(gb[i])) ? 1 : 2;
    if (i + width > gb.size()) break;
    i += width;
    end = i;
  }
  return gb.substr(0, end);
}

}  // namespace

void CNarvelView::SetPresetName(const CString& name) { NameLiveSet(name, FALSE); }

void CNarvelView::NameSavedSet(const CString& title) { NameLiveSet(title, TRUE); }

// The name cut to 13 bytes (12 when byte 11 is single-byte); only its single-byte characters reach
// the image, "Custom" when there are none. The fields show it first; then the image's name, the shown
// name, the mark that sends it and, for a save, "data changed" cleared with the edits still unsent held
// as the saved set's, are one step under g_csSend: the scheduler never sends the new name and then
// renames the set "Custom" for edits the file holds, whether sent before the save or after it.
void CNarvelView::NameLiveSet(const CString& name, BOOL saved) {
  const std::string gb = Utf8ToGb2312(name.GetString());
  const int n = std::min<int>(static_cast<int>(gb.size()), PRESET_NAME_MAX);
  std::string shown, single;
  for (int i = 0; i < n; ++i) {
    const unsigned char b = static_cast<unsigned char>(gb[static_cast<size_t>(i)]);
    if (IsSingleByte(b)) single += static_cast<char>(b);
    if (i == PRESET_NAME_MAX - 1 && IsSingleByte(static_cast<unsigned char>(gb[PRESET_NAME_MAX - 2]))) continue;
    shown += static_cast<char>(b);
  }
  const CString text(Gb2312ToUtf8(WholeCharacters(shown)));
  m_editName.SetWindowText(text);
  m_btnPresetName.SetOn(!text.IsEmpty());
  m_btnPresetName.SetWindowText(text);
  BYTE field[kNameFieldSize] = {};
  StringToField(field, kNameFieldSize, single.empty() ? g_strCustom : CString(single));
  CSingleLock lock(&g_csSend, TRUE);
  SetLiveSetName(field);
  g_strShownName = text;
  g_bNameChanged = 1;
  if (!saved) return;
  if (m_pKtvData)
    m_pKtvData->TakeAsSaved();
  else
    g_bDataChanged = 0;
}

// The recalled preset's name becomes the live set's and the name shown, and no name of an earlier
// naming is left to send: one step under g_csSend (the caller holds it across clearing "data changed"
// and queueing the recall).
void CNarvelView::NameLiveSetAfterStored(int preset) {
  CSingleLock lock(&g_csSend, TRUE);
  const PresetNameField name = StoredPresetName(preset);
  SetLiveSetName(name.data());
  SetShownName(FieldToString(name.data(), kNameFieldSize));
  g_bNameChanged = 0;
}

void CNarvelView::ShowPresetName(BOOL changed) {
  const CString name = LiveSetNameText();
  m_btnPresetName.SetOn(!name.IsEmpty());
  m_editName.SetWindowText(name);
  m_btnPresetName.SetWindowText(name);
  g_bNameChanged = changed;
}

// The name and the current preset are read in one hold, as the worker may store both.
void CNarvelView::ShowLoadedPresetName() {
  PresetNameField field;
  int current = 0;
  {
    CSingleLock lock(&g_csSend, TRUE);
    field = LiveSetName();
    current = CurrentPreset();
  }
  CString name = FieldToString(field.data(), kNameFieldSize);
  m_btnPresetName.SetOn(!name.IsEmpty());
  if (!name.IsEmpty() && current == 0 && name == g_strCustom && g_nLanguage) name = kCustomZh;
  m_btnPresetName.SetWindowText(name);
}

// The scheduler's notice of its rename to "Custom". Posted by the link worker, it may come after the
// set was named again (a recall begun after the rename, a save, a read-back): the rename no longer
// stands, and the notice neither shows "Custom" over the new name nor deselects the current preset.
LRESULT CNarvelView::OnPresetNameChanged(WPARAM, LPARAM) {
  if (!IsLiveSetRenamedCustom()) return 0;
  m_btnPresetName.SetOn(TRUE);
  m_btnPresetName.SetWindowText(g_nLanguage ? CString(kCustomZh) : g_strCustom);
  g_bNameChanged = 1;
  return 0;
}

CString CNarvelView::GetShownPresetName() const {
  CString text;
  m_btnPresetName.GetWindowText(text);
  return text;
}

// The live image's name on the name button; "Custom" reads "自定义" in Chinese; the name is sent.
void CNarvelView::ShowImagePresetName() {
  CString name = LiveSetNameText();
  m_btnPresetName.SetOn(!name.IsEmpty());
  if (name == g_strCustom && g_nLanguage) name = kCustomZh;
  m_btnPresetName.SetWindowText(name);
  g_bNameChanged = 1;
}
