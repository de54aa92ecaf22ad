/*
 * Tests the output page's parametric equaliser controls. These cover band field edits and their
 * group copies, bypass by zero gain or by button, the all-bypass question and its sends under the
 * send lock, the mode switch, and reset. They also cover the gain sliders, graph notices, Up and
 * Down keys, and which outputs' bands own the band sliders. Questions are answered by
 * CMessageBoxAnswerer or a handler set through AfxSetMessageBoxHandler. The host's calls are read
 * back as strings through TakeQueuedFrames or a recording host.
 */
#include "OutputPageFixture.h"
#include "platform/gui/MessageBoxHook.h"

#include <string>
#include <thread>

using OutputPageEq = OutputPageTest;

// Band 5 of outputs 0 and 2 is linked, and output 1 stands outside. The gain "3.5" stores index
// 235, which is 200 plus 10 per dB, as in the +8.0 dB for 280 further down.
TEST_F(OutputPageEq, FieldEditsReachTheBandAndItsGroupOnly) {
  Link({0, 2});
  const struct {
    int field;
    const char* typed;
    int (*read)(CFilter*);
    int expected;
  } cases[] = {
      {IDC_OUT_BAND_FREQ_EDIT + 5, "440", [](CFilter* b) { return b->GetFreq(); }, 440},
      {IDC_OUT_BAND_Q_EDIT + 5, "", [](CFilter* b) { return b->GetQIndex(); }, -1},
      {IDC_OUT_BAND_GAIN_EDIT + 5, "3.5", [](CFilter* b) { return b->GetGainIndex(); }, 235},
  };
  for (const auto& c : cases) {
    // An expected value of -1 marks the Q row, which is driven by its spin rather than by typing.
    if (c.expected < 0) {  // the Q field: a spin step of one index
      Spin(IDC_OUT_BAND_Q_SPIN + 5).SetPos(Band(0, 5)->GetQIndex() + 1);
      Notify(IDC_OUT_BAND_Q_SPIN + 5);
      EXPECT_EQ(Band(2, 5)->GetQIndex(), Band(0, 5)->GetQIndex());
      EXPECT_NE(Band(1, 5)->GetQIndex(), Band(0, 5)->GetQIndex());
      continue;
    }
    TypeInto(c.field, c.typed);
    EXPECT_EQ(c.read(Band(0, 5)), c.expected) << c.typed;
    EXPECT_EQ(c.read(Band(2, 5)), c.expected) << c.typed;
    EXPECT_NE(c.read(Band(1, 5)), c.expected) << c.typed;
  }
  EXPECT_EQ(Item<CBitmapSlider>(IDC_OUT_BAND_SLIDER + 5).GetValue(), 235);
  EXPECT_EQ(g_bOutputEdited[0], 1);
  // Only the selected output is marked edited, not the member that received the copy.
  EXPECT_EQ(g_bOutputEdited[2], 0);
}

TEST_F(OutputPageEq, ZeroGainBypassesTheBandOnTheWholeGroup) {
  Link({0, 1});
  // Index 260 is +6.0 dB on both members, so typing 0.0 is a real change for each.
  Band(0, 8)->SetGainIndex(260);
  Band(1, 8)->SetGainIndex(260);
  Load();
  TypeInto(IDC_OUT_BAND_GAIN_EDIT + 8, "0.0");
  EXPECT_TRUE(Band(0, 8)->IsBypassed());
  EXPECT_TRUE(Band(1, 8)->IsBypassed());
  EXPECT_TRUE(Item<CXPButton>(IDC_OUT_BAND_BYPASS + 8).GetCheck());
  EXPECT_EQ(std::string(Text(IDC_OUT_BAND_GAIN_EDIT + 8).str()), "0.0");
}

