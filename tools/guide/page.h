#pragma once
// What the chapters of the teacher's guide share: the failure that stops the build, the controls
// found by name and driven by real clicks and keys, the scene saved as a picture into the guide's
// folder, the HTML of texts and figures, and the template filled in. Each chapter takes its
// pictures into the folder and gives the values of the template it knows; main.cpp runs them in
// the page's order.
//
// Every file of the guide defines QTEST_QPA_MOUSE_HANDLING before anything includes QTest: a click
// then goes through the window system and reaches whatever lies in front, as a pupil's does.
#ifndef QTEST_QPA_MOUSE_HANDLING
#error "define QTEST_QPA_MOUSE_HANDLING before any include"
#endif
#include "common/form.h"
#include "fakes.h"
#include "kontrol/glavn.h"

#include <QImage>
#include <QMap>
#include <QSize>
#include <QString>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>

namespace guide {

// The guide is not made: the reason on stderr, and the build step fails.
[[noreturn]] void fail(const QString& why);

template <typename T = QWidget>
T* control(QWidget* form, const QString& name) {
    T* c = form->findChild<T*>(name);
    if (!c) fail(QStringLiteral("no control %1 on %2").arg(name, form->objectName()));
    return c;
}

// A click through the window system: it reaches whatever lies in front at the control's centre.
void click(QWidget* form, const QString& name);
void typeInto(QWidget* form, const QString& field, const QString& text);
QString textOf(QWidget* form, const QString& label);
void expectText(QWidget* form, const QString& label, const QString& text);
void showAndWait(forms::Form& form);

QString html(const QString& text);
QString html(const std::string& text);

// The guide's folder: its pictures and, last, its page.
class Folder {
public:
    explicit Folder(const QString& path);
    void save(const QImage& image, const QString& file);
    void write(const QString& file, const QString& text);

private:
    QString path_;
};

// The scene as the pupil sees it on an 800 x 600 display: every form shown, front to back.
QImage scene();

// A figure of the guide: a picture with its width and height, so the page keeps its layout while
// it loads and the print scales it.
QString img(const QString& file, const QSize& size, const QString& alt);

// The template with every @NAME@ replaced by its value; one left over is an error.
QString fill(QString page, const QMap<QString, QString>& values);

// One run of kontrol as it starts: the menu loaded and shown.
struct KontrolRun {
    KontrolRun();
    fakes::Services fakes;
    std::unique_ptr<kontrol::Glavn> glavn;
};

// The chapters, in the page's order. Each saves its pictures into `out`; the values of the
// template it knows go into `values`.
QString silhouettes(Folder& out, QMap<QString, QString>& values); // zadanie: returns its answer table
void skirtTest(Folder& out, QMap<QString, QString>& values);      // kontrol
void apronSet(Folder& out);                                       // komplekt
QString apronTrim(Folder& out, QMap<QString, QString>& values);   // otdelka: returns its answer table
void journalPictures(Folder& out, QMap<QString, QString>& values); // kontrol's name form and zhurnal

} // namespace guide
