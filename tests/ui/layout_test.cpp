// The main window as it opens: places, captions, fonts and colours of its
// controls, the focus order's members, and its state before any input.
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextLayout>

#include "support/window_fixture.h"
#include "ui/frame.h"
#include "ui/option_box.h"

using vantrel::testing::WindowFixture;

namespace {

// A twip is 1/1440 inch, so at 96 dots per inch 15 of them make one pixel. Integer division drops
// a remainder; the values in geometry_data are all multiples of 15, so their pixels come out
// exact.
constexpr int kTwipsPerPixel = 15;

// Converts a place in twips to pixels, each number on its own: Twips(3000, 6720, 975, 375) gives a
// left of 200, a top of 448, a width of 65 and a height of 25.
QRect Twips(int left, int top, int width, int height) {
  return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
               height / kTwipsPerPixel);
}

// A rule from x1 to x2 at height y, one pixel thick.
QRect Rule(int x1, int y, int x2) {
  // The ends may come in either order, so the smaller one is the left edge and the width is the
  // absolute distance. Line1 runs from 4440 back to 3720 and gives x 248 and width 48.
  return QRect(std::min(x1, x2) / kTwipsPerPixel, y / kTwipsPerPixel,
               std::abs(x2 - x1) / kTwipsPerPixel, 1);
}

// The blanks between the two sentences are part of the caption and are written as a count, ten
// here, so that the number can be read. captions() compares the whole text, so one blank more or
// less fails it.
const QString kNote4 = QStringLiteral(
                           "For Pellion Host Protocol use FORWARD CCITT, Start Value 0xFFFF, "
                           "1's Compliment") +
                       QString(10, u' ') +
                       QStringLiteral(
                           "For HF Tag Protocol use Bitwise FORWARD CCITT, Start Value 0xFFFF, "
                           "1's Compliment");
// Built like kNote4, but with 34 blanks, as its first sentence is shorter and needs more to fill
// the line.
const QString kNote5 =
    QStringLiteral("For Brevane Host Protocol use REVERSE CCITT, Start Value 0xFFFF") +
    QString(34, u' ') +
    QStringLiteral(
        "For ISO15693 Tag Protocol use REVERSE CCITT, Start Value 0xFFFF, 1's Compliment");

// Reads the text a control shows, whatever its class. QAbstractButton covers both push buttons and
// check boxes, and a line edit gives its current content. An empty result can mean an empty
// caption or a class not handled here; captionsFitTheirBoxes skips both alike.
QString CaptionOf(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* group = qobject_cast<QGroupBox*>(widget)) return group->title();
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  return QString();
}

}  // namespace

// Checks the main window through one fixture, which init() opens and cleanup() closes around each
// test function and each data row, so no row sees changes made by another. In the data-driven
// tests the row's tag is the object name of the control to check: a new row needs the exact name,
// and its values must be streamed in the order of the columns.
class LayoutTest : public QObject {
  Q_OBJECT

 private slots:
  // QTest calls this before each data row too, so a table of thirty rows opens the window thirty
  // times.
  void init() { QVERIFY(fixture_.Open()); }
  void cleanup() { fixture_.Close(); }

  void windowFrame();
  void geometry_data();
  void geometry();
  void captions_data();
  void captions();
  void tooltips_data();
  void tooltips();
  void fonts_data();
  void fonts();
  void colours();
  void resultLabelLook();
  void captionsFitTheirBoxes();
  void notesWrapAtTheirWidth_data();
  void notesWrapAtTheirWidth();
  void resultLabelsStackAboveNeighbours();
  void onlyEntryButtonAndBoxesTakeFocus();
  void accessibleDescriptions_data();
  void accessibleDescriptions();
  void designStateAtStart();
  void noOptionHandlerRunsAtStart();

 private:
  // Searches the whole tree below the window, so controls inside the frames are found as well. It
  // returns null for an unknown name, and the window itself is not among its own children. Names
  // are matched by case: CheckSum1 has a capital S, Checksum2 to Checksum4 do not.
  QWidget* Control(const QString& name) { return fixture_.Window().findChild<QWidget*>(name); }

  WindowFixture fixture_;
};

