/*
 * Maps printer dialogs and spooler calls onto QPrinter. An accepted print dialog creates an
 * image-backed device context. Its HDC keys a PrintJob in a process-wide map, and the job points
 * into the dialog's printer and page image. The spooler functions find the job by HDC. StartDoc
 * opens a painter on the printer, StartPage clears the page image, EndPage draws the image onto a
 * printer page, and EndDoc or AbortDoc closes the painter. Page and end calls fail with -1 unless
 * a document is running. An accepted print setup instead stores its printer and page layout, and
 * every later dialog starts from them.
 */
#include "platform/gui/Print.h"

#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>
#include <map>

namespace {

// Used both for the printer resolution and for the size of the page image.
constexpr int kPrintDpi = 96;
// Hundredths of a millimetre in one inch.
constexpr int kHimetricPerInch = 2540;
constexpr int kSpoolError = -1;

PrintDialogHook& DialogHook() {
  static PrintDialogHook hook;
  return hook;
}

PrintPageHook& PageHook() {
  static PrintPageHook hook;
  return hook;
}

// The spooler side of one printer device context.
struct PrintJob {
  QPrinter* printer = nullptr;
  QImage* page = nullptr;
  // Set only between StartDoc and EndDoc or AbortDoc; its presence marks a running document.
  std::unique_ptr<QPainter> painter;
  ABORTPROC abortProc = nullptr;
  int pagesDone = 0;
};

std::map<HDC, PrintJob>& Jobs() {
  static std::map<HDC, PrintJob> jobs;
  return jobs;
}

PrintJob* FindJob(HDC hdc) {
  auto it = Jobs().find(hdc);
  return it == Jobs().end() ? nullptr : &it->second;
}

PrintJob* RunningJob(HDC hdc) {
  PrintJob* job = FindJob(hdc);
  return job && job->painter ? job : nullptr;
}

// The printer and page the print setup chose last; every print dialog after it starts from them.
struct PrinterSetup {
  // False until a print setup is accepted, so dialogs before that keep Qt's default printer.
  bool chosen = false;
  QString printerName;
  QPageLayout layout;
};

PrinterSetup& ChosenSetup() {
  static PrinterSetup setup;
  return setup;
}

}  // namespace

void AfxSetPrintDialogHook(PrintDialogHook hook) { DialogHook() = std::move(hook); }
void AfxSetPrintPageHook(PrintPageHook hook) { PageHook() = std::move(hook); }

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent)
    : m_printer(std::make_unique<QPrinter>()), m_bPrintSetupOnly(printSetupOnly), m_pParent(parent) {
  m_pd.Flags = flags;
  m_printer->setResolution(kPrintDpi);
  const PrinterSetup& setup = ChosenSetup();
  if (!setup.chosen) return;
  // A setup that printed to a file stores no name, so only its page layout is applied.
  if (!setup.printerName.isEmpty()) m_printer->setPrinterName(setup.printerName);
  m_printer->setPageLayout(setup.layout);
}

void CPrintDialog::KeepAsPrinterSetup() const {
  PrinterSetup& setup = ChosenSetup();
  setup.chosen = true;
  setup.printerName = m_printer->outputFormat() == QPrinter::NativeFormat ? m_printer->printerName() : QString();
  setup.layout = m_printer->pageLayout();
}

CPrintDialog::~CPrintDialog() {
  // The job points into this dialog's printer and page image, so it goes with the dialog.
  if (m_pd.hDC) Jobs().erase(m_pd.hDC);
}

void CPrintDialog::SetOutputFileName(const CString& path) {
  // An empty path returns to the native printer; any other path writes a PDF.
  m_printer->setOutputFormat(path.IsEmpty() ? QPrinter::NativeFormat : QPrinter::PdfFormat);
  m_printer->setOutputFileName(QString::fromUtf8(path.GetString()));
}

CString CPrintDialog::GetOutputFileName() const { return CString(m_printer->outputFileName().toUtf8().constData()); }

INT_PTR CPrintDialog::DoModal() {
  INT_PTR result = IDCANCEL;
  if (DialogHook()) {
    // A hook's IDOK is handled like the dialog's: it creates the printer context, or stores the
    // setup.
    result = DialogHook()(*this);
  } else {
    QPrintDialog dialog(m_printer.get(), m_pParent ? m_pParent->GetWidget() : nullptr);
    // The setup offers the printer and its paper only.
    if (m_bPrintSetupOnly) dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(m_pd.nMinPage, m_pd.nMaxPage);
    m_printer->setFromTo(m_pd.nFromPage, m_pd.nToPage);
    if (dialog.exec() == QDialog::Accepted) {
      result = IDOK;
      // Only an explicit page range sets PD_PAGENUMS and copies the range back. Otherwise from and
      // to stay as they were, and the flag is never cleared here.
      if (m_printer->printRange() == QPrinter::PageRange) {
        m_pd.Flags |= PD_PAGENUMS;
        m_pd.nFromPage = static_cast<WORD>(m_printer->fromPage());
        m_pd.nToPage = static_cast<WORD>(m_printer->toPage());
      }
      m_pd.nCopies = static_cast<WORD>(m_printer->copyCount());
    }
  }
  if (result == IDOK && m_bPrintSetupOnly) KeepAsPrinterSetup();
  else if (result == IDOK) CreatePrinterDC();
  return result;
}

