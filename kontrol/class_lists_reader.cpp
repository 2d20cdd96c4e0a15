#include "kontrol/class_lists_reader.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <mutex>
#include <thread>

namespace kontrol {

// What the reading thread and the program share. The thread may outlive the reader (a hung share
// keeps it in a read until the process ends), so it holds this, never the reader itself.
struct ClassListsReader::Shared {
    ClassListsReader* owner = nullptr;  // touched on the program's thread only
};

ClassListsReader::ClassListsReader(const QString& journalFolder) : shared_(std::make_shared<Shared>()) {
    shared_->owner = this;
    std::thread([shared = shared_, folder = journalFolder] {
        auto lists = std::make_shared<journal::ClassLists>(journal::readClassLists(folder));
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return;
        QMetaObject::invokeMethod(
            app,
            [shared, lists] {
                ClassListsReader* owner = shared->owner;
                if (!owner) return;
                owner->lists_ = std::move(*lists);
                owner->ready_ = true;
                if (owner->whenReady_) owner->whenReady_();
            },
            Qt::QueuedConnection);
    }).detach();
}

ClassListsReader::~ClassListsReader() { shared_->owner = nullptr; }

void ClassListsReader::whenReady(std::function<void()> call) {
    whenReady_ = std::move(call);
    if (ready_ && whenReady_) whenReady_();
}

} // namespace kontrol