void LayoutTest::windowFrame() {
  vantrel::TopLevel& window = fixture_.Window();
  QCOMPARE(window.objectName(), QStringLiteral("TopLevel"));
  QCOMPARE(window.windowTitle(), QStringLiteral("   CRC Calculation "));
  QVERIFY(!window.windowIcon().isNull());
  // QIcon may return a smaller picture than asked for but does not enlarge one, so getting the
  // full 32 by 32 shows that the icon holds a picture at least that large.
  QCOMPARE(window.windowIcon().pixmap(32, 32).size(), QSize(32, 32));

  // The client area of 7095 x 7185 twips lies below the menu bar.
  QWidget* client = window.centralWidget();
  // 7095 / 15 = 473 and 7185 / 15 = 479. The size is taken from the central widget, since that of
  // the window would include the menu bar.
  QCOMPARE(client->size(), QSize(473, 479));
  QCOMPARE(client->y(), window.menuBar()->height());
  // It opens at 810, 1125 twips on the screen; a window manager may move a
  // window it frames, the offscreen platform does not.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
    // The position is that of the client area's corner, not the window's, so the menu bar lies
    // above this point: 810 / 15 = 54 and 1125 / 15 = 75.
    QCOMPARE(client->mapToGlobal(QPoint(0, 0)), QPoint(54, 75));
  }

  // One menu item "About", with no sub-items and no shortcut.
  const QList<QAction*> items = window.menuBar()->actions();
  // The count comes first because QCOMPARE leaves the function on failure, and front() must not be
  // called on an empty list.
  QCOMPARE(items.size(), 1);
  QCOMPARE(items.front()->objectName(), QStringLiteral("about"));
  QCOMPARE(items.front()->text(), QStringLiteral("About"));
  QVERIFY(items.front()->menu() == nullptr);
  QVERIFY(items.front()->shortcut().isEmpty());

  // The banner is stretched to fill its box.
  auto* banner = qobject_cast<QLabel*>(Control("Image1"));
  QVERIFY(banner != nullptr);
  QVERIFY(!banner->pixmap().isNull());
  // The pixmap keeps its own size of 405 by 74 while the label is 293 by 49 (see Image1 in
  // geometry_data). Only scaledContents makes the two fit, so both are checked.
  QCOMPARE(banner->pixmap().size(), QSize(405, 74));
  QVERIFY(banner->hasScaledContents());
}

// Each row gives a control's parent and its place relative to that parent, in the units of Twips()
// and Rule(). Moving a frame therefore changes one row and leaves those of its children as they
// are.
void LayoutTest::geometry_data() {
  QTest::addColumn<QString>("parent");
  QTest::addColumn<QRect>("place");

  auto row = [](const char* name, const char* parent, QRect place) {
    QTest::newRow(name) << QString::fromLatin1(parent) << place;
  };
  row("Frame3", "clientArea", Twips(120, 4440, 6855, 2175));
  row("Frame2", "clientArea", Twips(120, 2640, 6855, 1575));
  row("Tx", "clientArea", Twips(3000, 6720, 975, 375));
  row("Frame1", "clientArea", Twips(120, 840, 6855, 1575));
  row("Image1", "clientArea", Twips(1560, 0, 4395, 735));

  // From here on places count from the corner of Frame1. SValue4 is at 80, 80 in the frame and the
  // frame at 8, 56 in the client area, so the box appears at 88, 136 there.
  row("SValue4", "Frame1", Twips(1200, 1200, 975, 255));
  row("SValue5", "Frame1", Twips(2280, 1200, 1095, 255));
  row("SValue3", "Frame1", Twips(5760, 1200, 975, 255));
  row("SValue2", "Frame1", Twips(4800, 1200, 855, 255));
  row("SValue1", "Frame1", Twips(3720, 1200, 975, 255));
  row("TxData", "Frame1", Twips(1080, 240, 5415, 375));
  row("Line4", "Frame1", Rule(2640, 960, 3240));
  row("Line3", "Frame1", Rule(1200, 960, 1680));
  row("Label2", "Frame1", Twips(1800, 840, 1215, 255));
  row("Line2", "Frame1", Rule(5400, 960, 6000));
  row("Line1", "Frame1", Rule(4440, 960, 3720));
  row("Label9", "Frame1", Twips(4560, 840, 975, 255));
  row("Label8", "Frame1", Twips(6120, 600, 375, 255));
  row("Label3", "Frame1", Twips(1080, 600, 375, 255));
  row("Label4", "Frame1", Twips(600, 240, 375, 255));

  row("OneComp", "Frame2", Twips(120, 720, 1455, 255));
  row("Label16", "Frame2", Twips(3000, 720, 1095, 255));
  row("Label15", "Frame2", Twips(1680, 1080, 1215, 255));
  row("Checksum4", "Frame2", Twips(3000, 960, 975, 375));
  row("Label14", "Frame2", Twips(5520, 720, 1095, 255));
  row("Label13", "Frame2", Twips(5520, 120, 1095, 255));
  row("Label12", "Frame2", Twips(3000, 120, 1095, 255));
  row("Label11", "Frame2", Twips(4320, 1080, 1095, 255));
  row("Checksum3", "Frame2", Twips(5520, 960, 975, 375));
  row("Label5", "Frame2", Twips(4320, 480, 1215, 255));
  row("Checksum2", "Frame2", Twips(5520, 360, 975, 375));
  row("Label6", "Frame2", Twips(1680, 480, 1335, 255));
  row("CheckSum1", "Frame2", Twips(3000, 360, 975, 375));

  row("Label17", "Frame3", Twips(240, 1560, 6495, 465));
  row("Label1_2", "Frame3", Twips(240, 1080, 6495, 615));
  row("Label1_1", "Frame3", Twips(240, 600, 6495, 255));
  row("Label7", "Frame3", Twips(240, 840, 6495, 375));
  row("Label1_0", "Frame3", Twips(240, 360, 6495, 375));
}

