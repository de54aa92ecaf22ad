// CInputNoise: the modal "Advanced settings" dialog. Shows and edits the input noise-gate threshold
// (system item 5 byte 3); the fields of system item 2 bytes 5 to 7 and the fallback-source list
// exist hidden and are loaded and kept alike. While open it is reachable through g_pNoiseDlg so
// the main view can reload it. User-interface thread only.
#pragma once

#include "controls/ComBoxBtn.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "dialogs/DialogHost.h"
#include "controls/DarkDialog.h"

class CKTV_Data;

class CInputNoise : public CDarkDialog {
public:
  explicit CInputNoise(CWnd* parent = nullptr);
  ~CInputNoise() override;

  // Refills the fallback list (the view notified) and every field from the system bytes.
  void LoadValues();
  void FillAltSourceCombo(int mainSource, BOOL notify);

  IDialogHost* m_pView = nullptr;
  CNumSpin m_spinSource6;
  CNumSpin m_spinSource5;
  CNumSpin m_spinSource7;
  CNumEdit m_editSource6;
  CNumEdit m_editSource5;
  CNumEdit m_editSource7;
  CComBoxBtn m_comboAltSource;
  CNumSpin m_spinNoise;
  CNumEdit m_editNoise;
  CBitmap m_bmpBackZh;
  CBitmap m_bmpBackEn;
  CKTV_Data* m_pData = nullptr;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  void OnPaint();
  void OnDestroy();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnComboSelect(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  // One edited value: its edit and spin and the system byte it keeps, a byte of item 2 or, for the
  // noise threshold, of item 5.
  struct Pair {
    CNumEdit* edit;
    CNumSpin* spin;
    bool threshold;
    int index;
    ValueRange range;
    int type;
    double offset;
    const char* unit;
    int limit;
  };
  std::vector<Pair> Pairs();
  static int StoredValue(const Pair& pair);
  void ApplyValue(const Pair& pair, int value);
  void NotifyAltSource(int mainSource);
  void StoreAltSource(int code);
  void LoadFields();
};

// The open dialog (the flag table's FLAG_NOISE_DLG), null while none is open: set by its
// initialisation, cleared when its window goes.
extern CInputNoise* g_pNoiseDlg;
