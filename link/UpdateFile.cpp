#include "link/UpdateFile.h"

#include "link/LinkHost.h"
#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"
#include "platform/core/AtomicFile.h"

#include <cstring>
#include <string>

namespace {

constexpr size_t kBytesNotCounted = 5;  // the combined file's estimate leaves out the skipped byte and a tag
constexpr int kDspFrameBase = 5957;
const char kTextFileErrorZh[] = "更新文件错误!";
const char kTextFileErrorEn[] = "Update file error!";
constexpr int kCodePromptZh = -2;
constexpr int kCodePromptEn = -3;

void ShowUpdateFileError(IUpdateUi* ui) {
  if (ui) ui->ShowUpdateMessage(g_nLanguage ? kTextFileErrorZh : kTextFileErrorEn, g_nLanguage ? kCodePromptZh : kCodePromptEn);
}

bool HasTag(const std::vector<BYTE>& file, size_t at, const char* tag) {
  return file.size() >= at + UPDATE_TAG_SIZE && std::memcmp(file.data() + at, tag, UPDATE_TAG_SIZE) == 0;
}

}  // namespace

bool CUpdateFile::IsDspTag(const std::vector<BYTE>& file, size_t at) { return HasTag(file, at, "WDSP"); }

bool CUpdateFile::IsMcuTag(const std::vector<BYTE>& file, size_t at) { return HasTag(file, at, "WMCU"); }

void CUpdateFile::Reset() {
  m_arrDspImage.clear();
  m_arrMcuImage.clear();
  m_nDspOffset = 0;
  m_nMcuOffset = 0;
  m_bHasDsp = false;
  m_bHasMcu = false;
  m_nDspStep = DSP_APPLY;
  m_nMcuStep = MCU_APPLY;
  m_nFrameEstimate = 0;
  m_nLastIndex = 0;
  m_byMcuChecksum = UPDATE_CHECKSUM_SEED;
  m_bFirstFramePending = true;
}

bool CUpdateFile::Load(const std::vector<BYTE>& file) {
  Reset();
  if (!TakeImages(file)) {
    Reset();
    m_bFirstFramePending = false;
    return false;
  }
  for (size_t i = UPDATE_MCU_START; i < m_arrMcuImage.size(); ++i) m_byMcuChecksum ^= m_arrMcuImage[i];
  const size_t counted = m_bHasDsp ? file.size() - kBytesNotCounted : file.size();
  m_nFrameEstimate = m_bHasDsp ? static_cast<int>((counted - UPDATE_DSP_IMAGE_SIZE) / UPDATE_MCU_CHUNK) + kDspFrameBase
                               : static_cast<int>(counted / UPDATE_MCU_CHUNK);
  return true;
}

// A long file must be the combined layout; its tail is a controller image only when it holds the
// whole "WMCU" tag and at least the bytes of "HEXStart".
bool CUpdateFile::TakeImages(const std::vector<BYTE>& file) {
  if (file.size() < UPDATE_COMBINED_MIN) {
    if (!IsMcuTag(file, 0)) return false;
    m_arrMcuImage.assign(file.begin() + UPDATE_TAG_SIZE, file.end());
    m_bHasMcu = true;
  } else {
    if (!IsDspTag(file, 0)) return false;
    const auto dsp = file.begin() + UPDATE_TAG_SIZE;
    m_arrDspImage.assign(dsp, dsp + UPDATE_DSP_IMAGE_SIZE);
    m_bHasDsp = true;
    m_nMcuStep = MCU_START;
    if (IsMcuTag(file, UPDATE_MCU_TAG_AT)) {
      m_arrMcuImage.assign(file.begin() + UPDATE_MCU_TAG_AT + UPDATE_TAG_SIZE, file.end());
      m_bHasMcu = true;
    }
  }
  return !m_bHasMcu || m_arrMcuImage.size() >= UPDATE_MCU_START;
}

// The images are replaced only while no worker runs in update mode; g_csSend keeps the frame
// source from seeing them half loaded all the same.
BOOL CLinkHost::LoadUpdateFile() {
  std::string bytes;
  if (!ReadWholeFile(g_strUpdateFile.str(), bytes, UPDATE_FILE_MAX)) {
    g_strUpdateFile.Empty();
    ShowUpdateFileError(m_pUpdateUi);
    return FALSE;
  }
  bool loaded = false;
  {
    CSingleLock lock(&g_csSend, TRUE);
    ClearUpdateHeader();
    g_bUpdateHalted = 0;
    loaded = m_update.Load(std::vector<BYTE>(bytes.begin(), bytes.end()));
    g_nFlag[FLAG_HAS_MCU_IMAGE] = m_update.HasMcuImage();
    g_nFlag[FLAG_HAS_DSP_IMAGE] = m_update.HasDspImage();
  }
  if (!loaded) {
    ShowUpdateFileError(m_pUpdateUi);
    return FALSE;
  }
  if (m_pUpdateUi) m_pUpdateUi->SetTransferRange(m_update.GetFrameEstimate());
  return TRUE;
}