TEST_F(OutputPageEq, BypassButtonTogglesAGainedBandAndKeepsAFlatOneBypassed) {
  // Band 2 stands at 200, which is 0 dB. Band 3 stands at 150, which is -5.0 dB.
  Band(0, 2)->SetGainIndex(200);
  Band(0, 3)->SetGainIndex(150);
  Load();
  Notify(IDC_OUT_BAND_BYPASS + 2);
  EXPECT_TRUE(Band(0, 2)->IsBypassed());
  EXPECT_TRUE(Item<CXPButton>(IDC_OUT_BAND_BYPASS + 2).GetCheck());
  Notify(IDC_OUT_BAND_BYPASS + 3);
  EXPECT_TRUE(Band(0, 3)->IsBypassed());
  // While bypassed, the field shows 200 (0 dB). Releasing the bypass brings back 150 and puts
  // focus in the field.
  EXPECT_EQ(Edit(IDC_OUT_BAND_GAIN_EDIT + 3).GetValue(), 200);
  Notify(IDC_OUT_BAND_BYPASS + 3);
  EXPECT_FALSE(Band(0, 3)->IsBypassed());
  EXPECT_EQ(Edit(IDC_OUT_BAND_GAIN_EDIT + 3).GetValue(), 150);
  EXPECT_FALSE(Item<CXPButton>(IDC_OUT_BAND_BYPASS + 3).GetCheck());
  EXPECT_EQ(CWnd::GetFocus(), &Edit(IDC_OUT_BAND_GAIN_EDIT + 3));
}

TEST_F(OutputPageEq, AllBypassAsksAndQueuesTheGroup) {
  Link({0, 3});
  Band(0, 1)->SetGainIndex(260);
  Load();
  ASSERT_FALSE(Item<CXPButton>(IDC_OUT_ALL_BYPASS).GetCheck());
  {
    // A No leaves the band, the button and the queue untouched.
    CMessageBoxAnswerer no({IDNO});
    Notify(IDC_OUT_ALL_BYPASS);
    ASSERT_EQ(no.Requests().size(), 1u);
    EXPECT_EQ(no.Requests()[0].text, "Whether ByPass All EQ?");
    EXPECT_FALSE(Band(0, 1)->IsBypassed());
    EXPECT_FALSE(Item<CXPButton>(IDC_OUT_ALL_BYPASS).GetCheck());
    EXPECT_TRUE(TakeQueuedFrames().empty());
  }
  CMessageBoxAnswerer yes({IDYES});
  Notify(IDC_OUT_ALL_BYPASS);
  EXPECT_TRUE(Band(0, 1)->IsBypassed());
  EXPECT_TRUE(Band(3, 1)->IsBypassed());
  // Output 2 is outside the group and must not carry both flags.
  EXPECT_FALSE(Band(2, 1)->IsBypassed() && Band(2, 1)->GetBypassAll());
  EXPECT_TRUE(Item<CXPButton>(IDC_OUT_ALL_BYPASS).GetCheck());
  // The field now shows 200, the 0 dB of a bypassed band.
  EXPECT_EQ(Edit(IDC_OUT_BAND_GAIN_EDIT + 1).GetValue(), 200);
  // The selected output off, then its equaliser, then every member of the group (it again included).
  EXPECT_EQ(TakeQueuedFrames(), (std::vector<std::string>{"SwitchOutputOffOnDevice 0", "SendOutputChannelEq 0",
                                                          "SendOutputChannel 0", "SendOutputChannel 3"}));
}

// A host that notes, at each send, whether another thread could take g_csSend (the link worker's lock).
class CLockCheckingHost : public CPageHostRecorder {
public:
  // One entry is kept per send: true when another thread could take g_csSend at that moment.
  std::vector<bool> lockFree;
  void SwitchOutputOffOnDevice(int ch) override { Note(), CPageHostRecorder::SwitchOutputOffOnDevice(ch); }
  void SendOutputChannelEq(int ch) override { Note(), CPageHostRecorder::SendOutputChannelEq(ch); }
  void SendOutputChannel(int ch) override { Note(), CPageHostRecorder::SendOutputChannel(ch); }

private:
  // The probe runs on a new thread so it measures whether any other thread could take the lock.
  // Join waits for that thread before the flag is read.
  void Note() {
    bool free = false;
    std::thread([&free] {
      if (!g_csSend.try_lock()) return;
      free = true;
      g_csSend.unlock();
    }).join();
    lockFree.push_back(free);
  }
};

