/*
 * Builds the default channels of a parameter set: one microphone, four music inputs and eight
 * outputs, each given its name, colours, band set and index from the tables here. LoadItem then
 * hands an image record to one channel by index.
 */
#include "model/KTV_Routes.h"

#include "model/SpeakerRole.h"

namespace {

struct CHANNEL_LOOK {
  const char* name;
  COLORREF color;
  ARGB gdiColor;
};

const CHANNEL_LOOK kMusic[INPUT_CHANNELS] = {
    {"Music 1", RGB(0, 255, 255), g_clrMusic1},
    {"Music 2", RGB(223, 18, 123), g_clrMusic2},
    {"Music 3", RGB(2, 123, 192), g_clrMusic3},
    {"Music 4", RGB(255, 255, 0), g_clrMusic4},
};

const CHANNEL_LOOK kOutput[OUTPUT_CHANNELS] = {
    {"FL", RGB(255, 0, 0), g_clrChannel1},         {"FR", RGB(0, 192, 0), g_clrChannel2},
    {"SL", RGB(128, 128, 192), g_clrChannel3},     {"SR", RGB(255, 64, 255), g_clrChannel4},
    {"Center", RGB(0, 192, 192), g_clrChannel5},   {"ULF", RGB(192, 168, 0), g_clrChannel6},
    {"", RGB(125, 128, 0), g_clrChannel7},         {"", RGB(0, 0, 255), g_clrChannel8},
};

const int kOutputHpDragMode[OUTPUT_CHANNELS] = {11, 10, 9, 11, 10, 9, 9, 9};
// Only outputs 0 to 5 get a name from kOutput; outputs 6 and 7 keep the channel's default name, so
// their empty table entries are never read.
inline constexpr int NAMED_OUTPUTS = 6;

}  // namespace

CKTV_MicRoute::CKTV_MicRoute() {
  CMIC_InData& mic = Add();
  mic.SetName("Mic 1");
  mic.SetColor(RGB(255, 128, 51));
  mic.SetGdiColor(g_clrMic1);
  mic.CreateBands(MIC_EQ_BANDS - 1, MIC_PIECE_XOVER, 20000);
  mic.SetIndex(0);
}

void CKTV_MicRoute::LoadItem(const MIC_CHANNEL_RECORD& rec, int i) {
  if (CMIC_InData* mic = GetItem(i)) mic->ReadFromBlock(rec);
}

CKTV_MusicRoute::CKTV_MusicRoute() {
  for (int i = 0; i < INPUT_CHANNELS; ++i) {
    CMusic_InData& in = Add();
    in.SetName(kMusic[i].name);
    in.SetColor(kMusic[i].color);
    in.SetGdiColor(kMusic[i].gdiColor);
    in.CreateBands(EQ_BANDS - 1, IN_PIECE_XOVER, 20000);
    in.SetIndex(i);
    // Only the first input gets gain 450; inputs 1 to 3 keep their default gain and get
    // SetRouteFlag(0) instead.
    if (i == 0) in.SetGain(450);
    else in.SetRouteFlag(0);
  }
}

void CKTV_MusicRoute::LoadItem(const INPUT_CHANNEL_RECORD& rec, int i) {
  if (CMusic_InData* in = GetItem(i)) in->LoadFromRecord(rec);
}

CKTV_OutRoute::CKTV_OutRoute() {
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    CKTV_OutData& out = Add();
    out.SetRoute(this);
    out.SetColor(kOutput[i].color);
    out.SetGdiColor(kOutput[i].gdiColor);
    if (i < NAMED_OUTPUTS) out.SetName(kOutput[i].name);
    out.CreateBands(kOutputHpDragMode[i]);
    out.SetSpeakerType(GetSlotRole(i));
    out.SetIndex(i);
  }
}

// GetItem returns null for an index outside the channels, so a record for a channel that does not
// exist is ignored.
void CKTV_OutRoute::LoadItem(const OUTPUT_CHANNEL_RECORD& rec, int i) {
  if (CKTV_OutData* out = GetItem(i)) out->LoadFromRecord(rec);
}
