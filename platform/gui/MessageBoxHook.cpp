/*
 * Holds two replaceable handlers as function-local statics. AfxMessageBox goes only through its
 * handler and answers IDOK when none is installed. SystemMessageBox uses its handler if one is
 * installed; otherwise it builds a QMessageBox from the icon and button bits of the type and maps
 * the clicked standard button back to its id.
 */
#include "platform/gui/MessageBoxHook.h"

#include <QMessageBox>
#include <QString>

#include <utility>
#include <vector>

namespace {

MessageBoxHandler& Handler() {
  static MessageBoxHandler handler;
  return handler;
}

SystemMessageBoxHandler& SystemHandler() {
  static SystemMessageBoxHandler handler;
  return handler;
}

QMessageBox::Icon IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
  case MB_ICONHAND: return QMessageBox::Critical;
  case MB_ICONQUESTION: return QMessageBox::Question;
  case MB_ICONEXCLAMATION: return QMessageBox::Warning;
  case MB_ICONINFORMATION: return QMessageBox::Information;
  default: return QMessageBox::NoIcon;
  }
}

// The buttons of each type with the id each answers.
struct ButtonId {
  QMessageBox::StandardButton button;
  int id;
};
std::vector<ButtonId> ButtonsOf(UINT type) {
  // Button bits that no case lists give a single OK button.
  switch (type & MB_TYPEMASK) {
  case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
  case MB_YESNOCANCEL: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
  case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
  case MB_RETRYCANCEL: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
  default: return {{QMessageBox::Ok, IDOK}};
  }
}

}  // namespace

MessageBoxHandler AfxSetMessageBoxHandler(MessageBoxHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}

int AfxMessageBox(LPCSTR text, UINT type, UINT code) {
  if (!Handler()) return IDOK;
  return Handler()(text ? text : "", type, code);
}

SystemMessageBoxHandler SetSystemMessageBoxHandler(SystemMessageBoxHandler handler) {
  return std::exchange(SystemHandler(), std::move(handler));
}

int SystemMessageBox(LPCSTR text, LPCSTR caption, UINT type) {
  text = text ? text : "";
  caption = caption ? caption : "";
  if (SystemHandler()) return SystemHandler()(text, caption, type);
  QMessageBox box(IconOf(type), QString::fromUtf8(caption), QString::fromUtf8(text));
  const std::vector<ButtonId> buttons = ButtonsOf(type);
  for (const ButtonId& b : buttons) box.addButton(b.button);
  box.exec();
  for (const ButtonId& b : buttons)
    if (box.clickedButton() == box.button(b.button)) return b.id;
  // When no listed button was clicked, the last button's id is returned: IDCANCEL for the Cancel
  // types, IDNO for MB_YESNO and IDOK for MB_OK.
  return buttons.back().id;
}
