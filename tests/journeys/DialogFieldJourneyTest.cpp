// Journeys through the fields of the dialogs beside the pages: the advanced settings dialog, the
// limiter dialog and the level and delay dialog keep the output page's rules for values out of a
// field's range. A number typed past the range and taken with Enter or Tab comes to the processor as
// the nearer end of the range, never as typed; a value the processor holds past a field's range asks
// when the dialog opens, and Yes sends the change notice once and no value. Judged by what the
// emulated processor received and holds.
//
// No command of the program opens the limiter dialog (its button stays hidden) or the level and delay
// dialog: the first is opened with the command its hidden button would send the view, the second on
// the running view the way its owner creates it. Everything after the opening goes through windows.
#include "tests/journeys/JourneyRig.h"

#include "app/NarvelView.h"
#include "dialogs/Level_Delay_Dlg.h"
#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "platform/gui/GuiTestHarness.h"
#include "res/ResourceApp.h"
#include "res/ResourceDialogs.h"
#include "res/ResourceLevelDelay.h"
#include "res/ResourceOutputPage.h"
#include "res/ResourcePages.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace journey {
namespace {

constexpr char kPoll[] = "A2 read a=1 p=0 b=9 i=3 ";  // the link's status poll

enum class Where { OutputPage, AdvancedSettings, LimiterDialog, LevelDelayDialog };

const char* NameOf(Where w) {
  switch (w) {
    case Where::OutputPage: return "OutputPage";
    case Where::AdvancedSettings: return "AdvancedSettings";
    case Where::LimiterDialog: return "LimiterDialog";
    default: return "LevelDelayDialog";
  }
}

// A value of the processor: system item 5 at a byte, or a 16-bit field of output 0's record.
struct Place {
  bool system;
  size_t at;
};
constexpr Place kNoiseGate{true, SYS_NOISE_THRESHOLD};
constexpr Place kMaster{true, SYS_MASTER_VOLUME};
constexpr Place kOutLevel{false, OUT_GAIN};
constexpr Place kLimiterLevel{false, OUT_LIM_THRESHOLD};

class DialogFieldJourney : public JourneyTest {
protected:
  void TearDown() override {
    if (m_levelDelay && m_levelDelay->GetSafeHwnd()) m_levelDelay->DestroyWindow();
    m_levelDelay.reset();
    JourneyTest::TearDown();
  }

  // Opens the dialog, runs act in it (inside its modal loop for the modal ones) and closes it again.
  // boxesFirst message boxes shown while the dialog opens are answered Yes.
  void InDialog(Where where, const std::function<void()>& act, int boxesFirst = 0) {
    for (int i = 0; i < boxesFirst; ++i) OnNextDialog([](CDialog& box) { ClickBoxButton(box, IDOK); });
    const auto script = [act](CDialog& dialog) {
      act();
      dialog.SendMessage(WM_CLOSE);  // the caption's close box
    };
    switch (where) {
      case Where::OutputPage: act(); break;
      case Where::AdvancedSettings:
        OnNextDialog(script);
        ChooseNextMenuItem("Advanced");
        Click(IDC_MENU_SYSTEM);
        break;
      case Where::LimiterDialog:
        OnNextDialog(script);
        View()->SendMessage(WM_COMMAND, MAKELONG(IDC_MENU_8803, BN_CLICKED), 0);
        break;
      case Where::LevelDelayDialog:
        OpenLevelDelay();
        act();
        break;
    }
  }

  CNarvelView* View() const {
    CWnd* button = Control(IDC_MENU_8803);
    return button ? dynamic_cast<CNarvelView*>(button->GetParent()) : nullptr;
  }

  // The level and delay dialog on the running view: view and model first, then the window, then
  // loaded, labelled and laid out, as its owner does.
  void OpenLevelDelay() {
    CNarvelView* view = View();
    ASSERT_NE(view, nullptr);
    m_levelDelay = std::make_unique<CLevel_Delay_Dlg>(view);
    m_levelDelay->m_pView = view;
    m_levelDelay->m_pData = view->GetModel();
    ASSERT_TRUE(m_levelDelay->Create(IDD_LEVEL_DELAY, view));
    m_levelDelay->LoadPage();
    m_levelDelay->ApplyLanguage();
    m_levelDelay->RefreshSources();
    m_levelDelay->ShowWindow(SW_SHOW);
  }

  int Held(const Place& p) {
    if (p.system) return Item(ITEM_SYSTEM_DATA).at(p.at);
    return Get16(Live(), OutputAt(0, p.at));
  }
  // The frames since the mark that carry the value at the place.
  size_t FramesCarrying(const Place& p, int value, LogMark mark) {
    size_t count = 0;
    for (const emu::EmuLogEntry& e : Emu().Log().Entries()) {
      if (e.dir != emu::EmuDir::In || !e.frame || e.ms < mark.ms || e.frame->command != CMD_WRITE) continue;
      const emu::EmuFrame& f = *e.frame;
      if (p.system && f.block == BLOCK_SYSTEM && f.item == ITEM_SYSTEM_DATA && f.payload.size() > p.at)
        count += f.payload[p.at] == value;
      const size_t first = static_cast<size_t>(f.piece) * 8;
      if (!p.system && f.block == BLOCK_OUTPUT && f.item == 0 && p.at >= first && p.at + 1 < first + f.payload.size())
        count += (f.payload[p.at - first] | (f.payload[p.at - first + 1] << 8)) == value;
    }
    return count;
  }
  // Whatever the windows queued has gone out once the processor was polled a few times more.
  void LetTheLinkCatchUp() {
    GuiTest::AdvanceTimers(500);
    const LogMark mark = MarkLog();
    WaitUntil([&] { return Requests(kPoll, mark) >= 3; }, "three polls");
  }
  static std::string ChangeNoticeWrite() { return "A1 write a=1 p=0 b=9 i=" + std::to_string(ITEM_CHANGE_NOTICE) + " "; }

