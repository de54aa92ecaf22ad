// One way to the processor as the thread that delivers frames sees it (the link worker, or the poll
// procedure): whether a transaction may run now, and its two steps. The driver owns the shape of a
// transaction (its start time, the write, the read only after a whole write); a transport owns how
// bytes travel, how long it waits and how it recovers. Every member runs on the delivering thread.
// Also the one delivery policy every transport counts its attempts and judges replies by.
#pragma once

#include "platform/core/Timing.h"
#include "platform/core/WinTypes.h"

#include <optional>

class CSendData;

class ILinkTransport {
public:
  enum class Kind { Parameters, Firmware };

  virtual ~ILinkTransport() = default;
  // The pause to take instead of a transaction now (the link is not up), or none.
  virtual std::optional<TimingId> PauseBefore(Kind kind) = 0;
  // Writes the head frame (asking for the next frame first when the queue is empty); TRUE when it
  // went out whole and its reply is to be read.
  virtual BOOL WriteStep(Kind kind) = 0;
  // Reads until the reply is dispatched, or the transport gives up or recovers.
  virtual BOOL ReadStep(Kind kind) = 0;
};

// What one more delivery of a frame means: send it, give up now (the first attempt past the
// limit), or it was given up already.
enum class Delivery { Send, GiveUp, GivenUp };

// Counts a delivery attempt on the frame (the caller holds g_csSend) against the transport's limit.
// The limits differ by transport and step: TCP sends a parameter frame twice, the serial port tries
// three times, a firmware step goes twice (the erase request up to four times, over the network the
// writes beyond two only after the processor's rejects).
Delivery CountDelivery(CSendData& frame, int maxAttempts);

// What the assembler's answer to received bytes asks of the transport.
enum class ReplyVerdict {
  Wait,    // nothing complete yet: read on
  Done,    // the reply was dispatched
  Resend,  // the processor rejected the frame: it is rewound and goes again on the next attempt
  GiveUp,  // rejected as often as the engine allows: the link is lost
};
ReplyVerdict JudgeReply(int received);
