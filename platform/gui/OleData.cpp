#include "platform/gui/OleData.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void COleDataSource::SetClipboard() {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(QString::fromUtf8(m_text.GetString()));
  delete this;
}

BOOL COleDataObject::AttachClipboard() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return FALSE;
  const QMimeData* data = clipboard->mimeData();
  m_hasText = data && data->hasText();
  m_text = m_hasText ? CString(data->text().toUtf8().constData()) : CString();
  return TRUE;
}

void COleDataObject::Attach(const COleDataSource* source) {
  m_hasText = source != nullptr;
  m_text = source ? source->Text() : CString();
}
