/*
 * Holds the journal's filter controls (class, optional from and to dates, and a pupil name) and
 * emits changed with a fresh FilterChoice when the user changes any of them. choice() reads the
 * controls directly, so the signal and any caller see the same values, and describe turns such a
 * choice into a readable summary. setClasses rebuilds the class list without emitting anything.
 * reset changes all the controls silently and then emits once.
 */
#include "zhurnal/filter_bar.h"

#include "zhurnal/look.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace zhurnal {

// Example: no class, no dates and the name "  Ив " give "все классы; все даты; ученик «Ив»". The
// name is trimmed and left out when blank.
QString describe(const FilterChoice& choice) {
    QStringList parts;
    parts << (choice.schoolClass.isEmpty() ? QStringLiteral("все классы")
                                           : QStringLiteral("класс %1").arg(choice.schoolClass));
    const auto date = [](const QDate& day) { return day.toString(QStringLiteral("dd.MM.yyyy")); };
    if (choice.from && choice.to)
        parts << QStringLiteral("с %1 по %2").arg(date(*choice.from), date(*choice.to));
    else if (choice.from)
        parts << QStringLiteral("с %1").arg(date(*choice.from));
    else if (choice.to)
        parts << QStringLiteral("по %1").arg(date(*choice.to));
    else
        parts << QStringLiteral("все даты");
    if (!choice.name.trimmed().isEmpty()) parts << QStringLiteral("ученик «%1»").arg(choice.name.trimmed());
    return parts.join(QStringLiteral("; "));
}

FilterBar::FilterBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("filters"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);

    row->addWidget(plainLabel(this, QStringLiteral("Класс:")));
    classFilter_ = new QComboBox(this);
    classFilter_->setObjectName(QStringLiteral("classFilter"));
    classFilter_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The "все классы" item carries an empty string as its data. choice() reads the data, not the
    // shown text, so an empty value means no class filter.
    classFilter_->addItem(QStringLiteral("все классы"), QString());
    row->addWidget(classFilter_);
    row->addSpacing(12);

    const QDate today = QDate::currentDate();
    const auto dateFilter = [&](const QString& caption, const char* check, const char* edit, QCheckBox*& box,
                                QDateEdit*& date) {
        box = new QCheckBox(caption, this);
        box->setObjectName(QLatin1String(check));
        // Both dates start at today.
        date = new QDateEdit(today, this);
        date->setObjectName(QLatin1String(edit));
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        // Wide enough for the date in any font the system gives (Qt's own guess falls short in some).
        date->setMinimumWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 36);
        row->addWidget(box);
        row->addWidget(date);
        connect(box, &QCheckBox::toggled, this, &FilterBar::report);
        // A date the teacher sets is a date to filter by.
        connect(date, &QDateEdit::dateChanged, this, [this, box] {
            if (box->isChecked()) report();
            else box->setChecked(true);
        });
    };
    dateFilter(QStringLiteral("с"), "fromEnabled", "fromDate", fromEnabled_, fromDate_);
    dateFilter(QStringLiteral("по"), "toEnabled", "toDate", toEnabled_, toDate_);
    row->addSpacing(12);

    row->addWidget(plainLabel(this, QStringLiteral("Ученик:")));
    nameFilter_ = new QLineEdit(this);
    nameFilter_->setObjectName(QStringLiteral("nameFilter"));
    nameFilter_->setPlaceholderText(QStringLiteral("фамилия или имя"));
    nameFilter_->setClearButtonEnabled(true);
    // Wide enough for 24 of the letter м.
    nameFilter_->setMinimumWidth(nameFilter_->fontMetrics().horizontalAdvance(QString(24, u'м')));
    row->addWidget(nameFilter_, 1);
    // Ctrl+F: a shortcut of the whole window, though the action is the bar's.
    auto* find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, nameFilter_, [this] {
        nameFilter_->setFocus();
        nameFilter_->selectAll();
    });
    // Added to the bar so that its shortcut is live; triggering it focuses the name field and
    // selects its text.
    addAction(find);

    auto* reset = new QPushButton(QStringLiteral("Показать все"), this);
    reset->setObjectName(QStringLiteral("resetFilter"));
    row->addWidget(reset);

    connect(classFilter_, &QComboBox::currentIndexChanged, this, &FilterBar::report);
    connect(nameFilter_, &QLineEdit::textChanged, this, &FilterBar::report);
    connect(reset, &QPushButton::clicked, this, &FilterBar::reset);
}

void FilterBar::setClasses(const QStringList& classes) {
    // The chosen class is read from the item data before the list is cleared.
    const QString current = classFilter_->currentData().toString();
    const QSignalBlocker block(classFilter_);
    classFilter_->clear();
    classFilter_->addItem(QStringLiteral("все классы"), QString());
    QStringList offered = classes;
    // The class chosen stays while a folder is still being read, even before its records arrive.
    if (!current.isEmpty() && !offered.contains(current)) offered.append(current);
    for (const QString& schoolClass : offered) classFilter_->addItem(schoolClass, schoolClass);
    // findData gives -1 when no item holds the class, and std::max turns that into the all-classes
    // item.
    classFilter_->setCurrentIndex(std::max(0, classFilter_->findData(current)));
}

FilterChoice FilterBar::choice() const {
    FilterChoice choice;
    choice.schoolClass = classFilter_->currentData().toString();
    // An unticked date leaves its bound empty; the name is passed on untrimmed.
    if (fromEnabled_->isChecked()) choice.from = fromDate_->date();
    if (toEnabled_->isChecked()) choice.to = toDate_->date();
    choice.name = nameFilter_->text();
    return choice;
}

void FilterBar::reset() {
    {
        const QSignalBlocker blockClass(classFilter_);
        const QSignalBlocker blockFrom(fromEnabled_);
        const QSignalBlocker blockTo(toEnabled_);
        const QSignalBlocker blockName(nameFilter_);
        classFilter_->setCurrentIndex(0);
        fromEnabled_->setChecked(false);
        toEnabled_->setChecked(false);
        nameFilter_->clear();
    }
    report();
}

void FilterBar::report() { emit changed(choice()); }

} // namespace zhurnal
