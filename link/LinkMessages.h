// Window messages the link posts (or sends) to the view, numbered in the program's message table,
// and the code WM_UPDATE_FINISHED carries. Constants only; any thread.
#pragma once

#include "model/AppMessages.h"
#include "platform/core/WinTypes.h"

inline constexpr LPARAM UPDATE_FINISHED_CODE = 57;

// What WM_TRANSFER_DONE reports: a read batch's last frame answered, a write batch's, or the
// acknowledge of a frame marked to end a transfer (CSendData::SetEndsTransfer).
enum TransferDone : LPARAM { TRANSFER_DONE_READ = 0, TRANSFER_DONE_WRITE = 1, TRANSFER_DONE_END_FRAME = 2 };
