// Steps shared by the two managers of the processor's stored presets (the picker and the grid
// manager): the name checks of a store, the store itself, the delete question and the deletion; and
// the check, for them and the whole-machine files, that an answer comes on the link it was asked on.
// User-interface thread only.
#pragma once

#include "controls/MsgBox.h"
#include "platform/core/AfxString.h"
#include "platform/core/WinTypes.h"

class CLinkHost;
class CNarvelView;

// TRUE while the live set is in step with a connected processor; else says "Not connected to device!".
BOOL CheckStoredPresetLink();

// The link open when a dialog before an action on the processor opened, or none. The dialog keeps the
// message loop turning: by the user's answer that link may have closed, and another may have opened
// (also where none was). The answer belongs to the link state it was asked in.
class CAskingLink {
public:
  explicit CAskingLink(const CLinkHost& link);
  // TRUE while the link asked on is still open.
  BOOL StillOpen() const;
  // TRUE while a link is open that is not the one open at the asking: another one, or one opened where
  // none was.
  BOOL Replaced() const;
  // TRUE while the link asked on is still open, or when none was (the action then works on the
  // program alone); else tells why nothing is done (TellNotCarriedOut, with "Not connected to
  // device!" for no link, as an action on the stored presets says without a link) and FALSE.
  BOOL CheckAnswer() const;
  // While Replaced: tells in a box of the kind that nothing is done, as the link asked on has ended,
  // or as a link opened while the question was open where none was; TRUE then, else FALSE.
  BOOL TellIfReplaced(BoxKind kind) const;
  // Tells why an answer is not carried out, in a box of the kind: TellIfReplaced, else the box of no
  // link (noLinkZh / noLinkEn).
  void TellNotCarriedOut(const CString& noLinkZh, const CString& noLinkEn, BoxKind kind) const;

private:
  const CLinkHost& m_link;
  unsigned m_serial;
  BOOL m_bOpen;
};

// Writes the name into the 16-byte field; FALSE with the program's message for a name of blanks only,
// one too long, or one whose first 13 bytes equal those of another stored preset than n.
BOOL MakeStoredPresetName(const CString& name, int n, BYTE* field);
// Names the live set after stored preset n and has the processor recall n and the view read it back.
void RecallStoredPreset(CNarvelView& view, int n);
// The Yes/No question before stored preset n is deleted, asked only while the live set is in step
// with a processor; TRUE for Yes given on the link it was asked on. Else FALSE, the user told when
// there is no link (before the question or by the answer).
BOOL AskDeleteStoredPreset(const CLinkHost& link, int n);
// While live: empties stored preset n's name and sends it, deselecting n when it is the current one.
void ClearStoredPreset(CNarvelView& view, int n);
