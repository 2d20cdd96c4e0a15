/*
 * Helpers shared by the guide's chapters: any failure prints its reason and ends the process with
 * status 1, controls are looked up by object name and driven with QTest clicks and typing,
 * pictures and the page are written into one folder, and the page template is filled from a map of
 * values. A chapter shows its form with showAndWait, drives it with click or typeInto, checks
 * labels with expectText, and saves scene() or a control's grab through Folder; main.cpp calls
 * fill last.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "tools/guide/page.h"

#include "common/stage.h"
#include "typing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

namespace guide {

// Never returns, so code after a failed check runs only when the check passed.
void fail(const QString& why) {
    std::fprintf(stderr, "guide: %s\n", qPrintable(why));
    std::exit(1);
}

// The control is found by name first, so a missing one stops the build rather than clicking
// nowhere.
void click(QWidget* form, const QString& name) { QTest::mouseClick(control(form, name), Qt::LeftButton); }

// The field is clicked first so it holds the focus before the keys are sent.
void typeInto(QWidget* form, const QString& field, const QString& text) {
    click(form, field);
    typing::typeText(control(form, field), text);
}

QString textOf(QWidget* form, const QString& label) { return control<QLabel>(form, label)->text(); }

// On a mismatch the label is read again only to write its text into the message.
void expectText(QWidget* form, const QString& label, const QString& text) {
    if (textOf(form, label) != text)
        fail(QStringLiteral("%1 shows \"%2\", not \"%3\"").arg(label, textOf(form, label), text));
}

// Stops the build when the window does not become active, naming the form by its object name.
void showAndWait(forms::Form& form) {
    form.showForm();
    if (!QTest::qWaitForWindowActive(&form)) fail(QStringLiteral("%1 did not come up").arg(form.objectName()));
}

QString html(const QString& text) { return text.toHtmlEscaped(); }
QString html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

// mkpath also succeeds when the folder is already there, so a run may write into an existing
// folder.
Folder::Folder(const QString& path) : path_(path) {
    if (!QDir().mkpath(path)) fail(QStringLiteral("cannot make %1").arg(path));
}

// The format is forced to PNG whatever the file name ends with.
void Folder::save(const QImage& image, const QString& file) {
    if (!image.save(path_ + u'/' + file, "PNG")) fail(QStringLiteral("cannot write %1/%2").arg(path_, file));
}

// Fails when the file cannot be opened or the write reports an error; the file is closed when f
// goes out of scope.
void Folder::write(const QString& file, const QString& text) {
    QFile f(path_ + u'/' + file);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0)
        fail(QStringLiteral("cannot write %1/%2").arg(path_, file));
}

// Pending events are handled first so the last clicks are painted before the grab; a scene of any
// other size than kSceneSize stops the build.
QImage scene() {
    forms::Stage& stage = forms::Stage::instance();
    QCoreApplication::processEvents();
    const QImage image = stage.grab(stage.sceneRect()).toImage();
    if (image.size() != forms::kSceneSize) fail(QStringLiteral("the scene is not 800 x 600"));
    return image;
}

// Only the alt text is escaped; file names and sizes come from the guide itself.
QString img(const QString& file, const QSize& size, const QString& alt) {
    return QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\">")
        .arg(file)
        .arg(size.width())
        .arg(size.height())
        .arg(html(alt));
}

// Keys are replaced in QMap's sorted order, so a value containing @NAME@ of a later key is
// replaced too; afterwards any @...@ of capitals, digits and underscores still left, such as
// @FOO@, is listed and stops the build, while lower-case names are not caught.
QString fill(QString page, const QMap<QString, QString>& values) {
    for (auto it = values.begin(); it != values.end(); ++it) page.replace(u'@' + it.key() + u'@', it.value());
    static const QRegularExpression left(QStringLiteral("@[A-Z0-9_]+@"));
    QStringList unknown;
    for (auto it = left.globalMatch(page); it.hasNext();) unknown << it.next().captured();
    if (!unknown.isEmpty()) fail("the template names values nobody gives: " + unknown.join(' '));
    return page;
}

// fakes is declared before glavn, so it is built first and destroyed after glavn, outliving the
// services handed to it.
KontrolRun::KontrolRun() {
    glavn = std::make_unique<kontrol::Glavn>(fakes.services());
    glavn->load();
    showAndWait(*glavn);
}

} // namespace guide
