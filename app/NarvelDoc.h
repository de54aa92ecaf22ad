// CNarvelDoc: the one document; it owns the parameter model and carries three archive formats of its
// own (all presets, one preset, the listening-position delay table) that no command uses.
// User-interface thread only; the model and images are touched under g_csSend.
#pragma once

#include "model/KTV_Data.h"
#include "platform/core/Archive.h"
#include "platform/gui/AfxFrame.h"

extern const CString g_strAllPresetsArchiveText;  // "Narvel0_ALLFile_2.0"
extern const CString g_strPresetArchiveText;      // "Narvel0_File_2.0"
extern const CString g_strModeArchiveText;        // "Mode_File"

class CNarvelDoc : public CDocument {
public:
  BOOL OnNewDocument() override;
  // Reads and writes nothing.
  void Serialize(CArchive&) override {}
  // TRUE after a complete store or load; FALSE (nothing changed) when a loaded archive has another text
  // or is too short.
  BOOL SerializeAllPresets(CArchive& ar);
  BOOL SerializePreset(CArchive& ar);
  BOOL SerializeMode(CArchive& ar);

  CKTV_Data m_ktvData;

private:
  void PackWithLockBytes();
  void LoadLiveSet(const BYTE* image);
  void CorrectInputSource(int before);
};