// The switch-off, the equaliser and the group's blocks of an all-bypass go out under one hold of the
// worker's lock, so no pending change of those outputs is sent between them.
TEST_F(OutputPageEq, AllBypassQueuesItsWholeRunUnderOneHoldOfTheSendLock) {
  Link({0, 3});
  Band(0, 1)->SetGainIndex(260);
  Load();
  CLockCheckingHost host;
  // The view is swapped only for the notice and is restored, so later checks and teardown use the
  // fixture's own recorder.
  page.m_pView = &host;
  CMessageBoxAnswerer yes({IDYES});
  Notify(IDC_OUT_ALL_BYPASS);
  page.m_pView = &view;
  EXPECT_EQ(host.Take(), (std::vector<std::string>{"SwitchOutputOffOnDevice 0", "SendOutputChannelEq 0",
                                                   "SendOutputChannel 0", "SendOutputChannel 3"}));
  // All four false means the lock was held across every send of the run.
  EXPECT_EQ(host.lockFree, std::vector<bool>(4, false));
}

TEST_F(OutputPageEq, RestoringWhenEveryFilterStaysBypassedAsksNothing) {
  CKTV_OutData* out = Out(0);
  // Bypass-all on both filters makes the button start checked, and pressing it asks nothing.
  out->GetHighPass()->SetBypassAll(TRUE);
  out->GetLowPass()->SetBypassAll(TRUE);
  Load();
  ASSERT_TRUE(Item<CXPButton>(IDC_OUT_ALL_BYPASS).GetCheck());
  CMessageBoxAnswerer answers;
  Notify(IDC_OUT_ALL_BYPASS);
  EXPECT_TRUE(answers.Requests().empty());
  EXPECT_TRUE(Item<CXPButton>(IDC_OUT_ALL_BYPASS).GetCheck());
  EXPECT_TRUE(TakeQueuedFrames().empty());
}

TEST_F(OutputPageEq, ModeSwitchAsksThenResetsThroughTheView) {
  Link({0, 1});
  {
    CMessageBoxAnswerer no({IDNO});
    Notify(IDC_OUT_EQ_MODE);
    ASSERT_EQ(no.Requests().size(), 1u);
    EXPECT_EQ(no.Requests()[0].text, "Whether the P.EQ Mode convert to G.EQ Mode?");
    EXPECT_EQ(Out(0)->GetEqMode(), 0);
    EXPECT_TRUE(TakeQueuedFrames().empty());
  }
  CMessageBoxAnswerer yes({IDYES});
  Notify(IDC_OUT_EQ_MODE);
  // A Yes switches only output 0: the band frequency field is disabled and a single reset is
  // queued.
  EXPECT_EQ(Out(0)->GetEqMode(), 1);
  EXPECT_EQ(Out(1)->GetEqMode(), 0) << "the group keeps its own mode";
  EXPECT_TRUE(Item<CXPButton>(IDC_OUT_EQ_MODE).GetCheck());
  EXPECT_FALSE(Edit(IDC_OUT_BAND_FREQ_EDIT).IsWindowEnabled());
  EXPECT_EQ(TakeQueuedFrames(), std::vector<std::string>{"ResetOutputEq"});
}

TEST_F(OutputPageEq, ResetAsksWithItsPromptAndOnlyYesResets) {
  const struct {
    int answer;
    std::vector<std::string> calls;
  } cases[] = {
      {IDNO, {}},
      {IDYES, {"ResetOutputEq"}},
  };
  // Each answer brings exactly one question with the same text and code; only Yes queues the
  // reset.
  for (const auto& c : cases) {
    CMessageBoxAnswerer box({c.answer});
    Notify(IDC_OUT_EQ_RESET);
    ASSERT_EQ(box.Requests().size(), 1u);
    EXPECT_EQ(box.Requests()[0].text, "Whether the reset All EQ?");
    EXPECT_EQ(box.Requests()[0].code, static_cast<UINT>(-3));
    EXPECT_EQ(TakeQueuedFrames(), c.calls);
  }
}

