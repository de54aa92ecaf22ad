/*
 * Turns on each fault kind in the rule table (rig.faults, an emu::CEmuFaults) and checks how it
 * bends the rig's answer to one request. A fault can drop, cut, corrupt, rewrite, double or delay
 * the reply, or replace it with a transport action such as closing the client. Rules match on
 * command, block, item, preset and piece. They can fire on the nth match, a limited number of
 * times, or only after fromMs, and each firing is logged as "fault: " plus the kind's name. The
 * last test adds a CEmuOutbox, whose queue keeps a held reply and everything behind it until the
 * rules let go.
 */
#include "tests/tools/EmuRig.h"
#include "tools/emulator/EmuOutbox.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

using namespace emutest;
using emu::EmuActionKind;
using emu::EmuFaultKind;
using emu::EmuFaultRule;
using emu::EmuOutput;

namespace {

// Only the kind is set; the other fields keep their defaults, with which the cases below fire on
// the first request seen.
EmuFaultRule Rule(EmuFaultKind kind) {
  EmuFaultRule r;
  r.kind = kind;
  return r;
}

// Keeps only the outputs that put bytes on the wire; every other kind is an action on the
// connection.
std::vector<EmuOutput> Sends(const std::vector<EmuOutput>& outputs) {
  std::vector<EmuOutput> s;
  for (const EmuOutput& o : outputs)
    if (o.kind == EmuActionKind::Send) s.push_back(o);
  return s;
}

// Tells whether any output is the given connection action, wherever it sits in the list.
bool HasAction(const std::vector<EmuOutput>& outputs, EmuActionKind kind) {
  for (const EmuOutput& o : outputs)
    if (o.kind == kind) return true;
  return false;
}

// expect gets the whole session result, so it can check sent bytes, actions and the writeError
// flag.
struct FaultCase {
  EmuFaultKind kind;
  Bytes request;
  std::function<void(const emu::EmuSessionResult&)> expect;
};

TEST(EmuFaults, EachFaultShapesTheReplyAndIsLogged) {
  const Bytes version = ReadItem(4);
  // Each case pairs a kind with a request that shows it. Block reads are used where the fault
  // touches block fields, such as Oversize growing a 296-byte output payload to 420 bytes.
  const FaultCase cases[] = {
      {EmuFaultKind::Silence, version, [](const auto& r) { EXPECT_TRUE(Sends(r.outputs).empty()); }},
      {EmuFaultKind::Truncate, version, [](const auto& r) { EXPECT_EQ(Sends(r.outputs).at(0).bytes.size(), 14u); }},
      {EmuFaultKind::BadChecksum, version,
       [](const auto& r) {
         const Reply p = Parse(Sends(r.outputs).at(0).bytes);
         EXPECT_FALSE(p.intact);
         // The end byte stays 0xAA, so only the checksum is wrong.
         EXPECT_EQ(Sends(r.outputs).at(0).bytes.back(), 0xAA);
       }},
      {EmuFaultKind::BadEndByte, version, [](const auto& r) { EXPECT_NE(Sends(r.outputs).at(0).bytes.back(), 0xAA); }},
      {EmuFaultKind::Reject, version, [](const auto& r) { EXPECT_EQ(Parse(Sends(r.outputs).at(0).bytes).cmd, 0x52); }},
      {EmuFaultKind::EmptyData, version,
       [](const auto& r) {
         // EmptyData keeps the data command 0x53 but strips the payload.
         const Reply p = Parse(Sends(r.outputs).at(0).bytes);
         EXPECT_EQ(p.cmd, 0x53);
         EXPECT_TRUE(p.payload.empty());
       }},
      {EmuFaultKind::Oversize, ReadBlock(4, 0),
       [](const auto& r) { EXPECT_EQ(Parse(Sends(r.outputs).at(0).bytes).payload.size(), 420u); }},
      {EmuFaultKind::OutOfRange, ReadBlock(4, 3),
       [](const auto& r) {
         const Reply p = Parse(Sends(r.outputs).at(0).bytes);
         // OutOfRange rewrites the preset to 9 and the item to 11 yet keeps a valid checksum, so
         // the frame still parses intact.
         EXPECT_EQ(p.preset, 9);
         EXPECT_EQ(p.item, 11);
         EXPECT_TRUE(p.intact);
       }},
      {EmuFaultKind::OutOfRange, ReadItem(52), [](const auto& r) { EXPECT_EQ(Parse(Sends(r.outputs).at(0).bytes).payload, Bytes{9}); }},
      // Another stored preset that ends no read-back (1 to 5), the block, channel and record as asked.
      {EmuFaultKind::WrongPreset, ReadBlock(4, 7),
       [](const auto& r) {
         const Reply p = Parse(Sends(r.outputs).at(0).bytes);
         EXPECT_EQ(p.cmd, 0x53);
         // Preset 0 is answered as stored preset 1; the next cases answer 5 with 1 and 6 with 2.
         // Block, channel, piece and length stay as asked.
         EXPECT_EQ(p.preset, 1);
         EXPECT_EQ(p.item, 7);
         EXPECT_EQ(p.piece, 0x77);
         EXPECT_EQ(p.payload.size(), 296u);
         EXPECT_TRUE(p.intact);
       }},
      {EmuFaultKind::WrongPreset, ReadBlock(4, 7, 5), [](const auto& r) { EXPECT_EQ(Parse(Sends(r.outputs).at(0).bytes).preset, 1); }},
      {EmuFaultKind::WrongPreset, ReadBlock(4, 7, 6), [](const auto& r) { EXPECT_EQ(Parse(Sends(r.outputs).at(0).bytes).preset, 2); }},
      {EmuFaultKind::WrongPiece, ReadBlock(4, 7, 3, 0),
       [](const auto& r) {
         const Reply p = Parse(Sends(r.outputs).at(0).bytes);
         EXPECT_EQ(p.preset, 3);
         // The recall's piece 0 comes back as 0x77, and the ordinary read below gets 0 in place of
         // 0x77.
         EXPECT_EQ(p.piece, 0x77);
         EXPECT_TRUE(p.intact);
       }},
      {EmuFaultKind::WrongPiece, ReadBlock(4, 7), [](const auto& r) { EXPECT_EQ(Parse(Sends(r.outputs).at(0).bytes).piece, 0); }},
      {EmuFaultKind::TwoFrames, version,
       [](const auto& r) {
         const Bytes b = Sends(r.outputs).at(0).bytes;
         // The two halves must match, so the one send carries the same frame twice, back to back.
         ASSERT_EQ(b.size() % 2, 0u);
         EXPECT_EQ(Bytes(b.begin(), b.begin() + b.size() / 2), Bytes(b.begin() + b.size() / 2, b.end()));
       }},
      {EmuFaultKind::UnsolicitedAck, version,
       [](const auto& r) {
         // The stray acknowledge for item 0xF0 goes out before the real reply to item 4.
         ASSERT_EQ(Sends(r.outputs).size(), 2u);
         const Reply stray = Parse(Sends(r.outputs)[0].bytes);
         EXPECT_EQ(stray.cmd, 0x51);
         EXPECT_EQ(stray.item, 0xF0);
         EXPECT_EQ(Parse(Sends(r.outputs)[1].bytes).item, 4);
       }},
      {EmuFaultKind::CloseClient, version, [](const auto& r) { EXPECT_TRUE(HasAction(r.outputs, EmuActionKind::CloseClient)); }},
      {EmuFaultKind::ResetClient, version, [](const auto& r) { EXPECT_TRUE(HasAction(r.outputs, EmuActionKind::ResetClient)); }},
      {EmuFaultKind::ListenerDown, version, [](const auto& r) { EXPECT_TRUE(HasAction(r.outputs, EmuActionKind::ListenerDown)); }},
      {EmuFaultKind::Unplug, version, [](const auto& r) { EXPECT_TRUE(HasAction(r.outputs, EmuActionKind::Unplug)); }},
      {EmuFaultKind::Replug, version, [](const auto& r) { EXPECT_TRUE(HasAction(r.outputs, EmuActionKind::Unplug)); }},
      {EmuFaultKind::ReadError, version,
       [](const auto& r) {
         // The read error takes the reply's place, so nothing is sent.
         EXPECT_TRUE(HasAction(r.outputs, EmuActionKind::ReadError));
         EXPECT_TRUE(Sends(r.outputs).empty());
       }},
      {EmuFaultKind::WriteError, version, [](const auto& r) { EXPECT_TRUE(r.writeError); }},
  };
  // A fresh rig per case keeps one kind's rule and counters out of the next case.
  for (const FaultCase& c : cases) {
    SessionRig rig;
    rig.faults.Add(Rule(c.kind));
    SCOPED_TRACE(emu::FaultKindName(c.kind));
    c.expect(rig.Feed(c.request));
    // Each kind fired once here, so its name appears in the log exactly once.
    EXPECT_EQ(rig.log.CountContaining(std::string("fault: ") + emu::FaultKindName(c.kind)), 1u);
  }
}

TEST(EmuFaults, DelayAndSlowEraseLengthenTheReplyDelay) {
  SessionRig rig;
  EmuFaultRule delay = Rule(EmuFaultKind::Delay);
  delay.delayMs = 700;
  rig.faults.Add(delay);
  // Delay adds its delayMs to the configured reply delay: replyDelayMs + 700.
  EXPECT_EQ(Sends(rig.Feed(ReadItem(4)).outputs).at(0).delayMs, rig.device.Config().replyDelayMs + 700);
  rig.faults.Clear();
  EmuFaultRule erase = Rule(EmuFaultKind::SlowErase);
  erase.delayMs = 9000;
  rig.faults.Add(erase);
  // The burst and then the apply on item 54 bring the loader to where item 58 requests the erase.
  rig.device.OnBurst(64);
  rig.Feed(WriteItem(54, Bytes(16, 0)));
  // The erase answer waits exactly the rule's 9000 ms.
  EXPECT_EQ(Sends(rig.Feed(WriteItem(58, Bytes(16, 0))).outputs).at(0).delayMs, 9000u);
  // Over the two writes the rule is logged twice.
  EXPECT_EQ(rig.log.CountContaining("fault: slow-erase"), 2u);
}

TEST(EmuFaults, RuleMatchesByFieldsAndFiresOnTheNthMatchOnly) {
  SessionRig rig;
  EmuFaultRule r = Rule(EmuFaultKind::Silence);
  r.command = 0xA2;
  r.block = 4;
  r.item = 7;
  r.preset = 0;
  r.piece = 0x77;
  // With nth = 2 the rule fires only on the second request that matches every field; requests that
  // do not match leave the count alone.
  r.nth = 2;
  rig.faults.Add(r);
  EXPECT_EQ(rig.Ask(ReadBlock(4, 7)).cmd, 0x53);
  EXPECT_EQ(rig.Ask(ReadBlock(4, 6)).cmd, 0x53) << "another channel does not match";
  EXPECT_EQ(rig.Ask(ReadBlock(4, 7, 1)).cmd, 0x53) << "another preset does not match";
  // Ask reports command 0 when nothing was sent.
  EXPECT_EQ(rig.Ask(ReadBlock(4, 7)).cmd, 0) << "the second match is silenced";
  // A third match goes through, because the rule fires on the nth match only.
  EXPECT_EQ(rig.Ask(ReadBlock(4, 7)).cmd, 0x53);
}

TEST(EmuFaults, TimesLimitsFiringsAndFromMsWaitsForItsTime) {
  SessionRig rig;
  EmuFaultRule r = Rule(EmuFaultKind::Reject);
  // times = 2 lets the rule fire on the first two matches and then stop.
  r.times = 2;
  rig.faults.Add(r);
  EXPECT_EQ(rig.Ask(ReadItem(4)).cmd, 0x52);
  EXPECT_EQ(rig.Ask(ReadItem(4)).cmd, 0x52);
  EXPECT_EQ(rig.Ask(ReadItem(4)).cmd, 0x53);

  rig.faults.Clear();
  EmuFaultRule later = Rule(EmuFaultKind::Reject);
  // 3600000 ms is one hour, a time this test never reaches.
  later.fromMs = 3600000;
  rig.faults.Add(later);
  EXPECT_EQ(rig.Ask(ReadItem(4)).cmd, 0x53) << "an hour from now has not come";
}

// A rejected request is not carried out: the write the processor rejects leaves the item as it was.
TEST(EmuFaults, ARejectedWriteStoresNothing) {
  SessionRig rig;
  const Bytes before = rig.device.Item(5);
  EmuFaultRule r = Rule(EmuFaultKind::Reject);
  r.times = 1;
  rig.faults.Add(r);
  // The rejected write leaves item 5 unchanged, and times = 1 lets the repeat through to be
  // stored.
  EXPECT_EQ(rig.Ask(WriteItem(5, Bytes(8, 0x42))).cmd, 0x52);
  EXPECT_EQ(rig.device.Item(5), before);
  EXPECT_EQ(rig.Ask(WriteItem(5, Bytes(8, 0x42))).cmd, 0x51);
  EXPECT_EQ(rig.device.Item(5), Bytes(8, 0x42));
}

TEST(EmuFaults, OpenFailureCountsOpensOnly) {
  emu::CEmuFaults faults;
  EmuFaultRule r = Rule(EmuFaultKind::OpenFail);
  r.nth = 2;
  faults.Add(r);
  // A decoded request does not count toward an OpenFail rule, so Fire returns no action and the
  // open count is untouched.
  EXPECT_TRUE(faults.Fire(emu::DecodeFrame(ReadItem(4))).empty());
  EXPECT_FALSE(faults.FireOpen());
  // Only the second open fails; the third opens normally.
  EXPECT_TRUE(faults.FireOpen());
  EXPECT_FALSE(faults.FireOpen());
}

TEST(EmuFaults, NamesRoundTrip) {
  // Covers each kind from 0 to OpenFail, taking the values to be contiguous. Hold's logged name
  // "hold" does not parse, so Hold must lie past this range for the loop to pass.
  for (int k = 0; k <= static_cast<int>(EmuFaultKind::OpenFail); ++k) {
    EmuFaultKind parsed{};
    ASSERT_TRUE(emu::ParseFaultKind(emu::FaultKindName(static_cast<EmuFaultKind>(k)), &parsed));
    EXPECT_EQ(static_cast<int>(parsed), k);
  }
  EmuFaultKind ignored{};
  EXPECT_FALSE(emu::ParseFaultKind("meltdown", &ignored));
  EXPECT_FALSE(emu::ParseFaultKind("hold", &ignored)) << "a scenario file has nobody to let a held reply go";
}

// A held reply waits in the transport's queue, with every output behind it, until the test lets the
// held replies go; a hold firing after that holds again, and clearing the rules lets go too.
TEST(EmuFaults, AHeldReplyAndWhatComesAfterItWaitUntilLetGo) {
  emu::EmuConfig config;
  // With no reply delay, any reply that is not held is due at once.
  config.replyDelayMs = 0;
  SessionRig rig(config);
  emu::CEmuOutbox outbox;
  EmuFaultRule hold = Rule(EmuFaultKind::Hold);
  hold.item = 4;
  rig.faults.Add(hold);
  // Maps a popped output to its item, or to -1 when nothing was due.
  const auto itemOf = [](const std::optional<EmuOutput>& o) { return o ? static_cast<int>(Parse(o->bytes).item) : -1; };

  outbox.Push(rig.Feed(ReadItem(4)).outputs);
  outbox.Push(rig.Feed(ReadItem(5)).outputs);
  // Item 4 is held and item 5 waits behind it, so nothing is due.
  EXPECT_FALSE(outbox.PopDue()) << "the held reply went out";
  EXPECT_GT(outbox.MsUntilNext(), 0);
  rig.faults.LetGoHeld();
  // Released in queue order: the held item 4 first, then item 5.
  EXPECT_EQ(itemOf(outbox.PopDue()), 4);
  EXPECT_EQ(itemOf(outbox.PopDue()), 5);

  outbox.Push(rig.Feed(ReadItem(4)).outputs);
  // A hold firing after the let-go holds again.
  EXPECT_FALSE(outbox.PopDue()) << "a hold after the first was let go did not hold";
  // Clearing from another thread must release the held reply and wake the WaitPop blocked below.
  std::thread letGo([&] { rig.faults.Clear(); });
  EXPECT_EQ(itemOf(outbox.WaitPop(60000)), 4) << "a wait behind a held reply did not end when it was let go";
  letGo.join();
  // Two holds fired, so two log lines.
  EXPECT_EQ(rig.log.CountContaining("fault: hold"), 2u);
}

}  // namespace
