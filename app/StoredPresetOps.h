// Steps shared by the two managers of the processor's stored presets (the picker and the grid
// manager): the name checks of a store, the store itself, the delete question and the deletion.
// User-interface thread only.
#pragma once

#include "platform/core/AfxString.h"
#include "platform/core/WinTypes.h"

class CNarvelView;

// TRUE while the live set is in step with a connected processor; else says "Not connected to device!".
BOOL CheckStoredPresetLink();
// Writes the name into the 16-byte field; FALSE with the program's message for a name of blanks only,
// one too long, or one whose first 13 bytes equal those of another stored preset than n.
BOOL MakeStoredPresetName(const CString& name, int n, BYTE* field);
// Names the live set after stored preset n and has the processor recall n and the view read it back.
void RecallStoredPreset(CNarvelView& view, int n);
// The Yes/No question before stored preset n is deleted; TRUE for Yes.
BOOL AskDeleteStoredPreset(int n);
// While live: empties stored preset n's name and sends it, deselecting n when it is the current one.
void ClearStoredPreset(CNarvelView& view, int n);