TEST_F(OutputPageEq, GainSliderAppliesToTheGroupAndItsReleaseFocusesTheField) {
  Link({0, 5});
  CBitmapSlider& slider = Item<CBitmapSlider>(IDC_OUT_BAND_SLIDER + 10);
  slider.SetPos(40);  // value 280: +8.0 dB
  // While the slider moves, both members take 280 and the field is highlighted, but focus moves
  // only on the release.
  page.SendMessage(WM_SLIDER_MOVING, IDC_OUT_BAND_SLIDER + 10, 40);
  EXPECT_EQ(Band(0, 10)->GetGainIndex(), 280);
  EXPECT_EQ(Band(5, 10)->GetGainIndex(), 280);
  EXPECT_EQ(Edit(IDC_OUT_BAND_GAIN_EDIT + 10).GetValue(), 280);
  EXPECT_TRUE(Edit(IDC_OUT_BAND_GAIN_EDIT + 10).IsHighlighted());
  page.SendMessage(WM_SLIDER_MOVED, IDC_OUT_BAND_SLIDER + 10, 40);
  EXPECT_EQ(CWnd::GetFocus(), &Edit(IDC_OUT_BAND_GAIN_EDIT + 10));
  EXPECT_EQ(g_bOutputEdited[0], 1);
}

TEST_F(OutputPageEq, GraphDragBringsFieldsAndGroupInLineAndTheReleaseEndsOnce) {
  Link({0, 4});
  Band(0, 12)->SetFreq(1500, TRUE);
  Band(0, 12)->SetGainIndex(230);
  // Without a release the fields and the member follow the band, but focus stays where it was.
  page.SendMessage(WM_GRAPH_CHANGED, 12, 0);
  EXPECT_EQ(Edit(IDC_OUT_BAND_FREQ_EDIT + 12).GetValue(), 1500);
  EXPECT_EQ(Edit(IDC_OUT_BAND_GAIN_EDIT + 12).GetValue(), 230);
  EXPECT_EQ(Band(4, 12)->GetFreq(), 1500);
  EXPECT_EQ(Band(4, 12)->GetGainIndex(), 230);
  EXPECT_NE(CWnd::GetFocus(), &Edit(IDC_OUT_BAND_GAIN_EDIT + 12));
  CCFStatic& graph = Item<CCFStatic>(IDC_OUT_GRAPH);
  // A flagged release is cleared, so it is handled once, and focus goes to the band's gain field.
  graph.m_bReleased = TRUE;
  page.SendMessage(WM_GRAPH_CHANGED, 12, 0);
  EXPECT_FALSE(graph.m_bReleased);
  EXPECT_EQ(CWnd::GetFocus(), &Edit(IDC_OUT_BAND_GAIN_EDIT + 12));
  Out(0)->GetLowPass()->SetFreq(9000, TRUE);
  graph.m_bReleased = TRUE;
  // The low-pass point moves the highlight from the band's gain field to the low-pass field, and
  // the member takes 9000.
  page.SendMessage(WM_GRAPH_CHANGED, COutputDlg::POINT_LOW_PASS, 0);
  EXPECT_EQ(Edit(IDC_OUT_LPF_FREQ_EDIT).GetValue(), 9000);
  EXPECT_EQ(Out(4)->GetLowPass()->GetFreq(), 9000);
  EXPECT_TRUE(Edit(IDC_OUT_LPF_FREQ_EDIT).IsHighlighted());
  EXPECT_FALSE(Edit(IDC_OUT_BAND_GAIN_EDIT + 12).IsHighlighted());
  EXPECT_EQ(CWnd::GetFocus(), &Edit(IDC_OUT_LPF_FREQ_EDIT));
}

