/*
 * Holds the texts that random use types and pastes, and writes a finished action as one line for a
 * failure message. Each list is built on its first call and the same object is returned from then
 * on, so an index keeps its meaning through a run.
 */
#include "user_actions.h"

#include <QKeySequence>
#include <QWidget>

#include "window_model.h"

namespace vantrel::random_use {

const QStringList& TypedTexts() {
  static const QStringList texts = [] {
    QStringList list;
    // 0 and 1 stand twice, so an even pick by index yields them twice as often.
    for (QChar c : QStringLiteral("0101279acfACFgGxz -.")) list << QString(c);
    list << QString(QChar(0x00E9)) << QString(QChar(0xFF21)) << QString(QChar(0x0661))
         << QString::fromUtf8("\xF0\x9F\x98\x80");
    return list;
  }();
  return texts;
}

namespace {

// A pattern repeated to the given length.
QString Repeated(const QString& pattern, int length) {
  QString text;
  // Each character is picked by the length so far, so the pattern may be cut: A5 to length 3 gives
  // A5A. The pattern must not be empty, as its size is the divisor.
  text.reserve(length);
  while (text.size() < length) text.append(pattern.at(text.size() % pattern.size()));
  return text;
}

}  // namespace

const QStringList& PasteTexts() {
  static const QStringList texts = {"0102",
                                    "31 32 33\t34\r\n35",
                                    "12G4",
                                    "0x12",
                                    "dead BEEF",
                                    "1011",
                                    "1 0 1\n1",
                                    "10201",
                                    "",
                                    " \t\n",
                                    QString(QChar(0xFF11)),
                                    "ab" + QString(QChar(0)) + "cd",
                                    Repeated("A5", 32766),
                                    Repeated("0f", 32767),
                                    Repeated("10", 32765),
                                    Repeated("01", 32766),
                                    Repeated("1", 40000)};
  return texts;
}

namespace {

// Indexed by the value of Action, so the names must keep the order of the enum.
constexpr const char* kActionNames[] = {"Tab",       "Shift+Tab",  "click",      "Space",
                                        "type",      "edit key",   "paste",      "Enter",
                                        "Calculate", "open About", "close About"};

}  // namespace

QString Describe(const Done& done) {
  QString line = QLatin1String(kActionNames[static_cast<int>(done.action)]);
  if (done.target != nullptr) line += " on " + done.target->objectName();
  // Box 0 is a real box, so -1 stands for none.
  if (done.clickedBox >= 0) line += QStringLiteral(" on %1").arg(kBoxNames[done.clickedBox]);
  if (!done.typed.isEmpty()) line += " \"" + done.typed + "\"";
  if (done.action == Action::kEditKey) {
    line += " " + QKeySequence(done.key.key | done.key.modifiers).toString();
  }
  if (done.action == Action::kPaste) {
    // Only the size is shown, as a pasted text can run to 40000 characters.
    line += QStringLiteral(" by %1 of %2 characters").arg(done.route).arg(done.pasted.size());
  }
  return line;
}

}  // namespace vantrel::random_use
