// IPageHost: what the pages and panels ask of the main view beyond the dialogs' operations: the
// channel senders, the change notice, the equaliser reset, frames of their own for the queue, the
// view's other panels and messages to the view. The main view implements it; tests put a recorder
// in its place. User-interface thread only.
#pragma once

#include "dialogs/DialogHost.h"

#include <memory>
#include <vector>

class CGainDlg;
class CMixInPutCom;
class CSendData;

class IPageHost : public IDialogHost {
public:
  // Queues the input-source settings (item 2) as the user's own source choice: a status the
  // processor sent before it took the choice does not switch the source back.
  virtual void SendSourceChoice() = 0;
  // Queue one channel's whole block while a link is open.
  virtual void SendInputChannel(int ch) = 0;
  virtual void SendOutputChannel(int ch) = 0;
  virtual void SendOutputChannelEq(int ch) = 0;
  // The outputs of a copy, the sources and the copies just given their values in the model: values
  // beyond the ranges of the fields that show them are asked about once (the data-exception question)
  // and brought into range in the model whatever the answer, so what is sent afterwards is what the
  // pages show; Yes also queues the change notice. Nothing of the outputs is queued: the caller sends
  // its copies and the sources returned, those brought into range (the processor still holds their old
  // values). Call it without holding g_csSend: the question is modal.
  virtual std::vector<int> BringOutputsIntoRange(const std::vector<int>& sources, const std::vector<int>& copies) = 0;
  // The processor hears output ch switched off; the model keeps its state.
  virtual void SwitchOutputOffOnDevice(int ch) = 0;
  // Queues the speaker roles and the crossover of output ch (mode 0) or of every output.
  virtual void SendOutputSetup(int ch, int mode) = 0;
  // Resets the bands of the selected output and of its link group inside the mute bracket.
  virtual void ResetOutputEq() = 0;
  // Resets the bands of one input and, while linked, queues the input inside the mute bracket.
  virtual void ResetInputEq(int input) = 0;
  // Appends a frame the page built to the command engine's queue; the caller holds g_csSend.
  virtual void QueueFrame(std::unique_ptr<CSendData> frame) = 0;
  // Posts a message to the view's window.
  virtual void PostToView(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // The view's input-mix page and gain strip, null while they do not exist.
  virtual CMixInPutCom* GetMixPage() = 0;
  virtual CGainDlg* GetGainStrip() = 0;
  // Repaints the view's strip area.
  virtual void RedrawStripArea() = 0;
  // Makes the output the selected one for every page, strip and panel: the one way of selecting an
  // output, whichever control asked. The selected output itself: nothing happens.
  virtual void SelectOutput(int output) = 0;
};
