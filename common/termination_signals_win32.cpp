#include "common/termination_signals.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QObject>

#include <windows.h>

namespace forms {
namespace {

// Windows ends a session (log-off, shut-down, restart) by asking every top-level window with
// WM_QUERYENDSESSION and then telling it with WM_ENDSESSION; the process may be gone as soon as
// that message has been answered. The program's exit runs there, so the display comes back.
class SessionEndFilter final : public QAbstractNativeEventFilter {
public:
    explicit SessionEndFilter(std::function<void()> handler) : handler_(std::move(handler)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override {
        if (eventType != "windows_generic_MSG") return false;
        const auto* msg = static_cast<const MSG*>(message);
        switch (msg->message) {
        case WM_QUERYENDSESSION:
            // Never in the way of the session's end.
            *result = TRUE;
            return true;
        case WM_ENDSESSION:
            if (msg->wParam) handler_();
            *result = 0;
            return true;
        default:
            return false;
        }
    }

private:
    std::function<void()> handler_;
};

} // namespace

void onTerminationSignals(QObject* context, std::function<void()> handler) {
    auto* filter = new SessionEndFilter(std::move(handler));
    QCoreApplication::instance()->installNativeEventFilter(filter);
    QObject::connect(context, &QObject::destroyed, [filter] {
        if (auto* app = QCoreApplication::instance()) app->removeNativeEventFilter(filter);
        delete filter;
    });
}

} // namespace forms
