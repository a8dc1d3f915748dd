// TopLevel: the main window. Holds the entry box, the option boxes, the
// "Calculate" button and the four result labels, and is the window the
// checksum engine reads and writes.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <QMainWindow>

#include "engine/calculator.h"
#include "engine/window_access.h"
#include "ui/about/app_info.h"

namespace Ui {
class TopLevel;
}

namespace vantrel {

class Beeper;
class OptionBox;

class TopLevel : public QMainWindow, public WindowAccess {
  Q_OBJECT

 public:
  // Creates and loads the window; the beeper sounds every refusal and the
  // About window shows the application information.
  explicit TopLevel(Beeper& beeper, const AppInfo& appInfo = buildAppInfo(),
                    QWidget* parent = nullptr);
  ~TopLevel() override;

  // The calculation state the window owns.
  const CalcState& calcState() const { return calculator_.State(); }

  // WindowAccess: what the engine reads and writes.
  Text EntryText() const override;
  Int16 BoxValue(TickBox box) const override;
  void SetResultCaption(ResultLabel label, const Text& caption) override;
  void RunRefused(const Refusal& why) override;

 private slots:
  void calculateClicked();
  void aboutClicked();
  void sValue1GotFocus();
  void sValue2GotFocus();
  void sValue3GotFocus();
  void sValue4GotFocus();
  void sValue5GotFocus();

 private:
  void load();
  void untickOthersInGroup(const OptionBox* box);
  void entryModeBoxFocused(const OptionBox* box);
  void txDataKeyPress(Int16& keyAscii);
  std::optional<QString> txDataPaste(const QString& text);
  bool byteEntryTicked() const;

  std::unique_ptr<Ui::TopLevel> ui_;
  // The option boxes that behave as groups of alternatives: entry mode
  // ("Byte Entry", "Bit Entry") and start value (0000h, FFFFh, 3791h).
  std::array<std::vector<OptionBox*>, 2> optionGroups_;
  Beeper& beeper_;
  AppInfo appInfo_;
  Calculator calculator_;
};

}  // namespace vantrel
