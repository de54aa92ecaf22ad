// The view writes the frame buffer and the live image only under the frame lock, as the link worker
// does: while another thread holds g_csSend, none of these operations may touch those bytes.
#include "ChannelViewFixture.h"
#include "app/StoredPresetOps.h"
#include "app/UnEncryption.h"
#include "res/ResourceApp.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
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

}  // namespace
