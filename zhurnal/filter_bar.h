#pragma once
// The row of filters above the journal's table: the class, the first and the last day (each used
// only while its box is ticked, and ticked as soon as the teacher sets its date), the pupil's name,
// and a button that shows every record again. It is offered the classes of the folder, and says
// what the teacher chose, as a plain FilterChoice, each time the choice changes. Ctrl+F goes to the
// name field from anywhere in the window.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace zhurnal {

struct FilterChoice {
    QString schoolClass;        // empty for all classes
    std::optional<QDate> from;  // inclusive; none while its box is clear
    std::optional<QDate> to;    // inclusive
    QString name;               // as typed
};

// The choice in words, for the head of a printed or saved report: "класс 7Б; с 01.12.2026 по
// 12.01.2027; ученик «иван»", "все классы; все даты".
QString describe(const FilterChoice& choice);

class FilterBar final : public QWidget {
    Q_OBJECT
public:
    explicit FilterBar(QWidget* parent = nullptr);

    // The classes offered after "все классы", in the order given. The class chosen stays chosen and
    // offered even when the classes given lack it (a folder still being read), and nothing is said.
    void setClasses(const QStringList& classes);
    FilterChoice choice() const;
    // Every class, no dates, no name: said once.
    void reset();

signals:
    void changed(const zhurnal::FilterChoice& choice);

private:
    void report();

    QComboBox* classFilter_ = nullptr;
    QCheckBox* fromEnabled_ = nullptr;
    QDateEdit* fromDate_ = nullptr;
    QCheckBox* toEnabled_ = nullptr;
    QDateEdit* toDate_ = nullptr;
    QLineEdit* nameFilter_ = nullptr;
};

} // namespace zhurnal
