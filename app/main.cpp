// Start-up: loads the main window and runs the event loop until the last
// window closes.
#include <QApplication>
#include <QDir>
#include <QFontDatabase>

#include "ui/about/app_info.h"
#include "ui/beeper.h"
#include "ui/top_level.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // Fonts that come with the program (the Windows zip's Liberation Sans)
  // stand beside it in fonts/.
  const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
  for (const QString& name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
    QFontDatabase::addApplicationFont(fonts.filePath(name));
  }
  const vantrel::AppInfo info = vantrel::buildAppInfo();
  QApplication::setApplicationName(info.title);
  QApplication::setApplicationVersion(
      QStringLiteral("%1.%2.%3").arg(info.major).arg(info.minor).arg(info.revision));

  vantrel::SystemBeeper beeper;
  vantrel::TopLevel window(beeper, info);
  QApplication::setWindowIcon(window.windowIcon());
  window.show();
  return QApplication::exec();
}
