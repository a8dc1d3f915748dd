// Both windows on dark and light desktop palettes: on a dark one they keep
// the light palette their fixed colours were chosen for, so every text stays
// readable; on a light one they follow the desktop, also when it changes
// while they are open.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <cmath>

#include "support/window_fixture.h"
#include "ui/about/about_window.h"
#include "ui/light_palette.h"

using vantrel::AboutWindow;
using vantrel::testing::WindowFixture;

namespace {

// Relative luminance of an sRGB colour (WCAG 2).
double Luminance(QRgb rgb) {
  auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text drawn in one part of a screenshot: the
// background is the part's most frequent colour, the text its pixel that
// stands out most against it.
double TextContrast(const QImage& shot, const QRect& part) {
  QHash<QRgb, int> counts;
  const QRect inside = part & shot.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) ++counts[shot.pixel(x, y) | 0xff000000u];
  }
  QRgb background = 0;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > most) {
      most = it.value();
      background = it.key();
    }
  }
  double best = 1.0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    best = std::max(best, Contrast(background, it.key()));
  }
  return best;
}

// A text-bearing control and the part of it its text is drawn in, in its
// own coordinates: inside borders and clear of neighbours that overlap the
// edges.
struct TextPart {
  QWidget* control;
  QRect rect;
};

QRect CheckBoxTextRect(QCheckBox* box) {
  QStyleOptionButton option;
  option.initFrom(box);
  option.text = box->text();
  return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
}

QRect FrameCaptionRect(QGroupBox* frame) {
  QStyleOptionGroupBox option;
  option.initFrom(frame);
  option.text = frame->title();
  option.textAlignment = frame->alignment();
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  option.lineWidth = 1;
  return frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                        frame);
}

// Every text of a window: labels (but the picture), check-box captions,
// frame captions, line edits, buttons and the menu bar.
QList<TextPart> TextParts(QWidget& window) {
  QList<TextPart> parts;
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) parts.append({label, label->rect().adjusted(2, 2, -2, -2)});
  }
  for (QCheckBox* box : window.findChildren<QCheckBox*>()) {
    parts.append({box, CheckBoxTextRect(box)});
  }
  for (QGroupBox* frame : window.findChildren<QGroupBox*>()) {
    parts.append({frame, FrameCaptionRect(frame)});
  }
  for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
    parts.append({edit, edit->rect().adjusted(4, 4, -4, -4)});
  }
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    parts.append({button, button->rect().adjusted(4, 4, -4, -4)});
  }
  for (QMenuBar* bar : window.findChildren<QMenuBar*>()) {
    for (QAction* action : bar->actions()) {
      parts.append({bar, bar->actionGeometry(action).adjusted(2, 2, -2, -2)});
    }
  }
  return parts;
}

// The texts of a window whose contrast is below 3:1, with their contrast.
QStringList UnreadableTexts(QWidget& window) {
  const QImage shot = window.grab().toImage();
  QStringList unreadable;
  for (const TextPart& part : TextParts(window)) {
    const QRect inWindow(part.control->mapTo(&window, part.rect.topLeft()), part.rect.size());
    const double contrast = TextContrast(shot, inWindow);
    if (contrast < 3.0) {
      unreadable
          << QStringLiteral("%1 %2:1").arg(part.control->objectName()).arg(contrast, 0, 'f', 2);
    }
  }
  return unreadable;
}

// Dark desktop palettes as colour schemes give them.
QPalette FusionDark() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(53, 53, 53));
  p.setColor(QPalette::WindowText, Qt::white);
  p.setColor(QPalette::Base, QColor(42, 42, 42));
  p.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
  p.setColor(QPalette::Text, Qt::white);
  p.setColor(QPalette::Button, QColor(53, 53, 53));
  p.setColor(QPalette::ButtonText, Qt::white);
  p.setColor(QPalette::Highlight, QColor(42, 130, 218));
  p.setColor(QPalette::HighlightedText, Qt::black);
  return p;
}

// The colours of qt6ct's "darker" scheme.
QPalette Darker() {
  QPalette p = FusionDark();
  p.setColor(QPalette::WindowText, QColor(0xffffff));
  p.setColor(QPalette::Button, QColor(0x424245));
  p.setColor(QPalette::Text, QColor(0xffffff));
  p.setColor(QPalette::ButtonText, QColor(0xffffff));
  p.setColor(QPalette::Base, QColor(0x3d3d3d));
  p.setColor(QPalette::Window, QColor(0x222020));
  p.setColor(QPalette::Highlight, QColor(0x12608a));
  p.setColor(QPalette::HighlightedText, QColor(0xf9f9f9));
  return p;
}

// A light desktop of its own colours (a warm grey face).
QPalette WarmLight() {
  QPalette p(QColor(228, 222, 208));
  p.setColor(QPalette::HighlightedText, QColor(250, 248, 240));
  return p;
}

// Sets the application palette as a desktop scheme change does; the
// windows hear of it through posted events.
void SetDesktopPalette(const QPalette& palette) {
  QApplication::setPalette(palette);
  QCoreApplication::processEvents();
}

AboutWindow* OpenAbout() {
  AboutWindow::showAbout(vantrel::buildAppInfo());
  AboutWindow* about = AboutWindow::instance();
  if (about != nullptr) {
    about->activateWindow();
    if (!QTest::qWaitForWindowActive(about)) qWarning("About window did not become active");
  }
  return about;
}

}  // namespace

class PaletteTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { desktop_ = QApplication::palette(); }
  void init() { SetDesktopPalette(desktop_); }
  void cleanup() {
    if (AboutWindow* about = AboutWindow::instance()) about->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fixture_.Close();
    SetDesktopPalette(desktop_);
  }

  void isDarkPalette_data();
  void isDarkPalette();
  void everyTextReadable_data();
  void everyTextReadable();
  void defaultPaletteLooksAsBefore();
  void lightDesktopFollowed();

 private:
  // Opens both windows with results and an entry in the main window.
  void OpenBoth();

  WindowFixture fixture_;
  QPalette desktop_;
};

void PaletteTest::OpenBoth() {
  QVERIFY(fixture_.Open());
  fixture_.Type(QStringLiteral("313233343536373839"));
  fixture_.Click(fixture_.Calculate());
  QCOMPARE(fixture_.Results(), QStringList({"3DBB", "8921", "31C3", "FEE8"}));
  QVERIFY(OpenAbout() != nullptr);
}

void PaletteTest::isDarkPalette_data() {
  QTest::addColumn<QPalette>("palette");
  QTest::addColumn<bool>("dark");
  QTest::newRow("this desktop's") << QApplication::palette() << false;
  QTest::newRow("Fusion dark") << FusionDark() << true;
  QTest::newRow("qt6ct darker") << Darker() << true;
  QTest::newRow("derived from dark grey") << QPalette(QColor(60, 60, 60)) << true;
  QTest::newRow("warm light") << WarmLight() << false;
  QTest::newRow("derived from light grey") << QPalette(QColor(192, 192, 192)) << false;
  QTest::newRow("the light one") << vantrel::lightPalette() << false;
}

void PaletteTest::isDarkPalette() {
  QFETCH(QPalette, palette);
  QTEST(vantrel::isDarkPalette(palette), "dark");
}

void PaletteTest::everyTextReadable_data() {
  QTest::addColumn<QPalette>("palette");
  QTest::addColumn<bool>("setWhileOpen");  // else before the windows open
  const struct {
    const char* name;
    QPalette palette;
  } palettes[] = {
      {"this desktop's", QApplication::palette()},
      {"Fusion dark", FusionDark()},
      {"qt6ct darker", Darker()},
      {"derived from dark grey", QPalette(QColor(60, 60, 60))},
      {"warm light", WarmLight()},
  };
  for (const auto& p : palettes) {
    QTest::newRow(qPrintable(QStringLiteral("%1, set first").arg(p.name))) << p.palette << false;
    QTest::newRow(qPrintable(QStringLiteral("%1, set while open").arg(p.name)))
        << p.palette << true;
  }
}

// Each text of both windows has at least 3:1 contrast against what is
// drawn behind it, in the screenshot of the window.
void PaletteTest::everyTextReadable() {
  QFETCH(QPalette, palette);
  QFETCH(bool, setWhileOpen);
  if (!setWhileOpen) SetDesktopPalette(palette);
  OpenBoth();
  if (setWhileOpen) SetDesktopPalette(palette);
  QCOMPARE(UnreadableTexts(fixture_.Window()), QStringList());
  QCOMPARE(UnreadableTexts(*AboutWindow::instance()), QStringList());
}

// On this desktop's own palette nothing changes: a window that lived
// through a dark palette and back looks exactly like a fresh one, and takes
// the desktop's colours, not a palette of its own.
void PaletteTest::defaultPaletteLooksAsBefore() {
  OpenBoth();
  const QImage fresh = fixture_.Window().grab().toImage();
  const QImage freshAbout = AboutWindow::instance()->grab().toImage();
  const QPalette light = vantrel::lightPalette();
  for (QWidget* window : {static_cast<QWidget*>(&fixture_.Window()),
                          static_cast<QWidget*>(AboutWindow::instance())}) {
    const auto* keeper = window->findChild<vantrel::LightPaletteKeeper*>();
    QVERIFY(keeper != nullptr);
    QVERIFY(!keeper->keepsLight());
  }

  SetDesktopPalette(FusionDark());
  QVERIFY(fixture_.Window().findChild<vantrel::LightPaletteKeeper*>()->keepsLight());
  QCOMPARE(fixture_.Window().palette().color(QPalette::Button), light.color(QPalette::Button));
  SetDesktopPalette(desktop_);
  QVERIFY(!fixture_.Window().findChild<vantrel::LightPaletteKeeper*>()->keepsLight());
  QCOMPARE(fixture_.Window().grab().toImage(), fresh);
  QCOMPARE(AboutWindow::instance()->grab().toImage(), freshAbout);
}

// A light desktop palette of other colours is followed, also when it comes
// while the window is open: the frames, labels and results take its colours.
void PaletteTest::lightDesktopFollowed() {
  OpenBoth();
  const QPalette warm = WarmLight();
  SetDesktopPalette(warm);
  vantrel::TopLevel& window = fixture_.Window();
  for (const char* name : {"Frame1", "Frame2", "Label2", "Label16", "Label1_0"}) {
    QCOMPARE(window.findChild<QWidget*>(name)->palette().color(QPalette::Window),
             warm.color(QPalette::Button));
  }
  for (const char* name : {"CheckSum1", "Checksum4"}) {
    QCOMPARE(window.findChild<QWidget*>(name)->palette().color(QPalette::Window),
             warm.color(QPalette::HighlightedText));
  }
  QCOMPARE(AboutWindow::instance()->palette().color(QPalette::Window),
           warm.color(QPalette::Window));
  // The fixed colours stay.
  QCOMPARE(window.centralWidget()->palette().color(QPalette::Window), QColor(192, 192, 192));
  QCOMPARE(window.findChild<QWidget*>("TxData")->palette().color(QPalette::Text), QColor(Qt::red));
}

QTEST_MAIN(PaletteTest)
#include "palette_test.moc"