// isVisible() is true only if the control and its ancestors up to the window are shown, so this
// relies on init() having opened the window. The parent is compared by name first, since the place
// means nothing without it.
void LayoutTest::geometry() {
  QFETCH(QString, parent);
  QFETCH(QRect, place);
  QWidget* control = Control(QString::fromLatin1(QTest::currentDataTag()));
  QVERIFY(control != nullptr);
  QCOMPARE(control->parentWidget()->objectName(), parent);
  QCOMPARE(control->geometry(), place);
  QVERIFY(control->isVisible());
  QVERIFY(control->isEnabled());
}

void LayoutTest::captions_data() {
  QTest::addColumn<QString>("caption");
  auto row = [](const char* name, const QString& caption) { QTest::newRow(name) << caption; };
  // Blanks at the ends and inside the captions count, as captions() compares the texts unchanged.
  row("Frame3", " Notes ");
  row("Frame2", " CRC's ");
  row("Frame1", " Data Entry ");
  row("Tx", "Calculate");
  row("SValue4", "Bit Entry");
  row("SValue5", "Byte Entry");
  row("SValue3", "3791h");
  row("SValue2", "FFFFh");
  row("SValue1", "0000h");
  row("TxData", "");
  row("Label2", "Data Entry");
  row("Label9", "Start Value");
  row("Label8", "MSB");
  row("Label3", "LSB");
  row("Label4", "Data");
  row("OneComp", "1's Compliment");
  row("Label16", "lsb          msb");
  row("Label15", "Forward CRC-16");
  row("Label14", "lsb          msb");
  row("Label13", "lsb          msb");
  row("Label12", "lsb          msb");
  row("Label11", "Forward CCITT");
  row("Label5", "Reverse CCITT");
  row("Label6", "Reverse CRC-16");
  row("CheckSum1", "");
  row("Checksum2", "");
  row("Checksum3", "");
  row("Checksum4", "");
  row("Label1_0", "For LF Tag CRC use REVERSE CCITT, Start Value 0x0000   (0x3791 - Oskavel) ");
  row("Label1_1", "For LF Host Protocol (Harlink) use REVERSE CCITT, Start Value 0x0000");
  row("Label7", "For Korvex Host Protocol use REVERSE CRC-16, Start Value 0xFFFF");
  row("Label1_2", kNote4);
  row("Label17", kNote5);
}

void LayoutTest::captions() {
  QFETCH(QString, caption);
  QWidget* control = Control(QString::fromLatin1(QTest::currentDataTag()));
  QVERIFY(control != nullptr);
  QCOMPARE(CaptionOf(control), caption);
  // No caption defines an access key.
  QVERIFY(!caption.contains(u'&'));
}

