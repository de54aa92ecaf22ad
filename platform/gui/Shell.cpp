#include "platform/gui/Shell.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include <optional>

namespace {

FileDialogHook& FileHook() {
  static FileDialogHook hook;
  return hook;
}

ShellOpenHook& OpenHook() {
  static ShellOpenHook hook;
  return hook;
}

// ".vpsx|*.vpsx||" becomes ".vpsx (*.vpsx)".
QString QtFilter(const CString& filter) {
  const QStringList parts = QString::fromUtf8(filter.GetString()).split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    out << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
  }
  return out.join(QStringLiteral(";;"));
}

CString FromQ(const QString& s) { return CString(s.toUtf8().toStdString()); }

std::optional<QPalette>& DialogPalette() {
  static std::optional<QPalette> palette;
  return palette;
}

QString ToQ(const CString& s) { return QString::fromUtf8(s.GetString()); }

using PathCompletion = std::function<QString(const QString& chosen)>;

// A save dialog that asks its overwrite question for the path that will be written (the chosen name
// completed), not for the name as typed; an open dialog takes a typed name without its extension as the
// file of the default extension when no file of the typed name exists.
class CompletingFileDialog : public QFileDialog {
public:
  CompletingFileDialog(QWidget* parent, const QString& title, const QString& start, const QString& filter)
      : QFileDialog(parent, title, start, filter) {}
  PathCompletion complete;
  bool confirmOverwrite = false;
  QString written;

  void accept() override {
    const QStringList files = selectedFiles();
    if (acceptMode() == AcceptOpen && files.size() == 1 && !QFileInfo::exists(files.first())) {
      const QString completed = complete(files.first());
      if (QFileInfo(completed).isFile()) selectFile(completed);
    }
    if (acceptMode() == AcceptSave && !files.isEmpty() && !QFileInfo(files.first()).isDir()) {
      written = complete(files.first());
      const QFileInfo target(written);
      if (confirmOverwrite && target.exists() && !AskOverwrite(target.fileName())) return;
    }
    QFileDialog::accept();
  }

private:
  bool AskOverwrite(const QString& name) {
    return QMessageBox::warning(this, windowTitle(), tr("%1 already exists.\nDo you want to replace it?").arg(name),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
  }
};

// A file dialog of the given kind, in the program's palette when it has given one; a save returns the
// completed path.
QString RunFileDialog(QWidget* parent, const QString& title, const QString& start, const QString& filter, bool open,
                      const PathCompletion& complete, bool confirmOverwrite) {
  CompletingFileDialog dialog(parent, title, start, filter);
  dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // The question is the dialog's own (a platform's native dialog would ask for the typed name).
  dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
  dialog.complete = complete;
  dialog.confirmOverwrite = confirmOverwrite;
  if (DialogPalette()) dialog.setPalette(*DialogPalette());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return open ? complete(dialog.selectedFiles().first()) : dialog.written;
}

}  // namespace

void AfxSetDialogPalette(const QPalette& palette) { DialogPalette() = palette; }

// A folder that does not exist gives way to its nearest existing parent: handed on as it is, the
// dialog would open its parent and offer the missing folder's name as the file name.
CString FileDialogStartPath(const CString& folder, const CString& fileName) {
  QString dir = QString::fromUtf8(folder.GetString());
  while (!dir.isEmpty() && !QFileInfo(dir).isDir()) {
    const QString up = QFileInfo(dir).path();
    if (up == dir) break;
    dir = up;
  }
  if (fileName.IsEmpty()) return FromQ(dir);
  return FromQ(dir.isEmpty() ? QString::fromUtf8(fileName.GetString()) : QDir(dir).filePath(QString::fromUtf8(fileName.GetString())));
}

void AfxSetFileDialogHook(FileDialogHook hook) { FileHook() = std::move(hook); }
void AfxSetShellOpenHook(ShellOpenHook hook) { OpenHook() = std::move(hook); }

