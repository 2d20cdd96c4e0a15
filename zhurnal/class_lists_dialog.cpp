/*
 * Lets the teacher view, type in, import and delete class lists, which are stored as files through
 * saveClassList and deleteClassList. lists_ holds what journal::readClassLists last found, and
 * reload refreshes it after every write, so the class combo and showClass work from the files on
 * disk. Class names pass through stored() before any lookup or save, so a typed spelling meets the
 * stored key. Typed rows go through the same importClassList checks as imported files before they
 * are saved, and each outcome is written to the read-only report box.
 */
#include "zhurnal/class_lists_dialog.h"

#include "journal/pupil.h"
#include "zhurnal/class_list_store.h"
#include "zhurnal/journal_entry.h"
#include "zhurnal/look.h"
#include "zhurnal/teacher_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <map>

namespace zhurnal {
namespace {

// Normalises a class name with journal::NormalClass; every comparison and map lookup below uses
// this form.
QString stored(const QString& schoolClass) {
    return QString::fromStdString(journal::NormalClass(schoolClass.toStdString()));
}

QString encodingName(journal::TextEncoding encoding) {
    switch (encoding) {
    case journal::TextEncoding::Utf8: return QStringLiteral("UTF-8");
    case journal::TextEncoding::Utf16: return QStringLiteral("UTF-16");
    case journal::TextEncoding::Windows1251: return QStringLiteral("Windows-1251");
    }
    return {};
}

} // namespace

ClassListsDialog::ClassListsDialog(TeacherDialogs& dialogs, const QString& journalFolder, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), folder_(journalFolder) {
    setObjectName(QStringLiteral("classLists"));
    setWindowTitle(QStringLiteral("Списки классов"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(plainLabel(
        this, QStringLiteral("Списки хранятся в папке «%1»: только фамилии, имена и классы. Ученики видят их в тесте, "
                             "но изменить не могут.")
                  .arg(QDir::toNativeSeparators(journal::classListsFolder(folder_)))));

    auto* top = new QHBoxLayout;
    top->addWidget(plainLabel(this, QStringLiteral("Класс:")));
    class_ = new QComboBox(this);
    class_->setObjectName(QStringLiteral("listClass"));
    // Editable so that a new class can be typed in. NoInsert keeps typed text out of the item
    // list, which only reload fills, from the stored lists.
    class_->setEditable(true);
    class_->setInsertPolicy(QComboBox::NoInsert);
    class_->lineEdit()->setMaxLength(3);
    class_->lineEdit()->setPlaceholderText(QStringLiteral("7Б"));
    top->addWidget(class_);
    auto* import = new QPushButton(QStringLiteral("Загрузить из файла…"), this);
    import->setObjectName(QStringLiteral("listImport"));
    import->setAutoDefault(false);
    top->addWidget(import);
    top->addStretch(1);
    column->addLayout(top);

    table_ = new QTableWidget(0, 2, this);
    table_->setObjectName(QStringLiteral("listPupils"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Фамилия"), QStringLiteral("Имя")});
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    column->addWidget(table_, 1);

    auto* rowButtons = new QHBoxLayout;
    // Every row button has autoDefault turned off, so pressing Enter while editing a cell does not
    // press a button.
    const auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        rowButtons->addWidget(b);
        return b;
    };
    QPushButton* add = button("listAdd", QStringLiteral("Добавить ученика"));
    QPushButton* remove = button("listRemove", QStringLiteral("Убрать ученика"));
    rowButtons->addStretch(1);
    QPushButton* saveButton = button("listSave", QStringLiteral("Сохранить список"));
    QPushButton* deleteButton = button("listDelete", QStringLiteral("Удалить список класса"));
    column->addLayout(rowButtons);

    report_ = new QPlainTextEdit(this);
    report_->setObjectName(QStringLiteral("listReport"));
    report_->setReadOnly(true);
    report_->setMaximumHeight(120);
    column->addWidget(report_);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    close->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(close);

    connect(import, &QPushButton::clicked, this, [this] {
        // An empty path is ignored.
        const QString path = dialogs_.chooseListFile(this, QDir::homePath());
        if (!path.isEmpty()) importFile(path);
    });
    connect(add, &QPushButton::clicked, this, [this] {
        const int row = table_->rowCount();
        table_->insertRow(row);
        // Both cells get items at once, so that editItem and the cell reader in save find an item
        // to work with.
        table_->setItem(row, 0, new QTableWidgetItem);
        table_->setItem(row, 1, new QTableWidgetItem);
        table_->setCurrentCell(row, 0);
        table_->editItem(table_->item(row, 0));
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        const QModelIndexList rows = table_->selectionModel()->selectedRows();
        std::vector<int> numbers;
        for (const QModelIndex& index : rows) numbers.push_back(index.row());
        if (numbers.empty() && table_->currentRow() >= 0) numbers.push_back(table_->currentRow());
        // Rows are removed highest first so that earlier removals do not shift rows still to go:
        // selected rows 1 and 3 are removed as 3, then 1. With nothing selected, only the current
        // row is removed.
        std::sort(numbers.rbegin(), numbers.rend());
        for (const int row : numbers) table_->removeRow(row);
    });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(deleteButton, &QPushButton::clicked, this, &ClassListsDialog::deleteList);
    connect(class_, &QComboBox::textActivated, this, &ClassListsDialog::showClass);
    // The class is shown only when the normalised typed text differs from the selected item's, or
    // no item is selected. Leaving the field unchanged therefore keeps the table and any unsaved
    // rows.
    connect(class_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (stored(class_->currentText()) != stored(class_->itemText(class_->currentIndex())) ||
            class_->currentIndex() < 0)
            showClass(class_->currentText());
    });

    resize(560, 640);
    // Reads the lists, then shows the first stored class; with no lists the table stays empty.
    reload();
    if (class_->count() > 0) showClass(class_->itemText(0));
}

// Signals are blocked while the combo is rebuilt, and the text the teacher had typed is put back
// after clear.
void ClassListsDialog::reload() {
    lists_ = journal::readClassLists(folder_);
    const QString typed = class_->currentText();
    const QSignalBlocker quiet(class_);
    class_->clear();
    for (const auto& [schoolClass, list] : lists_) class_->addItem(schoolClass);
    class_->setEditText(typed);
}

void ClassListsDialog::showClass(const QString& schoolClass) {
    const QString cls = stored(schoolClass);
    {
        const QSignalBlocker quiet(class_);
        // The matching item is selected when the class is stored; the edit text is set in any
        // case, so a new class keeps its normalised name.
        const int index = class_->findText(cls);
        if (index >= 0) class_->setCurrentIndex(index);
        class_->setEditText(cls);
    }
    // Clearing first means an unknown class shows an empty table, ready for typing.
    table_->setRowCount(0);
    const auto list = lists_.find(cls);
    if (list == lists_.end()) return;
    table_->setRowCount(int(list->second.pupils().size()));
    int row = 0;
    for (const journal::ListedPupil& pupil : list->second.pupils()) {
        table_->setItem(row, 0, new QTableWidgetItem(pupil.surname));
        table_->setItem(row, 1, new QTableWidgetItem(pupil.name));
        ++row;
    }
}

void ClassListsDialog::importFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        dialogs_.problem(this, QStringLiteral("Не удалось открыть файл «%1»: %2")
                                   .arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    // The size is checked before readAll, so a file that is too large is never read in.
    if (file.size() > journal::kMaxClassListBytes) {
        dialogs_.problem(this, QStringLiteral("Файл «%1» слишком велик для списка класса.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    // The result holds the pupils, the refused rows, the detected encoding, separator and heading,
    // or a problem that stops the whole import.
    const journal::ImportResult read = journal::importClassList(file.readAll(), class_->currentText());
    if (!read.problem.isEmpty()) {
        dialogs_.problem(this, QStringLiteral("Файл «%1» не прочитан: %2").arg(QDir::toNativeSeparators(path), read.problem));
        return;
    }
    // A std::map groups pupils by class, so each class is saved once, in class order, as one
    // complete list that replaces the stored one.
    std::map<QString, std::vector<journal::ListedPupil>> byClass;
    for (const journal::ListedPupil& pupil : read.pupils) byClass[pupil.schoolClass].push_back(pupil);

    QStringList lines;
    // The first report line names the file, its encoding and its separator, with a tab shown as a
    // word, and notes when a heading row was found.
    lines << QStringLiteral("Файл «%1» (%2, разделитель «%3»%4):")
                 .arg(QDir::toNativeSeparators(path), encodingName(read.encoding),
                      read.separator == u'\t' ? QStringLiteral("табуляция") : QString(read.separator),
                      read.heading ? QStringLiteral(", с заголовком") : QString());
    for (const auto& [schoolClass, pupils] : byClass) {
        QString error;
        // A class that fails to save is reported, and the remaining classes are still saved.
        if (saveClassList(folder_, journal::ClassList(schoolClass, pupils), &error))
            lines << QStringLiteral("класс %1: сохранено учеников — %2").arg(schoolClass).arg(pupils.size());
        else
            lines << QStringLiteral("класс %1: не сохранён (%2)").arg(schoolClass, error);
    }
    if (byClass.empty()) lines << QStringLiteral("ни одного ученика не найдено");
    if (!read.refused.empty()) {
        lines << QStringLiteral("Не приняты строки (%1):").arg(read.refused.size());
        for (const journal::RefusedRow& row : read.refused)
            lines << QStringLiteral("  строка %1: %2 — %3").arg(row.line).arg(row.text, row.reason);
    }
    report_->setPlainText(lines.join(u'\n'));
    reload();
    // Afterwards the typed class is shown if the file held it; otherwise the first imported class
    // is shown.
    if (!byClass.empty()) showClass(byClass.count(stored(class_->currentText())) ? class_->currentText()
                                                                                  : byClass.begin()->first);
}

bool ClassListsDialog::save() {
    const QString cls = stored(class_->currentText());
    // The class must pass CheckClass before any text is built.
    if (journal::CheckClass(cls.toStdString()) != journal::FieldCheck::Fine) {
        dialogs_.problem(this, QStringLiteral("Укажите класс: номер от 1 до 11 и, если нужно, буква, например 7Б."));
        return false;
    }
    // The rows as typed, through the import's own checks, so a typed list obeys the same rules.
    QString text = QStringLiteral("Фамилия;Имя;Класс\n");
    for (int row = 0; row < table_->rowCount(); ++row) {
        const auto cell = [&](int c) {
            const QTableWidgetItem* item = table_->item(row, c);
            return item ? item->text().remove(u';').remove(u'"').remove(u'\n').remove(u'\r') : QString();
        };
        text += cell(0) + u';' + cell(1) + u';' + cls + u'\n';
    }
    const journal::ImportResult read = journal::importClassList(text.toUtf8(), cls);
    if (!read.refused.empty()) {
        QStringList problems;
        for (const journal::RefusedRow& row : read.refused)
            problems << QStringLiteral("строка %1 (%2): %3").arg(row.line - 1).arg(row.text.section(u';', 0, 1), row.reason);
        dialogs_.problem(this, QStringLiteral("Список не сохранён. Исправьте:\n") + problems.join(u'\n'));
        return false;
    }
    QString error;
    // This point is reached only when no row was refused; the stored list is then replaced as a
    // whole.
    if (!saveClassList(folder_, journal::ClassList(cls, read.pupils), &error)) {
        dialogs_.problem(this, QStringLiteral("Не удалось сохранить список класса %1: %2").arg(cls, error));
        return false;
    }
    report_->setPlainText(QStringLiteral("Класс %1: сохранено учеников — %2").arg(cls).arg(read.pupils.size()));
    reload();
    showClass(cls);
    return true;
}

void ClassListsDialog::deleteList() {
    const QString cls = stored(class_->currentText());
    // Does nothing when the class has no stored list, and deletes nothing unless the teacher
    // confirms.
    if (!lists_.count(cls)) return;
    if (!dialogs_.confirm(this, QStringLiteral("Удалить список класса %1?").arg(cls))) return;
    QString error;
    if (!deleteClassList(folder_, cls, &error)) {
        dialogs_.problem(this, QStringLiteral("Не удалось удалить список класса %1: %2").arg(cls, error));
        return;
    }
    report_->setPlainText(QStringLiteral("Список класса %1 удалён").arg(cls));
    reload();
    // Shows the first remaining class, or an empty table when no lists are left.
    showClass(class_->count() > 0 ? class_->itemText(0) : QString());
}

QString ClassListsDialog::report() const { return report_->toPlainText(); }

} // namespace zhurnal
