// IDialogHost: what the dialogs ask of the main view: queue system items and the change notice,
// mark items for the change scheduler, keep the Line_Set choice, open the link, read a stored preset
// and relabel the program.
// The main view implements it; tests put a recorder in its place. User-interface thread only.
#pragma once

#include "platform/core/WinTypes.h"

class IDialogHost {
public:
  virtual ~IDialogHost() = default;

  // Queues system item 98: a value refused as out of range is to be restored.
  virtual void SendChangeNotice() = 0;
  // Queues system item `item` of the live set (preset 0) or of stored preset `preset`.
  virtual void SendCmd(int item, int preset) = 0;
  // Marks system item 5 (the system data) for the change scheduler.
  virtual void SetSystemDataDirty(BOOL on) = 0;
  // Marks system item 2 (the input-source settings) for the change scheduler.
  virtual void SetSourceSetDirty(BOOL on) = 0;
  // The input-source settings changed outside the view's own controls.
  virtual void OnSourceSetChanged() = 0;
  // Stores g_nLineSet and redraws the output page's response graph.
  virtual int SaveLineSet() = 0;
  virtual BOOL IsConnected() const = 0;
  // Opens the link when it is closed and closes it when it is open.
  virtual void ToggleConnectionState() = 0;
  // Reads stored preset `preset` of the processor into the live set.
  virtual void ReadPresetFromDevice(int preset) = 0;
  // Relabels the view, its menus and pages in g_nLanguage.
  virtual void ApplyLanguage() = 0;
  // The transfer popup's state: -1 when it is not showing.
  virtual int GetTransferPopupShown() const = 0;
  // The view's alternate-source list shows byte 4 of the input-source settings again; both arguments
  // are the caller's own and not used.
  virtual void ShowAltSource(int mainSource, int flag) = 0;
};

// The main view as the host of dialogs opened without one of their own; null while there is no view.
IDialogHost* GetMainDialogHost();
void SetMainDialogHost(IDialogHost* host);
