// The output page created from its template on a host window, bound to a fresh parameter set, with
// a recorder in the view's place that logs what the page asks of the view and the frames it queues.
#pragma once

#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/OutputDlg.h"
#include "platform/gui/GuiTestHarness.h"
#include "tests/pages/PageHostRecorder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// Records the keyboard navigation the page posts to itself.
class CRecordingOutputPage : public COutputDlg {
public:
  std::vector<PostedMessage> navigation;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class OutputPageTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  CKTV_OutData* Out(int i) const { return data->GetOutput(i); }
  CFilter* Band(int output, int band) const { return Out(output)->GetBand(band); }
  template <class T> T& Item(int id) { return *static_cast<T*>(GuiTest::Find(&page, id)); }
  CNumEdit& Edit(int id) { return Item<CNumEdit>(id); }
  CNumSpin& Spin(int id) { return Item<CNumSpin>(id); }
  CString Text(int id);
  // Types text into a field and moves the focus away, so the field commits.
  void TypeInto(int id, const char* text);
  // Sends the change notice of a control (a field's commit, a spin's step, a button's click).
  void Notify(int id, WORD code = 0);
  void Link(std::initializer_list<int> outputs);
  std::vector<PostedMessage> TakeViewPosts();
  // What the page asked of the view and the frames it queued since the last call, in their order
  // (see CPageHostRecorder).
  std::vector<std::string> TakeQueuedFrames();
  // Change notices the page asked for since the last call.
  int NoticesQueued();
  // Reloads the page and fails the test when a value is refused.
  void Load() { ASSERT_TRUE(page.LoadChannel()); }

  std::unique_ptr<CKTV_Data> data = std::make_unique<CKTV_Data>();
  CWnd host;
  CPageHostRecorder view;
  CRecordingOutputPage page;
};
