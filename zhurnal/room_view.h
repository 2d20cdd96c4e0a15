#pragma once
// The room view: a class's list against the journal, for one day or a lesson's hours. Every pupil
// of the list in the list's order with his mark, "не закончен" or "нет записи", then the names the
// records of that class carry that the list lacks; the counts under them; printed, as PDF or as
// CSV. The lists are read from the journal folder each time the view is opened or refreshed.
#include "journal/class_list.h"
#include "journal/record.h"
#include "zhurnal/room_rules.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QTableWidget;
class QTextDocument;
class QTimeEdit;

namespace zhurnal {

class TeacherDialogs;

class RoomView final : public QDialog {
    Q_OBJECT
public:
    // The records of one class (by its stored spelling), taken anew at every refresh.
    using RecordsOfClass = std::function<std::vector<journal::Record>(const QString& schoolClass)>;

    RoomView(TeacherDialogs& dialogs, const QString& journalFolder, RecordsOfClass records, QWidget* parent = nullptr);
    ~RoomView() override;

    // The lists read again, and the rows.
    void reload();
    void refresh();
    RoomPeriod period() const;
    const std::vector<RoomRow>& rows() const { return rows_; }

private:
    QString periodText() const;
    std::unique_ptr<QTextDocument> document() const;
    void saveCsv();
    void print();
    void savePdf();

    TeacherDialogs& dialogs_;
    QString folder_;
    RecordsOfClass recordsOf_;
    journal::ClassLists lists_;
    std::vector<journal::Record> records_;  // those the rows point at
    std::vector<RoomRow> rows_;

    QComboBox* class_ = nullptr;
    QDateEdit* day_ = nullptr;
    QCheckBox* lesson_ = nullptr;
    QTimeEdit* from_ = nullptr;
    QTimeEdit* to_ = nullptr;
    QLabel* note_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* counts_ = nullptr;
};

} // namespace zhurnal
