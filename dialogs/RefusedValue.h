// A value taken from the model (the processor's or a file's) that a field's spin refuses: its
// out-of-range question answered Yes. The dialogs keep the pages' rule: the change notice is queued
// and the field shows the value clamped; inside a CSpinLoadScope only the first refusal asks, so one
// load queues one notice. User-interface thread only.
#pragma once

class CNumSpin;
class IDialogHost;

// Gives the spin the model's value; FALSE, with the change notice queued through the host (when there
// is one), when the spin refused it.
bool LoadSpinValue(IDialogHost* host, CNumSpin& spin, int value);
