// The main window and the About window on scaled screens. Run once per
// QT_SCALE_FACTOR (1, 1.5 and 2, see CMakeLists.txt): above 1 the banner and
// the logo come from their drawings at twice the size and show more detail
// than the small pictures stretched would, and result borders stay whole.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <cmath>

#include "support/window_fixture.h"
#include "ui/about/about_window.h"
#include "ui/art/art.h"

using vantrel::AboutWindow;
using vantrel::testing::WindowFixture;

namespace {

// Sum of the differences between neighbouring pixels: how much fine detail
// a picture holds. A picture stretched up is soft and holds less.
double Detail(const QImage& picture) {
  double sum = 0;
  for (int y = 0; y + 1 < picture.height(); ++y) {
    for (int x = 0; x + 1 < picture.width(); ++x) {
      const int p = qGray(picture.pixel(x, y));
      sum += std::abs(p - qGray(picture.pixel(x + 1, y))) +
             std::abs(p - qGray(picture.pixel(x, y + 1)));
    }
  }
  return sum;
}

// Mean difference of grey levels between two pictures of one size.
double Difference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x)
      sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
  }
  return sum / (a.width() * a.height());
}

// The picture at path stretched smoothly to size over a plain ground.
QImage Stretched(const QString& path, QSize size, QColor ground) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(ground);
  // Scaled as a label scales a pixmap: with premultiplied alpha.
  QImage picture = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(1.0);  // a @2x file loads with a ratio of 2
  QPainter painter(&image);
  painter.drawImage(QPoint(0, 0),
                    picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return image;
}

}  // namespace

class HiDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { vantrel::initArtResources(); }
  void cleanup() {
    if (AboutWindow* about = AboutWindow::instance()) about->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fixture_.Close();
  }

  void picturesOfTheScale_data();
  void picturesOfTheScale();
  void resultBordersOfTheScale();

 private:
  WindowFixture fixture_;
};

void HiDpiTest::picturesOfTheScale_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<QString>("picture");
  QTest::addColumn<QSize>("size");  // of the 1x picture
  QTest::newRow("banner") << "main"
                          << ":/vantrel/banner.png" << QSize(405, 74);
  QTest::newRow("logo") << "About"
                        << ":/vantrel/logo.png" << QSize(164, 197);
}

// The picture shown holds the pixels of the screen's scale, and the label
// drawn on the screen shows the detail of the large drawing, not the blur
// of the small one stretched.
void HiDpiTest::picturesOfTheScale() {
  QFETCH(QString, window);
  QFETCH(QString, picture);
  QFETCH(QSize, size);
  QVERIFY(fixture_.Open());
  QWidget* shown = &fixture_.Window();
  if (window == QLatin1String("About")) {
    AboutWindow::showAbout(vantrel::buildAppInfo());
    shown = AboutWindow::instance();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
  }
  auto* image1 = shown->findChild<QLabel*>(QStringLiteral("Image1"));
  QVERIFY(image1 != nullptr);
  const qreal ratio = image1->devicePixelRatio();
  const QPixmap pixmap = image1->pixmap();
  if (ratio > 1.0) {
    QCOMPARE(pixmap.size(), size * 2);
    QCOMPARE(pixmap.devicePixelRatio(), 2.0);
  } else {
    QCOMPARE(pixmap.size(), size);
  }

  const QImage onScreen = image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QCOMPARE(onScreen.size(), (QSizeF(image1->size()) * ratio).toSize());
  const QColor ground = onScreen.pixelColor(0, 0);  // the logo's corners are clear
  const QImage small = Stretched(picture, onScreen.size(), ground);
  if (ratio > 1.0) {
    // The label shows the large drawing, and it holds more detail than the
    // small picture stretched.
    QString large = picture;
    large.insert(large.lastIndexOf(u'.'), QStringLiteral("@2x"));
    QVERIFY(Difference(onScreen, Stretched(large, onScreen.size(), ground)) < 0.5);
    QVERIFY(Difference(onScreen, small) > 1.0);
    QVERIFY(Detail(onScreen) > Detail(small));
  } else {
    QVERIFY(Difference(onScreen, small) < 0.5);
  }
}

// Every pixel of a result label's one-line border is in the window-text
// colour at this scale, with no trace of the text colour the style draws
// its frame in.
void HiDpiTest::resultBordersOfTheScale() {
  QVERIFY(fixture_.Open());
  fixture_.Type(QStringLiteral("313233343536373839"));
  fixture_.Click(fixture_.Calculate());
  for (const char* name : {"CheckSum1", "Checksum2", "Checksum3", "Checksum4"}) {
    QLabel* label = fixture_.Result(name);
    const QImage image = label->grab().toImage();
    const QColor border = label->palette().color(QPalette::WindowText);
    const int width = qRound(label->devicePixelRatio());  // one pixel, scaled
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const bool onBorder =
            x < width || y < width || x >= image.width() - width || y >= image.height() - width;
        if (onBorder && image.pixelColor(x, y) != border) {
          QFAIL(qPrintable(QStringLiteral("%1: border pixel %2,%3 is %4")
                               .arg(name)
                               .arg(x)
                               .arg(y)
                               .arg(image.pixelColor(x, y).name())));
        }
      }
    }
  }
}

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  HiDpiTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "hidpi_test.moc"
