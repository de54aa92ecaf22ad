// CPresetFiles: the preset-file commands of the view: single-preset and whole-machine files through
// their file dialogs, each in its working folder, the values read brought into range before anything is
// shown or sent, then the model, pages and processor brought into line through the host; and the
// output-map file. One JSON preset object lives as long as the view, so the head texts of the last
// file read go into the next file written. The main view owns one and is its host. User-interface
// thread only.
#pragma once

#include "app/ViewPartHost.h"
#include "app/preset/JsonPreset.h"
#include "platform/core/AfxString.h"
#include "platform/core/WinTypes.h"

#include <functional>
#include <optional>
#include <vector>

class CFolderSettings;
class CLinkHost;
struct OUTPUT_CHANNEL_RECORD;

// Output records holding values outside the ranges of the fields that show them are asked about once
// (the data-exception question) and brought into range whatever the answer, before anything is shown
// or sent: the processor then holds what the pages show. Returns the answer (on IDYES the caller sends
// the change notice, as a page does when it refuses a value), or 0 when every value was inside.
int BringOutputValuesIntoRange(const std::vector<OUTPUT_CHANNEL_RECORD*>& outputs);

// Test seam: runs on the user-interface thread once a single-preset save has named the live set and
// before the save returns, so a test can let the link worker go round there. Empty in the program.
void SetAfterSaveNamedForTest(std::function<void()> hook);

// What the preset-file commands need of the view that owns them; user-interface thread.
class IPresetFileHost : public IViewPartHost {
public:
  // A file title taken as the live preset's name.
  virtual void SetPresetName(const CString& name) = 0;
  // The title of the file just saved taken as the live preset's name, with "data changed" cleared in
  // the same step: the set now is what the file holds.
  virtual void NameSavedSet(const CString& title) = 0;
  // The live image's name shown (and sent) after a whole-machine load.
  virtual void ShowImagePresetName() = 0;
  virtual void RefreshPages() = 0;
  // Pages, strips and speaker roles follow the model just loaded.
  virtual void FollowLoadedSet() = 0;
  virtual void CheckLockAfterLoad() = 0;
  virtual void SelectInputSource(int source, BOOL send) = 0;
  // The loaded set's input source shown in the list and, with a link, written to the processor as a
  // pick in the list is, so the processor plays the source the list shows.
  virtual void TakeLoadedSource() = 0;
  // The writes of the loaded set and the notice of values brought into range; nothing without a link.
  virtual void SendAllToDevice(int preset, BOOL pack) = 0;
  virtual void SendAllPresetsToDevice() = 0;
  virtual void SendChangeNotice() = 0;
  // The link the whole-machine file's stored presets go over.
  virtual const CLinkHost& Link() const = 0;
  // The naming of the set the window shows while a recall's reads are not yet taken in (the live
  // image then carries the recalled preset's), for a file written meanwhile.
  virtual std::optional<LiveSetNaming> NamingBeforeRecall() const = 0;
};

class CPresetFiles {
public:
  CPresetFiles(IPresetFileHost& host, CFolderSettings& folders) : m_host(host), m_folders(folders) {}
  CPresetFiles(const CPresetFiles&) = delete;
  CPresetFiles& operator=(const CPresetFiles&) = delete;

  // Each TRUE when a file was written, or read and applied; FALSE when cancelled or refused (a refused
  // file changes nothing and gets its box).
  BOOL SavePresetFile();
  // Works without a link too. A link open at the last answer (the file's choice or the data question)
  // that was not open as the file dialog opened (another one, or one where none was) takes nothing in
  // and the user is told; a link closed by then leaves the file the program's set.
  BOOL LoadPresetFile();
  // A link open as the file dialog opens must still be open at the choice, and at the answer to the
  // data question when the file asks it (else the user is told and nothing is loaded): the file's
  // stored presets go to that processor only.
  BOOL LoadAllPresetsFile();
  // Writes g_strAllPresetPath, chosen before the read-back whose presets it holds; the live set is
  // the model's as the pages show it now, edits made during that read-back included.
  BOOL SaveAllPresetsFile();
  // The save dialog of the whole-machine file: g_strAllPresetPath on OK.
  BOOL ChooseAllPresetsFile();
  BOOL SaveOutputMap();
  BOOL LoadOutputMap();

  CJsonPreset m_json;

private:
  // A kind of file: the selector of its folder, the folder's buffer, its extension and filter.
  struct Kind {
    int folderKind;
    char* folder;
    const CString& ext;  // without the dot
    const CString& filter;
  };
  struct Chosen {
    CString path;   // a save path carries the kind's extension
    CString title;  // the file name without its last extension
  };
  Kind PresetKind();
  Kind AllPresetKind();
  Kind MapKind();
  // The dialog started in the kind's folder; keepFolder remembers the chosen folder. FALSE when cancelled.
  BOOL Choose(const Kind& kind, BOOL open, BOOL keepFolder, Chosen* chosen);
  // Reads the file onto a copy and asks the data question about the copy's values (the answer, or 0
  // when none is outside, in *answer); FALSE with the kind's error box when the file is refused.
  BOOL ReadAndAsk(const CString& path, bool all, CPresetFileRead& read, int* answer);
  // Takes the file read in, its values brought into range; on Yes the change notice follows.
  BOOL TakeIntoRange(const CPresetFileRead& read, int answer);
  // The model, pages and processor follow the whole-machine file just taken in.
  void FollowLoadedMachine();
  void TakeLoadedLiveSet();

  IPresetFileHost& m_host;
  CFolderSettings& m_folders;
};
