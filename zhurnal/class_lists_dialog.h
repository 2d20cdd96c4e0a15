#pragma once
// The teacher's class lists: imported from a spreadsheet's or the school register's export (every
// class the file holds is stored, each replacing that class's list, and the rows refused are listed
// with their reasons), or typed in and mended here, one class at a time, and deleted. They are
// stored in the journal folder's lists folder (journal::classListsFolder), nowhere else.
#include "journal/class_list.h"

#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QTableWidget;

namespace zhurnal {

class TeacherDialogs;

class ClassListsDialog final : public QDialog {
    Q_OBJECT
public:
    ClassListsDialog(TeacherDialogs& dialogs, const QString& journalFolder, QWidget* parent = nullptr);

    // A file imported as the button does it, and the class lists stored after.
    void importFile(const QString& path);
    // The class shown: its stored list, or an empty one for a new class.
    void showClass(const QString& schoolClass);
    // The rows typed, checked and stored as the class's list; false (and said why) when a row fails.
    bool save();
    void deleteList();
    // What the last import or save said.
    QString report() const;

private:
    void reload();

    TeacherDialogs& dialogs_;
    QString folder_;
    journal::ClassLists lists_;
    QComboBox* class_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPlainTextEdit* report_ = nullptr;
};

} // namespace zhurnal
