// IViewPartHost: what every collaborator of the main view needs of it, beside its own host calls: the
// window that owns its dialogs and boxes (notices are posted to it, it is repainted after a change), and
// the document's model, null before the view has one. Implemented by the main view; user-interface
// thread.
#pragma once

class CKTV_Data;
class CWnd;

class IViewPartHost {
public:
  virtual ~IViewPartHost() = default;
  virtual CWnd* DialogOwner() = 0;
  virtual CKTV_Data* GetModel() const = 0;
};
