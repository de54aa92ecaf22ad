// The view writes the frame buffer and the live image only under the frame lock, as the link worker
// does: while another thread holds g_csSend, none of these operations may touch those bytes.
#include "ChannelViewFixture.h"
#include "app/StoredPresetOps.h"
#include "app/UnEncryption.h"
#include "app/VersionDlg.h"
#include "link/LinkState.h"
#include "pages/ReMap_Dlg.h"
#include "res/Resource.h"
#include "res/ResourceApp.h"
#include "res/ResourceStrips.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// How long the holder keeps the lock once the operation has begun; an operation that waits for the
// lock is held this long, one that does not has finished long before.
constexpr auto kHoldLimit = std::chrono::milliseconds(500);

class FrameLockTest : public ChannelViewTest {
protected:
  // Holds g_csSend on a thread of its own while op runs here, from `start` (set by op right before
  // the bytes would be written) until op returns or the hold limit passes; reports whether the bytes
  // changed while the lock was held.
  bool ChangedUnderHeldLock(const BYTE* bytes, size_t size, const std::function<void(std::atomic<bool>& start)>& op) {
    std::vector<BYTE> before(bytes, bytes + size);
    std::atomic<bool> held{false}, start{false}, changed{false}, done{false};
    std::thread holder([&] {
      CSingleLock lock(&g_csSend, TRUE);
      held = true;
      while (!start && !done) std::this_thread::yield();
      const auto limit = std::chrono::steady_clock::now() + kHoldLimit;
      while (!done && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
      changed = std::memcmp(bytes, before.data(), size) != 0;
    });
    while (!held) std::this_thread::yield();
    op(start);
    done = true;
    holder.join();
    return changed;
  }
  // A link thread stores a reply while it holds g_csSend, as the link worker stores a read-back: the
  // thread takes the lock, lets op begin (op sets start right before its edit or read), holds on until
  // op has returned or the hold limit has passed, and only then hands `reply` to a command engine's
  // reply dispatcher and lets go. Nothing but the lock orders op's part with the store: the end of op
  // is told without ordering, so the thread sanitizer sees an edit or read outside the lock meet the
  // dispatcher's store.
  void MeetStoredReply(const emu::EmuFrame& reply, const std::function<void(std::atomic<bool>& start)>& op) {
    std::vector<BYTE> bytes = emu::EncodeFrame(reply);
    CKTVCommand engine;
    std::atomic<bool> held{false}, start{false}, done{false};
    std::thread link([&] {
      CSingleLock lock(&g_csSend, TRUE);
      held = true;
      const auto guard = std::chrono::steady_clock::now() + std::chrono::milliseconds(pump::kHangGuardMs);
      while (!start.load(std::memory_order_relaxed) && std::chrono::steady_clock::now() < guard) std::this_thread::yield();
      const auto limit = std::chrono::steady_clock::now() + kHoldLimit;
      while (!done.load(std::memory_order_relaxed) && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
      engine.ReceiveNetworkData(bytes.data(), static_cast<int>(bytes.size()));
    });
    while (!held) std::this_thread::yield();
    op(start);
    done.store(true, std::memory_order_relaxed);
    link.join();
  }
  static emu::EmuFrame SystemItemReply(int item, const BYTE* payload, size_t size) {
    emu::EmuFrame f;
    f.command = emu::kCmdData;
    f.block = emu::kBlockSystem;
    f.item = static_cast<BYTE>(item);
    f.payload.assign(payload, payload + size);
    return f;
  }
  void AnswerOnce(const char* text, int button, std::atomic<bool>& start) {
    OnNextDialog<CUnEncryption>([text, button, &start](CUnEncryption& d) {
      d.m_editPassword.SetWindowText(text);
      start = true;
      GuiTest::Click(&d, button);
      if (!d.m_bAccepted) d.EndDialog(IDCANCEL);
    });
  }
};

TEST_F(FrameLockTest, TheLocksMarkersAndPasswordAreWrittenUnderTheFrameLock) {
  const BYTE* record = g_CurImage.Output[0].by;
  EXPECT_FALSE(ChangedUnderHeldLock(record, sizeof g_CurImage.Output[0].by, [&](std::atomic<bool>& start) {
    AnswerOnce("a1b2c3", IDOK, start);
    view->OnLockButton();
  }));
  EXPECT_EQ(record[OUT_LOCK_MARK], '!');
}

TEST_F(FrameLockTest, TheResetsRecordCopyIsWrittenUnderTheFrameLock) {
  g_CurImage.Output[2].by[10] ^= 0xFF;
  g_nFlag[FLAG_DATA_LOCKED] = 1;
  view->m_btnLock.SetOn(TRUE);
  const BYTE* record = g_CurImage.Output[2].by;
  EXPECT_FALSE(ChangedUnderHeldLock(record, sizeof g_CurImage.Output[2].by, [&](std::atomic<bool>& start) {
    AnswerOnce("", IDC_UNLOCK_SECOND, start);
    view->OnLockButton();
  }));
  EXPECT_EQ(std::memcmp(record, g_DefaultOutput[2].by, sizeof g_CurImage.Output[2].by), 0);
}

// Item 2, the source set, is read by the link worker under the frame lock to build its frame and stored
// there by a read-back: a pick in the input-source list or in the fallback list changes it only under
// that lock.
TEST_F(FrameLockTest, TheSourceSetIsWrittenUnderTheFrameLock) {
  struct Case {
    const char* name;
    int byte;                             // the byte of item 2 the pick changes
    std::function<void(int byte)> pick;   // picks another value than the byte holds
  };
  const Case cases[] = {
      {"input source", SRC_INPUT, [&](int held) { view->SelectInputSource(held == 2 ? 1 : 2, TRUE); }},
      {"fallback source", SRC_ALT, [&](int held) {
         view->m_cmbAltSource.SetCurSel(held == 0 ? 1 : 0);
         view->OnComboSelChange(LIST_ALT_SOURCE, 0);
       }},
  };
  for (const Case& c : cases) {
    const int held = g_byPcSourceSet[c.byte];
    EXPECT_FALSE(ChangedUnderHeldLock(g_byPcSourceSet, PC_SOURCE_SET_SIZE, [&](std::atomic<bool>& start) {
      start = true;
      c.pick(held);
    })) << c.name;
    EXPECT_NE(g_byPcSourceSet[c.byte], held) << c.name << " changed nothing";
  }
}

// The presets' names are stored by the link worker from the processor's replies and read into its
// frames, and the scheduler reads the live name to rename a changed set "Custom": a recall names the
// live set, and a deletion empties a stored name, only under the frame lock.
TEST_F(FrameLockTest, TheNamesARecallAndADeletionWriteAreWrittenUnderTheFrameLock) {
  view->Link().SetConnected(TRUE);
  g_nLinkType = LINK_USB;
  StringToField(g_Preset[1].byName, PRESET_NAME_SIZE, "Evening");
  StringToField(g_Preset[2].byName, PRESET_NAME_SIZE, "Gone");
  struct Case {
    const char* name;
    const BYTE* field;        // the name the operation writes
    std::function<void()> op;
    const char* written;
  };
  const Case cases[] = {
      {"recall", g_CurImage.byName, [&] { RecallStoredPreset(*view, 1); }, "Evening"},
      {"deletion", g_Preset[2].byName, [&] {
         boxes.Push(IDYES);
         view->DeleteMachinePreset("Gone", 2);
       }, ""},
  };
  for (const Case& c : cases) {
    g_bSendLive = 1;  // as the end of the last read-back left it
    EXPECT_FALSE(ChangedUnderHeldLock(c.field, PRESET_NAME_SIZE, [&](std::atomic<bool>& start) {
      start = true;
      c.op();
    })) << c.name;
    EXPECT_EQ(FieldToString(c.field, PRESET_NAME_SIZE), c.written) << c.name;
    view->Link().Command().ClearQueue();
  }
}

// What a thread that takes the frame lock finds of the live set's naming: its name, whether it changed
// since it was named ("data changed") and the current preset.
struct Naming {
  std::string name;
  int changed;
  int current;
  bool operator==(const Naming&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Naming& n) {
  return out << '"' << n.name << "\" changed " << n.changed << " current " << n.current;
}

// Notes the naming each time the test's thread lets go of its outermost hold of the frame lock, still
// under it: what any thread that takes the lock next finds.
class HoldEndsWatched {
public:
  HoldEndsWatched() : m_thread(std::this_thread::get_id()) { g_csSend.SetReleaseWatcher(&Note, this); }
  ~HoldEndsWatched() { g_csSend.SetReleaseWatcher(nullptr, nullptr); }
  HoldEndsWatched(const HoldEndsWatched&) = delete;
  HoldEndsWatched& operator=(const HoldEndsWatched&) = delete;

  const std::vector<Naming>& Seen() const { return m_seen; }

private:
  static void Note(void* context) {
    auto* self = static_cast<HoldEndsWatched*>(context);
    if (std::this_thread::get_id() == self->m_thread)
      self->m_seen.push_back({LiveSetNameText().GetString(), g_bDataChanged.load(), CurrentPreset()});
  }
  const std::thread::id m_thread;
  std::vector<Naming> m_seen;
};

// The scheduler renames the live set "Custom" whenever it finds "data changed" raised beside another
// name (CKTV_Data::TakePresetName). A recall names the live set after the stored preset, clears "data
// changed" and makes the preset current in the one hold that queues it: between the view's holds of the
// frame lock no thread finds the preset's name with the mark of the edits before it still raised (the
// scheduler would rename the recalled set "Custom"), nor the old name with the mark cleared or the preset
// current. Only the set as the edits left it, or as the recall leaves it, is ever seen.
TEST_F(FrameLockTest, ARecallsNamingAndClearedDataChangedAreSeenTogetherOrNotAtAll) {
  view->Link().SetConnected(TRUE);
  g_nLinkType = LINK_USB;
  StringToField(g_Preset[1].byName, PRESET_NAME_SIZE, "Evening");
  {
    CSingleLock lock(&g_csSend, TRUE);
    StringToField(g_CurImage.byName, PRESET_NAME_SIZE, "Night drive");
    g_bDataChanged = 1;
    SetCurrentPreset(2);
  }
  const Naming edited{"Night drive", 1, 2}, recalled{"Evening", 0, 1};
  std::vector<Naming> seen;
  {
    HoldEndsWatched watch;
    RecallStoredPreset(*view, 1);
    seen = watch.Seen();
  }
  ASSERT_FALSE(seen.empty());
  for (const Naming& n : seen) EXPECT_TRUE(n == edited || n == recalled) << n;
  EXPECT_EQ(seen.back(), recalled);
  view->Link().Command().ClearQueue();
}

// The speaker roles (items 6 and 7), the listening positions (item 64), the live image's output records
// and the processor's version are stored by the link worker under the frame lock when a read-back or a
// handshake brings them; a read-back's end repairs the stored tweeter crossovers. An edit the view makes meanwhile waits for the lock and lands after the store,
// so the processor's old bytes never wipe it; a read the view makes meanwhile waits too, and shows the
// bytes stored. Each case's reply carries what the processor holds: the bytes before the edit, or other
// values for a read.
TEST_F(FrameLockTest, EditsAndReadsMeetingAStoredReplyWaitForTheFrameLock) {
  struct Case {
    const char* name;
    std::function<emu::EmuFrame()> reply;
    std::function<void()> act;      // the view's edit or read
    std::function<bool()> landed;   // the edit kept, or the read showing the stored bytes
  };
  BYTE mixLevels[OUT_MIX_SOURCES] = {};
  CString shownVersion;
  const Case cases[] = {
      {"a speaker role picked on a strip",
       [] { return SystemItemReply(ITEM_SPK_TYPE_LOW, g_bySystemSpkType, 8); },
       [&] {
         AfxSetPopupMenuHook([](const CMenu&, CPoint) { return ID_SPEAKER_ROLE_FIRST + SPK_C_FULL; });
         GuiTest::Click(&Strip(6), IDC_STRIP_SPEAKER_TYPE);
         GuiTest::RunPending();
         AfxSetPopupMenuHook({});
       },
       [] { return g_bySystemSpkType[6] == SPK_C_FULL; }},
      {"the output map's start-up roles restored, the processor holding none",
       [] {
         const BYTE none[8] = {};
         return SystemItemReply(ITEM_SPK_TYPE_LOW, none, sizeof none);
       },
       [&] {
         OnNextDialog<CReMap_Dlg>([](CReMap_Dlg& d) { GuiTest::Click(&d, IDC_REMAP_DEFAULT); });
         GuiTest::Click(view.get(), IDC_OUTPUT_MAP);
         GuiTest::RunPending();
       },
       [] { return std::equal(g_bySystemSpkType, g_bySystemSpkType + OUTPUT_CHANNELS, g_SpkRoleDefault.byOutRole); }},
      {"a listening position chosen",
       [] { return SystemItemReply(ITEM_SOUND_FIELD, g_bySoundDelayField, SOUND_DELAY_FIELD_SIZE); },
       [&] {
         CWnd* button = view->GetDlgItem(IDC_POSITION_1 + 2);
         view->SendMessage(WM_COMMAND, MAKELONG(IDC_POSITION_1 + 2, BN_CLICKED), reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
       },
       [] { return g_bySoundDelayField[SOUND_FIELD_CURRENT] == 2; }},
      {"the mix page loaded from output 1's record",
       [&] {
         emu::EmuFrame f;
         f.command = emu::kCmdData;
         f.block = emu::kBlockOutput;
         f.item = 0;
         f.piece = emu::kPieceWhole;
         f.payload.assign(Record(0), Record(0) + sizeof(OUTPUT_CHANNEL_RECORD));
         for (int k = 0; k < OUT_MIX_SOURCES; ++k) f.payload[OUT_MIX_A + k] = mixLevels[k] = static_cast<BYTE>(30 + k);
         return f;
       },
       [&] { view->m_pageMix.LoadFromImage(); },
       [&] {
         for (int k = 1; k <= MIX_SOURCES; ++k)
           if (view->m_pageMix.GetLevel(k) != mixLevels[k - 1]) return false;
         return true;
       }},
      {"the version dialog opened",
       [] {
         const BYTE version[] = "MDZQ-FV1.07";
         return SystemItemReply(ITEM_VERSION, version, sizeof version - 1);
       },
       [&] {
         OnNextDialog<CVersionDlg>([&](CVersionDlg& d) {
           d.GetDlgItem(IDC_VERSION_DEVICE)->GetWindowText(shownVersion);
           d.EndDialog(IDOK);
         });
         view->SendMessage(WM_COMMAND, ID_ABOUT, 0);
       },
       [&] { return shownVersion == "Device version MDZQ-FV1.07"; }},
      {"the read-back's end repairing a tweeter's high-pass",
       [] {
         g_SpkRole.byOutRole[0] = SPK_FL_TWEETER;
         ReapplySpeakerRoles();
         emu::EmuFrame f;
         f.command = emu::kCmdData;
         f.block = emu::kBlockOutput;
         f.piece = emu::kPieceWhole;
         f.payload.assign(Record(0), Record(0) + sizeof(OUTPUT_CHANNEL_RECORD));
         PutLE16(&f.payload[OUT_XOVER + XO_HP_FREQ], 10);
         return f;
       },
       [&] { view->SendMessage(WM_DEVICE_BLOCKS_READ, 0, 0); },
       [] { return GetLE16(Record(0) + OUT_XOVER + XO_HP_FREQ) == 20; }},
  };
  for (const Case& c : cases) {
    std::strcpy(g_szDeviceVersion, "MDZQ-FV1.00");
    g_bySoundDelayField[SOUND_FIELD_CURRENT] = 0;
    MeetStoredReply(c.reply(), [&](std::atomic<bool>& start) {
      start.store(true, std::memory_order_relaxed);
      c.act();
    });
    EXPECT_TRUE(c.landed()) << c.name;
    AfxSetModalHook(nullptr);
  }
}

}  // namespace
