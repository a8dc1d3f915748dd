// Random use of the main window: thousands of random clicks, keys, pastes,
// calculations and About windows per seed, with the window's invariants
// checked after every action. A failure names its seed and action number;
// VANTREL_RANDOM_SEED=<seed> replays one seed, VANTREL_RANDOM_ACTIONS=<n>
// sets the actions per seed.
#include <QtTest>

#include "session.h"

namespace vantrel::random_use {

class RandomUseTest : public QObject {
  Q_OBJECT

 private slots:
  void randomUse_data();
  void randomUse();
  void cleanupTestCase();

 private:
  int totalActions_ = 0;
};

void RandomUseTest::randomUse_data() {
  QTest::addColumn<unsigned>("seed");
  const QByteArray replay = qgetenv("VANTREL_RANDOM_SEED");
  if (!replay.isEmpty()) {
    QTest::newRow(replay.constData()) << replay.toUInt();
    return;
  }
  for (unsigned seed : {1u, 2u, 3u, 20261221u}) {
    QTest::newRow(QByteArray::number(seed).constData()) << seed;
  }
}

void RandomUseTest::randomUse() {
  QFETCH(unsigned, seed);
  bool ok = false;
  int actions = qEnvironmentVariableIntValue("VANTREL_RANDOM_ACTIONS", &ok);
  if (!ok || actions <= 0) actions = 5000;
  Session session(seed, actions);
  QVERIFY2(session.Run(),
           qPrintable(QStringLiteral("replay with VANTREL_RANDOM_SEED=%1").arg(seed)));
  totalActions_ += actions;
}

void RandomUseTest::cleanupTestCase() { qInfo("%d random actions in all", totalActions_); }

}  // namespace vantrel::random_use

QTEST_MAIN(vantrel::random_use::RandomUseTest)
#include "random_use_test.moc"