// The page image takes the printable area at 96 dpi; a second run of the dialog keeps the first context.
void CPrintDialog::CreatePrinterDC() {
  if (m_pd.hDC) return;
  // A printable area of 8 by 10.5 inches gives a 768 by 1008 pixel page.
  const QRect area = m_printer->pageLayout().paintRectPixels(kPrintDpi);
  m_page = QImage(area.size(), QImage::Format_RGB32);
  m_page.fill(Qt::white);
  m_printerDC = std::make_unique<CDC>();
  m_printerDC->CreateImageDC(&m_page, true);
  m_pd.hDC = m_printerDC->GetSafeHdc();
  PrintJob& job = Jobs()[m_pd.hDC];
  job.printer = m_printer.get();
  job.page = &m_page;
}

// The default range 1 to 0xFFFF spans every page a WORD can number.
CPrintInfo::CPrintInfo() : m_pPD(new CPrintDialog(FALSE)) {
  m_pPD->m_pd.nMinPage = 1;
  m_pPD->m_pd.nMaxPage = 0xFFFF;
  m_pPD->m_pd.nFromPage = 1;
  m_pPD->m_pd.nToPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo() { delete m_pPD; }

int StartDoc(HDC hdc, const DOCINFO* info) {
  PrintJob* job = FindJob(hdc);
  // Fails for an unknown context and for a document that has already started.
  if (!job || job->painter) return kSpoolError;
  // A named output switches this job to a PDF at that path, whatever the dialog chose.
  if (info && info->lpszOutput) {
    job->printer->setOutputFormat(QPrinter::PdfFormat);
    job->printer->setOutputFileName(QString::fromUtf8(info->lpszOutput));
  }
  if (info && info->lpszDocName) job->printer->setDocName(QString::fromUtf8(info->lpszDocName));
  auto painter = std::make_unique<QPainter>();
  // On failure no painter is stored, so the document counts as not started.
  if (!painter->begin(job->printer)) return kSpoolError;
  // A page is a picture of text, lines and flat colour: it goes out lossless, never as a blurred JPEG.
  painter->setRenderHint(QPainter::LosslessImageRendering);
  job->painter = std::move(painter);
  job->pagesDone = 0;
  return 1;
}

int StartPage(HDC hdc) {
  PrintJob* job = RunningJob(hdc);
  if (!job) return kSpoolError;
  // Clears what the previous page drew.
  job->page->fill(Qt::white);
  return 1;
}

// The page image goes to the printer scaled to its page, whatever resolution the device keeps.
int EndPage(HDC hdc) {
  PrintJob* job = RunningJob(hdc);
  if (!job) return kSpoolError;
  // begin already opened the first page. For example, the third EndPage calls newPage before it
  // draws.
  if (job->pagesDone > 0 && !job->printer->newPage()) return kSpoolError;
  QPaintDevice* device = job->painter->device();
  // The 96 dpi image is stretched to the device size, so on a 600 dpi printer each image pixel
  // covers about six device pixels.
  job->painter->drawImage(QRect(0, 0, device->width(), device->height()), *job->page);
  ++job->pagesDone;
  if (PageHook()) PageHook()(*job->page);
  return 1;
}

int EndDoc(HDC hdc) {
  PrintJob* job = RunningJob(hdc);
  if (!job) return kSpoolError;
  const bool ok = job->painter->end();
  // The painter is dropped even on failure, so a new StartDoc can follow.
  job->painter.reset();
  return ok ? 1 : kSpoolError;
}

// An aborted document leaves no partial file behind.
int AbortDoc(HDC hdc) {
  PrintJob* job = RunningJob(hdc);
  if (!job) return kSpoolError;
  job->painter->end();
  job->painter.reset();
  const QString file = job->printer->outputFileName();
  // When the printer cannot abort and output went to a file, that file is removed.
  if (!job->printer->abort() && !file.isEmpty()) QFile::remove(file);
  return 1;
}

int SetAbortProc(HDC hdc, ABORTPROC proc) {
  PrintJob* job = FindJob(hdc);
  if (!job) return kSpoolError;
  job->abortProc = proc;
  return 1;
}

void HIMETRICtoDP(CDC* dc, SIZE* size) {
  const int dpiX = dc->GetDeviceCaps(LOGPIXELSX), dpiY = dc->GetDeviceCaps(LOGPIXELSY);
  // Rounds to nearest with a 64-bit intermediate. At 96 dpi, 1000 becomes (96000 + 1270) / 2540 =
  // 38.
  size->cx = static_cast<LONG>((static_cast<long long>(size->cx) * dpiX + kHimetricPerInch / 2) / kHimetricPerInch);
  size->cy = static_cast<LONG>((static_cast<long long>(size->cy) * dpiY + kHimetricPerInch / 2) / kHimetricPerInch);
}
