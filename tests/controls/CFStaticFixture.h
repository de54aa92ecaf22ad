// A response graph of 780 x 260 on a host window that records the graph's notices, bound to a fresh
// parameter set the way the output page binds it.
#pragma once

#include "controls/CFStatic.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "platform/gui/GuiTestHarness.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>

inline constexpr int kBand1k = 17;      // 1000 Hz among the 31 bands
inline constexpr int kGainPlus6 = 260;  // gain indexes: 0.1 dB steps from -20 dB

struct GraphNotice {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const GraphNotice&) const = default;
};

// The host: records WM_GRAPH_CHANGED and WM_GRAPH_KILLFOCUS; optionally acknowledges the release
// notice as the output page does.
class CGraphHost : public CWnd {
public:
  std::vector<GraphNotice> notices;
  CCFStatic* graph = nullptr;
  bool acknowledge = false;

  BOOL CreateTop() { return Create("GraphHost", "graph", WS_POPUP | WS_VISIBLE, CRect(0, 0, 820, 300), nullptr, 0); }

protected:
  LRESULT OnGraphChanged(WPARAM wParam, LPARAM lParam) {
    notices.push_back({WM_GRAPH_CHANGED, wParam, lParam});
    if (acknowledge && graph && graph->m_bReleased) graph->m_bReleased = FALSE;
    return 0;
  }
  LRESULT OnGraphKillFocus(WPARAM wParam, LPARAM lParam) {
    notices.push_back({WM_GRAPH_KILLFOCUS, wParam, lParam});
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

inline constexpr int kGraphId = 4000;
inline const CRect kGraphRect(10, 20, 790, 280);  // client 780 x 260: plot (40, 10)-(770, 240)

class GraphTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_nWorkMode = 1;
    std::fill(std::begin(g_bShowCurve), std::end(g_bShowCurve), 0);
    ASSERT_TRUE(host.CreateTop());
    ASSERT_TRUE(graph.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_CENTER, kGraphRect, &host, kGraphId));
    host.graph = &graph;
    graph.SetNotifyWnd(&host);
    graph.AttachData(data.get(), GRAPH_ATTACH_OUTPUTS);
    graph.ShowOutput(0);
    graph.SetMode(GRAPH_MODE_OUTPUT);
    GuiTest::RunPending();
  }
  void TearDown() override {
    graph.DestroyWindow();
    host.DestroyWindow();
    std::fill(std::begin(g_bShowCurve), std::end(g_bShowCurve), 0);
    g_nWorkMode = 1;
  }

  // Binds the graph back to the fixture's set after a test bound it to a set of its own.
  void Reattach() {
    graph.AttachData(data.get(), GRAPH_ATTACH_OUTPUTS);
    graph.ShowOutput(0);
  }
  CKTV_OutData* Out(int i) const { return data->GetOutput(i); }
  CFilter* Band(int i) const { return Out(0)->GetBand(i); }
  // Moves carry the button state, as the system's do.
  void Move(CPoint p) { GuiTest::Mouse(&graph, WM_MOUSEMOVE, p, buttonDown ? MK_LBUTTON : 0); }
  void Press(CPoint p) {
    buttonDown = true;
    GuiTest::Mouse(&graph, WM_LBUTTONDOWN, p, MK_LBUTTON);
  }
  void Release(CPoint p) {
    buttonDown = false;
    GuiTest::Mouse(&graph, WM_LBUTTONUP, p);
  }
  // Hovers a point twice: the cursor is chosen before each move is tracked.
  void Hover(CPoint p) {
    Move(p);
    Move(p);
  }
  void Drag(CPoint from, CPoint to) {
    Hover(from);
    Press(from);
    Move(to);
  }
  // One notice tick, with the posted messages delivered.
  void Tick() {
    GuiTest::AdvanceTimers(GRAPH_NOTIFY_PERIOD_MS);
    GuiTest::RunPending();
  }
  std::vector<GraphNotice> TakeNotices() {
    GuiTest::RunPending();
    std::vector<GraphNotice> n;
    n.swap(host.notices);
    return n;
  }

  std::unique_ptr<CKTV_Data> data = std::make_unique<CKTV_Data>();
  CGraphHost host;
  CCFStatic graph;
  bool buttonDown = false;
};