void LayoutTest::tooltips_data() {
  QTest::addColumn<QString>("tooltip");
  QTest::newRow("Tx") << "Press to Calculate CRC";
  QTest::newRow("TxData") << "Please enter your Command String (Hex)";
  for (const char* name : {"CheckSum1", "Checksum2", "Checksum3", "Checksum4"}) {
    QTest::newRow(name) << "This field is Automatically Generated";
  }
  // Two controls without a tooltip. toolTip() then returns an empty string, which QString treats
  // as equal to "", whether it is null or not.
  QTest::newRow("SValue5") << "";
  QTest::newRow("Label6") << "";
}

void LayoutTest::tooltips() {
  QFETCH(QString, tooltip);
  QCOMPARE(Control(QString::fromLatin1(QTest::currentDataTag()))->toolTip(), tooltip);
}

void LayoutTest::fonts_data() {
  QTest::addColumn<double>("points");
  QTest::addColumn<bool>("bold");
  QTest::newRow("TopLevel") << 8.25 << false;
  QTest::newRow("Frame1") << 8.25 << false;
  QTest::newRow("Label9") << 8.25 << false;
  QTest::newRow("SValue5") << 8.25 << false;
  QTest::newRow("Label1_2") << 8.25 << false;
  QTest::newRow("Tx") << 8.25 << false;
  QTest::newRow("TxData") << 9.75 << true;
  for (const char* name : {"CheckSum1", "Checksum2", "Checksum3", "Checksum4"}) {
    QTest::newRow(name) << 12.0 << true;
  }
}

void LayoutTest::fonts() {
  QFETCH(double, points);
  QFETCH(bool, bold);
  const QString name = QString::fromLatin1(QTest::currentDataTag());
  // Control() searches only below the window, so the window's own row needs this case; without it
  // the lookup would give null.
  QWidget* control = name == QLatin1String("TopLevel") ? &fixture_.Window() : Control(name);
  const QFont font = control->font();
  // QFontInfo tells which font was really found, while font.family() would only repeat the name
  // asked for. The check thus fails where the family is not available and another takes its place.
  QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
  // Size and weight come from the font as requested. pointSizeF() returns -1 for a font set in
  // pixels, so such a font fails here as well.
  QCOMPARE(font.pointSizeF(), points);
  QCOMPARE(font.bold(), bold);
}

// Compares palettes, not drawn pixels. Colours that should follow the desktop are compared with
// the application's palette, the fixed ones with literal values, so the test holds under any
// system colours.
void LayoutTest::colours() {
  const QColor lightGrey(192, 192, 192);
  const QColor red(255, 0, 0);
  const QPalette system = QApplication::palette();
  vantrel::TopLevel& window = fixture_.Window();

  QCOMPARE(window.centralWidget()->palette().color(QPalette::Window), lightGrey);
  QCOMPARE(window.centralWidget()->palette().color(QPalette::WindowText), QColor(Qt::black));
  QVERIFY(window.centralWidget()->autoFillBackground());

  for (const char* name : {"Frame1", "Frame2", "Frame3"}) {
    // captionColor() exists only on vantrel::Frame, hence the cast; a plain QGroupBox of the same
    // name gives null and fails the next line.
    auto* frame = qobject_cast<vantrel::Frame*>(Control(name));
    QVERIFY(frame != nullptr);
    QCOMPARE(frame->captionColor(), QColor(0, 0, 255));
    // The caption colour stays the frame's own.
    QCOMPARE(frame->palette().color(QPalette::WindowText), QColor(Qt::black));
  }
  QCOMPARE(Control("Frame1")->palette().color(QPalette::Window), system.color(QPalette::Button));
  QCOMPARE(Control("Frame2")->palette().color(QPalette::Window), system.color(QPalette::Button));
  QCOMPARE(Control("Frame3")->palette().color(QPalette::Window), lightGrey);

  // A label's ground does not follow its frame: Label4 is light grey inside Frame1, which has the
  // button colour, while Label1_0 has the button colour inside the light grey Frame3.
  for (const char* name : {"Label4", "Label15", "Label5", "Label6"}) {
    QCOMPARE(Control(name)->palette().color(QPalette::Window), lightGrey);
  }
  for (const char* name : {"Label2", "Label16", "Label1_0"}) {
    QCOMPARE(Control(name)->palette().color(QPalette::Window), system.color(QPalette::Button));
  }
  QCOMPARE(Control("TxData")->palette().color(QPalette::Text), red);
  for (const char* name : {"CheckSum1", "Checksum2", "Checksum3", "Checksum4"}) {
    QWidget* label = Control(name);
    // The text colour is read through the role the label draws its text with. WindowText would be
    // the wrong place to look, as resultLabelLook() takes the colour of the border from there.
    QCOMPARE(label->palette().color(label->foregroundRole()), red);
    QCOMPARE(label->palette().color(QPalette::Window), system.color(QPalette::HighlightedText));
  }
}

