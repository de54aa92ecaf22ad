// Speaker groups derived from the roles (the outputs that drive the parts of one position), the
// table of alternative input sources, and the channel selection record. User-interface thread only.
#pragma once

#include "platform/core/WinTypes.h"

class CSpeakerGroups {
public:
  static constexpr int SLOTS = 12;

  CSpeakerGroups() { Reset(); }

  // Reset, then the groups from the role bytes of g_SpkRole.
  void Analyse();
  // Every field := -1.
  void Reset();
  // 2 or 3 members: 0; 0 or 1: -1; more than three leave the state as it is.
  void InitLinkState(int count, int& state);
  // As InitLinkState, and the kind from the first member roles.
  void InitFrontLeftState(int count, int& state);
  void InitFrontRightState(int count, int& state);

  // Link state -1 none, 0 grouped, 1 linked; members[k] is k when output k belongs, else -1.
  int m_nCentreLink;
  int m_nCentreMembers[SLOTS];
  int m_nFrontLeftLink;
  int m_nFrontLeftKind;  // 1 T+M or T+MW, 2 T+W, 3 two without tweeter, 4 three members
  int m_nFrontLeftRoles[3];
  int m_nFrontLeftMembers[SLOTS];
  int m_nFrontRightLink;
  int m_nFrontRightKind;
  int m_nFrontRightRoles[3];
  int m_nFrontRightMembers[SLOTS];
  int m_nRearLeftLink;
  int m_nRearLeftMembers[SLOTS];
  int m_nRearRightLink;
  int m_nRearRightMembers[SLOTS];
  int m_nSubLink;
  int m_nSubMembers[SLOTS];

private:
  void InitFrontState(int count, int& state, int& kind, const int* roles, int tweeter, int woofer);
};

class CAltSourceTable {
public:
  static constexpr int SOURCES = 7;  // codes 0 to 5 and 6 none
  static constexpr int NONE = 6;
  static constexpr int VARIANTS = 3;

  // Current := none, the tables filled, allowed := row 0 of variant 0.
  void Init();
  // Copies the variant's row of the source into the allowed list when both exist; then a current
  // source that is not allowed becomes none and FALSE is returned.
  BOOL SelectRow(int source, int variant);

  // A value outside 0 to 6 (255 from the processor) is stored as none.
  void SetCurrent(int source);
  int GetCurrent() const { return m_nCurrent; }
  BOOL IsAllowed(int source) const;
  const int* GetAllowed() const { return m_nAllowed; }

private:
  int m_nCurrent = NONE;
  int m_nAllowed[SOURCES] = {};
  int m_nVariant0[6][SOURCES] = {};
  int m_nVariant1[5][SOURCES] = {};
  int m_nVariant2[4][SOURCES] = {};
};

// A selection record that is reset and never read.
class CChannelSelection {
public:
  void Reset();

  int m_nIndex = -1;
  int m_nFlags[8] = {};
};

extern CSpeakerGroups g_SpkGroups;
extern CAltSourceTable g_AltSrcTable;
extern CChannelSelection g_ChSel;
