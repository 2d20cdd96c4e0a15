// The stage keeper against what a compositor or window manager does to a full-screen window on its
// own, told to Qt as the platform would tell it: the window comes back full screen over the whole
// screen, without a tug of war, and a minimised window is left alone.
#include "common/stage_keeper.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace {

// Counts the state changes the widget goes through.
class StateChanges final : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) ++count;
        return false;
    }
};

} // namespace

class StageKeeperTest final : public QObject {
    Q_OBJECT
private slots:
    void comesBackFullScreen_data();
    void comesBackFullScreen();
    void minimisedIsLeftAlone();
};

void StageKeeperTest::comesBackFullScreen_data() {
    QTest::addColumn<int>("states");  // what the compositor reports; -1: the state is kept
    QTest::addColumn<QRect>("geometry");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Weston's Super+Shift+F natively: out of full screen, its size kept.
    QTest::newRow("out of full screen") << int(Qt::WindowNoState) << screen;
    // Weston's Super+Shift+F on its Xwayland: still full screen by its state, but 2 x 2 pixels.
    QTest::newRow("full screen by state, 2 x 2") << -1 << QRect(screen.center(), QSize(2, 2));
    // Weston's Super+Shift+M: maximised on top of full screen, under a panel.
    QTest::newRow("maximised on top of full screen")
        << int(Qt::WindowMaximized | Qt::WindowFullScreen) << screen.adjusted(0, 32, 0, 0);
    // A resize request granted by the compositor.
    QTest::newRow("resized") << -1 << QRect(40, 30, 400, 300);
}

void StageKeeperTest::comesBackFullScreen() {
    QFETCH(int, states);
    QFETCH(QRect, geometry);
    QWidget stage(nullptr, Qt::Window | Qt::FramelessWindowHint);
    stage.showFullScreen();
    QVERIFY(QTest::qWaitForWindowExposed(&stage));
    stage_keeper::keepFullScreen(&stage);
    const QRect screen = stage.screen()->geometry();
    QCOMPARE(stage.geometry(), screen);

    StateChanges changes;
    stage.installEventFilter(&changes);
    QWindow* window = stage.windowHandle();
    if (states >= 0) QWindowSystemInterface::handleWindowStateChanged<QWindowSystemInterface::SynchronousDelivery>(window, Qt::WindowStates(states));
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(window, geometry);
    QCOMPARE(stage.geometry(), geometry);  // the change did land

    QTRY_VERIFY_WITH_TIMEOUT(stage.isVisible() && stage.windowState() == Qt::WindowFullScreen &&
                                 stage.geometry() == screen,
                             3000);
    // And it stays so, with no further requests.
    const int settled = changes.count;
    QTest::qWait(1200);
    QCOMPARE(stage.windowState(), Qt::WindowFullScreen);
    QCOMPARE(stage.geometry(), screen);
    QCOMPARE(changes.count, settled);
}

void StageKeeperTest::minimisedIsLeftAlone() {
    QWidget stage(nullptr, Qt::Window | Qt::FramelessWindowHint);
    stage.showFullScreen();
    QVERIFY(QTest::qWaitForWindowExposed(&stage));
    stage_keeper::keepFullScreen(&stage);
    QWindowSystemInterface::handleWindowStateChanged<QWindowSystemInterface::SynchronousDelivery>(
        stage.windowHandle(), Qt::WindowMinimized | Qt::WindowFullScreen);
    QTest::qWait(1000);
    QVERIFY(stage.windowState() & Qt::WindowMinimized);
}

QTEST_MAIN(StageKeeperTest)
#include "stage_keeper_test.moc"
