#pragma once
// The class lists of the journal folder as the name form offers them. They are read once, on a
// thread of their own, when the program starts: a journal folder on a share that does not answer
// never holds up the pupil, who then types his name as without lists. The name form is told when
// they arrive.
#include "journal/class_list.h"

#include <QString>

#include <functional>
#include <memory>

namespace kontrol {

class ClassListsReader {
public:
    explicit ClassListsReader(const QString& journalFolder);
    ~ClassListsReader();
    ClassListsReader(const ClassListsReader&) = delete;
    ClassListsReader& operator=(const ClassListsReader&) = delete;

    // Empty until they are read, and when the folder has none.
    const journal::ClassLists& lists() const { return lists_; }
    bool ready() const { return ready_; }
    // Called on the program's thread once the lists are read (at once when they already are).
    void whenReady(std::function<void()> call);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    journal::ClassLists lists_;
    bool ready_ = false;
    std::function<void()> whenReady_;
};

} // namespace kontrol
