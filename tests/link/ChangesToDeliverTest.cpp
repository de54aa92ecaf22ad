// What a close waits for: the changes the user made that are still on their way to the processor, as
// the link host sees them with a set on it and no worker running: a write queued, or a change or a
// preset name the scheduler has still to frame. Reads and the status poll are not the user's changes.
#include "LinkHostFixture.h"

#include "model/DataTable.h"
#include "model/KTV_Data.h"

namespace {

struct DeliveryCase {
  const char* name;
  void (*make)(CLinkHost& host, CKTV_Data& model);
  bool owed;
};

std::ostream& operator<<(std::ostream& os, const DeliveryCase& c) { return os << c.name; }

// The live set recalled from stored preset 3, shown under its name, edits sent live.
void RecalledPresetThree() {
  StringToField(g_CurImage.byName, PRESET_NAME_SIZE, "Preset 3");
  g_byCurPreset[0] = 3;
  g_strShownName = "Preset 3";
  g_bSendLive = 1;
}

// The live set already named and shown "Custom", edits sent live.
void AlreadyCustom() {
  StringToField(g_CurImage.byName, PRESET_NAME_SIZE, g_strCustom);
  g_byCurPreset[0] = 0;
  g_strShownName = g_strCustom;
  g_bSendLive = 1;
}

class ChangesToDeliverTest : public LinkHostTest, public ::testing::WithParamInterface<DeliveryCase> {};

TEST_P(ChangesToDeliverTest, OnlyTheUsersChangesStillOnTheirWayCount) {
  CKTV_Data model;
  view->host.SetModel(&model);
  GetParam().make(view->host, model);
  EXPECT_EQ(view->host.HasChangesToDeliver() != FALSE, GetParam().owed);
  view->host.Command().ClearQueue();
  view->host.SetModel(nullptr);
  g_bDataChanged = 0;
  g_bNameChanged = 0;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangesToDeliverTest,
    ::testing::Values(
        DeliveryCase{"Nothing", [](CLinkHost&, CKTV_Data&) { AlreadyCustom(); }, false},
        DeliveryCase{"AnEditNotYetFramed",
                     [](CLinkHost&, CKTV_Data& m) {
                       AlreadyCustom();
                       m.GetOutput(1)->GetBand(7)->SetGainIndex(250);
                     },
                     true},
        DeliveryCase{"AnEditsWriteQueued",
                     [](CLinkHost& h, CKTV_Data&) {
                       AlreadyCustom();
                       h.Command().Enqueue(BuildItemPacket(BLOCK_OUTPUT, 1, 7));
                     },
                     true},
        DeliveryCase{"AStoredPresetsWriteQueued",
                     [](CLinkHost& h, CKTV_Data&) {
                       AlreadyCustom();
                       h.Command().Enqueue(BuildSystemPacket(ITEM_PRESET_NAME, 2));
                     },
                     true},
        DeliveryCase{"TheCustomNameAfterAnEditWasSent",
                     [](CLinkHost&, CKTV_Data&) {
                       RecalledPresetThree();
                       g_bDataChanged = 1;
                     },
                     true},
        DeliveryCase{"ANameTheProgramGave",
                     [](CLinkHost&, CKTV_Data&) {
                       AlreadyCustom();
                       g_bNameChanged = 1;
                     },
                     true},
        DeliveryCase{"EditsSentUnderTheCustomNameShown",
                     [](CLinkHost&, CKTV_Data&) {
                       AlreadyCustom();
                       g_bDataChanged = 1;
                     },
                     false},
        DeliveryCase{"AStatusPollQueued",
                     [](CLinkHost& h, CKTV_Data&) {
                       AlreadyCustom();
                       h.Command().Enqueue(BuildItemPacket(BLOCK_STATUS_POLL, 0, 0));
                     },
                     false},
        DeliveryCase{"AReadQueued",
                     [](CLinkHost& h, CKTV_Data&) {
                       AlreadyCustom();
                       h.Command().Enqueue(BuildSystemRequest(ITEM_PRESET_NAME, 2));
                     },
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
