// The pictures compiled into the program.
#include <QGuiApplication>
#include <QImage>
#include <QtTest>
#include <cstdlib>

#include "ui/art/art.h"

class ArtTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { vantrel::initArtResources(); }

  void sizes_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("icon") << ":/vantrel/icon.png" << QSize(32, 32);
    QTest::newRow("banner") << ":/vantrel/banner.png" << QSize(405, 74);
    QTest::newRow("logo") << ":/vantrel/logo.png" << QSize(164, 197);
    QTest::newRow("banner at 2x") << ":/vantrel/banner@2x.png" << QSize(810, 148);
    QTest::newRow("logo at 2x") << ":/vantrel/logo@2x.png" << QSize(328, 394);
  }

  // Each picture loads from the resources at its design size.
  void sizes() {
    QFETCH(QString, path);
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QTEST(image.size(), "size");
  }

  // The icon is a 16-colour picture: a palette of at most 16 entries, and no
  // more than 16 distinct colours in its pixels.
  void iconHasSixteenColours() {
    const QImage icon(QStringLiteral(":/vantrel/icon.png"));
    QCOMPARE(icon.format(), QImage::Format_Indexed8);
    QVERIFY(icon.colorCount() <= 16);
    QSet<QRgb> used;
    for (int y = 0; y < icon.height(); ++y)
      for (int x = 0; x < icon.width(); ++x) used.insert(icon.pixel(x, y));
    QVERIFY(used.size() <= 16);
    QVERIFY(used.size() >= 4);  // a picture, not a blank square
  }

  // The banner sits on the main window's light grey (192, 192, 192) and
  // leaves no transparent pixels that would show another colour.
  void bannerEdgesAreLightGrey() {
    for (const char* path : {":/vantrel/banner.png", ":/vantrel/banner@2x.png"}) {
      const QImage banner(QString::fromLatin1(path));
      QVERIFY(!banner.hasAlphaChannel());
      const int right = banner.width() - 1;
      const int bottom = banner.height() - 1;
      for (const QPoint& p :
           {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
        QCOMPARE(QColor(banner.pixel(p)), QColor(192, 192, 192));
    }
  }

  // The pictures at 2x are the same drawings: scaled down, each matches its
  // small picture within a few grey levels on average.
  void largeDrawingsMatchTheSmallOnes_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("banner") << ":/vantrel/banner";
    QTest::newRow("logo") << ":/vantrel/logo";
  }

  void largeDrawingsMatchTheSmallOnes() {
    QFETCH(QString, path);
    const QImage small =
        QImage(path + QStringLiteral(".png")).convertToFormat(QImage::Format_ARGB32);
    const QImage large = QImage(path + QStringLiteral("@2x.png"))
                             .convertToFormat(QImage::Format_ARGB32)
                             .scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double difference = 0;
    for (int y = 0; y < small.height(); ++y) {
      for (int x = 0; x < small.width(); ++x) {
        const QRgb a = small.pixel(x, y);
        const QRgb b = large.pixel(x, y);
        difference += std::abs(qGray(a) - qGray(b)) + std::abs(qAlpha(a) - qAlpha(b));
      }
    }
    difference /= small.width() * small.height();
    QVERIFY2(difference < 6.0, qPrintable(QString::number(difference)));
  }

  // The logo is drawn on a transparent ground, so it takes the About
  // window's button-face colour whatever the desktop theme.
  void logoCornersAreTransparent() {
    const QImage logo(QStringLiteral(":/vantrel/logo.png"));
    QVERIFY(logo.hasAlphaChannel());
    QCOMPARE(qAlpha(logo.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(logo.pixel(163, 0)), 0);
    const QImage large(QStringLiteral(":/vantrel/logo@2x.png"));
    QCOMPARE(qAlpha(large.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(large.pixel(327, 0)), 0);
  }
};

QTEST_MAIN(ArtTest)
#include "art_test.moc"