// A band stored beyond the fields' range (+18 dB, legal from a file or the processor) asks the range
// question when the graph reports it. The notice the graph's timer posts while that question is open
// asks nothing more, and the release is taken first, so the graph stops repeating after one question.
TEST_F(OutputPageEq, AGraphNoticeOfABandBeyondTheFieldsRangeAsksOnce) {
  for (int answer : {IDYES, IDNO}) {
    // Index 380 is 200 plus 180, which is +18 dB.
    Band(0, 12)->SetGainIndex(380);
    CCFStatic& graph = Item<CCFStatic>(IDC_OUT_GRAPH);
    graph.m_bReleased = TRUE;
    int questions = 0;
    MessageBoxHandler previous = AfxSetMessageBoxHandler([&](LPCSTR, UINT, UINT) {
      if (++questions == 1) page.SendMessage(WM_GRAPH_CHANGED, 12, 0);  // a tick during the question
      return answer;
    });
    page.SendMessage(WM_GRAPH_CHANGED, 12, 0);
    AfxSetMessageBoxHandler(previous);
    EXPECT_EQ(questions, 1) << answer;
    EXPECT_FALSE(graph.m_bReleased) << answer;
    EXPECT_EQ(TakeQueuedFrames(), answer == IDYES ? std::vector<std::string>{"SendChangeNotice"} : std::vector<std::string>{})
        << answer;
    // The gain and the page are reset so the second answer starts from the same state.
    Band(0, 12)->SetGainIndex(200);
    Load();
  }
}

// The fields' hidden spins take the Up and Down keys: each press steps the loaded value by one.
TEST_F(OutputPageEq, UpAndDownInABandFieldStepTheLoadedValue) {
  // The start values are gain 200 and frequency 1000, so one Up gives 201 and 1001.
  Band(0, 4)->SetGainIndex(200);
  Band(0, 4)->SetFreq(1000, FALSE);
  Load();
  const struct {
    int field;
    UINT key;
    int (*read)(CFilter*);
    int expected;
  } cases[] = {
      {IDC_OUT_BAND_GAIN_EDIT + 4, VK_UP, [](CFilter* b) { return b->GetGainIndex(); }, 201},
      {IDC_OUT_BAND_GAIN_EDIT + 4, VK_DOWN, [](CFilter* b) { return b->GetGainIndex(); }, 200},
      {IDC_OUT_BAND_FREQ_EDIT + 4, VK_UP, [](CFilter* b) { return b->GetFreq(); }, 1001},
  };
  // The rows run in order: Down follows Up on the gain, so it returns 201 to 200.
  for (const auto& c : cases) {
    Edit(c.field).SetFocus();
    GuiTest::Key(&Edit(c.field), c.key);
    // The key's effect is posted, so pending messages run before the model is read.
    GuiTest::RunPending();
    EXPECT_EQ(c.read(Band(0, 4)), c.expected) << c.field << " " << c.key;
  }
}

// The band sliders belong to the selected output's bands alone, and to none once the page is gone.
TEST_F(OutputPageEq, BandSlidersLeaveTheBandsOfTheOutputNoLongerShownAndOfAGonePage) {
  g_nCurOutput = 0;
  Load();
  CFilterSlider* slider = Band(0, 3)->GetSlider();
  ASSERT_NE(slider, nullptr);
  // Loading output 1 hands the band-3 slider from output 0's band to output 1's band.
  g_nCurOutput = 1;
  Load();
  EXPECT_EQ(Band(0, 3)->GetSlider(), nullptr) << "output 0's band no longer moves the slider of output 1";
  EXPECT_EQ(Band(1, 3)->GetSlider(), slider);
  // Destroying the page must clear the slider link on all 31 bands of both outputs.
  page.DestroyWindow();
  for (int output : {0, 1})
    for (int b = 0; b < 31; ++b) EXPECT_EQ(Band(output, b)->GetSlider(), nullptr) << output << "," << b;
}
