// One main window under random use, with the model the checks compare it
// to after every action.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <memory>
#include <random>
#include <vector>

#include "engine/calculator.h"
#include "engine/given_values.h"
#include "support/window_fixture.h"
#include "ui/top_level.h"
#include "user_actions.h"
#include "window_model.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantrel::random_use {

class Session : public QObject {
 public:
  Session(unsigned seed, int actions) : seed_(seed), actions_(actions), rng_(seed) {}

  // Runs every action; returns false at the first broken invariant.
  bool Run();

 private:
  Action PickAction();
  bool Act(int number);
  Done Do(Action action);
  QString ExpectedText(const Done& done, bool byteEntry, int& beeps) const;
  void TypeInto(QWidget* target, const QString& text);
  void ClickBox(int box);
  void OnCalculated();
  bool Fail(const QString& what);

  template <typename T>
  T* Child(const char* name) {
    return Window().findChild<T*>(QLatin1String(name));
  }
  TopLevel& Window() { return fixture_.Window(); }
  QWidget* FocusTarget();
  void BringMainWindowForward();
  void Snapshot();
  void ClickIntoEntryBoxMaybe();
  Ticks ReadTicks() const;
  Captions ReadCaptions() const;
  int Pick(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(rng_); }

  unsigned seed_;
  int actions_;
  std::mt19937 rng_;
  testing::WindowFixture fixture_;
  QLineEdit* txData_ = nullptr;
  QPushButton* tx_ = nullptr;
  std::array<QCheckBox*, kBoxCount> boxes_{};
  std::array<QLabel*, 4> labels_{};

  // The model.
  GivenValues shadowWindow_;
  std::unique_ptr<Calculator> shadow_;  // engine run on the same text and ticks
  int presetBit_ = 0;                   // start bit carried between runs
  bool byteFields_ = true;              // entry mode fields: Load sets byte entry
  std::vector<int> focusedBoxes_;       // boxes whose handler ran in this action
  QString textBefore_;                  // the entry box before the action
  int selStart_ = 0;
  int selLength_ = 0;
  int cursor_ = 0;
  int beepsAtStart_ = 0;
  int calculations_ = 0;
  int refusedRuns_ = 0;
  int entryKeys_ = 0;     // keys and pastes that reached the entry box
  int longestEntry_ = 0;  // longest text the entry box held
  int aboutOpened_ = 0;
  QString failure_;
};

}  // namespace vantrel::random_use
