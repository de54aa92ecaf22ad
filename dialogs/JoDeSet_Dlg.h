// CJoDeSet_Dlg: the link-group dialog. The user moves outputs between a channel list and a relation
// list, either into a new group with the calling output or into one of the existing groups; OK
// writes the changed per-output link masks into the output page and posts WM_LINK_GROUPS_CHANGED to
// it. Group numbers 1 to 4 exist only inside the dialog. User-interface thread only.
#pragma once

#include "controls/BitButton.h"
#include "controls/TransparentStatic.h"
#include "controls/DarkDialog.h"
#include "model/AppMessages.h"
#include "model/DataDefine.h"
#include "platform/gui/ListCtrl.h"

#include <list>

inline constexpr int JODE_GROUPS = 4;

// What the dialog needs of the output page: the link mask of each output (bit j set: output j is in
// this output's group) and the window that takes the result message.
class CLinkMaskHost {
public:
  virtual ~CLinkMaskHost() = default;
  virtual int GetLinkMask(int output) const = 0;
  virtual void SetLinkMask(int output, int mask) = 0;
  virtual CWnd* GetLinkMaskWnd() = 0;
};

// One group of the dialog: a member flag per output.
struct CJoDeGroup {
  int m_bMember[OUTPUT_CHANNELS] = {};
  // The members' names, each followed by a blank, in the current language.
  CString MemberText() const;
  BOOL HasMember() const;
  void Clear();
};

// The dialog's list of text nodes, kept in the order they were appended. A new node holds an empty
// text until it is given one.
class CJoDeTextList {
public:
  // Appends a node at the tail and returns its text.
  CString& Append(const CString& text = CString());
  // Frees every node.
  void Free() { m_nodes.clear(); }
  const std::list<CString>& Nodes() const { return m_nodes; }

private:
  std::list<CString> m_nodes;
};

// A list control of the same family whose mouse clicks and moves do nothing; nothing constructs it.
class CJodeListCtrl : public CListCtrl {
public:
  DWORD m_argb[3] = {0xFF000000, 0xFF000000, 0xFF000000};

protected:
  void OnLButtonDown(UINT, CPoint) {}
  void OnLButtonDblClk(UINT, CPoint) {}
  void OnMouseMove(UINT, CPoint) {}
  int OnCreate(LPCREATESTRUCT) { return 0; }
  DECLARE_MESSAGE_MAP()
};

class CJoDeSet_Dlg : public CDarkDialog {
public:
  explicit CJoDeSet_Dlg(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;

  // Set by the opener before the modal run.
  CLinkMaskHost* m_pOutPage = nullptr;
  int m_bNewGroup = 0;
  int m_nCallOutput = 0;

  // State for tests.
  const CJoDeGroup& GetGroup(int k) const { return m_groups[k]; }
  int IsMoved() const { return m_bMoved; }
  const CString& GetChosenGroup() const { return m_strChosenGroup; }
  // Empty: nothing of the dialog fills it.
  CJoDeTextList& GetTextList() { return m_textList; }

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnMoveToNew();
  void OnMoveToGroup(UINT id);
  void OnUndo();
  void OnClickChannelList(NMHDR* nm, LRESULT* result);
  void OnClickRelationList(NMHDR* nm, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  void ResetState();
  void ApplyLanguage();
  void SetupLists();
  void BuildLinkMatrix();
  void BuildGroups();
  void FillLists();
  void FillNewGroupMode();
  void FillJoinMode();
  void ShowMoveButtons();
  BOOL IsLinked(int output) const;
  int GroupOf(int output) const;
  BOOL AnyRowSelected() const;
  std::vector<int> SelectedOutputs();
  void NoteSelection();
  void OfferGroupMates();
  void DeleteSelectedRows();
  void SortRelationList();
  void ClearDepartedBits();
  int RelationMask(const CString* onlyId) const;
  void WriteRelationMask(const CString* onlyId);
  void Finish(int sourceOutput, int join);
  void JoinChosenGroups();
  void AddRow(CListCtrl& list, const CString& id, int output);
  static int OutputOfRow(const CListCtrl& list, int row);

  CBitButton m_btnGroup4, m_btnGroup3, m_btnGroup2, m_btnGroup1;
  CListCtrl m_lstRelation;
  CListCtrl m_lstChannel;
  CBitButton m_btnUndo, m_btnMove, m_btnOK;
  CTransparentStatic m_stChannelLabel, m_stRelationLabel;
  CJoDeGroup m_groups[JODE_GROUPS];
  int m_bGroupShown[JODE_GROUPS] = {};
  CString m_strColumnHead;
  int m_bRowSelected[OUTPUT_CHANNELS] = {};
  int m_nSelMask[OUTPUT_CHANNELS] = {};
  int m_bMoved = 0;
  int m_nLinkMatrix[OUTPUT_CHANNELS][OUTPUT_CHANNELS] = {};
  CString m_strChosenGroup;
  // The groups that rows were moved into since opening or the last undo.
  int m_bGroupJoined[JODE_GROUPS] = {};
  int m_bRelationSelected[OUTPUT_CHANNELS] = {};
  CJoDeTextList m_textList;
};
