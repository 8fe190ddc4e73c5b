#include "platform/qt/qt_desktop.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <QThread>

#include "platform/qt/main_window.h"

namespace dorx::qt {
namespace {

QString FromUtf8(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// A path as the file system's bytes (a name that is not UTF-8 stays as it is).
std::string PathBytes(const QString& path) {
  const QByteArray bytes = QFile::encodeName(path);
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString PathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// The box caption of the information type.
const char* const kInformationCaption = "情報";
const char* const kOpenCaption = "開く";

}  // namespace

QString DialogFilter(const std::string& filter) {
  const QStringList parts = FromUtf8(filter).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
  return filters.join(";;");
}

void QtDesktop::Attach(MainWindow* window) {
  window_ = window;
  if (window_ == nullptr) return;
  window_->setWindowTitle(caption_);
  window_->SetStatusText(status_);
}

void QtDesktop::SetStatusText(const std::string& utf8) {
  status_ = FromUtf8(utf8);
  if (window_ != nullptr) window_->SetStatusText(status_);
}

void QtDesktop::SetCaption(const std::string& utf8) {
  caption_ = FromUtf8(utf8);
  if (window_ != nullptr) window_->setWindowTitle(caption_);
}

void QtDesktop::ShowMessage(const std::string& utf8) {
  QMessageBox box(QMessageBox::Information, QString::fromUtf8(kInformationCaption), FromUtf8(utf8), QMessageBox::Ok,
                  window_);
  box.exec();
}

bool QtDesktop::AskYesNo(const std::string& utf8) {
  QMessageBox box(QMessageBox::Information, QString::fromUtf8(kInformationCaption), FromUtf8(utf8),
                  QMessageBox::Yes | QMessageBox::No, window_);
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> QtDesktop::ChooseOpenFile(const OpenFileRequest& request) {
  QFileDialog dialog(window_, QString::fromUtf8(kOpenCaption), PathText(request.initial_folder),
                     DialogFilter(request.filter));
  dialog.setObjectName(QString::fromStdString(request.dialog));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return PathBytes(dialog.selectedFiles().first());
}

std::optional<std::string> QtDesktop::ChooseFolder(const std::string& caption_utf8) {
  QFileDialog dialog(window_, FromUtf8(caption_utf8));
  dialog.setObjectName("FolderDialog");
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  std::string folder = PathBytes(dialog.selectedFiles().first());
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

void QtDesktop::ProcessPendingEvents(PendingEvents which) {
  if (window_ != nullptr) window_->FlushImages();
  QCoreApplication::processEvents(which == PendingEvents::kAll ? QEventLoop::AllEvents
                                                               : QEventLoop::ExcludeUserInputEvents);
}

void QtDesktop::Repaint() {
  if (window_ != nullptr) window_->FlushImages();
}

void QtDesktop::ShowTitleScreen(const std::string&) {
  if (window_ != nullptr) window_->ShowTitle();
}

void QtDesktop::ShowTitleCount(int) {
  if (window_ != nullptr) window_->RepaintTitleNow();
}

void QtDesktop::ShowWorkingWindow() {
  if (window_ != nullptr) window_->ShowWorking();
}

void QtDesktop::EndProgram(int status) {
  end_status_ = status;
  if (window_ != nullptr) window_->hide();
  // Outside the event loop (the start-up) the caller sees end_status and
  // does not start it; an exit asked for then would end every later loop at once.
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(status);
}

}  // namespace dorx::qt
