#include "ui/about/about_window.h"

#include <QCloseEvent>
#include <QFont>
#include <QKeyEvent>
#include <QPushButton>

#include "ui/about/skip_taskbar.h"
#include "ui/art/art.h"
#include "ui/font_family.h"
#include "ui_about_window.h"

namespace vantrel {

namespace {

// Sizes are in pixels because the layout is in pixels: 8.25 points and
// 12 points at 96 dots per inch.
constexpr int kWindowFontPixels = 11;
constexpr int kTitleFontPixels = 16;

// Where the client area opens on the screen: left 1545, top 2715 twips.
constexpr QPoint kClientPlace(103, 181);

// The window's font: the windows' family, 11 pixels, regular.
QFont windowFont() {
  QFont font(QString::fromLatin1(kFontFamily));
  font.setPixelSize(kWindowFontPixels);
  return font;
}

}  // namespace

QPointer<AboutWindow> AboutWindow::loaded_;

// Builds the window from its form: a fixed dialog of 382 x 237 pixels at its
// place on the screen, with a title bar and close box only, kept out of the
// task bar.
AboutWindow::AboutWindow() : QDialog(nullptr), ui_(std::make_unique<Ui::frmAbout>()) {
  initArtResources();
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFont(windowFont());
  ui_->setupUi(this);
  connect(ui_->cmdOK, &QPushButton::clicked, this, &AboutWindow::okClicked);
  QFont title = windowFont();
  title.setPixelSize(kTitleFontPixels);
  title.setBold(true);
  ui_->lblTitle->setFont(title);
  setFixedSize(size());
  setGeometry(QRect(kClientPlace, size()));
  setWindowIcon(QIcon(QStringLiteral(":/vantrel/icon.png")));
  keepOutOfTaskbar(this);
}

AboutWindow::~AboutWindow() = default;

// Creates, loads and shows the window when none is loaded; otherwise
// restores, shows, raises and activates the loaded one. It has no parent and
// is not modal, so the main window stays usable and closing the main window
// leaves this one open.
void AboutWindow::showAbout(const AppInfo& info) {
  if (loaded_) {
    // Some window managers offer to minimise any window; bring it back.
    loaded_->setWindowState(loaded_->windowState() & ~Qt::WindowMinimized);
    loaded_->show();
    loaded_->raise();
    loaded_->activateWindow();
    return;
  }
  loaded_ = new AboutWindow();
  loaded_->load(info);
  loaded_->show();
}

AboutWindow* AboutWindow::instance() { return loaded_.data(); }

// Load: caption "About " + title, then the version text, then the title.
void AboutWindow::load(const AppInfo& info) {
  setWindowTitle(aboutCaption(info));
  ui_->lblVersion->setText(versionText(info));
  ui_->lblTitle->setText(info.title);
}

// "OK" unloads the window: it closes and, by WA_DeleteOnClose, is destroyed.
void AboutWindow::okClicked() { close(); }

// Esc presses "OK", which is also the window's cancel button. Enter reaches
// "OK" as the default button through QDialog.
void AboutWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    ui_->cmdOK->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

// The close box unloads the window as "OK" does. The window counts as not
// loaded from here on, even before its deferred deletion has run.
void AboutWindow::closeEvent(QCloseEvent* event) {
  QDialog::closeEvent(event);
  if (event->isAccepted() && loaded_ == this) loaded_ = nullptr;
}

}  // namespace vantrel
