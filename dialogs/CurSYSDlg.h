// CCurSYSDlg: the "System" dialog with the limiter and compressor of all eight outputs, a transfer
// graph per output and the input noise gate. Every committed field goes straight into the model
// (the compressor fields only live while the dialog is open); the opener sets m_pData and runs it
// modally. User-interface thread only.
#pragma once

#include "controls/COM_EXT_LIMStatic.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "platform/gui/ComboBox.h"
#include "controls/DarkDialog.h"
#include "dialogs/DialogHost.h"
#include "res/ResourceDialogs.h"

class CKTV_Data;
class CKTV_OutData;
class CMusic_InData;

class CCurSYSDlg : public CDarkDialog {
public:
  // The numeric fields of one channel box.
  enum Field { LEVEL, ATTACK, RELEASE, COMP_THRESHOLD, RATIO, COMP_ATTACK, COMP_RELEASE, FIELD_COUNT };

  explicit CCurSYSDlg(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  CKTV_Data* m_pData = nullptr;
  // Told when the user asks to restore a value the dialog refused at opening.
  IDialogHost* m_pView = GetMainDialogHost();

  // The field's spin and edit of output n, for tests.
  CNumSpin& Spin(Field f, int n) { return m_spin[f][n]; }
  CNumEdit& Edit(Field f, int n) { return m_edit[f][n]; }

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void SetupFields();
  void LoadValues();
  void OnFieldCommand(UINT id);
  void RunFieldHandler(Field f, int n);
  void OnLevel(int n);
  void OnAttack(int n);
  void OnRelease(int n);
  void OnCompThreshold(int n);
  void OnRatio(int n);
  void OnCompAttack(int n);
  void OnCompRelease(int n);
  void OnNoiseGate();
  void OnInputMode(UINT id);
  void OnAttackMultChange(UINT id);
  void OnSourceSelChange() {}
  DECLARE_MESSAGE_MAP()

private:
  void SetTitle();
  CKTV_OutData* Output(int n) const;
  // A limiter setter can copy threshold, attack and release into the group mates: all three reload.
  void SyncLimiterFields(int n);
  void SyncLevelFields(int n);
  void SyncAttackFields(int n);
  void SyncReleaseFields(int n);
  // Shows a model value in a field; a refused one the user wants restored is remembered.
  void LoadField(CNumSpin& spin, int value);
  void SyncCompThresholdFields(int n);
  void SyncCompAttackFields(int n);
  void SyncCompReleaseFields(int n);
  void SyncRatioFields(int n);

  CCOM_EXT_LIMStatic m_graph[OUTPUT_CHANNELS];
  CNumEdit m_edit[FIELD_COUNT][OUTPUT_CHANNELS];
  CNumSpin m_spin[FIELD_COUNT][OUTPUT_CHANNELS];
  CFontStatic m_stRowLabel[8];
  CFontStatic m_stSource;
  CFontStatic m_stGate;
  CComboBox m_cbAttackMult[SYS_COMBO_OUTPUTS];
  CComboBox m_cbInputMode[SYS_COMBO_OUTPUTS];
  CNumSpin m_spGate;
  CNumEdit m_edGate;
  CComboBox m_cbSource;
  CMusic_InData* m_pInput = nullptr;
  CKTV_OutData* m_pCurOut = nullptr;
  int m_nLevel = 0;
  int m_nAttack = 0;
  int m_nRelease = 50;
  // One compressor set shared by all outputs; the model keeps none. Release as shown.
  int m_nCompThreshold = 0;
  int m_nCompAttack = 0;
  int m_nCompRelease = 50;
  int m_nCompRatio = 1;
  int m_nGate = 0;
  BOOL m_bRestoreAsked = FALSE;
};
