// The pictures compiled into the program.
#include <QGuiApplication>
#include <QImage>
#include <QtTest>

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
    const QImage banner(QStringLiteral(":/vantrel/banner.png"));
    QVERIFY(!banner.hasAlphaChannel());
    for (const QPoint& p : {QPoint(0, 0), QPoint(404, 0), QPoint(0, 73), QPoint(404, 73)})
      QCOMPARE(QColor(banner.pixel(p)), QColor(192, 192, 192));
  }

  // The logo is drawn on a transparent ground, so it takes the About
  // window's button-face colour whatever the desktop theme.
  void logoCornersAreTransparent() {
    const QImage logo(QStringLiteral(":/vantrel/logo.png"));
    QVERIFY(logo.hasAlphaChannel());
    QCOMPARE(qAlpha(logo.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(logo.pixel(163, 0)), 0);
  }
};

QTEST_MAIN(ArtTest)
#include "art_test.moc"
