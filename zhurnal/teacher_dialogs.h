#pragma once
// What the journal asks of the teacher through the system's dialogs: a folder to open, a file to
// save into, the print preview, a message. Behind an interface so that the tests answer in their
// place.
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace zhurnal {

class TeacherDialogs {
public:
    virtual ~TeacherDialogs() = default;
    // An empty name when the teacher cancels.
    virtual QString chooseFolder(QWidget* parent, const QString& start) = 0;
    virtual QString chooseCsvFile(QWidget* parent, const QString& suggested) = 0;
    virtual QString choosePdfFile(QWidget* parent, const QString& suggested) = 0;
    // The report previewed page by page, with the system's print dialog one click away.
    virtual void printPreview(QWidget* parent, const std::function<void(QPrinter&)>& paint) = 0;
    virtual void problem(QWidget* parent, const QString& text) = 0;
    // A class list to import (CSV or text); empty when the teacher cancels.
    virtual QString chooseListFile(QWidget*, const QString&) { return {}; }
    // Yes or no to the question.
    virtual bool confirm(QWidget*, const QString&) { return false; }
};

class SystemDialogs final : public TeacherDialogs {
public:
    QString chooseFolder(QWidget* parent, const QString& start) override;
    QString chooseCsvFile(QWidget* parent, const QString& suggested) override;
    QString choosePdfFile(QWidget* parent, const QString& suggested) override;
    void printPreview(QWidget* parent, const std::function<void(QPrinter&)>& paint) override;
    void problem(QWidget* parent, const QString& text) override;
    QString chooseListFile(QWidget* parent, const QString& start) override;
    bool confirm(QWidget* parent, const QString& question) override;
};

} // namespace zhurnal
