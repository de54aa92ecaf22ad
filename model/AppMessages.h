// The program's own window messages, all WM_USER + n, in one table so that no two share a number
// (AppMessagesTest holds that). They never leave the process. Constants only; any thread.
// The platform's control messages (PBM_*, UDM_*) go only to their own control classes and stay there.
#pragma once

#include "platform/core/WinTypes.h"

#include <span>
#include <string_view>

// X(name, n, count): the message name takes WM_USER + n and reserves count numbers from there.
#define TAVRO_APP_MESSAGES(X)                                                                            \
  /* Skin button: to the other buttons of its dialog group when a radio-kind button becomes checked. */ \
  X(WM_SKINBTN_UNCHECK, 16, 1)                                                                           \
  /* Response graph to its notify window: wParam band index, lParam channel code; lost focus (0, 0). */  \
  X(WM_GRAPH_CHANGED, 100, 1)                                                                            \
  X(WM_GRAPH_KILLFOCUS, 101, 1)                                                                          \
  /* The graph's band selection, posted to the page that owns the graph (wParam the band). */           \
  X(WM_GRAPH_SELECT_BAND, 102, 1)                                                                        \
  /* Reply dispatcher to the view: preset wParam read (0 the live set); preset 6 read; setup items    */ \
  /* (wParam 0 or 1); status reply (lParam the bytes stored); the source settings (item 2) stored.     */ \
  X(WM_DEVICE_BLOCKS_READ, 110, 1)                                                                       \
  X(WM_ALL_PRESETS_READ, 111, 1)                                                                         \
  X(WM_DEVICE_SETUP_READ, 112, 1)                                                                        \
  X(WM_DEVICE_STATUS, 113, 1)                                                                            \
  X(WM_SOURCE_SET_READ, 114, 1)                                                                          \
  /* To the view: reload the effect data from the live image (nothing posts it). */                     \
  X(WM_EFFECT_DATA_READ, 119, 1)                                                                         \
  /* Link to the view: batch done (lParam a TransferDone value); update finished (lParam 57).        */ \
  X(WM_TRANSFER_DONE, 150, 1)                                                                            \
  X(WM_UPDATE_FINISHED, 151, 1)                                                                          \
  X(WM_NET_RETRY, 153, 1)                                                                                \
  /* The link failed: lParam 0, 2 or 3. */                                                               \
  X(WM_LINK_LOST, 154, 1)                                                                                \
  /* Reopen the USB device and restart the worker (nothing posts it). */                                 \
  X(WM_USB_REOPEN, 155, 1)                                                                               \
  X(WM_AUTO_CONNECT, 156, 1)                                                                             \
  /* Posted by the view to itself after a network link opened: stop the watch's timer. */                \
  X(WM_STOP_NET_MONITOR, 157, 1)                                                                         \
  X(WM_UPDATE_FAILED, 158, 1)                                                                            \
  X(WM_FIRMWARE_OUTDATED, 160, 1)                                                                        \
  X(WM_DEVICE_VERSION, 161, 1)                                                                           \
  /* Posted (0, 0) to the view when the live preset name has become "Custom". */                         \
  X(WM_PRESET_NAME_CHANGED, 162, 1)                                                                      \
  /* To the list window, after entry 250. */                                                             \
  X(WM_CHANNEL_LIST_READ, 163, 1)                                                                        \
  /* A notice of the link for the interface thread (wParam a LinkNotice): a box, the reset button. */    \
  X(WM_LINK_NOTICE, 170, 1)                                                                              \
  /* Posted to the view itself after a link closed on a transfer it cut off: the user is told. */       \
  X(WM_TRANSFER_CUT, 171, 1)                                                                             \
  /* Link to the view: its queue ran empty while a counted transfer ran (wParam the frames queued so  */ \
  /* far, CKTVCommand::GetEnqueuedCount).                                                              */ \
  X(WM_QUEUE_DRAINED, 172, 1)                                                                            \
  /* Upgrade wait thread to the upgrade dialog: lParam the result of reopening the link. */              \
  X(WM_UPDATE_DEVICE_READY, 200, 1)                                                                      \
  /* To a slider: take the focus and the active look (nothing sends it). */                              \
  X(WM_SLIDER_ACTIVATE, 201, 1)                                                                          \
  /* Output page to the view: an output switched on or off; select an output; copy and paste keys of   */ \
  /* a strip panel to itself; an output's level; polarity (no sender).                                  */ \
  X(WM_OUTPUT_ONOFF, 202, 1)                                                                             \
  X(WM_SELECT_OUTPUT, 203, 1)                                                                            \
  X(WM_STRIP_COPY, 204, 1)                                                                               \
  X(WM_STRIP_PASTE, 205, 1)                                                                              \
  X(WM_OUTPUT_LEVEL, 206, 1)                                                                             \
  X(WM_OUTPUT_POLARITY, 207, 1)                                                                          \
  /* Bit button 2830 to its parent: single, double or right click; right click on 2819..2824.         */ \
  X(WM_GROUPBTN_CLICK, 220, 1)                                                                           \
  X(WM_BTN_RCLICK, 221, 1)                                                                               \
  /* An output's speaker role changed (wParam output, lParam role); the view's role-to-mix handler.    */ \
  X(WM_SPEAKER_TYPE_CHANGED, 225, 1)                                                                     \
  X(WM_MIX_SPEAKER_TYPE, 226, 1)                                                                         \
  /* A new status line for the upgrade dialog (lParam a text that lives as long as the program), from */ \
  /* the link threads to the view, which hands it to the dialog; the wait thread's timer tick (wParam */ \
  /* the timer's id).                                                                                 */ \
  X(WM_UPDATE_STATUS_TEXT, 230, 1)                                                                       \
  X(WM_UPDATE_WAIT_TICK, 231, 1)                                                                         \
  /* Link threads to the view, which moves the bars: the transfer popup's bar to wParam; the upgrade  */ \
  /* dialog's bar by the UpdateStep in wParam.                                                          */ \
  X(WM_TRANSFER_BAR_POS, 232, 1)                                                                         \
  X(WM_UPDATE_BAR_STEP, 233, 1)                                                                          \
  /* Source toggle k of an output strip to its owner: WM_MIX_TOGGLE_1 + k - 1 (wParam output, lParam */ \
  /* 0 or 1). A run of its own, clear of the bit buttons' clicks.                                     */ \
  X(WM_MIX_TOGGLE_1, 240, 16)                                                                            \
  /* To the view: result of the Wi-Fi module reset, lParam 1 acknowledged, 0 refused. */                 \
  X(WM_WIFI_RESET_RESULT, 300, 1)                                                                        \
  /* Output page to the view: switch to the second page. */                                              \
  X(WM_SHOW_PAGE2, 301, 1)                                                                               \
  /* Link-group dialog to the output page: wParam the output whose settings the group takes,         */ \
  /* lParam 0 after a new group, 1 after a join.                                                        */ \
  X(WM_LINK_GROUPS_CHANGED, 302, 1)                                                                      \
  /* Repeat ticks to the parent (wParam control id; lParam ticks, or the repeat value). */               \
  X(WM_XPBTN_REPEAT, 303, 1)                                                                             \
  X(WM_SKINBTN_REPEAT, 304, 1)                                                                           \
  /* The preset picker to itself: save as, load, delete on the chosen cell. */                           \
  X(WM_PRESET_SAVEAS, 400, 1)                                                                            \
  X(WM_PRESET_LOAD, 401, 1)                                                                              \
  X(WM_PRESET_DELETE, 402, 1)                                                                            \
  /* Input-source panel to its owner: wParam 0, lParam the source code of the clicked connector. */      \
  X(WM_INPUT_MODE_CHOSEN, 410, 1)                                                                        \
  /* The Wi-Fi watch found the module answering: open the network link when none is open. */             \
  X(WM_NET_DEVICE_FOUND, 500, 1)                                                                         \
  /* Posted to the view itself after a preset file was loaded: show the lock state of the new set. */    \
  X(WM_LOCK_STATE_CHANGED, 501, 1)                                                                       \
  /* To the view: hand lParam bytes of the network buffer to the engine (nothing posts it). */           \
  X(WM_NET_DATA, 600, 1)                                                                                 \
  /* Between the input page and the level and delay dialog: redraw the source buttons (wParam the     */ \
  /* automatic-source flag, lParam the input source, both as before the change).                        */ \
  X(WM_INPUT_SOURCE_REFRESH, 601, 1)                                                                     \
  /* Sent to the parent on a pointer move to a new point: wParam mouse-key flags, lParam control id. */   \
  X(WM_CTRL_HOVER, 602, 1)                                                                               \
  /* To the input page: select source lParam; to the level and delay dialog: relight its source       */ \
  /* buttons when lParam is the current source (no window sends either).                                */ \
  X(WM_INPUT_SELECT_SOURCE, 603, 1)                                                                      \
  X(WM_LD_SOURCE_BUTTONS_CHECK, 604, 1)                                                                  \
  /* A page to itself: move the focus from field wParam in direction lParam; Enter in field wParam.   */ \
  X(WM_EDIT_NAVIGATE, 700, 1)                                                                            \
  X(WM_EDIT_NEXT_FIELD, 701, 1)                                                                          \
  /* Drop list popup to its owner button (sent: wParam the row); owner button to its parent (posted:  */ \
  /* wParam its list index, lParam the row). The popup to itself: the press that took the focus is    */ \
  /* over; take the keys.                                                                               */ \
  X(WM_COMBO_SELECT, 802, 1)                                                                             \
  X(WM_DROP_PRESS_OVER, 803, 1)                                                                          \
  X(WM_DROP_TAKE_KEYS, 804, 1)                                                                           \
  /* Spin in delay mode to its parent: wParam control id, lParam the signed step. */                     \
  X(WM_SPIN_DELAY_STEP, 1100, 1)                                                                         \
  /* Gain strip to its parent: wParam its control id, lParam the level 0..66. Delay-unit panel to its  */ \
  /* parent: lParam 1 ms, 2 cm, 3 inch. To the view: show the input-mix page (lParam not 0) or the      */ \
  /* output page.                                                                                       */ \
  X(WM_MASTER_LEVEL_CHANGED, 8024, 1)                                                                    \
  X(WM_DELAY_UNIT_CHANGED, 8025, 1)                                                                      \
  X(WM_SHOW_MIX_PAGE, 8026, 1)                                                                           \
  /* Input-mix page, posted. To itself: a level field notified (wParam source), output clicked       */ \
  /* (wParam output), a level applied (wParam output and source as values, lParam the level). To the  */ \
  /* view: set the strip's source toggle (same parameters; a non-zero level switches it on), select  */ \
  /* an output (wParam output). Values, not addresses, so notices handled late keep their own pair.  */ \
  X(WM_MIX_ROW_FOCUS, 8028, 1)                                                                           \
  X(WM_MIX_OUTPUT_CLICK, 8029, 1)                                                                        \
  X(WM_MIX_LEVEL_CHANGED, 8030, 1)                                                                       \
  X(WM_MIX_TOGGLE_SET, 8031, 1)                                                                          \
  X(WM_MIX_SELECT_OUTPUT, 8032, 1)                                                                       \
  /* Slider to its parent: wParam control id, lParam the raw position, while moving and at the end. */   \
  X(WM_SLIDER_MOVING, 9425, 1)                                                                           \
  X(WM_SLIDER_MOVED, 9426, 1)