// Red digits on the highlight-text colour inside a one-pixel border.
void LayoutTest::resultLabelLook() {
  // The text is set directly, without a calculation, so the test depends only on how the label is
  // drawn. grab() renders the label into a picture whose pixels are then sampled.
  QLabel* label = fixture_.Result("CheckSum1");
  label->setText(QStringLiteral("FFFF"));
  const QImage image = label->grab().toImage();
  const QColor border = label->palette().color(QPalette::WindowText);
  QCOMPARE(image.pixelColor(0, image.height() / 2), border);
  QCOMPARE(image.pixelColor(image.width() - 1, image.height() / 2), border);
  QCOMPARE(image.pixelColor(image.width() / 2, 0), border);
  // The third pixel from the right and bottom edges lies inside the one-pixel border and has to
  // show the plain ground.
  QCOMPARE(image.pixelColor(image.width() - 3, image.height() - 3),
           QApplication::palette().color(QPalette::HighlightedText));
  // Smoothed glyph edges blend red with the ground, so one nearly pure pixel is enough and the
  // search stops there. Pure red (255, 0, 0) passes; a half blend with white, about (255, 128,
  // 128), does not, nor does a white ground.
  bool redText = false;
  for (int y = 0; y < image.height() && !redText; ++y) {
    for (int x = 0; x < image.width() && !redText; ++x) {
      const QColor c = image.pixelColor(x, y);
      redText = c.red() > 200 && c.green() < 60 && c.blue() < 60;
    }
  }
  QVERIFY(redText);
}

// Every one-line caption fits in the space its control draws it in.
void LayoutTest::captionsFitTheirBoxes() {
  // The style decides how much of a check box is left for its text, so the window's own style is
  // asked instead of assuming an indicator width.
  QStyle* style = fixture_.Window().style();
  for (QWidget* control : fixture_.Window().findChildren<QWidget*>()) {
    const QString caption = CaptionOf(control);
    if (caption.isEmpty() || control->objectName().startsWith(QLatin1String("Label1")) ||
        control->objectName() == QLatin1String("Label7")) {
      continue;  // notes: see notesWrapAtTheirWidth
    }
    // Fractional metrics keep the real width of the text; whole-number ones could round a tight
    // caption to the wrong side of the limit.
    const QFontMetricsF metrics(control->font());
    QRectF room;
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
      QStyleOptionButton option;
      // Copies size, state and layout direction from the box, which the style needs to place the
      // contents. It matters for OneComp, whose direction is right to left.
      option.initFrom(box);
      option.text = caption;
      room = style->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      room = label->contentsRect();
    } else if (qobject_cast<QPushButton*>(control) != nullptr) {
      // Four pixels on each side are kept for the button's edge, so the 65 pixels of Tx leave 57
      // for "Calculate".
      room = control->rect().adjusted(4, 0, -4, 0);
    } else if (qobject_cast<QGroupBox*>(control) != nullptr) {
      // Eight pixels on each side are kept free beside a frame's title: of 457 pixels, 441 remain.
      room = control->rect().adjusted(8, 0, -8, 0);
    } else {
      // For other classes the room for the text is not known, so they are left out.
      continue;
    }
    QVERIFY2(metrics.horizontalAdvance(caption) <= room.width(),
             qPrintable(control->objectName() + QStringLiteral(" is clipped")));
    QVERIFY2(metrics.height() <= control->height(),
             qPrintable(control->objectName() + QStringLiteral(" is too low")));
  }
}

