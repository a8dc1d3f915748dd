// The main window's handlers and its window access for the engine.
#include "ui/top_level.h"

#include <algorithm>

#include <QMenuBar>

#include "ui/about/about_window.h"
#include "ui/art/art.h"
#include "ui/beeper.h"
#include "ui/form_style.h"
#include "ui/key_filter.h"
#include "ui_top_level.h"

namespace vantrel {
namespace {

// Where the client area below the menu bar opens on the screen: left 810,
// top 1125 twips. The form holds only the client area's size.
constexpr int kClientLeft = 54;
constexpr int kClientTop = 75;

}  // namespace

TopLevel::TopLevel(Beeper& beeper, const AppInfo& appInfo, QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::TopLevel>()),
      beeper_(beeper),
      appInfo_(appInfo),
      calculator_(*this) {
  initArtResources();
  ui_->setupUi(this);
  optionGroups_ = {{{ui_->SValue5, ui_->SValue4}, {ui_->SValue1, ui_->SValue2, ui_->SValue3}}};
  applyTopLevelStyle(*this);
  ui_->CheckSum1->setReverse(true);
  ui_->Checksum2->setReverse(true);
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
  ui_->TxData->setPasteFilter([this](const QString& text) { return txDataPaste(text); });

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

void TopLevel::aboutClicked() { AboutWindow::showAbout(appInfo_); }

// Moving onto a start value box unticks the other two.
void TopLevel::sValue1GotFocus() { untickOthersInGroup(ui_->SValue1); }
void TopLevel::sValue2GotFocus() { untickOthersInGroup(ui_->SValue2); }
void TopLevel::sValue3GotFocus() { untickOthersInGroup(ui_->SValue3); }

// Moving onto an entry mode box unticks the other one.
void TopLevel::sValue4GotFocus() { entryModeBoxFocused(ui_->SValue4); }
void TopLevel::sValue5GotFocus() { entryModeBoxFocused(ui_->SValue5); }

// Unticks every box of the box's group but the box itself.
void TopLevel::untickOthersInGroup(const OptionBox* box) {
  for (const std::vector<OptionBox*>& group : optionGroups_) {
    if (std::find(group.begin(), group.end(), box) == group.end()) continue;
    for (OptionBox* other : group) {
      if (other != box) other->setChecked(false);
    }
  }
}

// Unticks the other entry mode box, sets the entry mode fields of the box's
// mode and empties the entry box, even when the mode stays the same.
void TopLevel::entryModeBoxFocused(const OptionBox* box) {
  untickOthersInGroup(box);
  if (box == ui_->SValue5) {
    calculator_.SetByteEntryFields();
  } else {
    calculator_.SetBitEntryFields();
  }
  ui_->TxData->setText(QString());
}

bool TopLevel::byteEntryTicked() const { return BoxValue(TickBox::SValue5) == 1; }

// KeyPress of the entry box: lets the character through or beeps and drops
// it, by the state of "Byte Entry" at this keystroke.
void TopLevel::txDataKeyPress(Int16& keyAscii) {
  if (keyAccepted(keyAscii, byteEntryTicked())) return;
  beeper_.beep();
  keyAscii = 0;
}

// Pasted or dropped text: separators dropped, the whole paste refused with
// one beep if any other character does not belong to the mode.
std::optional<QString> TopLevel::txDataPaste(const QString& text) {
  std::optional<QString> cleaned = cleanPastedText(text, byteEntryTicked());
  if (!cleaned) beeper_.beep();
  return cleaned;
}

Text TopLevel::EntryText() const { return ui_->TxData->text().toStdU16String(); }

Int16 TopLevel::BoxValue(TickBox box) const {
  const QCheckBox* boxes[] = {ui_->SValue1, ui_->SValue2, ui_->SValue3, ui_->SValue5, ui_->OneComp};
  return boxes[static_cast<std::size_t>(box)]->checkState() == Qt::Checked ? 1 : 0;
}

void TopLevel::SetResultCaption(ResultLabel label, const Text& caption) {
  CheckSumLabel* labels[] = {ui_->CheckSum1, ui_->Checksum2, ui_->Checksum3, ui_->Checksum4};
  CheckSumLabel* shown = labels[static_cast<std::size_t>(label)];
  shown->setText(QString::fromStdU16String(caption));
  // The frame its "Copy Frame with CRC" offers is the entry just calculated.
  using Mode = CheckSumLabel::EntryMode;
  const CalcState& state = calculator_.State();
  const Mode mode = byteEntryTicked()                                   ? Mode::Bytes
                    : state.CharsPerItem == 1 && state.BitsPerItem == 1 ? Mode::Bits
                                                                        : Mode::None;
  shown->setCalculatedEntry(ui_->TxData->text(), mode);
}

// The engine has already emptied the four captions.
void TopLevel::RunRefused(const Refusal&) { beeper_.beep(); }

}  // namespace vantrel