CFileDialog::CFileDialog(BOOL open, LPCSTR defaultExt, LPCSTR fileName, DWORD flags, LPCSTR filter, CWnd* parent)
    : m_bOpen(open), m_defaultExt(defaultExt), m_fileName(fileName), m_filter(filter), m_pParent(parent) {
  m_ofn.Flags = flags | OFN_EXPLORER;
}

FileDialogRequest CFileDialog::Request() const {
  return FileDialogRequest{m_bOpen != FALSE, m_ofn.lpstrTitle, m_ofn.lpstrInitialDir, m_fileName, m_filter, m_defaultExt};
}

// A typed name without an extension takes the default one; a save follows its rule when it has one.
CString CFileDialog::CompletedPath(const CString& chosen) const {
  const CString ext = FromQ(QFileInfo(ToQ(chosen)).suffix());
  if (!m_bOpen && m_saveNameRule) return m_saveNameRule(chosen, ext);
  return m_defaultExt.IsEmpty() || !ext.IsEmpty() ? chosen : chosen + CString(".") + m_defaultExt;
}

// The test answerer stands for the user at the whole dialog, its overwrite question included.
INT_PTR CFileDialog::DoModal() {
  const FileDialogRequest request = Request();
  CString chosen;
  bool ok = false;
  if (FileHook()) {
    ok = FileHook()(request, chosen);
    if (ok) chosen = CompletedPath(chosen);
  } else {
    QWidget* parent = m_pParent ? m_pParent->GetWidget() : nullptr;
    const QString start = ToQ(FileDialogStartPath(request.initialDir, m_fileName));
    const PathCompletion complete = [this](const QString& path) { return ToQ(CompletedPath(FromQ(path))); };
    const QString path = RunFileDialog(parent, ToQ(request.title), start, QtFilter(m_filter), m_bOpen != FALSE, complete,
                                       (m_ofn.Flags & OFN_OVERWRITEPROMPT) != 0);
    ok = !path.isEmpty();
    chosen = FromQ(path);
  }
  if (!ok) return IDCANCEL;
  m_path = chosen;
  return IDOK;
}

CString CFileDialog::GetFileName() const { return FromQ(QFileInfo(QString::fromUtf8(m_path.GetString())).fileName()); }

CString CFileDialog::GetFileExt() const { return FromQ(QFileInfo(QString::fromUtf8(m_path.GetString())).suffix()); }

CString CFileDialog::GetFileTitle() const {
  return FromQ(QFileInfo(QString::fromUtf8(m_path.GetString())).completeBaseName());
}

CString CFileDialog::GetFolderPath() const { return FromQ(QFileInfo(QString::fromUtf8(m_path.GetString())).absolutePath()); }

int AfxBrowseForFolder(CWnd* parent, LPCSTR title, LPCSTR startFolder, CString& folder) {
  CString chosen;
  bool ok = false;
  if (FileHook()) {
    ok = FileHook()(FileDialogRequest{true, title, startFolder, "", "", ""}, chosen);
  } else {
    QFileDialog dialog(parent ? parent->GetWidget() : nullptr, QString::fromUtf8(title ? title : ""),
                       QString::fromUtf8(FileDialogStartPath(startFolder ? startFolder : "", "").GetString()));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (DialogPalette()) dialog.setPalette(*DialogPalette());
    const QString dir = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first() : QString();
    ok = !dir.isEmpty();
    chosen = FromQ(dir);
  }
  if (!ok) return IDCANCEL;
  folder = chosen;
  return IDOK;
}

INT_PTR ShellExecute(HWND, LPCSTR, LPCSTR file, LPCSTR, LPCSTR, int) {
  const CString target(file);
  if (target.IsEmpty()) return 2;
  if (OpenHook()) return OpenHook()(target) ? 33 : 2;
  const QString f = QString::fromUtf8(target.GetString());
  const QUrl url = f.contains(QStringLiteral("://")) ? QUrl(f) : QUrl::fromLocalFile(f);
  return QDesktopServices::openUrl(url) ? 33 : 2;
}