// Expected number of lines for each note and, where there are two, how the second begins. The
// second column is not read for one-line notes, so it stays empty there.
void LayoutTest::notesWrapAtTheirWidth_data() {
  QTest::addColumn<int>("lines");
  QTest::addColumn<QString>("secondLineStart");
  QTest::newRow("Label1_0") << 1 << QString();
  QTest::newRow("Label1_1") << 1 << QString();
  QTest::newRow("Label7") << 1 << QString();
  QTest::newRow("Label1_2") << 2 << "For HF Tag Protocol";
  QTest::newRow("Label17") << 2 << "For ISO15693 Tag Protocol";
}

// The notes wrap at their width; the runs of blanks push the second
// sentence onto the second line, and every line lies inside the label.
void LayoutTest::notesWrapAtTheirWidth() {
  QFETCH(int, lines);
  QFETCH(QString, secondLineStart);
  auto* label = qobject_cast<QLabel*>(Control(QString::fromLatin1(QTest::currentDataTag())));
  QVERIFY(label != nullptr);
  QVERIFY(label->wordWrap());

  // QLabel does not report where it breaks its lines, so the text is laid out again with the
  // label's font, word wrap and width, and the breaks are read from that layout.
  QTextLayout layout(label->text(), label->font());
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal height = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width has to be set before the next createLine(), because it decides how much text this
    // line takes and so where the next one starts. createLine() returns an invalid line once the
    // text is used up, which ends the loop.
    line.setLineWidth(label->contentsRect().width());
    height += line.height();
  }
  layout.endLayout();
  QCOMPARE(layout.lineCount(), lines);
  QVERIFY(height <= label->contentsRect().height());
  if (lines > 1) {
    // textStart() is an index into the whole text. The blanks before a break stay with the first
    // line, so the second begins at the word "For" and not with a blank.
    QVERIFY(label->text().mid(layout.lineAt(1).textStart()).startsWith(secondLineStart));
  }
  // A second measurement, by font metrics, covers the width as well: contains() fails if the text
  // sticks out on any side, while the sum of line heights only shows that it is not too tall.
  const QRect needed = label->fontMetrics().boundingRect(
      label->contentsRect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, label->text());
  QVERIFY(label->contentsRect().contains(needed));
}

// Captions around the result labels reach one pixel into them; the result
// labels lie on top so that their borders stay whole.
void LayoutTest::resultLabelsStackAboveNeighbours() {
  // Example: Label16 covers pixel rows 48 to 64 of Frame2 and Checksum4 starts at row 64, so they
  // share one row, which would hide the top border if the caption lay above.
  for (const char* name : {"CheckSum1", "Checksum2", "Checksum3", "Checksum4"}) {
    QWidget* result = Control(name);
    // Qt paints sibling widgets in the order of the parent's child list, later ones on top, so a
    // position in this list is also a stacking position.
    const QObjectList siblings = result->parentWidget()->children();
    const qsizetype own = siblings.indexOf(result);
    for (qsizetype i = 0; i < siblings.size(); ++i) {
      // The list may hold objects that are not widgets, such as layouts; the cast gives null for
      // them. Their positions still count in i, which keeps it comparable with own.
      auto* other = qobject_cast<QWidget*>(siblings[i]);
      if (other == nullptr || other == result) continue;
      if (other->geometry().intersects(result->geometry())) {
        QVERIFY2(i < own, qPrintable(other->objectName() + QStringLiteral(" covers ") + name));
      }
    }
  }
}

void LayoutTest::onlyEntryButtonAndBoxesTakeFocus() {
  QStringList focusable;
  for (QWidget* control : fixture_.Window().findChildren<QWidget*>()) {
    // Names starting with "qt_" belong to helper widgets that Qt creates itself, such as those of
    // the menu bar, and are no controls of this window.
    if (control->focusPolicy() != Qt::NoFocus && !control->objectName().startsWith("qt_")) {
      focusable << control->objectName();
    }
  }
  // findChildren() returns the controls in tree order, so the names are sorted to compare them
  // with a list in alphabetical order. The test thus fixes which controls take focus, not the
  // order in which Tab visits them.
  focusable.sort();
  QCOMPARE(focusable, QStringList({"OneComp", "SValue1", "SValue2", "SValue3", "SValue4", "SValue5",
                                   "Tx", "TxData"}));
  auto* button = fixture_.Calculate();
  QVERIFY(!button->autoDefault());
  QVERIFY(!button->isDefault());
  // The entry box sets no length limit of its own.
  QVERIFY(fixture_.Entry()->maxLength() >= std::numeric_limits<int>::max());
  // "1's Compliment" shows its caption on the left of the box.
  QCOMPARE(fixture_.Box("OneComp")->layoutDirection(), Qt::RightToLeft);
  for (const char* name : {"SValue1", "SValue2", "SValue3", "SValue4", "SValue5", "OneComp"}) {
    QVERIFY(!fixture_.Box(name)->isTristate());
  }
}

