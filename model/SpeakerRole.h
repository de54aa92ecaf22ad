// Speaker roles of the outputs: the role table with the state of every role (free, taken,
// blocked), role claims and releases, duplicate removal and left/right pairs. User-interface
// thread only.
#pragma once

#include "model/DataDefine.h"
#include "platform/core/WinTypes.h"

inline constexpr int SPK_ROLE_COUNT = 25;   // codes 0 (none) to 24
inline constexpr int SPK_STATE_COUNT = 26;  // entry 25 unused
inline constexpr int SPK_SLOT_COUNT = 12;   // outputs 0 to 7 and four slots without an output
inline constexpr int ROLE_PAIR_COUNT = 6;

inline constexpr BYTE ROLE_BLOCKED = 1;
inline constexpr BYTE ROLE_TAKEN = 2;
inline constexpr BYTE ROLE_FREE = 3;

enum SpeakerRoleCode : int {
  SPK_NONE = 0,
  SPK_FL_TWEETER = 1, SPK_FL_MID, SPK_FL_WOOFER, SPK_FL_MT, SPK_FL_MW, SPK_FL_FULL,
  SPK_FR_TWEETER = 7, SPK_FR_MID, SPK_FR_WOOFER, SPK_FR_MT, SPK_FR_MW, SPK_FR_FULL,
  SPK_RL_TWEETER = 13, SPK_RL_WOOFER, SPK_RL_FULL,
  SPK_RR_TWEETER = 16, SPK_RR_WOOFER, SPK_RR_FULL,
  SPK_C_TWEETER = 19, SPK_C_WOOFER, SPK_C_FULL,
  SPK_L_SUB = 22, SPK_R_SUB, SPK_SUB,
};

struct SPEAKER_ROLE_TABLE {
  BYTE byState[SPK_STATE_COUNT];
  BYTE byOutRole[SPK_SLOT_COUNT];
};

struct ROLE_PAIR {
  int nChA;
  int nChB;
  int bUsed;
};

extern SPEAKER_ROLE_TABLE g_SpkRole;
extern SPEAKER_ROLE_TABLE g_SpkRoleDefault;
extern ROLE_PAIR g_RolePair[ROLE_PAIR_COUNT];
extern ROLE_PAIR g_RolePairOrdered[ROLE_PAIR_COUNT];

// Role codes above 24 (from the processor or a file) are kept as bytes but read as "none".
BOOL IsValidSpeakerRole(int code);
int ReadSpeakerRole(int code);
// The role of an output slot as read (0 for an invalid code or slot).
int GetSlotRole(int slot);

void ResetSpeakerRoleStates();
// Rebuilds every state from the role bytes of outputs 0 to 7.
void ReapplySpeakerRoles();
// Both rebuild the states from the role bytes: the claim with the output holding role, the release
// with the output holding nothing. Callers release the old role, set the role byte, claim the new.
void ClaimSpeakerRole(int role, int output);
void ReleaseSpeakerRole(int role, int output);
BOOL RemoveDuplicateRoles();
BOOL AnyOutputHasRole();
BOOL BuildRolePairs();
BOOL BuildOrderedRolePairs();
// 0 left, 1 right, -1 no side.
int GetRoleSide(int output);
BOOL ShareSpeakerPosition(int a, int b);
BOOL HasLinkPartner(int output);
// Tweeter roles (1, 7, 13, 16, 19) keep a high-pass of at least 20 Hz.
BOOL IsTweeterRole(int role);
// The mirror role on the other side, or 0 when the role has none.
int MirrorSpeakerRole(int role);

// The incremental claim and release rules on a state table, one role at a time. The rebuild uses
// the claim rules; a sequence of incremental releases can leave states no rebuild gives.
void ApplyRoleClaim(BYTE* state, int role);
void ApplyRoleRelease(BYTE* state, int role, int output);
