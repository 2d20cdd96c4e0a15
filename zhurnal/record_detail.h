#pragma once
// One record in detail: who, when, where, and each answer cell as the pupil left it, laid out as the
// level form lays it out (question 1's row of cells; question 2's fields with the measurement names
// beside them), each cell framed green and ticked when it counted, red and crossed when it did not,
// with what it had to hold written under a wrong one.
#include "zhurnal/journal_entry.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace zhurnal {

// One answer cell: a check box as ticked or clear with its measurement, or the text typed.
class AnswerCell final : public QWidget {
    Q_OBJECT
public:
    AnswerCell(QWidget* parent, const journal::Cell& cell, const journal::Answer& answer);

    QString value() const { return value_; }
    bool isRight() const { return right_; }
    bool isCheckBox() const { return checkBox_; }
    // "верно" or "неверно": what the sign in the cell says.
    QString verdict() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString value_;
    QString caption_;  // the measurement beside a check box
    bool right_ = false;
    bool checkBox_ = false;
    bool wide_ = false;  // a cell for a word rather than a digit
};

class RecordDetail final : public QWidget {
    Q_OBJECT
public:
    explicit RecordDetail(QWidget* parent = nullptr);

    void showEntry(const Entry& entry);
    void clear();
    // The file of the record shown, or empty.
    QString file() const { return file_; }
    // Wide enough for a level's four cells of words with their frames.
    QSize sizeHint() const override;

private:
    QWidget* question(const Entry& entry, int question);

    QLabel* placeholder_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    QString file_;
};

} // namespace zhurnal
