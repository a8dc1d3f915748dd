// The main window's handlers and its window access for the engine.
#include "ui/top_level.h"

#include <QMenuBar>

#include "ui/about/about_window.h"
#include "ui/art/art.h"
#include "ui/beeper.h"
#include "ui/form_style.h"
#include "ui/key_filter.h"
#include "ui/light_palette.h"
#include "ui_top_level.h"

namespace vantrel {
namespace {

// Where the client area below the menu bar opens on the screen.
constexpr int kClientLeft = 54;
constexpr int kClientTop = 75;

}  // namespace

TopLevel::TopLevel(Beeper& beeper, const AppInfo& appInfo, QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::TopLevel>()),
      beeper_(beeper),
      appInfo_(appInfo),
      calculator_(*this) {
  InitArtResources();
  ui_->setupUi(this);
  // The banner as drawn for this screen's pixel density.
  ui_->Image1->setPixmap(ArtPixmap(QStringLiteral(":/vantrel/banner.png"), devicePixelRatio()));
  // Light on a dark desktop; the style copies system colours, so it is
  // applied again whenever the palette changes.
  new LightPaletteKeeper(*this, [this] { ApplyTopLevelStyle(*this); });
  // The form gives the size of the client area; the menu bar comes on top.
  const int menuHeight = menuBar()->sizeHint().height();
  setGeometry(kClientLeft, kClientTop - menuHeight, width(), height() + menuHeight);

  connect(ui_->Tx, &QPushButton::clicked, this, &TopLevel::calculateClicked);
  connect(ui_->about, &QAction::triggered, this, &TopLevel::aboutClicked);
  connect(ui_->SValue1, &OptionBox::gotFocus, this, &TopLevel::sValue1GotFocus);
  connect(ui_->SValue2, &OptionBox::gotFocus, this, &TopLevel::sValue2GotFocus);
  connect(ui_->SValue3, &OptionBox::gotFocus, this, &TopLevel::sValue3GotFocus);
  connect(ui_->SValue4, &OptionBox::gotFocus, this, &TopLevel::sValue4GotFocus);
  connect(ui_->SValue5, &OptionBox::gotFocus, this, &TopLevel::sValue5GotFocus);
  ui_->TxData->setKeyPressHandler([this](Int16& keyAscii) { txDataKeyPress(keyAscii); });
  ui_->TxData->setPasteFilter(
      [this](const QString& text, qsizetype keptLength) { return txDataPaste(text, keptLength); });

  load();
  // The entry box has the lowest tab index of the controls that take the
  // focus; it holds the focus when the window first shows.
  ui_->TxData->setFocus(Qt::OtherFocusReason);
}

TopLevel::~TopLevel() = default;

// Load: byte entry, which "Byte Entry" ticked in the form stands for.
void TopLevel::load() { calculator_.SetByteEntryFields(); }

// Click on "Calculate": one calculation run.
void TopLevel::calculateClicked() { calculator_.Calculate(); }

void TopLevel::aboutClicked() { AboutWindow::ShowAbout(appInfo_); }

// Moving onto a start value box unticks the other two.
void TopLevel::sValue1GotFocus() {
  ui_->SValue2->setChecked(false);
  ui_->SValue3->setChecked(false);
}

void TopLevel::sValue2GotFocus() {
  ui_->SValue1->setChecked(false);
  ui_->SValue3->setChecked(false);
}

void TopLevel::sValue3GotFocus() {
  ui_->SValue1->setChecked(false);
  ui_->SValue2->setChecked(false);
}

// Moving onto an entry mode box unticks the other one, sets the entry mode
// fields and empties the entry box, even when the mode stays the same.
void TopLevel::sValue4GotFocus() {
  ui_->SValue5->setChecked(false);
  calculator_.SetBitEntryFields();
  ui_->TxData->setText(QString());
}

void TopLevel::sValue5GotFocus() {
  ui_->SValue4->setChecked(false);
  calculator_.SetByteEntryFields();
  ui_->TxData->setText(QString());
}

bool TopLevel::byteEntryTicked() const { return BoxValue(TickBox::SValue5) == 1; }

// KeyPress of the entry box: lets the character through or beeps and drops
// it, by the state of "Byte Entry" at this keystroke.
void TopLevel::txDataKeyPress(Int16& keyAscii) {
  if (KeyAccepted(keyAscii, byteEntryTicked())) return;
  beeper_.Beep();
  keyAscii = 0;
}

// Pasted or dropped text: separators dropped, the whole paste refused with
// one beep if any other character does not belong to the mode, or if the
// entry would grow longer than a calculation in this mode can take.
// Typing keeps no limit.
std::optional<QString> TopLevel::txDataPaste(const QString& text, qsizetype keptLength) {
  const bool byteEntry = byteEntryTicked();
  const auto limit = static_cast<qsizetype>(byteEntry ? kMaxByteEntryLength : kMaxBitEntryLength);
  std::optional<QString> cleaned = CleanPastedText(text, byteEntry, limit - keptLength);
  if (!cleaned) beeper_.Beep();
  return cleaned;
}

Text TopLevel::EntryText() const { return ui_->TxData->text().toStdU16String(); }

Int16 TopLevel::BoxValue(TickBox box) const {
  const QCheckBox* boxes[] = {ui_->SValue1, ui_->SValue2, ui_->SValue3, ui_->SValue5, ui_->OneComp};
  return boxes[static_cast<std::size_t>(box)]->checkState() == Qt::Checked ? 1 : 0;
}

void TopLevel::SetResultCaption(ResultLabel label, const Text& caption) {
  QLabel* labels[] = {ui_->CheckSum1, ui_->Checksum2, ui_->Checksum3, ui_->Checksum4};
  labels[static_cast<std::size_t>(label)]->setText(QString::fromStdU16String(caption));
}

// The engine has already emptied the four captions.
void TopLevel::RunRefused(const Refusal&) { beeper_.Beep(); }

}  // namespace vantrel
