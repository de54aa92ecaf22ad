#include "platform/gui/LayerLanguage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

constexpr char kChineseTranslation[] = "qtbase_zh_CN";

QString& TranslationsFolder() {
  static QString folder;
  return folder;
}

// The translator in place, owned by the application so it goes with it.
QPointer<QTranslator>& Installed() {
  static QPointer<QTranslator> translator;
  return translator;
}

// Qt posts the change; delivering it now re-labels the open windows before the caller goes on.
void DeliverChange() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange); }

void RemoveInstalled() {
  if (QTranslator* translator = Installed()) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
    DeliverChange();
  }
}

}  // namespace

bool AfxSetLayerLanguage(bool chinese) {
  RemoveInstalled();
  QCoreApplication* app = QCoreApplication::instance();
  if (!chinese || !app) return false;
  const QString folder =
      TranslationsFolder().isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : TranslationsFolder();
  auto* translator = new QTranslator(app);
  if (!translator->load(QString::fromLatin1(kChineseTranslation), folder) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return false;
  }
  Installed() = translator;
  DeliverChange();
  return true;
}

void AfxSetLayerTranslationsFolder(const CString& folder) { TranslationsFolder() = QString::fromUtf8(folder.GetString()); }
