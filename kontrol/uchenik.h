#pragma once
// Uchenik, the name form: with the journal of marks on, Test1 and Test2 show it before their level
// form. The pupil gives surname, first name and class; Dalee (or Enter in the class field) checks
// them, a message naming the first field that is empty or wrong, and goes on to the level. Its
// exit, like the menu's, ends the program: no level has begun yet.
//
// When the teacher keeps class lists beside the journal, the form offers them: each field completes
// what the pupil types from the lists (the rest of the name selected, so that typing on replaces it
// and Tab keeps it), and the list under the fields shows the pupils that match what is typed, of
// the class typed when it has a list, else of every class; a click on one fills in all three
// fields. A name that is on the list of the class typed goes into the journal as the list spells
// it; one that is not still goes in as typed. While the test's on-screen keyboard is up for the
// fields, it covers the bottom of the form: the list then takes the place of the title and the
// level, above the fields.
#include "common/controls.h"
#include "common/form.h"
#include "common/text_box.h"
#include "journal/class_list.h"
#include "kontrol/program.h"

#include <map>
#include <vector>

class QListWidget;
class QListWidgetItem;

namespace kontrol {

class Uchenik : public forms::Form {
    Q_OBJECT
public:
    explicit Uchenik(Program& program);

    // The level that Dalee goes on to.
    void setLevel(int level);

private:
    // The fields checked in their order; the first one empty or wrong is named in a message and
    // takes the focus. All fine: the pupil goes into the journal and the level form is shown.
    void goOn();

    // The lists as far as they are read, and what they offer for what is typed now.
    const journal::ClassLists& lists() const;
    std::vector<const journal::ListedPupil*> candidates(bool bySurname, bool byName) const;
    void typeAhead(forms::TextBox* box, const QString& typed);
    void showChoices();
    // The list under the fields, or above them while the on-screen keyboard is up for them.
    void placeChoices();
    void choose(QListWidgetItem* item);
    bool eventFilter(QObject* watched, QEvent* event) override;

    Program& program_;
    int level_ = 1;
    forms::Label* titleLabel_ = nullptr;
    forms::Label* levelLabel_ = nullptr;
    forms::TextBox* surname_ = nullptr;
    forms::TextBox* name_ = nullptr;
    forms::TextBox* class_ = nullptr;
    forms::Label* choicesLabel_ = nullptr;
    QListWidget* choices_ = nullptr;
    std::vector<const journal::ListedPupil*> shown_;  // the pupils of the list's rows
    // How much of each field the pupil typed himself; what follows was offered from the lists.
    std::map<const forms::TextBox*, qsizetype> typed_;
};

} // namespace kontrol
