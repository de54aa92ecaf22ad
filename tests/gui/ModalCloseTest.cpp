// The window manager's close of a window behind a modal window (a dialog, a file dialog, a message box)
// is ignored, by whichever path the toolkit delivers it, and nothing of it is taken once the modal
// window has gone. A modal dialog the program disabled is not behind a modal window: it holds its own
// close until it is enabled again, as a window holds a close the program asks for while a dialog keeps
// it disabled.
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/MessageBoxHook.h"
#include "platform/gui/Resources.h"
#include "platform/gui/Shell.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QCloseEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace {

constexpr UINT kModalDialog = 9101;

const DialogTemplate& ModalTemplate() {
  static const DialogTemplate t{kModalDialog, "Modal", "Arial", 8, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                0, 0, 120, 60,
                                {
                                    {IDOK, "Button", "OK", BS_DEFPUSHBUTTON, 10, 36, 40, 14},
                                    {IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON, 60, 36, 40, 14},
                                }};
  return t;
}

// A top-level window that counts the closes it takes and stays open.
class CCloseCounter : public CWnd {
public:
  int closes = 0;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CLOSE) {
      ++closes;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The paths on which the window manager's close reaches a window: the platform window's close (which
// the toolkit's own filter of windows behind a modal window lets through), a close event sent to the
// window, and the window's own close.
enum class Delivery { PlatformWindow, CloseEvent, WidgetClose };

const char* DeliveryName(Delivery how) {
  switch (how) {
  case Delivery::PlatformWindow: return "the platform window's close";
  case Delivery::CloseEvent: return "a close event";
  case Delivery::WidgetClose: return "the widget's close";
  }
  return "";
}

void DeliverClose(CWnd& wnd, Delivery how) {
  QWidget* widget = wnd.GetWidget();
  ASSERT_NE(widget, nullptr);
  switch (how) {
  case Delivery::PlatformWindow:
    ASSERT_NE(widget->windowHandle(), nullptr);
    widget->windowHandle()->close();
    break;
  case Delivery::CloseEvent: {
    QCloseEvent event;
    QCoreApplication::sendEvent(widget, &event);
    break;
  }
  case Delivery::WidgetClose: widget->close(); break;
  }
  GuiTest::RunPending();
}

enum class Modal { Dialog, FileDialog, MessageBox };

const char* ModalName(Modal kind) {
  switch (kind) {
  case Modal::Dialog: return "a modal dialog";
  case Modal::FileDialog: return "a file dialog";
  case Modal::MessageBox: return "a message box";
  }
  return "";
}

class ModalClose : public ::testing::Test {
protected:
  void SetUp() override {
    GuiTest::Init();
    GuiTest::ForgetInput();
    AfxSetResourceTables(ResourceTables{
        [](UINT id) -> const DialogTemplate* { return id == kModalDialog ? &ModalTemplate() : nullptr; }, {}, {}, {}});
    ASSERT_TRUE(m_top.Create("Top", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  }
  void TearDown() override {
    AfxSetModalHook({});
    AfxSetResourceTables({});
    m_top.DestroyWindow();
    GuiTest::RunPending();
  }

  // Runs a modal window of the kind over the top window; whileOpen runs inside its loop, with it on
  // screen, then the modal window is cancelled.
  void RunModal(Modal kind, const std::function<void()>& whileOpen) {
    switch (kind) {
    case Modal::Dialog: {
      AfxSetModalHook([&](CDialog& dialog) {
        whileOpen();
        dialog.EndDialog(IDCANCEL);
      });
      CDialog dialog(kModalDialog, &m_top);
      EXPECT_EQ(dialog.DoModal(), IDCANCEL);
      AfxSetModalHook({});
      break;
    }
    case Modal::FileDialog: {
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        whileOpen();
        dialog->reject();
      });
      CFileDialog dialog(TRUE, "vpsx", nullptr, OFN_FILEMUSTEXIST, ".vpsx|*.vpsx||", &m_top);
      EXPECT_EQ(dialog.DoModal(), IDCANCEL);
      break;
    }
    case Modal::MessageBox: {
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        whileOpen();
        box->button(QMessageBox::Ok)->click();
      });
      EXPECT_EQ(SystemMessageBox("Question", "Caption", MB_OK), IDOK);
      break;
    }
    }
    GuiTest::RunPending();
  }

  CCloseCounter m_top;
};

// Behind each kind of modal window, on each path: the close is not taken while the modal window runs
// nor after it has gone; once nothing blocks the window, the next close is taken at once.
TEST_F(ModalClose, AWindowBehindAModalWindowIgnoresTheWindowManagersClose) {
  for (Modal kind : {Modal::Dialog, Modal::FileDialog, Modal::MessageBox}) {
    for (Delivery how : {Delivery::PlatformWindow, Delivery::CloseEvent, Delivery::WidgetClose}) {
      SCOPED_TRACE(std::string(ModalName(kind)) + ", " + DeliveryName(how));
      m_top.closes = 0;
      int whileOpen = -1;
      RunModal(kind, [&] {
        DeliverClose(m_top, how);
        whileOpen = m_top.closes;
      });
      EXPECT_EQ(whileOpen, 0) << "taken while the modal window ran";
      EXPECT_EQ(m_top.closes, 0) << "taken once the modal window had gone";
      EXPECT_TRUE(m_top.IsWindowVisible());
      DeliverClose(m_top, how);
      EXPECT_EQ(m_top.closes, 1) << "the close of a window nothing blocks";
    }
  }
}

// A modal dialog the program disabled (a transfer's popup over it) is itself the modal window: the
// window manager's close of it waits until it is enabled again and then ends it, on each path.
TEST_F(ModalClose, ADisabledModalDialogTakesItsOwnCloseOnceEnabled) {
  for (Delivery how : {Delivery::PlatformWindow, Delivery::CloseEvent, Delivery::WidgetClose}) {
    SCOPED_TRACE(DeliveryName(how));
    bool openWhileDisabled = false;
    AfxSetModalHook([&](CDialog& dialog) {
      dialog.EnableWindow(FALSE);
      DeliverClose(dialog, how);
      openWhileDisabled = dialog.IsWindowVisible() != FALSE;
      dialog.EnableWindow(TRUE);
      GuiTest::RunPending();
      if (dialog.IsWindowVisible()) dialog.EndDialog(IDOK);
    });
    CDialog dialog(kModalDialog, &m_top);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "the held close ended the dialog once it was enabled";
    EXPECT_TRUE(openWhileDisabled) << "the dialog closed while disabled";
    AfxSetModalHook({});
    EXPECT_EQ(m_top.closes, 0);
  }
}

// A close the program asks for while a modal dialog keeps the window disabled is held, taken once the
// dialog has ended, and taken once only; with nothing over the window it is taken at once.
TEST_F(ModalClose, AClosePostedWhenEnabledWaitsForTheModalDialogsEnd) {
  int whileOpen = -1;
  RunModal(Modal::Dialog, [&] {
    m_top.PostCloseWhenEnabled();
    m_top.PostCloseWhenEnabled();
    GuiTest::RunPending();
    whileOpen = m_top.closes;
  });
  EXPECT_EQ(whileOpen, 0) << "taken under the dialog";
  EXPECT_EQ(m_top.closes, 1) << "taken once the dialog had ended, and once";
  m_top.PostCloseWhenEnabled();
  GuiTest::RunPending();
  EXPECT_EQ(m_top.closes, 2) << "taken at once with nothing over the window";
}

}  // namespace
