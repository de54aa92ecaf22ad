// The live preset name across a link that closes after edits were sent and opens on a preset file
// loaded in between: what the processor is told while the connect question is open and after each
// answer, judged by the names the emulator received and holds.
#include "tests/journeys/JourneyRig.h"

#include "model/DataDefine.h"
#include "res/ResourceApp.h"
#include "res/ResourceOutputPage.h"
#include "tests/link/LinkHostFixture.h"

#include <ostream>

namespace journey {
namespace {

struct ConnectNameCase {
  const char* name;
  int button;           // IDOK for Yes, IDCANCEL for No
  const char* endName;  // the live name the processor ends with
};

std::ostream& operator<<(std::ostream& os, const ConnectNameCase& c) { return os << c.name; }

class ConnectNameJourney : public JourneyTest, public ::testing::WithParamInterface<ConnectNameCase> {
protected:
  static constexpr const char* kFileName = "QFILE";
  // The name the processor's live set was given while the program had no link.
  static constexpr const char* kProcessorName = "LIVE";

  std::string PathOf(const std::string& file) const { return m_dir.path().toStdString() + "/" + file; }
  // The connect button's close has ended when the processor is no longer held open.
  bool LinkClosed() { return !Emu().Hid().IsOpen(emu::CEmuHidBackend::kDefaultPath); }
};

// Linked, the set is saved as a file titled QFILE, then a band is edited: the edit goes out as made and
// the processor's set becomes "Custom". The link is closed, the processor's set is named LIVE meanwhile,
// the file is loaded and the link opened again. While the question is open (the link idle) no live name
// is written at all; Yes writes the file's name with the set, No leaves the processor's own; "Custom",
// which belongs to the edits of the link before, is never sent to the new one.
TEST_P(ConnectNameJourney, EditsOfTheLinkBeforeDoNotRenameAFileLoadedWithoutALink) {
  const ConnectNameCase& c = GetParam();
  StartProgram(Transport::Hid);
  ThroughFileMenu("Save As PC Presets File(S)", PathOf(kFileName));
  TypeInto(IDC_OUT_BAND_GAIN_EDIT, "7");
  ASSERT_TRUE(WaitForIdleLink());
  ASSERT_EQ(Emu().Device().PresetName(0), "Custom");

  Click(IDC_CONNECT);
  ASSERT_TRUE(WaitUntil([&] { return LinkClosed(); }, "the link closed"));
  Emu().Device().SetPresetName(0, kProcessorName);
  ThroughFileMenu("Load PC Presets File(O)", PathOf(std::string(kFileName) + ".vpsx"));

  const ConnectQuestion met = ConnectAndAnswer(c.button);
  ASSERT_TRUE(met.asked);
  EXPECT_EQ(met.namesWhileOpen, std::vector<std::string>{}) << "live names sent while the question was open";
  if (c.button == IDCANCEL) {
    EXPECT_TRUE(WaitForReadBack(met.answered));
  }
  ASSERT_TRUE(WaitForIdleLink());
  EXPECT_EQ(Emu().Device().PresetName(0), c.endName);
  const std::vector<std::string> afterAnswer = LiveNamesWritten(met.answered);
  EXPECT_FALSE(Holds(afterAnswer, "Custom")) << "\"Custom\" sent after the answer";
  EXPECT_EQ(Holds(afterAnswer, kFileName), c.button == IDOK);
}

INSTANTIATE_TEST_SUITE_P(Answers, ConnectNameJourney,
                         ::testing::Values(ConnectNameCase{"Yes", IDOK, "QFILE"}, ConnectNameCase{"No", IDCANCEL, "LIVE"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace journey
