#pragma once
// A form: a borderless top-level window without a task-bar entry, laid out in twips, that takes
// its stated place and size on the screen whether or not a window manager runs.
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace forms {

enum class Placement {
    Maximised,  // covers the whole screen; the controls keep their twips and are not stretched
    Centred,    // its design size, centred on the screen
    At,         // its design size at a given screen position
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

    // Places the form, shows it in front of the others and gives it the keyboard.
    void showForm();
    // A disabled form stays visible and unchanged but ignores all input.
    void setFormEnabled(bool enabled) { setEnabled(enabled); }

    // The window manager's close request (Alt+F4 and the like). Without a handler it is ignored:
    // the program's own exits are the ways out.
    void setCloseRequestHandler(std::function<void()> handler) { onCloseRequest_ = std::move(handler); }

    // Where the form goes on a screen of that geometry.
    QRect placedGeometry(const QRect& screen) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void place();

    QSize designSize_;
    Placement placement_;
    QPoint position_;
    QPixmap picture_;
    std::function<void()> onCloseRequest_;
};

} // namespace forms
