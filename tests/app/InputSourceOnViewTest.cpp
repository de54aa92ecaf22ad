// The input source has one value whichever way it was set: chosen on the input page, read from the
// processor, loaded from a whole-machine preset file or from a document archive. After each, a layout
// change on the input page sends item 2 again, and the emulated processor (linked over TCP on
// 127.0.0.1) receives the source that was set, not an older one.
#include "MainViewFixture.h"
#include "app/NarvelDoc.h"
#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "pages/InPutDlg.h"
#include "res/ResourceInput.h"

#include <memory>
#include <vector>

namespace {

constexpr int kSetSource = 3;    // AUX1
constexpr int kHeldSource = 1;   // Hi.Level, what the processor plays otherwise
constexpr int kNewLayout = 1;    // a layout that keeps AUX1

enum class Way { InputPage, Processor, WholeMachineFile, DocumentArchive };

class InputSourceOnViewTest : public MainViewTest, public ::testing::WithParamInterface<Way> {
protected:
  void SetUp() override {
    MainViewTest::SetUp();
    NoAutoConnect();
    const bool fromProcessor = GetParam() == Way::Processor;
    emulator->Device().SetItem(ITEM_SOURCE_SET, {BYTE(fromProcessor ? kSetSource : kHeldSource), 0, 3, 0, 6, 0, 0, 2});
  }
  void TearDown() override {
    if (page && page->m_hWnd) page->DestroyWindow();
    page.reset();
    owner.DestroyWindow();
    AfxSetFileDialogHook({});
    MainViewTest::TearDown();
  }

  // The input page on the view, as its owner opens it.
  void OpenInputPage() {
    ASSERT_TRUE(owner.Create("Static", "owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1300, 700), nullptr, 0));
    page = std::make_unique<CInPutDlg>(&owner);
    page->m_pView = view.get();
    ASSERT_TRUE(page->Create(IDD_INPUT_PAGE, &owner));
    page->AttachData(model.get());
    page->ShowInputSource(FALSE);
  }

  // Files written while the program held the source to be set, before the link opened.
  void WriteFilesWithTheSetSource() {
    SetInputSource(kSetSource);
    g_strAllPresetPath = (m_dir.path() + "/machine.vpax").toStdString().c_str();
    ASSERT_TRUE(view->SaveAllPresetsFile());
    CArchive ar(m_archive, CArchive::store);
    ASSERT_TRUE(m_doc.SerializeAllPresets(ar));
    SetInputSource(kHeldSource);
  }

  void SetTheSourceOneWay() {
    switch (GetParam()) {
      case Way::InputPage: page->OnSourceButton(kSetSource); break;
      case Way::Processor: break;
      case Way::WholeMachineFile: {
        const std::string path = (m_dir.path() + "/machine.vpax").toStdString();
        AfxSetFileDialogHook([path](const FileDialogRequest&, CString& chosen) {
          chosen = path.c_str();
          return true;
        });
        ASSERT_TRUE(view->LoadAllPresetsFile());
        break;
      }
      case Way::DocumentArchive: {
        CArchive ar(m_archive, CArchive::load);
        ASSERT_TRUE(m_doc.SerializeAllPresets(ar));
        break;
      }
    }
  }

  CWnd owner;
  std::unique_ptr<CInPutDlg> page;
  CNarvelDoc m_doc;
  std::vector<BYTE> m_archive;
};

TEST_P(InputSourceOnViewTest, TheSourceSetIsTheOneTheNextFrameOfItemTwoCarries) {
  WriteFilesWithTheSetSource();
  ConnectOverLoopback();
  OpenInputPage();
  SetTheSourceOneWay();
  page->SetLayout(kNewLayout);
  const auto held = [&] { return emulator->Device().Item(ITEM_SOURCE_SET); };
  ASSERT_TRUE(PumpViewUntil([&] { return !g_bBusy && held().size() > SRC_LAYOUT && held()[SRC_LAYOUT] == kNewLayout; }));
  EXPECT_EQ(held()[SRC_INPUT], kSetSource);
  EXPECT_EQ(emulator->ViolationCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, InputSourceOnViewTest,
                         ::testing::Values(Way::InputPage, Way::Processor, Way::WholeMachineFile, Way::DocumentArchive),
                         [](const auto& info) {
                           switch (info.param) {
                             case Way::InputPage: return "InputPage";
                             case Way::Processor: return "Processor";
                             case Way::WholeMachineFile: return "WholeMachineFile";
                             default: return "DocumentArchive";
                           }
                         });

}  // namespace
