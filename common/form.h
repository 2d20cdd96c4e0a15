#pragma once
// A form: laid out in twips on the program's stage (the one full-screen window), where it takes its
// stated place on the 800 x 600 scene; it has no border and no task-bar entry of its own.
#include "common/picture.h"

#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace forms {

enum class Placement {
    Maximised,  // covers the whole scene; the margins around it take its back colour
    Centred,    // its design size, centred on the scene
    At,         // its design size at a given position on the scene
};

class Form : public QWidget {
    Q_OBJECT
public:
    Form(const QString& name, const QString& caption, int widthTwips, int heightTwips, Placement placement,
         int leftTwips = 0, int topTwips = 0);

    void setBackColor(std::uint32_t bgrValue);
    QColor backColor() const;
    // Drawn unscaled at the top-left of the client area, beneath the controls.
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

    // Places the form, shows it in front of the others and gives the keyboard to the control that
    // last had it (or was given it before the form was shown).
    void showForm();
    // A disabled form stays visible and unchanged but ignores all input.
    void setFormEnabled(bool enabled) { setEnabled(enabled); }

    // The window manager's close request (Alt+F4 and the like). Without a handler it is ignored:
    // the program's own exits are the ways out.
    void setCloseRequestHandler(std::function<void()> handler) { onCloseRequest_ = std::move(handler); }
    void requestClose();

    // Where the form goes on a scene of that geometry.
    QRect placedGeometry(const QRect& scene) const;
    // Takes that place on the stage.
    void place();

protected:
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QSize designSize_;
    Placement placement_;
    QPoint position_;
    QPixmap picture_;
    ShownPicture shown_;
    std::function<void()> onCloseRequest_;
};

} // namespace forms
