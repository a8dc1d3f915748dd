// The About window: its texts after Load, the ways it closes, one window at a
// time, the main window staying usable, and the quit rule.
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "support/window_fixture.h"
#include "ui/about/about_window.h"
#include "ui/about/app_info.h"
#include "ui/about/skip_taskbar.h"
#include "ui/art/art.h"
#include "ui/top_level.h"
#include "vantrel/app_version.h"

#ifdef VANTREL_X11_NATIVE
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

using vantrel::AboutWindow;
using vantrel::AppInfo;

Q_DECLARE_METATYPE(AppInfo)

namespace {

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

template <typename T>
T* Child(QWidget* window, const char* name) {
  return window->findChild<T*>(QLatin1String(name));
}

QString Text(QWidget* window, const char* name) { return Child<QLabel>(window, name)->text(); }

// Every About window that exists, loaded or waiting for deletion.
int AboutWindowCount() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<AboutWindow*>(w)) ++n;
  return n;
}

// Opens the About window and waits until it is on the screen and active.
AboutWindow* Open(const AppInfo& info) {
  AboutWindow::showAbout(info);
  AboutWindow* w = AboutWindow::instance();
  if (w && !QTest::qWaitForWindowActive(w)) qWarning("About window did not become active");
  return w;
}

#ifdef VANTREL_X11_NATIVE
// Asks the window manager to close the window, as a click on its close box
// does: a _NET_CLOSE_WINDOW request to the root window.
void CloseThroughWindowManager(QWidget* window) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11->connection();
  const char* name = "_NET_CLOSE_WINDOW";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = static_cast<xcb_window_t>(window->winId());
  event.type = atom->atom;
  event.data.data32[0] = XCB_CURRENT_TIME;
  event.data.data32[1] = 2;  // source: pager or other direct user action
  xcb_send_event(c, 0, screen->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(c);
  std::free(atom);
}
#endif

// The main window with the focus in it, on the screen.
struct MainWindow {
  vantrel::testing::WindowFixture fixture;
  vantrel::TopLevel& window() { return fixture.Window(); }

  bool Show() { return fixture.Open(); }
  // Clicks and keys go to the window as the window system delivers them, so
  // a modal window elsewhere would block them.
  void ClickAt(QWidget* target, QPoint pos) {
    QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {}, target->mapTo(&window(), pos));
  }
  // A click on the menu bar item "About".
  void ClickAbout() {
    QMenuBar* bar = window().menuBar();
    QAction* about = window().findChild<QAction*>(QStringLiteral("about"));
    ClickAt(bar, bar->actionGeometry(about).center());
  }
  void Click(const QString& name) {
    QWidget* control = window().findChild<QWidget*>(name);
    ClickAt(control, control->rect().center());
  }
  void Type(const QString& text) {
    for (QChar c : text) QTest::keyClick(window().windowHandle(), c.toLatin1());
  }
  bool Ticked(const char* name) { return fixture.Box(name)->isChecked(); }
};

// "Version " and the major, minor and revision numbers of this build.
QString BuildVersionText() {
  return QStringLiteral("Version %1.%2.%3")
      .arg(vantrel::version::kMajor)
      .arg(vantrel::version::kMinor)
      .arg(vantrel::version::kRevision);
}

}  // namespace

class AboutWindowTest : public QObject {
  Q_OBJECT

  const AppInfo build_ = vantrel::buildAppInfo();
  const AppInfo fake_{QStringLiteral("Trial Build"), 7, 0, 42};

 private slots:
  // Leaves no window behind for the next case.
  void cleanup() {
    if (AboutWindow* w = AboutWindow::instance()) w->close();
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    QTRY_COMPARE(AboutWindowCount(), 0);
  }

  void textsAfterLoad_data() {
    QTest::addColumn<AppInfo>("info");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("version");
    QTest::newRow("this build") << build_ << "About Vantrel"
                                << "Vantrel" << BuildVersionText();
    QTest::newRow("handed information") << fake_ << "About Trial Build"
                                        << "Trial Build"
                                        << "Version 7.0.42";
  }

  // Load writes the caption, the version label and the title label.
  void textsAfterLoad() {
    QFETCH(AppInfo, info);
    AboutWindow* w = Open(info);
    QVERIFY(w);
    QTEST(w->windowTitle(), "caption");
    QTEST(Text(w, "lblTitle"), "title");
    QTEST(Text(w, "lblVersion"), "version");
  }

