// The application information and the texts built from it.
#include <QtTest>

#include "ui/about/app_info.h"
#include "vantrel/app_version.h"

using vantrel::AppInfo;

class AppInfoTest : public QObject {
  Q_OBJECT

 private slots:
  // This build's information comes from the CMake project: Vantrel 2.5.0.5.
  void buildInfoIsTheProjectVersion() {
    const AppInfo info = vantrel::buildAppInfo();
    QCOMPARE(info.title, QStringLiteral("Vantrel"));
    QCOMPARE(info.major, 2);
    QCOMPARE(info.minor, 5);
    QCOMPARE(info.revision, 5);
    QCOMPARE(QString::fromUtf8(vantrel::version::kFullVersion), QStringLiteral("2.5.0.5"));
    QCOMPARE(QString::fromUtf8(vantrel::version::kFileVersionText), QStringLiteral("2.05.0005"));
  }

  void texts_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("version");
    QTest::newRow("this release") << "Vantrel" << 2 << 5 << 5 << "About Vantrel"
                                  << "Version 2.5.5";
    QTest::newRow("zeros, no padding") << "Vantrel" << 0 << 0 << 0 << "About Vantrel"
                                       << "Version 0.0.0";
    QTest::newRow("several digits") << "Vantrel" << 12 << 305 << 4096 << "About Vantrel"
                                    << "Version 12.305.4096";
    QTest::newRow("title kept as it stands") << " My  Tool " << 1 << 2 << 3 << "About  My  Tool "
                                             << "Version 1.2.3";
    QTest::newRow("empty title") << "" << 1 << 0 << 0 << "About "
                                 << "Version 1.0.0";
  }

  // Caption "About " + title; version "Version major.minor.revision".
  void texts() {
    QFETCH(QString, title);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, revision);
    const AppInfo info{title, major, minor, revision};
    QTEST(vantrel::aboutCaption(info), "caption");
    QTEST(vantrel::versionText(info), "version");
  }
};

QTEST_APPLESS_MAIN(AppInfoTest)
#include "app_info_test.moc"
