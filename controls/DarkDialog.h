// CDarkDialog: a dialog in the program's dark look, so it stands apart from the page behind it. Its
// body is the panel colour with the accent line along the top; statics, check boxes and radio buttons
// print in the light text colour; its plain push buttons are drawn as the program's button faces, the
// OK button (the one Enter presses) with the accent. A dialog that colours a control of its own answers
// OnCtlColor for that control and hands the rest to this class. User-interface thread only.
#pragma once

#include "platform/gui/Dialog.h"

#include <initializer_list>
#include <set>

class CDarkDialog : public CDialog {
public:
  explicit CDarkDialog(UINT templateId, CWnd* parent = nullptr);

protected:
  BOOL OnInitDialog() override;
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  void OnDrawItem(int id, LPDRAWITEMSTRUCT dis);
  void OnPaint();
  // Owner-drawn buttons of the dialog that have no picture of their own take the program's face too.
  void DrawFacesOf(std::initializer_list<int> ids) { m_ownFaces.insert(ids); }
  DECLARE_MESSAGE_MAP()

protected:
  CBrush m_panelBrush;

private:
  // The plain push buttons this dialog now draws itself.
  std::set<int> m_ownFaces;
};
