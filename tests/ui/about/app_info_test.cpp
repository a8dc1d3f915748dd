// The application information and the texts built from it.
#include <QtTest>

#include "ui/about/app_info.h"
#include "vantrel/app_version.h"

using vantrel::AppInfo;

// Checks that the application information built from the generated header agrees with that header,
// and that the caption and version texts follow from the values given. The first test reads the
// real build's numbers; the table-driven one makes its own AppInfo values, so its expected texts
// don't change when the project version does.
class AppInfoTest : public QObject {
  Q_OBJECT

 private slots:
  // This build's information comes from the generated version header: the
  // CMake project's name and its version major.minor.patch.revision.
  void buildInfoIsTheProjectVersion() {
    using namespace vantrel::version;
    const AppInfo info = vantrel::buildAppInfo();
    QCOMPARE(info.title, QString::fromUtf8(kTitle));
    QCOMPARE(info.major, kMajor);
    QCOMPARE(info.minor, kMinor);
    QCOMPARE(info.revision, kRevision);
    const QStringList fields = QString::fromUtf8(kFullVersion).split(u'.');
    QCOMPARE(fields.size(), 4);
    QCOMPARE(fields.at(0).toInt(), kMajor);
    QCOMPARE(fields.at(1).toInt(), kMinor);
    // Field 2, the patch number, is left out because AppInfo is filled without one; the revision
    // is therefore at index 3, not 2.
    QCOMPARE(fields.at(3).toInt(), kRevision);
    // The file version text: major, two-digit minor, four-digit revision.
    QCOMPARE(QString::fromUtf8(kFileVersionText),
             QString::asprintf("%d.%02d.%04d", kMajor, kMinor, kRevision));
  }

  void texts_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("version");
    QTest::newRow("one-digit numbers") << "Vantrel" << 3 << 1 << 4 << "About Vantrel"
                                       << "Version 3.1.4";
    QTest::newRow("zeros, no padding") << "Vantrel" << 0 << 0 << 0 << "About Vantrel"
                                       << "Version 0.0.0";
    QTest::newRow("several digits") << "Vantrel" << 12 << 305 << 4096 << "About Vantrel"
                                    << "Version 12.305.4096";
    // The blanks at both ends and the double blank inside must survive, so trimming or simplifying
    // the title would fail here.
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
    // The three numbers are set by position, so a swap would still compile; 3, 1, 4 in the first
    // row would expose it.
    const AppInfo info{title, major, minor, revision};
    QTEST(vantrel::aboutCaption(info), "caption");
    QTEST(vantrel::versionText(info), "version");
  }
};

// No application object is created, which is enough for plain values and strings; a test that
// opens a widget needs QTEST_MAIN.
QTEST_APPLESS_MAIN(AppInfoTest)
#include "app_info_test.moc"