#define TAVRO_DEFINE_APP_MESSAGE(name, n, count) inline constexpr UINT name = WM_USER + (n);
TAVRO_APP_MESSAGES(TAVRO_DEFINE_APP_MESSAGE)
#undef TAVRO_DEFINE_APP_MESSAGE

inline constexpr UINT WM_MIX_TOGGLE_16 = WM_MIX_TOGGLE_1 + 15;

// One row of the table: the numbers first .. first + count - 1 belong to name.
struct AppMessage {
  std::string_view name;
  UINT first;
  UINT count;
};

#define TAVRO_LIST_APP_MESSAGE(name, n, count) AppMessage{#name, name, count},
inline constexpr AppMessage kAppMessages[] = {TAVRO_APP_MESSAGES(TAVRO_LIST_APP_MESSAGE)};
#undef TAVRO_LIST_APP_MESSAGE

// The first pair of rows whose numbers overlap, as indexes into rows; {-1, -1} when every number has
// one owner.
struct SharedMessageNumber {
  int first = -1;
  int second = -1;
};
constexpr SharedMessageNumber FindSharedMessageNumber(std::span<const AppMessage> rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    for (size_t j = i + 1; j < rows.size(); ++j) {
      if (rows[i].first < rows[j].first + rows[j].count && rows[j].first < rows[i].first + rows[i].count)
        return {static_cast<int>(i), static_cast<int>(j)};
    }
  }
  return {};
}
