// The actions of random use, and what each one did.
#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

class QWidget;

namespace vantrel::random_use {

// What a user can do.
enum class Action {
  kTab,
  kBacktab,
  kClick,
  kSpace,
  kType,
  kEditKey,
  kPaste,
  kEnter,
  kCalculate,
  kOpenAbout,
  kCloseAbout,
};

// An action with how often it comes, relative to the others.
struct WeightedAction {
  Action action;
  int weight;
};
inline constexpr WeightedAction kActions[] = {
    {Action::kTab, 12},      {Action::kBacktab, 6},   {Action::kClick, 18},     {Action::kSpace, 8},
    {Action::kType, 30},     {Action::kEditKey, 8},   {Action::kPaste, 7},      {Action::kEnter, 3},
    {Action::kCalculate, 8}, {Action::kOpenAbout, 1}, {Action::kCloseAbout, 2},
};

// Keys that edit without typing a character, and control characters.
struct EditKey {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};
inline constexpr EditKey kEditKeys[] = {
    {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Delete, Qt::NoModifier},
    {Qt::Key_Left, Qt::NoModifier},      {Qt::Key_Right, Qt::NoModifier},
    {Qt::Key_Home, Qt::NoModifier},      {Qt::Key_End, Qt::NoModifier},
    {Qt::Key_Escape, Qt::NoModifier},    {Qt::Key_V, Qt::ControlModifier},
    {Qt::Key_H, Qt::ControlModifier},    {Qt::Key_A, Qt::ControlModifier},
    {Qt::Key_C, Qt::ControlModifier},    {Qt::Key_X, Qt::ControlModifier},
};

// Characters typed one key at a time: digits of both modes, letters and
// signs the filter refuses, characters beyond ASCII, one beyond 16 bits.
const QStringList& TypedTexts();

// Clipboard texts: frames with separators, stray characters, and texts at
// and beyond the 16-bit limits of both modes. The last five are the long
// ones.
const QStringList& PasteTexts();

// What one action did, for the model to follow.
struct Done {
  Action action = Action::kTab;
  QWidget* target = nullptr;  // where a key went
  QString typed;              // kType: the text of the key
  EditKey key{};              // kEditKey
  QString pasted;             // kPaste: the clipboard's text
  QString route;              // kPaste: how the text came
  int dropAt = -1;            // kPaste by a drop: the caret position it lands at
  int clickedBox = -1;        // kClick on a box
};

// One line on an action, for a failure message.
QString Describe(const Done& done);

}  // namespace vantrel::random_use