  // The texts that Load does not touch, exactly as the window carries them.
  void fixedTexts() {
    AboutWindow* w = Open(build_);
    QCOMPARE(Text(w, "lblDescription"),
             QStringLiteral(
                 "This utility calculates many of the variations of the CCITT-CRC/ CRC_16 "
                 "checksums, including all those used by Norvane's equipment.  It will also "
                 "calculate the 1's compliment of the CRC as used by the Pellion and the "
                 "ISO15693 tag protocols and can be used bitwise, for Mirelle HF tag protocol. "));
    QCOMPARE(Child<QPushButton>(w, "cmdOK")->text(), QStringLiteral("OK"));
    // Texts show as they stand, never read as markup.
    for (const char* name :
         {"lblTitle", "lblVersion", "lblDescription", "lblTobrin", "lblDisclaimer"})
      QCOMPARE(Child<QLabel>(w, name)->textFormat(), Qt::PlainText);
    QVERIFY(!Text(w, "lblTobrin").isEmpty());
    QVERIFY(!Text(w, "lblTobrin").contains(QLatin1Char('\n')));
    QCOMPARE(Text(w, "lblDisclaimer").count(QLatin1Char('\n')), 1);
  }

  void controlPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");  // left, top, width, height
    QTest::newRow("cmdOK") << "cmdOK" << QRect(4245, 2760, 1260, 345);
    QTest::newRow("Line1") << "Line1" << QRect(120, 2400, 5520, 15);
    QTest::newRow("lblTobrin") << "lblTobrin" << QRect(600, 3120, 3255, 255);
    QTest::newRow("Image1") << "Image1" << QRect(0, 240, 1455, 1770);
    QTest::newRow("lblDescription") << "lblDescription" << QRect(1560, 840, 3885, 1410);
    QTest::newRow("lblTitle") << "lblTitle" << QRect(1560, 240, 3525, 360);
    QTest::newRow("lblVersion") << "lblVersion" << QRect(1560, 600, 1125, 345);
    QTest::newRow("lblDisclaimer") << "lblDisclaimer" << QRect(255, 2625, 3870, 585);
  }

  // Each control at its place and size, twips / 15 = pixels.
  void controlPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    AboutWindow* w = Open(build_);
    auto* control = w->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->geometry(),
             QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
  }

  void textsFit_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("maxLines");
    QTest::newRow("lblTitle") << "lblTitle" << 16 << true << 1;
    QTest::newRow("lblVersion") << "lblVersion" << 11 << false << 1;
    QTest::newRow("lblDescription") << "lblDescription" << 11 << false << 7;
    QTest::newRow("lblTobrin") << "lblTobrin" << 11 << false << 1;
    QTest::newRow("lblDisclaimer") << "lblDisclaimer" << 11 << false << 2;
  }

  // Every label's text, in its font, fits its box without clipping, in no
  // more lines than intended. Liberation Sans must really be in use.
  void textsFit() {
    QFETCH(QString, name);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(int, maxLines);
    AboutWindow* w = Open(build_);
    auto* label = w->findChild<QLabel*>(name);
    QVERIFY(label);
    const QFontInfo info(label->font());
    QCOMPARE(info.family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(info.pixelSize(), pixels);
    QCOMPARE(info.bold(), bold);
    const QFontMetrics fm(label->font());
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect box = label->contentsRect();
    const QRect needed = fm.boundingRect(box, flags, label->text());
    QVERIFY2(box.contains(needed), qPrintable(QStringLiteral("%1 needs %2 x %3, has %4 x %5")
                                                  .arg(name)
                                                  .arg(needed.width())
                                                  .arg(needed.height())
                                                  .arg(box.width())
                                                  .arg(box.height())));
    QVERIFY(needed.height() <= maxLines * fm.lineSpacing() + fm.descent());
  }

  // Fixed dialog: not resizable, close box only, no owner, not modal, the
  // application icon, and on X11 out of the task bar.
  void windowKind() {
    AboutWindow* w = Open(build_);
    QCOMPARE(w->geometry(), QRect(1545 / 15, 2715 / 15, 382, 237));
    QCOMPARE(w->minimumSize(), QSize(382, 237));
    QCOMPARE(w->maximumSize(), QSize(382, 237));
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!w->isModal());
    QCOMPARE(w->windowModality(), Qt::NonModal);
    QVERIFY(!w->parentWidget());
    QVERIFY(!w->windowHandle()->transientParent());
    QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
    vantrel::initArtResources();
    const QImage expected =
        QImage(QStringLiteral(":/vantrel/icon.png")).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(w->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
             expected);
    QCOMPARE(QApplication::focusWidget(), Child<QPushButton>(w, "cmdOK"));
    if (OnX11()) QVERIFY(vantrel::isKeptOutOfTaskbar(w));
  }

  void closes_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("click on OK") << "click";
    QTest::newRow("Enter") << "return";
    QTest::newRow("keypad Enter") << "enter";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("close box") << "closebox";
    QTest::newRow("close box through the window manager") << "wm";
  }

  // Each way unloads the window: hidden and not loaded at once, destroyed
  // once the event loop has run.
  void closes() {
    QFETCH(QString, how);
    AboutWindow* w = Open(build_);
    QVERIFY(w);
    QPointer<AboutWindow> guard(w);
    auto* ok = Child<QPushButton>(w, "cmdOK");
    if (how == QLatin1String("click")) {
      QTest::mouseClick(ok, Qt::LeftButton);
    } else if (how == QLatin1String("return")) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else if (how == QLatin1String("enter")) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    } else if (how == QLatin1String("escape")) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else if (how == QLatin1String("closebox")) {
      // The platform's close request, the path of a click on the close box.
      w->windowHandle()->close();
    } else {
#ifdef VANTREL_X11_NATIVE
      if (!OnX11()) QSKIP("needs an X11 window manager");
      CloseThroughWindowManager(w);
      QTRY_VERIFY(guard.isNull() || !guard->isVisible());
#else
      QSKIP("built without libxcb");
#endif
    }
    QVERIFY(guard.isNull() || !guard->isVisible());
    QCOMPARE(AboutWindow::instance(), nullptr);
    QTRY_VERIFY(guard.isNull());
  }

  // Enter and Esc press "OK": its clicked signal fires once.
  void keysPressOk_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
  }
  void keysPressOk() {
    QFETCH(int, key);
    AboutWindow* w = Open(build_);
    QSignalSpy clicked(Child<QPushButton>(w, "cmdOK"), &QPushButton::clicked);
    QTest::keyClick(w, Qt::Key(key));
    QCOMPARE(clicked.count(), 1);
  }

  // After closing, "About" loads a new window with the texts set again.
  void reopenLoadsAgain() {
    AboutWindow* first = Open(fake_);
    QPointer<AboutWindow> guard(first);
    QTest::mouseClick(Child<QPushButton>(first, "cmdOK"), Qt::LeftButton);
    QTRY_VERIFY(guard.isNull());
    AboutWindow* second = Open(build_);
    QVERIFY(second);
    QCOMPARE(second->windowTitle(), QStringLiteral("About Vantrel"));
    QCOMPARE(Text(second, "lblTitle"), QStringLiteral("Vantrel"));
    QCOMPARE(Text(second, "lblVersion"), BuildVersionText());
    QVERIFY(second->isVisible());
  }

  // "About" while the window is open shows the same window, without running
  // Load: the texts of the first load stay, and it comes to the front again.
  void secondShowReusesTheWindow() {
    MainWindow main;
    QVERIFY(main.Show());
    AboutWindow* first = Open(fake_);
    main.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main.window()));
    main.ClickAbout();
    QCOMPARE(AboutWindow::instance(), first);
    QCOMPARE(AboutWindowCount(), 1);
    QCOMPARE(first->windowTitle(), QStringLiteral("About Trial Build"));
    QCOMPARE(Text(first, "lblVersion"), QStringLiteral("Version 7.0.42"));
    QVERIFY(QTest::qWaitForWindowActive(first));
  }

  // "About" brings back an open window that the window manager minimised.
  void secondShowRestoresAMinimisedWindow() {
    AboutWindow* about = Open(build_);
    about->showMinimized();
    QTRY_VERIFY(about->isMinimized());
    AboutWindow::showAbout(build_);
    QCOMPARE(AboutWindow::instance(), about);
    QTRY_VERIFY(!about->isMinimized());
    QVERIFY(about->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(about));
  }

  // The menu item opens the About window with this build's texts, and
  // returns at once, leaving the main window unblocked.
  void menuItemOpensIt() {
    MainWindow main;
    QVERIFY(main.Show());
    main.ClickAbout();
    AboutWindow* about = AboutWindow::instance();
    QVERIFY(about);
    QVERIFY(QTest::qWaitForWindowActive(about));
    QCOMPARE(about->windowTitle(), QStringLiteral("About Vantrel"));
    QVERIFY(!about->parentWidget());
    QVERIFY(!QApplication::activeModalWidget());
  }

  void mainWindowKeepsWorking_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("byteEntry");
    QTest::addColumn<int>("startBox");
    QTest::addColumn<bool>("oneComp");
    const QString digits = QStringLiteral("313233343536373839");
    QTest::newRow("bytes, 0000h") << QStringList{} << digits << true << 1 << false;
    QTest::newRow("FFFFh") << QStringList{"SValue2"} << digits << true << 2 << false;
    QTest::newRow("3791h, 1's Compliment")
        << QStringList{"SValue3", "OneComp"} << digits << true << 3 << true;
    QTest::newRow("Bit Entry") << QStringList{"SValue4"} << "1011001" << false << 1 << false;
  }

  // While the About window is open the main window takes option box clicks,
  // typing and a calculation, with the same results as without it.
  void mainWindowKeepsWorking() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, entry);
    QFETCH(bool, byteEntry);
    QFETCH(int, startBox);
    QFETCH(bool, oneComp);
    MainWindow main;
    QVERIFY(main.Show());
    main.ClickAbout();
    AboutWindow* about = AboutWindow::instance();
    QVERIFY(about);
    QVERIFY(QTest::qWaitForWindowActive(about));
    main.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main.window()));

    for (const QString& name : clicks) main.Click(name);
    main.Click(QStringLiteral("TxData"));
    main.Type(entry);
    main.Click(QStringLiteral("Tx"));

    QCOMPARE(main.Ticked("SValue5"), byteEntry);
    QCOMPARE(main.Ticked("SValue4"), !byteEntry);
    QCOMPARE(main.Ticked("SValue1"), startBox == 1);
    QCOMPARE(main.Ticked("SValue2"), startBox == 2);
    QCOMPARE(main.Ticked("SValue3"), startBox == 3);
    QCOMPARE(main.Ticked("OneComp"), oneComp);
    QCOMPARE(Child<QLineEdit>(&main.window(), "TxData")->text(), entry);
    QCOMPARE(main.fixture.Results(),
             vantrel::testing::EngineResults(entry, byteEntry, startBox, oneComp));
    QCOMPARE(main.fixture.Beeps(), 0);
    QVERIFY(about->isVisible());
    QCOMPARE(AboutWindow::instance(), about);
  }

  // Closing the main window first leaves the About window and the
  // application running; the application ends when the About window closes.
  // Runs the application's own event loop, since Qt applies the quit rule
  // only there.
  void quitsWithTheLastWindow() {
    QVERIFY(QGuiApplication::quitOnLastWindowClosed());
    QSignalSpy last(qApp, &QGuiApplication::lastWindowClosed);
    MainWindow main;
    QVERIFY(main.Show());
    main.ClickAbout();
    QPointer<AboutWindow> about = AboutWindow::instance();
    QVERIFY(about);
    QVERIFY(QTest::qWaitForWindowActive(about));

    QObject steps;  // owns the timers, so none outlives this case
    bool runningAfterMainClosed = false;
    bool aboutClosedByUser = false;
    QTimer::singleShot(0, &steps, [&] {
      main.window().close();
      QTimer::singleShot(100, &steps, [&] {
        runningAfterMainClosed =
            about && about->isVisible() && last.count() == 0 && !main.window().isVisible();
        QTest::mouseClick(Child<QPushButton>(about, "cmdOK"), Qt::LeftButton);
        aboutClosedByUser = true;
      });
    });
    QTimer::singleShot(5000, &steps, [] { QCoreApplication::exit(2); });
    const int exitCode = QApplication::exec();

    QVERIFY(runningAfterMainClosed);
    QVERIFY(aboutClosedByUser);
    QCOMPARE(exitCode, 0);
    QCOMPARE(last.count(), 1);
  }
};

QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
