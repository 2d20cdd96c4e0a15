/*
 * Answers each TeacherDialogs request with a standard Qt dialog, shown modally, so every call
 * returns only when the teacher has closed it. The file choosers pass back the chosen path, which
 * is empty when the teacher cancels; the message boxes show their text as plain text and return
 * only the answer.
 */
#include "zhurnal/teacher_dialogs.h"

#include "zhurnal/report.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace zhurnal {

QString SystemDialogs::chooseFolder(QWidget* parent, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("Папка с записями журнала"), start);
}

QString SystemDialogs::chooseCsvFile(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить таблицу для Excel или Calc"), suggested,
                                        QStringLiteral("Таблица CSV (*.csv)"));
}

QString SystemDialogs::choosePdfFile(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить в PDF"), suggested,
                                        QStringLiteral("Документ PDF (*.pdf)"));
}

// The page is set up by setUpPage before the preview opens; paint is called each time the preview
// asks for its pages. The lambda holds paint by reference, which stays valid because exec() blocks
// until the preview closes.
void SystemDialogs::printPreview(QWidget* parent, const std::function<void(QPrinter&)>& paint) {
    QPrinter printer(QPrinter::HighResolution);
    setUpPage(printer);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("Печать журнала"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter* target) { paint(*target); });
    preview.exec();
}

void SystemDialogs::problem(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Журнал теста"), text, QMessageBox::Ok, parent);
    // Plain text keeps Qt from reading a message that happens to contain markup, such as a file
    // name with angle brackets, as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString SystemDialogs::chooseListFile(QWidget* parent, const QString& start) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Список класса из таблицы или электронного журнала"),
                                        start, QStringLiteral("Таблица CSV или текст (*.csv *.txt);;Все файлы (*)"));
}

bool SystemDialogs::confirm(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Журнал теста"), question,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    // No is the default button, so pressing Enter declines the question.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace zhurnal
