// frmAbout: the small fixed window with the application's title, version and
// description, opened from the main window's "About" menu item.
#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

#include "ui/about/app_info.h"

namespace Ui {
class frmAbout;
}

namespace vantrel {

class AboutWindow : public QDialog {
  Q_OBJECT

 public:
  // Opens the About window, neither modal nor owned: creates and loads it if
  // none is loaded, otherwise brings the open one back (restored if it was
  // minimised) and to the front without loading it again. Returns at once.
  static void showAbout(const AppInfo& info);

  // The loaded About window, or nullptr when none is loaded.
  static AboutWindow* instance();

  ~AboutWindow() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private slots:
  void okClicked();

 private:
  AboutWindow();
  void load(const AppInfo& info);

  std::unique_ptr<Ui::frmAbout> ui_;
  static QPointer<AboutWindow> loaded_;
};

}  // namespace vantrel
