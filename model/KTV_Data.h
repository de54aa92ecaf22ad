// CKTV_Data: one parameter set as objects (effect block, microphone, four inputs, eight outputs),
// its packing into and loading from images, and the change scheduler that picks the next frame
// to send. The scheduler runs on the link worker with g_csSend held; every other operation runs
// on the user-interface thread and takes g_csSend itself around what the scheduler reads.
#pragma once

#include "model/AppMessages.h"
#include "model/Effect_Data.h"
#include "model/KTV_Routes.h"

#include <atomic>
#include <memory>

// The eight outputs of the current set, for the pages; null while no set holds them.
extern CKTV_OutData* g_pOutData[OUTPUT_CHANNELS];
// The preset name must be sent as system item 0.
extern std::atomic<int> g_bNameChanged;
// The name the view shows. Read and written by the view and the scheduler: only under g_csSend.
extern CString g_strShownName;
extern const CString g_strCustom;

// g_strShownName under g_csSend, for the view.
CString GetShownName();
void SetShownName(const CString& name);
// Whether the scheduler's rename of the live set to "Custom" still stands: the set has changed since it
// was last named, and its name is "Custom". Every naming of the set (a recall, a save, a file, a
// read-back or a write of the whole set) clears "data changed" in the hold that names it, so a notice
// of the rename that comes after such a naming finds it no longer standing. Takes g_csSend.
bool IsLiveSetRenamedCustom();

class CKTV_Data {
public:
  CKTV_Data();
  ~CKTV_Data();
  CKTV_Data(const CKTV_Data&) = delete;
  CKTV_Data& operator=(const CKTV_Data&) = delete;

  // Each output its own link group; g_pOutData to this set's outputs; no left/right link.
  void ResetLinkTables();
  // Clears every changed flag, the preset name's too, and the mark of parameters sent since the last
  // load or save (travelling frequencies settle at their set frequency); item 5 is then due when
  // item5Dirty is set, item 2 is not. A link clears them as it opens and closes: what the program
  // changed without a link goes to the processor only as the whole set the connect question's Yes
  // writes, so a name loaded from a file or left by a store the link cut off is not sent before the
  // question is answered, and edits the last link sent (or a "Custom" naming it left half done) do
  // not rename the next processor's set "Custom" before it is read or written. What a save held ends.
  void ClearAllChanged(int item5Dirty);
  // Whether the scheduler still has a change of the set to send: a mark that TakeSystemItem,
  // TakeInputChange or TakeOutputChange would take (keep the three in step with it); the live name is
  // not counted. Takes nothing; any thread.
  BOOL HasUnsentChanges() const;
  // Whether the scheduler still has the live set's name to send: a name the program set, or "Custom"
  // after a change sent that the processor's name and the shown name do not say yet (TakePresetName
  // would send it). Takes g_csSend; any thread.
  BOOL HasPresetNameToSend() const;
  // A save took the live set as it stands: "data changed" cleared, and the changes still unsent held
  // as the saved set's (g_bSavedEditsUnsent), so sending them does not rename it "Custom". Takes
  // g_csSend; the caller may hold it.
  void TakeAsSaved();
  // Writes the whole set into g_CurImage; builds no frame.
  void PackAll();
  // The live image with the whole set packed over it, as the pages show it; g_CurImage is left as it
  // was. Packed and put back in one hold of g_csSend, so a reply the link worker stored into the live
  // image for a read still queued (a recall's, a read-back's) is never overwritten by the window's
  // older values. Takes g_csSend; the caller may hold it.
  PRESET_IMAGE PackedImage();
  // Loads the set from an image; the effect block only for preset 0 or 6.
  void LoadFromBlock(const PRESET_IMAGE* image, int preset);
  // Writes the inputs' names into g_CurImage. A preset file does not carry them and a load does not read
  // them, so a set loaded from a file and written whole carries the names the window has. Takes g_csSend.
  void PackInputNames();

  // The next pending change as one frame, or the status poll. Link worker, g_csSend held. When it
  // sets notifyNameChanged the caller posts NotifyPresetNameChanged after releasing g_csSend.
  std::unique_ptr<CSendData> BuildNextChangePacket(BOOL& notifyNameChanged);
  // Posts WM_PRESET_NAME_CHANGED (0, 0) to the view's window. Never under g_csSend.
  void NotifyPresetNameChanged() const;
  // The view's window, target of the scheduler's notice. User-interface thread, before the link starts.
  void SetNotifyWnd(HWND hWnd) { m_hNotifyWnd = hWnd; }

  CMIC_InData* GetMic(int i) const { return m_micRoute.GetItem(i); }
  CMusic_InData* GetInput(int i) const { return m_musicRoute.GetItem(i); }
  CKTV_OutData* GetOutput(int i) const { return m_outRoute.GetItem(i); }
  CEffect_Data* GetEffect() { return &m_effect; }
  CKTV_MicRoute& GetMicRoute() { return m_micRoute; }
  CKTV_MusicRoute& GetMusicRoute() { return m_musicRoute; }
  CKTV_OutRoute& GetOutRoute() { return m_outRoute; }
  // The live preset name as the scheduler last read it from the image (under g_csSend).
  CString GetPresetName() const;

  void SetOutputPlotRects(const CRect& rect);
  void SetInputPlotRects(const CRect& rect);
  void SetPlotRects(const CRect& rect);
  // Archive form: the effect block, the microphone, the inputs and the outputs.
  void Serialize(CArchive& ar);
  // Copies every output's crossover record into g_OutXover.
  void SaveCrossoverTable();

private:
  std::unique_ptr<CSendData> TakeSystemItem();
  std::unique_ptr<CSendData> TakePresetName(BOOL& notify);
  // The first changed piece of the inputs, then of the outputs; null when none.
  std::unique_ptr<CSendData> TakeSetChange();
  void NoteChangeSent();
  std::unique_ptr<CSendData> TakeInputChange(CMusic_InData& in);
  std::unique_ptr<CSendData> TakeOutputChange(CKTV_OutData& out);
  std::unique_ptr<CSendData> TakeOutputMiddlePieces(CKTV_OutData& out);

  CEffect_Data m_effect;
  CKTV_MicRoute m_micRoute;
  CKTV_MusicRoute m_musicRoute;
  CKTV_OutRoute m_outRoute;
  CString m_strPresetName;
  std::atomic<HWND> m_hNotifyWnd{nullptr};
};
