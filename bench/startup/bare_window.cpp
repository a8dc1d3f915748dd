// The yardstick of the window's start-up: a bare Qt main window of the same
// size as the application's, with a menu bar, a line edit and a label, and
// nothing of the application's own.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.menuBar()->addAction(QStringLiteral("About"));
  auto* client = new QWidget(&window);
  auto* entry = new QLineEdit(client);
  entry->setGeometry(16, 24, 441, 25);
  auto* label = new QLabel(QStringLiteral("0000"), client);
  label->setGeometry(16, 64, 89, 25);
  window.setCentralWidget(client);
  // The main window's client area (473 x 479) with the menu bar on top, at
  // the same place on the screen.
  const int menuHeight = window.menuBar()->sizeHint().height();
  window.setGeometry(54, 75 - menuHeight, 473, 479 + menuHeight);
  entry->setFocus(Qt::OtherFocusReason);
  window.show();
  return QApplication::exec();
}
