#include "platform/qt/window_program.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include "platform/qt/main_window.h"
#include "platform/qt/qt_desktop.h"

namespace dorx {

struct WindowProgram::Parts {
  Parts(int& argc, char** argv) : application(argc, argv) {}
  QApplication application;
  QTranslator translator;
  qt::QtDesktop desktop;
  std::unique_ptr<qt::MainWindow> window;
};

WindowProgram::WindowProgram(int& argc, char** argv) : parts_(std::make_unique<Parts>(argc, argv)) {
  QApplication::setApplicationName("Dorx");
  // The toolkit's own dialogs in the user's language, where Qt has it.
  if (parts_->translator.load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&parts_->translator);
}

WindowProgram::~WindowProgram() {
  parts_->desktop.Attach(nullptr);
  parts_->window.reset();
}

Desktop& WindowProgram::desktop() { return parts_->desktop; }

void WindowProgram::Bind(Controls& controls, UserInput& input) {
  parts_->window = std::make_unique<qt::MainWindow>(controls, input);
  parts_->desktop.Attach(parts_->window.get());
}

int WindowProgram::Run() {
  if (ended()) return end_status();
  const int status = QApplication::exec();
  return ended() ? end_status() : status;
}

bool WindowProgram::ended() const { return parts_->desktop.end_status().has_value(); }

int WindowProgram::end_status() const { return parts_->desktop.end_status().value_or(0); }

void WindowProgram::ShowError(const std::string& utf8) {
  QMessageBox::critical(parts_->window.get(), QStringLiteral("Dorx"), QString::fromStdString(utf8));
}

}  // namespace dorx