  std::unique_ptr<CLevel_Delay_Dlg> m_levelDelay;
};

struct TypedCase {
  Where where;
  int field;
  const char* typed;
  UINT key;
  Place place;
  int refused;  // the typed number as a raw value, past the range
  int end;      // the nearer end of the range
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << NameOf(c.where) << " typed " << c.typed; }

class TypedPastTheRange : public DialogFieldJourney, public ::testing::WithParamInterface<TypedCase> {
protected:
  // Output 0's level and limiter threshold away from both ends of their ranges.
  void PrepareEmulator(emu::CEmulator& emulator) override {
    std::vector<BYTE> live = emulator.Device().Image(0);
    Put16(live, OutputAt(0, OUT_GAIN), 300);
    Put16(live, OutputAt(0, OUT_LIM_THRESHOLD), 200);
    emulator.Device().SetImage(0, live);
  }
};

// The output page brings "10" dB (raw 700) to its top, 0 dB (600); each dialog does the same with its
// own field.
TEST_P(TypedPastTheRange, ComesToTheProcessorAsTheNearerEndOfTheRange) {
  const TypedCase& c = GetParam();
  StartProgram(Transport::Tcp);
  const LogMark mark = MarkLog();
  InDialog(c.where, [&] {
    TypeInto(c.field, c.typed, false);
    GuiTest::Key(Control(c.field), c.key, c.key == VK_RETURN ? '\r' : '\t');
    EXPECT_TRUE(WaitUntil([&] { return Held(c.place) == c.end; }, "the nearer end on the processor"));
    LetTheLinkCatchUp();
  });
  EXPECT_EQ(Held(c.place), c.end);
  EXPECT_EQ(FramesCarrying(c.place, c.refused, mark), 0u) << "the typed value never reaches the processor";
  EXPECT_EQ(Requests(ChangeNoticeWrite(), mark), 0u);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TypedPastTheRange,
    ::testing::Values(TypedCase{Where::OutputPage, IDC_OUT_LEVEL_EDIT, "10", VK_RETURN, kOutLevel, 700, 600},
                      TypedCase{Where::AdvancedSettings, IDC_NOISE_EDIT, "-10", VK_RETURN, kNoiseGate, 110, 80},
                      TypedCase{Where::LimiterDialog, IDC_SYS_LEVEL_EDIT, "20", VK_TAB, kLimiterLevel, 500, 420},
                      TypedCase{Where::LevelDelayDialog, IDC_LD_MASTER_EDIT, "20", VK_RETURN, kMaster, 80, 66}),
    [](const auto& info) { return NameOf(info.param.where); });

struct HeldCase {
  Where where;
  Place place;
  int held;  // past the field's range
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << NameOf(c.where) << " held " << c.held; }

class HeldPastTheRange : public DialogFieldJourney, public ::testing::WithParamInterface<HeldCase> {
protected:
  void PrepareEmulator(emu::CEmulator& emulator) override {
    const HeldCase& c = GetParam();
    if (c.place.system) {
      std::vector<BYTE> system = emulator.Device().Item(ITEM_SYSTEM_DATA);
      system[c.place.at] = static_cast<BYTE>(c.held);
      emulator.Device().SetItem(ITEM_SYSTEM_DATA, system);
    } else {
      std::vector<BYTE> live = emulator.Device().Image(0);
      Put16(live, OutputAt(3, c.place.at), c.held);
      emulator.Device().SetImage(0, live);
    }
  }
};

// The dialog asks once as it opens; Yes sends one change notice, and the processor keeps its value.
TEST_P(HeldPastTheRange, AsksAtOpeningAndYesSendsOneChangeNoticeAndNoValue) {
  const HeldCase& c = GetParam();
  StartProgram(Transport::Tcp);
  const size_t boxesBefore = BoxTexts().size();
  const LogMark mark = MarkLog();
  InDialog(c.where, [&] { LetTheLinkCatchUp(); }, 1);
  LetTheLinkCatchUp();
  EXPECT_EQ(BoxTexts().size(), boxesBefore + 1);
  EXPECT_EQ(BoxTexts().back(), "Data exception, do you want to restore the default data?");
  EXPECT_EQ(Requests(ChangeNoticeWrite(), mark), 1u);
  const int held = c.place.system ? Item(ITEM_SYSTEM_DATA).at(c.place.at) : Get16(Live(), OutputAt(3, c.place.at));
  EXPECT_EQ(held, c.held) << "the processor keeps its value";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, HeldPastTheRange,
                         ::testing::Values(HeldCase{Where::AdvancedSettings, kNoiseGate, 100},
                                           HeldCase{Where::LimiterDialog, kLimiterLevel, 500},
                                           HeldCase{Where::LevelDelayDialog, kOutLevel, 650}),
                         [](const auto& info) { return NameOf(info.param.where); });

}  // namespace
}  // namespace journey