void LayoutTest::accessibleDescriptions_data() {
  QTest::addColumn<QString>("description");
  QTest::newRow("CheckSum1") << "Reverse CRC-16 result";
  QTest::newRow("Checksum2") << "Reverse CCITT result";
  QTest::newRow("Checksum3") << "Forward CCITT result";
  QTest::newRow("Checksum4") << "Forward CRC-16 result";
}

void LayoutTest::accessibleDescriptions() {
  QFETCH(QString, description);
  QWidget* label = Control(QString::fromLatin1(QTest::currentDataTag()));
  QCOMPARE(label->accessibleDescription(), description);
  // This is the interface through which screen readers see the label, so the second comparison
  // shows that the property gets through to them. Qt owns the interface; it must not be deleted
  // here.
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
  QVERIFY(accessible != nullptr);
  QCOMPARE(accessible->text(QAccessible::Description), description);
}

// The checks of the untouched window come before the typing at the end, which changes the entry.
void LayoutTest::designStateAtStart() {
  QCOMPARE(fixture_.Entry()->text(), QString());
  QCOMPARE(fixture_.FocusName(), QStringLiteral("TxData"));
  const struct {
    const char* name;
    bool ticked;
  } ticks[] = {{"SValue5", true},  {"SValue1", true},  {"SValue4", false},
               {"SValue2", false}, {"SValue3", false}, {"OneComp", false}};
  for (const auto& tick : ticks) {
    // The name is passed as the message because the six boxes share one test and a failure would
    // not tell which one it was.
    QVERIFY2(fixture_.Box(tick.name)->isChecked() == tick.ticked, tick.name);
  }
  QCOMPARE(fixture_.Results(), QStringList({"", "", "", ""}));
  // Matches the ticked "Byte Entry" box: one item is a byte, written as two hex digits and holding
  // 8 bits.
  QCOMPARE(fixture_.Window().calcState().CharsPerItem, 2);
  QCOMPARE(fixture_.Window().calcState().BitsPerItem, 8);
  QCOMPARE(fixture_.Beeps(), 0);
  // Typing goes into the entry box at once.
  fixture_.Type(QStringLiteral("0a"));
  QCOMPARE(fixture_.Entry()->text(), QStringLiteral("0a"));
}

// Showing and activating the window moves the focus into the entry box
// without any option box receiving it.
void LayoutTest::noOptionHandlerRunsAtStart() {
  // The window opened by init() has already been shown, too late to listen for its first focus
  // changes. It is closed and a new one is built by hand, with the spies attached before show().
  fixture_.Close();
  // Declared before the window so that it is destroyed after it.
  vantrel::testing::CountingBeeper beeper;
  vantrel::TopLevel window(beeper);
  // QSignalSpy is a QObject and can be neither copied nor moved, so the vector holds pointers.
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  for (auto* box : window.findChildren<vantrel::OptionBox*>()) {
    spies.push_back(std::make_unique<QSignalSpy>(box, &vantrel::OptionBox::gotFocus));
  }
  // Without this count the loop over the spies would also pass if no option box had been found.
  QCOMPARE(spies.size(), std::size_t{5});
  window.show();
  window.activateWindow();
  // Focus arrives only when the window becomes active, which happens through events. Reading the
  // counters before that would find zeros whatever the window does.
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QCOMPARE(QApplication::focusWidget(), window.findChild<QWidget*>("TxData"));
  for (const auto& spy : spies) QCOMPARE(spy->count(), 0);
  // Opens the fixture's window again, so that cleanup() meets the same state as after the other
  // tests.
  QVERIFY(fixture_.Open());
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
